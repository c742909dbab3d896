#include "schedules/schedule_locks.h"

#include <algorithm>

namespace 예정잠금 {

namespace {

// The row lock of one schedule as the server takes it; empty where the
// transaction's begin took the whole file.
SqlText lockStatement(SqlDialect::Kind kind) {
  switch (kind) {
    case SqlDialect::Kind::PostgreSQL:
      return "SELECT code FROM yejung WHERE date = ?d AND code = ?c FOR UPDATE";
    case SqlDialect::Kind::SqlServer:
      return "SELECT code FROM yejung WITH (UPDLOCK, ROWLOCK) WHERE date = ?d AND code = ?c";
    case SqlDialect::Kind::Firebird:
      return "SELECT code FROM yejung WHERE date = ?d AND code = ?c WITH LOCK";
    case SqlDialect::Kind::SQLite:
      return {};
  }
  return {};
}

std::optional<int> ticketCode(DataRouter& router, const QDate& date, int cono, QString* error, bool* missing) {
  const QString cursor = QStringLiteral("t_lock_ticket");
  const 처리결과 r = router.데이타처리("code", "songjang", "date = ?d AND cono = ?n", cursor, QStringLiteral("R"),
                                      {{QStringLiteral("d"), date}, {QStringLiteral("n"), cono}});
  if (!r) {
    if (error) *error = r.오류;
    return std::nullopt;
  }
  const auto rows = router.cursors().get(cursor);
  const bool none = rows->isEmpty();
  const int code = none ? 0 : rows->value(0, QStringLiteral("code")).toInt();
  router.cursors().drop(cursor);
  if (none) {
    if (missing) *missing = true;
    if (error) *error = QStringLiteral("ticket %1 of %2 is not there").arg(cono).arg(date.toString(Qt::ISODate));
    return std::nullopt;
  }
  return code;
}

}  // namespace

bool 잠금(DataRouter& router, const QDate& date, std::vector<int> codes, QString* error) {
  const QString handle = DataRouter::route(DataRouter::Table::Primary, QStringLiteral("yejung"));
  const SqlText sql = lockStatement(router.connections().dialect(handle).kind());
  if (sql.isEmpty()) return true;
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  for (int code : codes) {
    const 처리결과 r = router.데이타처리(sql, "yejung", "", QString(), QStringLiteral("W"),
                                        {{QStringLiteral("d"), date}, {QStringLiteral("c"), code}});
    if (!r) {
      if (error) *error = r.오류;
      return false;
    }
  }
  return true;
}

std::optional<int> 송장의예정(DataRouter& router, const QDate& date, int cono, const std::vector<int>& alsoCodes,
                              QString* error, bool* missing) {
  if (missing) *missing = false;
  std::vector<int> held = alsoCodes;
  std::optional<int> code = ticketCode(router, date, cono, error, missing);
  // Each turn locks what the ticket was seen under; a second look after the
  // locks tells whether a correction moved it in between. Moves are rare and
  // each one needs the locks this turn now holds, so this ends quickly.
  for (int turn = 0; code && turn < 5; ++turn) {
    held.push_back(*code);
    if (!잠금(router, date, held, error)) return std::nullopt;
    const std::optional<int> now = ticketCode(router, date, cono, error, missing);
    if (!now || *now == *code) return now;
    code = now;
  }
  if (code && error) *error = QStringLiteral("ticket %1 kept moving between schedules").arg(cono);
  return std::nullopt;
}

}  // namespace 예정잠금
