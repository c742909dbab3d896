#include "schema_migrator.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

bool SchemaMigrator::exec(const QString& sql, QString* error) {
  QSqlQuery q(db_);
  if (q.exec(sql)) return true;
  if (error) *error = q.lastError().text();
  return false;
}

bool SchemaMigrator::tableExists(const QString& name) {
  const QStringList tables = db_.tables(QSql::Tables);
  for (const QString& t : tables)
    if (t.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool SchemaMigrator::ensureTable(const TableDef& table, QString* error) {
  QString why;
  if (!tableExists(table.name)) {
    if (!exec(dialect_.createTable(table), &why)) {
      if (error) *error = table.name + QStringLiteral(": ") + why;
      return false;
    }
    return true;
  }
  const QSqlRecord existing = db_.record(dialect_.kind() == SqlDialect::Kind::PostgreSQL ? table.name.toLower()
                                         : dialect_.kind() == SqlDialect::Kind::Firebird ? table.name.toUpper()
                                                                                         : table.name);
  for (const auto& c : table.columns) {
    bool found = false;
    for (int i = 0; i < existing.count() && !found; ++i)
      found = existing.fieldName(i).compare(c.name, Qt::CaseInsensitive) == 0;
    if (!found && !exec(dialect_.addColumn(table.name, c), &why)) {
      if (error) *error = table.name + u'.' + c.name + QStringLiteral(": ") + why;
      return false;
    }
  }
  return true;
}

int SchemaMigrator::storedVersion() {
  QSqlQuery q(db_);
  if (!q.exec(QStringLiteral("SELECT version FROM schema_version WHERE part = 'chulha'")) || !q.next()) return 0;
  return q.value(0).toInt();
}

bool SchemaMigrator::migrate(DbRole role, QString* error) {
  TableDef version{QStringLiteral("schema_version"), role, {col::text("part", 20), col::integer("version")}, {}, {}};
  if (!ensureTable(version, error)) return false;
  for (const TableDef* t : schema::tablesOf(role))
    if (!ensureTable(*t, error)) return false;
  const int stored = storedVersion();
  if (stored == schema::kVersion) return true;
  QSqlQuery q(db_);
  q.prepare(stored == 0 ? QStringLiteral("INSERT INTO schema_version (part, version) VALUES ('chulha', ?)")
                        : QStringLiteral("UPDATE schema_version SET version = ? WHERE part = 'chulha'"));
  q.addBindValue(schema::kVersion);
  if (!q.exec()) {
    if (error) *error = QStringLiteral("schema_version: ") + q.lastError().text();
    return false;
  }
  return true;
}
