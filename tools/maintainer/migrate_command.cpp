/*
 * Turns the argument list into schemaadmin options, runs the migration through a Qt database
 * opener and prints one line for each role with its database and message. The whole command line
 * is parsed before standard input is read, so a usage error never waits for a password. The exit
 * code is 2 for a bad command line, 1 when the migration reports an error or is not ok, and 0
 * otherwise.
 */
#include "tools/maintainer/migrate_command.h"

#include <QDir>
#include <QTextStream>
#include <cstdio>

#include "app/db/schema_admin.h"
#include "app/db/server_connector.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: maintainer migrate --work DIR "
               "[--role sales|shipping|quality|materials|remote_quality|backup_sales|backup_shipping]... "
               "[--stand-ins] [--user NAME]\n"
               "  backup_sales, backup_shipping  the backup server's databases of [backup.sales] and\n"
               "               [backup.shipping]: every table the backup transfer copies into them\n"
               "  --stand-ins  also create the tables other systems own (a test or demonstration server only)\n"
               "  --user NAME  connect as NAME; its password is read from standard input\n");
  return 2;
}

}  // namespace

int runMigrateCommand(const QStringList& args) {
  schemaadmin::Options options;
  options.workFolder = QDir::currentPath();
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args.at(i);
    // A value option given last fails its branch and ends in usage(), so args.at(++i) cannot run
    // past the list.
    const bool hasValue = i + 1 < args.size();
    if (a == QLatin1String("--work") && hasValue) {
      options.workFolder = args.at(++i);
    } else if (a == QLatin1String("--role") && hasValue) {
      const QString name = args.at(++i);
      // Role names are tried before backup names; a name that is neither stops the command before
      // anything is migrated.
      if (const auto role = schemaadmin::roleNamed(name))
        options.roles.push_back(*role);
      else if (const auto backup = schemaadmin::backupNamed(name))
        options.backups.push_back(*backup);
      else
        return usage();
    } else if (a == QLatin1String("--stand-ins")) {
      options.standIns = true;
    } else if (a == QLatin1String("--user") && hasValue) {
      options.user = args.at(++i);
    } else {
      return usage();
    }
  }
  if (!options.user.isEmpty()) {
    QTextStream in(stdin);
    options.password = in.readLine();
  }
  QtDatabaseOpener opener;
  const schemaadmin::Outcome out = schemaadmin::migrate(options, opener);
  // An error text ends the run without role lines, while out.ok turns to exit code 1 only after
  // they are printed.
  if (!out.error.isEmpty()) {
    std::fprintf(stderr, "migrate: %s\n", out.error.toLocal8Bit().constData());
    return 1;
  }
  for (const auto& r : out.roles)
    std::printf("%-15s %s: %s%s\n", r.name.toLocal8Bit().constData(),
                r.database.toLocal8Bit().constData(), r.ok ? "" : "FAILED: ", r.message.toLocal8Bit().constData());
  return out.ok ? 0 : 1;
}
