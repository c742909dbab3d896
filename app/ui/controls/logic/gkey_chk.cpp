/*
 * Deletes the form's current mix after a Yes, working on a freshly read view, then rebuilds the
 * grid and selects the mix before it. A No or a failed read ends it early, before the grid is
 * touched.
 */
#include "app/ui/controls/logic/gkey_chk.h"

bool gkey_chk(int key, int, const QString&, int, 배합폼& form, 배합뷰& view, DialogService& dialogs) {
  if (key == kKeyInsert) form.첫칸포커스();
  if (!dialogs.yesDeleting(QStringLiteral("자료를 지움니까?"), QStringLiteral("삭제"), DialogService::Icon::Stop)) return false;
  QString error;
  if (!view.새로읽기(&error)) {
    dialogs.stop(QStringLiteral("배합 자료를 읽을 수 없습니다."));
    return false;
  }
  Cursor& rows = view.행();
  const QString code = form.현재배합코드().trimmed();
  // Stays -1 when the reread view no longer holds the code; nothing is deleted then and the result
  // is false.
  int found = -1;
  for (int r = 0; r < rows.rowCount() && found < 0; ++r)
    if (rows.value(r, QStringLiteral("제품코드")).toString().trimmed() == code) found = r;
  bool removed = false;
  if (found >= 0) {
    // Taken before the removal, while found - 1 still points at the neighbour: deleting "02" from
    // "01", "02", "03" selects "01". The first row has none, so the text is empty.
    const QString before =
        found > 0 ? rows.value(found - 1, QStringLiteral("제품코드")).toString().trimmed() : QString();
    if (!view.지우기(code, &error)) {
      dialogs.stop(QStringLiteral("삭제하지 못했습니다."), QStringLiteral("삭제"));
    } else {
      removed = true;
      form.격자다시();
      form.배합선택(before);
    }
  }
  form.격자포커스();
  return removed;
}
