/*
 * Turns the boxes of the entry panel into a stored water trip. 실행 checks view-only mode and the
 * truck number, asks the dispatcher, and then has 행만들기 gather the trip from the boxes, the trip
 * rows and the schedule cursor. The store is called last, so a refusal at an earlier step writes
 * nothing.
 */
#include "fleet/water/water_registration.h"

#include "app/core/dates.h"
#include "app/core/text.h"

QString 물차등록::기사(const QString& typed, const std::vector<차량일운행::행>& trips) {
  const QString want = typed.trimmed();
  const long long value = text::leadingNumber(want);
  for (const 차량일운행::행& r : trips) {
    // A number that reads as 0 would match every truck without a number.
    const bool same = value != 0 ? text::leadingNumber(r.cno.trimmed()) == value : r.cno.trimmed() == want;
    if (same) return r.name;
  }
  return {};
}

물차행 물차등록::행만들기(const 입력& in, const std::vector<차량일운행::행>& trips, const Cursor& schedules) const {
  물차행 t;
  // The work date is the parsed yydate; ddate steps in only when that text is not a valid date.
  t.wdate = dates::parse(g_.yydate);
  if (!t.wdate.isValid()) t.wdate = g_.ddate;
  const QString typedTime = in.시간.trimmed();
  // A typed time is cut, not checked: "13:305" becomes "13:30". The clock gives four digits, such
  // as "0905".
  t.wTime = typedTime.isEmpty() ? clock_.now().toString(QStringLiteral("HHmm")) : typedTime.left(kTimeWidth);
  t.cno = in.차번.trimmed();
  t.name = 기사(in.차번, trips);
  t.code = int(text::leadingNumber(in.예정번호.trimmed()));
  // The first line with the code wins. Without a match the schedule fields stay empty and the trip
  // is still built.
  for (int r = 0; r < schedules.rowCount(); ++r) {
    if (schedules.value(r, QStringLiteral("code")).toInt() != t.code) continue;
    t.scode = schedules.value(r, QStringLiteral("scode")).toString();
    t.saho = schedules.value(r, QStringLiteral("saho")).toString();
    t.hcode = schedules.value(r, QStringLiteral("hcode")).toString();
    t.hyun = schedules.value(r, QStringLiteral("hyun")).toString();
    t.bcode = schedules.value(r, QStringLiteral("bcode")).toString();
    t.bhap = schedules.value(r, QStringLiteral("bhap")).toString();
    break;
  }
  // The plant-2 button is never shown: every water trip is plant 1's.
  t.bno = QStringLiteral("1");
  return t;
}

bool 물차등록::실행(const 입력& in, const std::vector<차량일운행::행>& trips, const Cursor& schedules,
                    const std::function<void()>& stored) {
  if (g_.viewOnly()) {
    dialogs_.inform(kViewOnly);
    return false;
  }
  const QString truck = in.차번.trimmed();
  if (truck.isEmpty()) {
    dialogs_.inform(kNoTruck);
    return false;
  }
  // The trip is built after the answer, so a blank time box takes the moment of confirmation.
  if (!dialogs_.yes(in.차번 + kAsk, kAskTitle)) return false;
  const 물차행 trip = 행만들기(in, trips, schedules);
  const 물차기록::결과 r = store_.등록(trip);
  if (!r.ok) {
    dialogs_.stop(kFailed + QStringLiteral("\n") + r.오류);
    return false;
  }
  // Calling an empty std::function would throw, and the callback is optional.
  if (stored) stored();
  dialogs_.inform(in.차번 + kDone);
  return true;
}
