/*
 * Migrates the schemas of the configured databases and reports one outcome for each. migrate()
 * loads the settings, settles which roles and backups to visit, and turns each into a
 * ConnectionSpec through gradeOf() or backupOf(). migrateOne() then opens that database, reads its
 * version, migrates it and closes it again. A database that is not configured travels as a spec
 * with missingSection set, so it ends up as a failed outcome in the list instead of stopping the
 * run.
 */
#include "app/db/schema_admin.h"

#include <QSqlDatabase>

#include "app/core/work_folder.h"
#include "app/db/schema_migrator.h"
#include "app/db/server_connector.h"
#include "app/db/server_settings.h"

namespace schemaadmin {

namespace {

// The roles roleNamed() accepts and a full run considers. Log and Legacy are absent, so asking for
// "log" gives nullopt.
const DbRole kMigratable[] = {DbRole::Sales,     DbRole::Shipping,      DbRole::Quality,
                              DbRole::Materials, DbRole::RemoteQuality, DbRole::SalesSystem,
                              DbRole::Truck};

// Only the sales system can be absent as an optional here; its placeholder names the section to
// report, and migrateOne() returns on it before opening anything.
ConnectionSpec gradeOf(const ServerSettings& settings, const QString& section, DbRole role) {
  if (role == DbRole::SalesSystem) {
    if (auto spec = settings.salesSystem()) return *spec;
    ConnectionSpec missing;
    missing.handle = handles::nhnd4;
    missing.role = role;
    missing.missingSection = QStringLiteral("salesystem");
    return missing;
  }
  if (role == DbRole::Truck) return settings.truck();
  return role == DbRole::RemoteQuality ? settings.remoteQuality() : settings.business(section, role);
}

QString backupName(DbRole role) {
  return role == DbRole::Sales ? QStringLiteral("backup_sales") : QStringLiteral("backup_shipping");
}

// Expects Sales or Shipping: any other role without a backup server would be reported as the
// shipping backup.
ConnectionSpec backupOf(const ServerSettings& settings, DbRole role) {
  if (auto spec = settings.backupServer(role)) return *spec;
  ConnectionSpec missing;
  missing.handle = role == DbRole::Sales ? handles::bnhnd : handles::bnhnd1;
  missing.role = role;
  missing.missingSection = role == DbRole::Sales ? QStringLiteral("backup.sales") : QStringLiteral("backup.shipping");
  return missing;
}

RoleOutcome migrateOne(const ConnectionSpec& given, const Options& options, DatabaseOpener& opener,
                       bool backup = false) {
  RoleOutcome out;
  out.role = given.role;
  out.name = backup ? backupName(given.role) : schema::roleName(given.role);
  out.database = given.describe();
  if (!given.missingSection.isEmpty()) {
    // Keeps only the first line of the message, as the outcome is a short text per database.
    out.message = ServerSettings::missingSectionMessage(given).section(u'\n', 0, 0);
    return out;
  }
  ConnectionSpec spec = given;
  // User and password are replaced together: a password given without a user is ignored, and an
  // embedded database keeps its own values.
  if (!options.user.isEmpty() && !spec.embedded) {
    spec.user = options.user;
    spec.password = options.password;
  }
  // The backup prefix in the name keeps a role and its backup apart, as in schemaadmin_sales and
  // schemaadmin_backup_sales.
  const QString qtName = QStringLiteral("schemaadmin_") + out.name;
  {
    // The block ends the life of db and migrator before removeDatabase() below; Qt warns that a
    // connection is still in use when a QSqlDatabase copy of it remains.
    DatabaseOpener::Failure failure;
    if (!opener.open(spec, qtName, &failure)) {
      out.message = QStringLiteral("cannot connect: ") + failure.message;
      QSqlDatabase::removeDatabase(qtName);
      return out;
    }
    QSqlDatabase db = QSqlDatabase::database(qtName, false);
    SqlDialect dialect = SqlDialect::forDriver(spec.driver, spec.odbcDriver);
    // A hint overrides the dialect derived from the driver, since one ODBC driver name can stand
    // for different servers. Other hints leave the derived dialect in place.
    if (spec.dialectHint.compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0)
      dialect = SqlDialect(SqlDialect::Kind::PostgreSQL);
    else if (spec.dialectHint.compare(QLatin1String("sqlserver"), Qt::CaseInsensitive) == 0)
      dialect = SqlDialect(SqlDialect::Kind::SqlServer);
    SchemaMigrator migrator(db, dialect);
    QString why;
    const std::optional<int> before = migrator.readVersion(&why);
    if (!before) {
      out.message = QStringLiteral("cannot read the schema version: ") + why;
    } else {
      // Set before migrating, so a failed migration still reports the version it started from.
      out.before = *before;
      // The station's own files hold stand-ins of every table anyway, and a
      // backup holds copies of every table it is sent.
      const auto scope = options.standIns || spec.embedded || backup ? SchemaMigrator::Scope::Everything
                                                                     : SchemaMigrator::Scope::OwnTablesOnly;
      if (!migrator.migrate(spec.role, scope, &why)) {
        out.message = why;
      } else {
        // Read back from the database rather than assumed. With 5 before and 6 now the message is
        // "version 5 -> 6"; with 6 on both sides it is "up to date (version 6)".
        out.after = migrator.storedVersion();
        out.ok = true;
        if (scope == SchemaMigrator::Scope::OwnTablesOnly && !schema::hasOwnTables(spec.role))
          out.message = QStringLiteral("no tables of this system here; nothing changed");
        else if (out.before == out.after)
          out.message = QStringLiteral("up to date (version %1)").arg(out.after);
        else
          out.message = QStringLiteral("version %1 -> %2").arg(out.before).arg(out.after);
      }
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(qtName);
  return out;
}

}  // namespace

std::optional<DbRole> backupNamed(const QString& name) {
  for (DbRole r : {DbRole::Sales, DbRole::Shipping})
    if (backupName(r).compare(name, Qt::CaseInsensitive) == 0) return r;
  return std::nullopt;
}

std::optional<DbRole> roleNamed(const QString& name) {
  for (DbRole r : kMigratable)
    if (schema::roleName(r).compare(name, Qt::CaseInsensitive) == 0) return r;
  return std::nullopt;
}

Outcome migrate(const Options& options, DatabaseOpener& opener) {
  Outcome out;
  const WorkFolder folder(options.workFolder);
  ServerSettings settings;
  if (!settings.load(folder, &out.error)) return out;
  const QString section = ServerSettings::businessSection(folder);
  std::vector<DbRole> roles = options.roles;
  std::vector<DbRole> backups = options.backups;
  // Fixed before either list is filled, because the backups added next would otherwise make the
  // run look like a chosen one. Naming a single role or backup therefore leaves out all the
  // others.
  const bool everything = roles.empty() && backups.empty();
  if (everything)
    for (DbRole r : {DbRole::Sales, DbRole::Shipping})
      if (settings.backupServer(r)) backups.push_back(r);
  if (everything)
    for (DbRole r : kMigratable)
      // The sales system's database only where the installation names one.
      if ((options.standIns || schema::hasOwnTables(r)) && (r != DbRole::SalesSystem || settings.salesSystem()))
        roles.push_back(r);
      // The truck database's tables are the plant's: its embedded file, or stand-ins when asked for.
      else if (r == DbRole::Truck && settings.truck().embedded)
        roles.push_back(r);
  // One failure turns this false for good, but the loops go on, so the remaining databases are
  // still migrated and reported. Roles come first in the list, then backups.
  out.ok = true;
  for (DbRole r : roles) {
    out.roles.push_back(migrateOne(gradeOf(settings, section, r), options, opener));
    out.ok = out.ok && out.roles.back().ok;
  }
  for (DbRole r : backups) {
    out.roles.push_back(migrateOne(backupOf(settings, r), options, opener, true));
    out.ok = out.ok && out.roles.back().ok;
  }
  return out;
}

}  // namespace schemaadmin
