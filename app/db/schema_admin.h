#pragma once
// The administrator's migration of a station's databases ("maintainer migrate"):
// brings this system's tables on the servers that the working folder's
// installation settings name (or on its embedded files) to this build's
// version. Stations never do this on a server themselves; they only check the
// version at start.
//
// On a plant's server only this system's own tables are created or changed:
// the shipping and quality databases, and in the sales database the few
// tables this system adds there. The other systems' tables are created only
// when asked for (standIns), for a test or demonstration server.
//
// The backup server's sales and shipping databases ([backup.sales],
// [backup.shipping], written by `이전작업`) hold copies of whole tables of
// the own databases, the other systems' tables among them: they get every
// table of their database's kind.

#include <QString>
#include <optional>
#include <vector>

#include "app/db/schema.h"

class DatabaseOpener;

namespace schemaadmin {

struct Options {
  QString workFolder;
  // Empty roles and backups: every database that holds tables of ours, and
  // the backup server's databases that are configured.
  std::vector<DbRole> roles;
  std::vector<DbRole> backups;  // DbRole::Sales or DbRole::Shipping of the backup server
  bool standIns = false;      // also create the other systems' tables (test or demo server)
  // An account that may create tables; empty: the station's own account.
  QString user;
  QString password;
};

struct RoleOutcome {
  DbRole role = DbRole::Shipping;
  QString name;      // as the command line names it ("shipping", "backup_sales")
  QString database;  // as the log names it (no user, no password)
  int before = 0;    // schema version found (0: none)
  int after = 0;
  bool ok = false;
  QString message;  // what happened, one line
};

struct Outcome {
  bool ok = false;
  QString error;  // a problem before any database was touched
  std::vector<RoleOutcome> roles;
};

// The role of a name on the command line ("sales", "shipping", ...).
std::optional<DbRole> roleNamed(const QString& name);
// The backup server's database of a name: "backup_sales" or "backup_shipping".
std::optional<DbRole> backupNamed(const QString& name);

Outcome migrate(const Options& options, DatabaseOpener& opener);

}  // namespace schemaadmin
