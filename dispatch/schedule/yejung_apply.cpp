/*
 * Recalculates the ticket totals stored in one schedule's row, for a given date or for the
 * station's working date.
 */
#include "yejung_apply.h"

#include "core/dates.h"
#include "core/globals.h"

namespace {

// The counted tickets of the schedule, as one condition of the sub-selects.
#define COUNTED " FROM songjang s WHERE s.date = ?v_date AND s.code = ?v_code AND COALESCE(s.chek, 0) NOT IN (1, 5)"

// The totals are computed afresh, not added to, so a repeated run gives the same result. With ye =
// 100 and two counted tickets of 6, nuge is 2, ch 12 and jan 88.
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
  return router.데이타처리(kRecount, "yejung", "", {}, QStringLiteral("W"),
                           {{QStringLiteral("v_date"), date}, {QStringLiteral("v_code"), code}});
}

처리결과 yejung_apply(DataRouter& router, const Globals& g, int code) {
  return yejung_apply(router, dates::parse(g.yydate), code);
}
