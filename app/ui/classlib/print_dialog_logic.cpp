/*
 * Filters the selected table's visible rows by S_CODE and L_CODE and hands them to the layout
 * printer under the trimmed FINAME. Printing and preview build their rows through the same call,
 * so both follow the globals and the table as they stand at that moment.
 */
#include "app/ui/classlib/print_dialog_logic.h"

#include "app/ui/classlib/master_kinds.h"

bool 인쇄대화상자로직::hasList() const { return masterkind::listOf(g_.FINAME, nullptr); }

std::vector<QVariantMap> 인쇄대화상자로직::rows() const {
  std::vector<QVariantMap> out;
  QString field;
  // The table is asked for on each call, so a changed selection takes effect at once. No callback
  // or no table gives no rows.
  작업테이블* t = selected_ ? selected_() : nullptr;
  if (!t || !masterkind::listOf(g_.FINAME, &field)) return out;
  const bool gerHyun = masterkind::isGerHyun(g_.FINAME);
  for (int r : t->visible()) {
    const bool pass = gerHyun ? masterkind::inGerHyunRange(t->text(r, QStringLiteral("D11_CODE")),
                                                           t->text(r, QStringLiteral("D16_CODE")), g_.S_CODE, g_.L_CODE)
                              : masterkind::inRange(t->text(r, field), g_.S_CODE, g_.L_CODE);
    if (pass) out.push_back(t->row(r));
  }
  return out;
}

bool 인쇄대화상자로직::인쇄() {
  if (!hasList()) return false;
  QString error;
  if (printer_.toPrinter(g_.FINAME.trimmed(), PrintData::ofRows(rows()), &error)) return true;
  dialogs_.stop(error, QStringLiteral("인쇄 오류"));
  return false;
}

std::optional<PagePlan> 인쇄대화상자로직::미리보기() {
  // An empty result has two causes: no list, which stays silent, or a failed plan, which shows its
  // error.
  if (!hasList()) return std::nullopt;
  QString error;
  auto plan = printer_.plan(g_.FINAME.trimmed(), PrintData::ofRows(rows()), &error);
  if (!plan) dialogs_.stop(error, QStringLiteral("인쇄 오류"));
  return plan;
}

QString 인쇄대화상자로직::layoutFile() const { return printer_.folder().fileOf(g_.FINAME.trimmed()); }

void 인쇄범위로직::끝쪽(const QString& v) {
  // Text that is no number becomes 0, so start 5 with a blank end page warns. The values stay set
  // after the warning, and the start page has to be entered first for the comparison to count.
  g_.e_page = v.trimmed().toInt();
  if (g_.s_page > g_.e_page)
    dialogs_.show({QStringLiteral("인쇄범위 확인하세요!!!"), QString(), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
}
