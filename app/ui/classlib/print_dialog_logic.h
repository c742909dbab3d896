#pragma once
// The master-list print dialog `인쇄대화상자` without its window: the rows of
// the selected work table that pass the code range S_CODE..L_CODE, printed with
// the layout FINAME names; and the choices of the containers `인쇄범위` and
// `표시방법`.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/core/text.h"
#include "app/print/layout_printer.h"
#include "app/ui/classlib/work_table.h"

class 인쇄대화상자로직 {
 public:
  인쇄대화상자로직(Globals& g, const LayoutPrinter& printer, DialogService& dialogs, std::function<작업테이블*()> selected)
      : g_(g), printer_(printer), dialogs_(dialogs), selected_(std::move(selected)) {}

  // False when FINAME names no list (the buttons then do nothing).
  bool hasList() const;
  // The rows that pass the range test, in the table's order.
  std::vector<QVariantMap> rows() const;
  // "인 쇄": to the station's printer without a dialog; a failure is shown.
  bool 인쇄();
  // "미리보기": the pages for the preview; a failure is shown.
  std::optional<PagePlan> 미리보기();
  // The layout file for the layout editor (right mouse button).
  QString layoutFile() const;

 private:
  Globals& g_;
  const LayoutPrinter& printer_;
  DialogService& dialogs_;
  std::function<작업테이블*()> selected_;
};

// `인쇄범위`: print everything or a page range, into the globals `a_pri`,
// `s_page` and `e_page` (a_pri only once an option is clicked).
class 인쇄범위로직 {
 public:
  인쇄범위로직(Globals& g, DialogService& dialogs) : g_(g), dialogs_(dialogs) { g_.s_page = g_.e_page = 0; }
  void 모두인쇄() { g_.a_pri = 1; }
  void 일부인쇄() { g_.a_pri = 0; }
  void 시작쪽(const QString& v) { g_.s_page = v.trimmed().toInt(); }
  void 끝쪽(const QString& v);

 private:
  Globals& g_;
  DialogService& dialogs_;
};

// `표시방법`: the customer-code range boxes. Each key first copies the box's
// text before it (blanks removed) into `look_code`; leaving a box sets
// `start_d11code` or `end_d11code`.
class 표시방법로직 {
 public:
  explicit 표시방법로직(Globals& g) : g_(g) {}
  void 키(const QString& textBefore) { g_.look_code = text::withoutBlanks(textBefore); }
  void 시작코드(const QString& v) { g_.start_d11code = v; }
  void 끝코드(const QString& v) { g_.end_d11code = v; }

 private:
  Globals& g_;
};
