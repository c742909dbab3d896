/*
 * Recounts a schedule in one UPDATE, which sees the caller's own uncommitted ticket change when
 * both share a transaction.
 */
#include "yejung_apply.h"

// A null `chek` reads as 0, so that ticket counts. With `ye` 60 and two loads of 6, deleting one
// gives `nuge` 1, `ch` 6 and `jan` 54.
처리결과 yejung_apply(DataRouter& router, const QDate& date, int code) {
  // The counted tickets of the schedule: every status except 1 and 5.
  return router.데이타처리(
      "UPDATE yejung SET "
      "nuge = (SELECT COUNT(*) FROM songjang s WHERE s.date = ?d AND s.code = ?c AND COALESCE(s.chek, 0) NOT IN (1, "
      "5)), "
      "ch = (SELECT COALESCE(SUM(s.lube), 0) FROM songjang s "
      "WHERE s.date = ?d AND s.code = ?c AND COALESCE(s.chek, 0) NOT IN (1, 5)), "
      "jan = ye - (SELECT COALESCE(SUM(s.lube), 0) FROM songjang s "
      "WHERE s.date = ?d AND s.code = ?c AND COALESCE(s.chek, 0) NOT IN (1, 5)), "
      "f_time = (SELECT COALESCE(MAX(s.time), '') FROM songjang s "
      "WHERE s.date = ?d AND s.code = ?c AND COALESCE(s.chek, 0) NOT IN (1, 5)) "
      "WHERE date = ?d AND code = ?c",
      "yejung", "", QString(), QStringLiteral("U"), {{QStringLiteral("d"), date}, {QStringLiteral("c"), code}});
}
