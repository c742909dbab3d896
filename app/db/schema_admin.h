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

#include <QString>
#include <optional>
#include <vector>

#include "schema.h"

class DatabaseOpener;

namespace schemaadmin {

struct Options {
  QString workFolder;
  std::vector<DbRole> roles;  // empty: every database that holds tables of ours
  bool standIns = false;      // also create the other systems' tables (test or demo server)
  // An account that may create tables; empty: the station's own account.
  QString user;
  QString password;
};

struct RoleOutcome {
  DbRole role = DbRole::Shipping;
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

Outcome migrate(const Options& options, DatabaseOpener& opener);

}  // namespace schemaadmin
