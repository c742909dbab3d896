/*
 * Works out the panel values as plain data without touching the panel: a finished row yields the
 * cleared set, another row is mapped box by box, and plant 2's boxes get the same values as plant
 * 1's.
 */
#include "schedules/schedule_pick.h"

생산입력값 생산입력초기화값() {
  생산입력값 v;
  // Both mortar volumes read "0"; the remaining boxes stay empty.
  v.Text39 = QStringLiteral("0");
  v.Text42 = QStringLiteral("0");
  return v;
}

생산입력값 예정선택값(const 예정& row) {
  if (row.완료()) return 생산입력초기화값();
  생산입력값 v;
  const QString code = QString::number(row.code);
  const QString bcode = row.bcode.trimmed();
  const QString bhap = row.bhap.trimmed();
  const QString hyun = row.hyun.trimmed();
  v.Text8 = code;
  v.Text16 = bcode;
  v.Text6 = bcode;
  v.Text19 = bhap;
  v.Text20 = kPickLoad;
  v.Text21 = kPickLoad;
  v.Text23.clear();
  v.Text24 = hyun;
  v.Text24태그 = row.saho.trimmed();
  v.Text39 = QStringLiteral("0");
  v.Text37.clear();
  v.Text17 = code;
  v.Text25 = bcode;
  v.Text26 = bhap;
  v.Text28 = kPickLoad;
  v.Text29 = kPickLoad;
  v.Text31.clear();
  v.Text32 = hyun;
  v.Text42 = QStringLiteral("0");
  v.Text40.clear();
  return v;
}
