#pragma once
// The fixed-width text form of planned pages, for raw printing on a
// dot-matrix ticket printer: every item is placed at the column and line its
// millimetres fall on; a Hangul syllable takes two columns, as it takes two
// bytes in code page 949. Lines and boxes become "-", "|" and "+".

#include <QByteArray>
#include <QString>
#include <optional>

#include "app/print/layout.h"
#include "app/print/page_plan.h"

namespace textoutput {

// The most character cells one page of text may have.
inline constexpr qint64 kMaxCellsPerPage = 2'000'000;

// The pages as text lines (CR LF), with a form feed after each page when the
// layout asks for it. Nothing, with the reason, when the layout's text form
// cannot be laid out (its page would not fit the cells a page may have).
std::optional<QString> render(const Layout& layout, const PagePlan& plan, QString* error = nullptr);

// The same in code page 949 bytes, as the printer takes them.
std::optional<QByteArray> renderCp949(const Layout& layout, const PagePlan& plan, QString* error = nullptr);

}  // namespace textoutput
