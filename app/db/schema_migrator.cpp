/*
 * Brings one database up to this build's schema and tells a starting station whether a database's
 * recorded version matches its own. migrate() picks the role's tables, opens a transaction with a
 * lock suited to the dialect, reads the existing table names and the stored version, creates or
 * extends tables, writes the version and commits. A failure after the lock is taken rolls the
 * whole step back. checkVersion() takes no lock and changes nothing; it compares the recorded
 * number with schema::kVersion and words the operator's message.
 */
#include "app/db/schema_migrator.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The advisory lock key of every migration of this system ("chulha" in ASCII).
constexpr qint64 kLockKey = 0x636875686C61;

// One row: the version of this system's tables in the database.
const TableDef& versionTable() {
  // The Shipping role does not limit where this table goes: migrate() creates it in the database
  // of whichever role it handles.
  static const TableDef t{QStringLiteral("schema_version"), DbRole::Shipping,
                          {col::text("part", 20), col::integer("version")}, {}, {}, true};
  return t;
}

// Ignores case because servers may report a table under folded case: K17A can come back as k17a,
// and an exact match would try to create it again.
bool containsName(const QStringList& names, const QString& name) {
  for (const QString& n : names)
    if (n.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

// Touches *error only on failure, and accepts a null pointer when the caller has no use for the
// reason.
bool SchemaMigrator::exec(const QString& sql, QString* error) {
  QSqlQuery q(db_);
  if (q.exec(sql)) return true;
  if (error) *error = q.lastError().text();
  return false;
}

QStringList SchemaMigrator::existingTables() { return db_.tables(QSql::Tables); }

bool SchemaMigrator::ensureTable(const TableDef& table, QString* error) {
  return ensureTableIn(table, existingTables(), error);
}

// Takes the table list from the caller, so migrate() reads the catalogue once for all its tables.
// An absent table is created whole; a present one only gains missing columns, and differing types,
// widths or keys go unnoticed.
bool SchemaMigrator::ensureTableIn(const TableDef& table, const QStringList& existing, QString* error) {
  QString why;
  if (!containsName(existing, table.name)) {
    if (!exec(dialect_.createTable(table), &why)) {
      if (error) *error = table.name + QStringLiteral(": ") + why;
      return false;
    }
    return true;
  }
  // The look-up needs the name as the server stores it: PostgreSQL folds unquoted names to lower
  // case, Firebird to upper case. A record that came back empty would make every column look
  // missing.
  const QSqlRecord present = db_.record(dialect_.kind() == SqlDialect::Kind::PostgreSQL ? table.name.toLower()
                                        : dialect_.kind() == SqlDialect::Kind::Firebird ? table.name.toUpper()
                                                                                        : table.name);
  for (const auto& c : table.columns) {
    bool found = false;
    for (int i = 0; i < present.count() && !found; ++i)
      found = present.fieldName(i).compare(c.name, Qt::CaseInsensitive) == 0;
    if (!found && !exec(dialect_.addColumn(table.name, c), &why)) {
      if (error) *error = table.name + u'.' + c.name + QStringLiteral(": ") + why;
      return false;
    }
  }
  return true;
}

// Gives 0 both when the table is absent and when it holds no row for this system; nullopt means
// the query itself failed.
std::optional<int> SchemaMigrator::readVersion(QString* error) {
  if (!containsName(existingTables(), versionTable().name)) return 0;
  QSqlQuery q(db_);
  q.setForwardOnly(true);
  if (!q.exec(QStringLiteral("SELECT version FROM schema_version WHERE part = 'chulha'"))) {
    if (error) *error = q.lastError().text();
    return std::nullopt;
  }
  return q.next() ? q.value(0).toInt() : 0;
}

// A failed read also comes out as 0 here, so use readVersion() where that difference matters.
int SchemaMigrator::storedVersion() { return readVersion(nullptr).value_or(0); }

QString SchemaMigrator::behindMessage(const QString& databaseName, int stored) {
  const QString have = stored > 0 ? QString::number(stored) : QStringLiteral("없음");
  return QStringLiteral("데이터베이스 %1의 구조가 이 프로그램보다 오래되었습니다.\n"
                        "데이터베이스 버전: %2, 프로그램 버전: %3\n"
                        "관리자가 \"maintainer migrate\"로 데이터베이스를 갱신한 뒤 다시 시작하십시오.")
      .arg(databaseName, have)
      .arg(schema::kVersion);
}

QString SchemaMigrator::aheadMessage(const QString& databaseName, int stored) {
  return QStringLiteral("데이터베이스 %1의 구조가 이 프로그램보다 새롭습니다.\n"
                        "데이터베이스 버전: %2, 프로그램 버전: %3\n"
                        "이 PC에 새 프로그램을 설치하십시오.")
      .arg(databaseName)
      .arg(stored)
      .arg(schema::kVersion);
}

bool SchemaMigrator::checkVersion(const QString& databaseName, QString* message) {
  QString why;
  const std::optional<int> stored = readVersion(&why);
  if (!stored) {
    if (message) *message = QStringLiteral("데이터베이스 %1의 구조 버전을 읽을 수 없습니다: %2").arg(databaseName, why);
    return false;
  }
  // Only an exact match passes. With a build at version 5, a stored 4 gives the behind message and
  // a stored 6 the ahead message; a stored 0 counts as behind and is shown as "없음".
  if (*stored == schema::kVersion) return true;
  if (message)
    *message = *stored < schema::kVersion ? behindMessage(databaseName, *stored) : aheadMessage(databaseName, *stored);
  return false;
}

bool SchemaMigrator::beginLocked(QString* error) {
  switch (dialect_.kind()) {
    case SqlDialect::Kind::SQLite:
      // The write lock at once: a second migrator waits here, not at its first write.
      return exec(QStringLiteral("BEGIN IMMEDIATE"), error);
    case SqlDialect::Kind::PostgreSQL: {
      // The transaction must be open first: the advisory lock belongs to it and is released by the
      // commit or rollback, so no unlock call exists.
      if (!db_.transaction()) {
        if (error) *error = db_.lastError().text();
        return false;
      }
      QSqlQuery q(db_);
      q.prepare(QStringLiteral("SELECT pg_advisory_xact_lock(?)"));
      q.addBindValue(kLockKey);
      if (q.exec()) return true;
      if (error) *error = q.lastError().text();
      db_.rollback();
      return false;
    }
    case SqlDialect::Kind::SqlServer: {
      // A lock owned by the transaction can only be requested inside one, and ends with it.
      if (!db_.transaction()) {
        if (error) *error = db_.lastError().text();
        return false;
      }
      if (exec(QStringLiteral("EXEC sp_getapplock @Resource = 'chulha_schema', @LockMode = 'Exclusive', "
                              "@LockOwner = 'Transaction', @LockTimeout = 120000"),
               error))
        return true;
      db_.rollback();
      return false;
    }
    case SqlDialect::Kind::Firebird:
      // Not a database of ours: only fixtures create tables there, one by one.
      return true;
  }
  return true;
}

bool SchemaMigrator::commitLocked(QString* error) {
  switch (dialect_.kind()) {
    case SqlDialect::Kind::SQLite:
      return exec(QStringLiteral("COMMIT"), error);
    case SqlDialect::Kind::PostgreSQL:
    case SqlDialect::Kind::SqlServer:
      if (db_.commit()) return true;
      if (error) *error = db_.lastError().text();
      db_.rollback();
      return false;
    case SqlDialect::Kind::Firebird:
      return true;
  }
  return true;
}

// Undoes created tables and columns too, since these three databases run such statements inside
// transactions. Firebird has nothing to undo because beginLocked() opened nothing.
void SchemaMigrator::rollbackLocked() {
  switch (dialect_.kind()) {
    case SqlDialect::Kind::SQLite:
      exec(QStringLiteral("ROLLBACK"), nullptr);
      break;
    case SqlDialect::Kind::PostgreSQL:
    case SqlDialect::Kind::SqlServer:
      db_.rollback();
      break;
    case SqlDialect::Kind::Firebird:
      break;
  }
}

bool SchemaMigrator::migrate(DbRole role, Scope scope, QString* error) {
  std::vector<const TableDef*> tables;
  for (const TableDef* t : schema::tablesOf(role))
    if (scope == Scope::Everything || schema::ownedHere(*t)) tables.push_back(t);
  // A database of another system where we add nothing gets nothing, not even a version row.
  if (tables.empty()) return true;

  if (!beginLocked(error)) return false;
  // The reason must be in *error before this runs; the rollback reports nothing of its own, so the
  // first cause survives.
  auto failed = [&]() {
    rollbackLocked();
    return false;
  };
  // Read under the lock: what another migrator created meanwhile is there now.
  const QStringList existing = existingTables();
  const TableDef& version = versionTable();
  int stored = 0;
  if (containsName(existing, version.name)) {
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT version FROM schema_version WHERE part = 'chulha'"))) {
      if (error) *error = QStringLiteral("schema_version: ") + q.lastError().text();
      return failed();
    }
    stored = q.next() ? q.value(0).toInt() : 0;
    // Closes the read before the same connection starts altering tables.
    q.finish();
  }
  // Checked before the first change, so an older program leaves a newer database untouched.
  if (stored > schema::kVersion) {
    if (error)
      *error = QStringLiteral("schema_version: the database is at version %1, newer than this program's %2; "
                              "nothing was changed")
                   .arg(stored)
                   .arg(schema::kVersion);
    return failed();
  }
  // Runs even when the stored version is already current, so a table or column missing at that
  // version is still added.
  if (!ensureTableIn(version, existing, error)) return failed();
  for (const TableDef* t : tables)
    if (!ensureTableIn(*t, existing, error)) return failed();
  if (stored != schema::kVersion) {
    QSqlQuery q(db_);
    // 0 means no row was found, so one is inserted; an UPDATE would match nothing and the version
    // would stay unrecorded.
    if (stored == 0) {
      q.prepare(QStringLiteral("INSERT INTO schema_version (part, version) VALUES ('chulha', ?)"));
      q.addBindValue(schema::kVersion);
    } else {
      // Only ever upwards.
      q.prepare(QStringLiteral("UPDATE schema_version SET version = ? WHERE part = 'chulha' AND version < ?"));
      q.addBindValue(schema::kVersion);
      q.addBindValue(schema::kVersion);
    }
    if (!q.exec()) {
      if (error) *error = QStringLiteral("schema_version: ") + q.lastError().text();
      return failed();
    }
  }
  // The version row is committed together with the tables, so other connections never see the new
  // number without the structure it stands for.
  return commitLocked(error);
}
