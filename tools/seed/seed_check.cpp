/*
 * Checks, without writing rows, that the databases a folder's settings name hold the tables the
 * schema lists for them. serversReady loads the settings, connects, and goes through the roles one
 * by one, probing table by table. It stops at the first gap and words the message by whether the
 * table is this system's own or another's, which ownerOf names. seed calls it before its writing
 * steps.
 */
#include "tools/seed/seed_check.h"

#include <QSqlQuery>

#include "app/core/dialogs.h"
#include "app/db/server_connector.h"
#include "app/db/server_settings.h"

namespace seedcheck {

namespace {

// Who provides a table of another system's database on a plant's server.
QString ownerOf(DbRole role) {
  switch (role) {
    case DbRole::Sales: return QStringLiteral("the sales system");
    case DbRole::Quality: return QStringLiteral("the quality system");
    case DbRole::Materials: return QStringLiteral("the materials system");
    case DbRole::RemoteQuality: return QStringLiteral("the other site's quality system");
    default: return QStringLiteral("the system that owns the database");
  }
}

bool exists(const QSqlDatabase& db, const SqlDialect& dialect, const QString& table) {
  QSqlQuery q(db);
  // The condition is never true, so the database only has to resolve the table and sends no rows.
  // A table the login may not read fails in the same way and counts as missing.
  return q.exec(QStringLiteral("SELECT 1 FROM ") + dialect.quote(table) + QStringLiteral(" WHERE 1 = 0"));
}

}  // namespace

bool serversReady(const WorkFolder& folder, QString* error) {
  ServerSettings settings;
  if (!settings.load(folder, error)) return false;
  if (!settings.configuresServers()) return true;
  QtDatabaseOpener opener;
  HeadlessDialogs dialogs;
  Connections connections;
  ServerConnector connector(folder, settings, opener, dialogs, connections, nullptr);
  if (!connector.sql_연결()) {
    *error = dialogs.texts().join(QStringLiteral(" / "));
    return false;
  }
  for (DbRole role : {DbRole::Sales, DbRole::Shipping, DbRole::Quality, DbRole::Materials, DbRole::RemoteQuality}) {
    const QString handle = handles::handleOf(role);
    // A role whose connection is not open is passed over, not reported as a gap.
    if (!connections.isOpen(handle)) continue;
    const QSqlDatabase db = connections.database(handle);
    for (const TableDef* t : schema::tablesOf(role)) {
      if (exists(db, connections.dialect(handle), t->name)) continue;
      // The three names are filled in here, which leaves the %1 in the longer text below for
      // ownerOf alone.
      const QString where = QStringLiteral("table %1 is missing in the %2 database (%3)")
                                .arg(t->name, schema::roleName(role), handle);
      *error = schema::ownedHere(*t)
                   ? where + QStringLiteral(": `maintainer migrate` creates it. Nothing was written.")
                   : where + QStringLiteral(": `maintainer migrate --stand-ins` creates it on a test server; on a "
                                            "plant's server %1 provides it. Nothing was written.")
                                 .arg(ownerOf(role));
      return false;
    }
  }
  return true;
}

}  // namespace seedcheck
