/*
 * Hands out rising numbers per key from `chulha_counter`, where a key's row holds the last number
 * given. Both next() and hold() first make sure the row exists and then update it, which takes its
 * lock; next() reads its number back through current(). Nothing here begins or commits a
 * transaction, so the lock lasts only as long as the transaction the caller has open on the
 * connection.
 */
#include "app/db/number_counter.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

bool run(QSqlQuery& q, QString* error) {
  if (q.exec()) return true;
  if (error) *error = q.lastError().text();
  return false;
}

// Inserts the key's row when it is missing, without failing the transaction
// when another station inserts it at the same moment.
QString ensureRowStatement(SqlDialect::Kind kind) {
  switch (kind) {
    case SqlDialect::Kind::SQLite:
      return QStringLiteral("INSERT OR IGNORE INTO chulha_counter (counter_key, last_no) VALUES (?, 0)");
    case SqlDialect::Kind::PostgreSQL:
      return QStringLiteral(
          "INSERT INTO chulha_counter (counter_key, last_no) VALUES (?, 0) ON CONFLICT (counter_key) DO NOTHING");
    case SqlDialect::Kind::SqlServer:
      // The hints keep the key locked from the check to the insert, so two stations cannot both
      // find it missing.
      return QStringLiteral(
          "INSERT INTO chulha_counter (counter_key, last_no) SELECT ?, 0 WHERE NOT EXISTS "
          "(SELECT 1 FROM chulha_counter WITH (UPDLOCK, HOLDLOCK) WHERE counter_key = ?)");
    case SqlDialect::Kind::Firebird:
      return QStringLiteral("UPDATE OR INSERT INTO chulha_counter (counter_key, last_no) VALUES (?, 0) MATCHING (counter_key)");
  }
  return {};
}

}  // namespace

bool NumberCounter::hold(const QString& key, QString* error) {
  if (!ensureRow(key, error)) return false;
  // An update locks its row also when it changes nothing.
  QSqlQuery lock(db_);
  lock.prepare(QStringLiteral("UPDATE chulha_counter SET last_no = last_no WHERE counter_key = ?"));
  lock.addBindValue(key);
  return run(lock, error);
}

bool NumberCounter::ensureRow(const QString& key, QString* error) {
  QSqlQuery ensure(db_);
  ensure.prepare(ensureRowStatement(dialect_.kind()));
  ensure.addBindValue(key);
  if (dialect_.kind() == SqlDialect::Kind::SqlServer) ensure.addBindValue(key);
  // Firebird's UPDATE OR INSERT would reset the counter; only insert when missing there.
  if (dialect_.kind() == SqlDialect::Kind::Firebird) {
    const auto now = current(key, error);
    if (!now) return false;
    // 0 means either no row or a row still at 0, so the insert tests again with NOT EXISTS.
    // RDB$DATABASE has exactly one row, which makes the SELECT offer one row at most.
    if (*now == 0) {
      QSqlQuery ins(db_);
      ins.prepare(QStringLiteral("INSERT INTO chulha_counter (counter_key, last_no) SELECT ?, 0 FROM RDB$DATABASE "
                                 "WHERE NOT EXISTS (SELECT 1 FROM chulha_counter WHERE counter_key = ?)"));
      ins.addBindValue(key);
      ins.addBindValue(key);
      if (!run(ins, error)) return false;
    }
  } else if (!run(ensure, error)) {
    return false;
  }
  return true;
}

std::optional<qint64> NumberCounter::next(const QString& key, qint64 floor, QString* error) {
  if (!ensureRow(key, error)) return std::nullopt;

  // The update takes the row's lock; the number read back after it is ours.
  QSqlQuery bump(db_);
  // The floor lifts a counter that lags behind: with floor 10, a last number of 7 gives 11, while
  // 15 gives 16.
  bump.prepare(QStringLiteral(
      "UPDATE chulha_counter SET last_no = (CASE WHEN last_no < ? THEN ? ELSE last_no END) + 1 WHERE counter_key = ?"));
  bump.addBindValue(floor);
  bump.addBindValue(floor);
  bump.addBindValue(key);
  if (!run(bump, error)) return std::nullopt;
  // Without this check a missing row would be read back as 0 and pass for a number.
  if (bump.numRowsAffected() != 1) {
    if (error) *error = QStringLiteral("번호 대장의 행을 찾을 수 없습니다: ") + key;
    return std::nullopt;
  }
  return current(key, error);
}

std::optional<qint64> NumberCounter::current(const QString& key, QString* error) {
  QSqlQuery q(db_);
  q.setForwardOnly(true);
  q.prepare(QStringLiteral("SELECT last_no FROM chulha_counter WHERE counter_key = ?"));
  q.addBindValue(key);
  if (!run(q, error)) return std::nullopt;
  // A missing row reads as 0; nullopt is kept for a failed query.
  return q.next() ? q.value(0).toLongLong() : 0;
}
