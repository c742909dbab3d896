/*
 * Opens the truck database from the station's settings and registers it under its handle as the
 * last step. An embedded database is migrated in between. Each failure logs its detail, gives the
 * operator the same short text and leaves the handle unregistered, so a later call starts again
 * from the settings.
 */
#include "fleet/standby/truck_connection.h"

#include <QSqlDatabase>

#include "app/db/schema_migrator.h"
#include "app/db/server_connector.h"
#include "app/db/server_settings.h"
#include "app/station.h"

namespace 차량대기연결 {

namespace {

// The configured hint wins, in upper or lower case; any other hint leaves the choice to the driver
// names.
SqlDialect dialectOf(const ConnectionSpec& spec) {
  if (spec.dialectHint.compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0)
    return SqlDialect(SqlDialect::Kind::PostgreSQL);
  if (spec.dialectHint.compare(QLatin1String("sqlserver"), Qt::CaseInsensitive) == 0)
    return SqlDialect(SqlDialect::Kind::SqlServer);
  return SqlDialect::forDriver(spec.driver, spec.odbcDriver);
}

}  // namespace

bool 열기(Station& s, QString* message, DatabaseOpener* given) {
  if (s.connections.isOpen(handles::nhndtruck)) return true;
  ServerSettings settings;
  QString why;
  if (!settings.load(s.folder, &why)) {
    s.log.editlog(QStringLiteral("차량대기 설정: ") + why);
    if (message) *message = kCannotOpen;
    return false;
  }
  const ConnectionSpec spec = settings.truck();
  QtDatabaseOpener own;
  DatabaseOpener& opener = given ? *given : own;
  DatabaseOpener::Failure failure;
  const QString qtName = s.connections.qtName(handles::nhndtruck);
  if (!opener.open(spec, qtName, &failure)) {
    s.log.editlog(QStringLiteral("차량대기 연결: ") + failure.message);
    QSqlDatabase::removeDatabase(qtName);
    if (message) *message = kCannotOpen;
    return false;
  }
  // The false fetches the connection without trying to open it again.
  QSqlDatabase db = QSqlDatabase::database(qtName, false);
  const SqlDialect dialect = dialectOf(spec);
  if (spec.embedded) {
    SchemaMigrator migrator(db, dialect);
    if (!migrator.migrate(DbRole::Truck, SchemaMigrator::Scope::Everything, &why)) {
      s.log.editlog(QStringLiteral("차량대기 자료 준비: ") + why);
      db.close();
      QSqlDatabase::removeDatabase(qtName);
      if (message) *message = kCannotOpen;
      return false;
    }
  }
  // Registered only now, because isOpen ends later calls at once and would otherwise hide a failed
  // migration.
  s.connections.add(handles::nhndtruck, db, dialect);
  return true;
}

QString 태그기록표(Station& s) {
  ServerSettings settings;
  // Settings that cannot be loaded give the default table name, not an empty one.
  if (!settings.load(s.folder, nullptr)) return QStringLiteral("CarTagLog");
  return settings.truckTagLogTable();
}

}  // namespace 차량대기연결
