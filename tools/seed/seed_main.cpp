// chulha_seed --work DIR [--date yyyy-MM-dd] [--layouts DIR] [--migrate]: demo
// data for a working folder, with the print layouts the build ships. The
// folder's embedded databases are migrated first, as a station would; a
// folder whose settings name servers (a test or demonstration server, never a
// plant's) gets its tables there only with --migrate, the administrator's
// step, which also makes the other systems' tables as stand-ins.
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <cstdio>

#include "db/schema_admin.h"
#include "db/server_connector.h"
#include "db/server_settings.h"
#include "demo_seed.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString root = QDir::currentPath();
  QDate today = QDate::currentDate();
  QString layouts = QStringLiteral(CHULHA_SHIPPED_LAYOUTS);
  bool migrateServers = false;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args.at(i) == QLatin1String("--migrate")) migrateServers = true;
    if (i + 1 >= args.size()) break;
    if (args.at(i) == QLatin1String("--work")) root = args.at(++i);
    else if (args.at(i) == QLatin1String("--date")) today = QDate::fromString(args.at(++i), Qt::ISODate);
    else if (args.at(i) == QLatin1String("--layouts")) layouts = args.at(++i);
  }
  if (!today.isValid()) {
    std::fprintf(stderr, "chulha_seed: bad --date\n");
    return 2;
  }
  QString why;
  QDir().mkpath(root);
  ServerSettings settings;
  if (!settings.load(WorkFolder(root), &why)) {
    std::fprintf(stderr, "chulha_seed: %s\n", qPrintable(why));
    return 1;
  }
  if (!settings.configuresServers() || migrateServers) {
    schemaadmin::Options o;
    o.workFolder = root;
    o.standIns = true;
    QtDatabaseOpener opener;
    const schemaadmin::Outcome m = schemaadmin::migrate(o, opener);
    for (const auto& role : m.roles)
      if (!role.ok) std::fprintf(stderr, "chulha_seed: %s: %s\n", qPrintable(role.database), qPrintable(role.message));
    if (!m.ok) {
      if (!m.error.isEmpty()) std::fprintf(stderr, "chulha_seed: %s\n", qPrintable(m.error));
      return 1;
    }
  }
  demo::SeedReport r;
  if (!demo::seed(root, today, &r, &why, layouts)) {
    std::fprintf(stderr, "chulha_seed: %s\n", qPrintable(why));
    return 1;
  }
  std::printf("seeded %s: %d customers, %d sites, %d mixes, %d trucks, %d schedule lines, %d layouts\n",
              qPrintable(root), r.customers, r.sites, r.mixes, r.trucks, r.scheduleLines, r.layouts);
  return 0;
}
