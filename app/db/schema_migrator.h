#pragma once
// Creates the tables of one database role that are missing, adds the columns a
// newer build defines, and records the schema version. It never drops or changes
// what is there, so it is safe on a plant's existing server.

#include <QSqlDatabase>
#include <QString>

#include "dialect.h"
#include "schema.h"

class SchemaMigrator {
 public:
  SchemaMigrator(QSqlDatabase db, SqlDialect dialect) : db_(std::move(db)), dialect_(dialect) {}

  // All tables of the role. False with the reason (naming the table) on failure.
  bool migrate(DbRole role, QString* error);
  bool ensureTable(const TableDef& table, QString* error);

  int storedVersion();

 private:
  bool exec(const QString& sql, QString* error);
  bool tableExists(const QString& name);

  QSqlDatabase db_;
  SqlDialect dialect_;
};
