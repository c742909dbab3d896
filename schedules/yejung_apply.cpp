#include "schedules/yejung_apply.h"

#include "app/core/dates.h"
#include "app/core/globals.h"
#include "schedules/schedule_locks.h"

#include <optional>

namespace {

// The counted tickets of the schedule, as one condition of the sub-selects.
#define COUNTED " FROM songjang s WHERE s.date = ?v_date AND s.code = ?v_code AND COALESCE(s.chek, 0) NOT IN (1, 5)"

const SqlText kRecount =
    "UPDATE yejung SET "
    "nuge = (SELECT COUNT(*)" COUNTED
    "), "
    "ch = (SELECT COALESCE(SUM(s.lube), 0)" COUNTED
    "), "
    "jan = COALESCE(ye, 0) - (SELECT COALESCE(SUM(s.lube), 0)" COUNTED
    "), "
    "f_time = (SELECT COALESCE(MAX(s.time), '')" COUNTED
    ") "
    "WHERE date = ?v_date AND code = ?v_code";

#undef COUNTED

}  // namespace

처리결과 yejung_apply(DataRouter& router, const QDate& date, int code) {
  // The count must see every ticket committed before it: the line's row lock
  // comes first, as its own statement, so the counting statement starts (and
  // takes its snapshot) only once an issue or correction holding the line has
  // committed. The lock lasts to the end of the transaction, so one is opened
  // here when the caller runs none.
  const QString handle = DataRouter::route(DataRouter::Table::Primary, QStringLiteral("yejung"));
  std::optional<ServerTransaction> own;
  if (!ServerTransaction::openOn(router.connections().database(handle))) {
    own.emplace(router.connections(), handle);
    if (!own->active()) {
      처리결과 r;
      r.오류 = own->beginError();
      return r;
    }
  }
  QString why;
  if (!예정잠금::잠금(router, date, {code}, &why)) {
    처리결과 r;
    r.오류 = why;
    return r;
  }
  처리결과 r = router.데이타처리(kRecount, "yejung", "", {}, QStringLiteral("W"),
                                {{QStringLiteral("v_date"), date}, {QStringLiteral("v_code"), code}});
  if (r && own && !own->commit(&why)) {
    r.결과 = -1;
    r.오류 = why;
  }
  return r;
}

처리결과 yejung_apply(DataRouter& router, const Globals& g, int code) {
  return yejung_apply(router, dates::parse(g.yydate), code);
}
