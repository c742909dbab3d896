#pragma once
// Creates the tables of one database role that are missing, adds the columns a
// newer build defines, and records the schema version. It never drops or changes
// what is there, so it is safe on a plant's existing server.
//
// A migration is one step under a database lock (an advisory lock on
// PostgreSQL, an application lock on SQL Server, an immediate transaction on
// SQLite): several programs migrating one new database at once queue behind
// each other, and each creates only what is still absent when its turn comes.
// A database that a newer build has already migrated is never written back to
// an older version.
//
// Stations migrate only their embedded files. A server is migrated by the
// administrator's command; at start a station only reads the version and
// refuses a server that is behind or ahead of it (checkVersion).

#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "app/db/dialect.h"
#include "app/db/schema.h"

class SchemaMigrator {
 public:
  // Which tables a migration creates: every table of the role (the embedded
  // default and test servers, where the other systems' tables are stand-ins),
  // or only this system's own (a plant's server, where the sales, materials
  // and remote quality databases belong to other systems).
  enum class Scope { Everything, OwnTablesOnly };

  SchemaMigrator(QSqlDatabase db, SqlDialect dialect) : db_(std::move(db)), dialect_(dialect) {}

  // All tables of the role. False with the reason (naming the table) on failure.
  bool migrate(DbRole role, QString* error) { return migrate(role, Scope::Everything, error); }
  bool migrate(DbRole role, Scope scope, QString* error);
  // One table, outside any lock (fixtures of foreign databases).
  bool ensureTable(const TableDef& table, QString* error);

  // The recorded version; 0 when the database has none (never migrated).
  int storedVersion();
  // The same, telling a failed read apart from "none".
  std::optional<int> readVersion(QString* error);

  // The start-up check of a server database: true when its version is this
  // build's. Otherwise false with the operator's message, which names the
  // database and both versions.
  bool checkVersion(const QString& databaseName, QString* message);

  static QString behindMessage(const QString& databaseName, int stored);
  static QString aheadMessage(const QString& databaseName, int stored);

 private:
  bool exec(const QString& sql, QString* error);
  bool ensureTableIn(const TableDef& table, const QStringList& existing, QString* error);
  bool beginLocked(QString* error);
  bool commitLocked(QString* error);
  void rollbackLocked();
  QStringList existingTables();

  QSqlDatabase db_;
  SqlDialect dialect_;
};
