/*
 * Deletes the current water-truck trip after a view-only check and a question, and reorders the
 * trip list by a column. The delete goes by work date and w_cono, and refills the list through the
 * model before it reports a failure. The sort builds a new list and leaves the one passed in
 * alone.
 */
#include "dispatch/console/water_actions.h"

#include <algorithm>
#include <numeric>

#include "app/core/dates.h"
#include "fleet/water/water_trips.h"

namespace 물차화면 {

bool 삭제(ConsoleModel& model) {
  Station& s = model.station();
  if (s.g.viewOnly()) {
    s.dialogs.inform(QStringLiteral("여기서는 조회만 됩니다"));
    return false;
  }
  if (!s.dialogs.yesDeleting(kAsk, kAskTitle)) return false;
  QDate day = dates::parse(s.g.yydate);
  if (!day.isValid()) day = s.g.ddate;
  물차기록 store(s.router);
  const 물차기록::결과 r = store.삭제(day, s.g.w_cono);
  // Refilled before the result is examined, so a trip that is already gone has left the list when
  // the message appears.
  model.물차_grid();
  if (!r.ok) {
    s.log.editlog(QStringLiteral("물차삭제 %1 %2: ").arg(dates::text(day)).arg(s.g.w_cono) + r.오류);
    s.dialogs.stop(kRefused + (r.행수 == 0 && r.오류.startsWith(QLatin1String("no trip"))
                                   ? QStringLiteral("\n이미 지워졌거나 다른 곳에서 바뀐 물차입니다.")
                                   : QStringLiteral("\n") + r.오류));
    return false;
  }
  return true;
}

const QStringList& 정렬열() {
  static const QStringList c{"cono", "wTime", "cno", "name", "saho", "hyun"};
  return c;
}

요약::목록 정렬(const 요약::목록& list, const QString& column, int cono) {
  요약::목록 out;
  out.rows = Cursor(list.rows.columns());
  // An unknown column gives the list back as it came, with its own current row.
  if (!정렬열().contains(column)) return list;
  std::vector<int> order(size_t(list.rows.rowCount()));
  std::iota(order.begin(), order.end(), 0);
  const bool number = column == QLatin1String("cono");
  // Sorts row indexes, not rows. cono compares as a number, so 9 comes before 10; as text it would
  // come after.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const QVariant x = list.rows.value(a, column), y = list.rows.value(b, column);
    return number ? x.toInt() < y.toInt() : x.toString() < y.toString();
  });
  for (int r : order) {
    out.rows.appendRow(list.rows.row(r));
    if (list.rows.value(r, QStringLiteral("cono")).toInt() == cono) out.current = out.rows.rowCount() - 1;
  }
  if (out.current >= 0) out.rows.go(out.current);
  return out;
}

}  // namespace 물차화면
