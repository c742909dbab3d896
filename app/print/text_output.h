#pragma once
// The fixed-width text form of planned pages, for raw printing on a
// dot-matrix ticket printer: every item is placed at the column and line its
// millimetres fall on; a Hangul syllable takes two columns, as it takes two
// bytes in code page 949. Lines and boxes become "-", "|" and "+".

#include <QByteArray>
#include <QString>

#include "layout.h"
#include "page_plan.h"

namespace textoutput {

// The pages as text lines (CR LF), with a form feed after each page when the
// layout asks for it.
QString render(const Layout& layout, const PagePlan& plan);

// The same in code page 949 bytes, as the printer takes them.
QByteArray renderCp949(const Layout& layout, const PagePlan& plan);

}  // namespace textoutput
