#pragma once
// The master-list print dialog `인쇄대화상자` without its window: the rows of
// the selected work table that pass the code range S_CODE..L_CODE, printed with
// the layout FINAME names; and the choices of the containers `인쇄범위` and
// `표시방법`.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/dialogs.h"
#include "core/globals.h"
#include "layout_printer.h"
#include "work_table.h"

// Globals the print containers write (a_pri -1: not set yet).
struct 인쇄선택 {
  int a_pri = -1;
  int s_page = 0, e_page = 0;
  QString start_d11code, end_d11code;
};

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

// `인쇄범위`: print everything or a page range.
class 인쇄범위로직 {
 public:
  인쇄범위로직(인쇄선택& s, DialogService& dialogs) : s_(s), dialogs_(dialogs) { s_.s_page = s_.e_page = 0; }
  void 모두인쇄() { s_.a_pri = 1; }
  void 일부인쇄() { s_.a_pri = 0; }
  void 시작쪽(const QString& v) { s_.s_page = v.trimmed().toInt(); }
  void 끝쪽(const QString& v);

 private:
  인쇄선택& s_;
  DialogService& dialogs_;
};
