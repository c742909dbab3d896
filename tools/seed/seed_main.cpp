// chulha_seed [--work DIR] [--date yyyy-MM-dd] [--layouts DIR] [--migrate]:
// demo data for a working folder, with the print layouts the build ships. The
// folder's embedded databases are migrated first, as a station would; a
// folder whose settings name servers (a test or demonstration server, never a
// plant's) gets its tables there only with --migrate, the administrator's
// step, which also makes the other systems' tables as stand-ins.
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <cstdio>

#include "app/db/schema_admin.h"
#include "app/db/server_connector.h"
#include "app/db/server_settings.h"
#include "tools/seed/demo_seed.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  demo::SeedOptions defaults{QDir::currentPath(), QDate::currentDate(), QStringLiteral(CHULHA_SHIPPED_LAYOUTS)};
  QString why;
  const auto o = demo::parseArguments(app.arguments(), defaults, &why);
  if (!o) {
    std::fprintf(stderr, "chulha_seed: %s\n%s\n", qPrintable(why), qPrintable(demo::usage()));
    return 2;
  }
  if (o->help) {
    std::printf("%s\n", qPrintable(demo::usage()));
    return 0;
  }
  QDir().mkpath(o->root);
  ServerSettings settings;
  if (!settings.load(WorkFolder(o->root), &why)) {
    std::fprintf(stderr, "chulha_seed: %s\n", qPrintable(why));
    return 1;
  }
  if (!settings.configuresServers() || o->migrate) {
    schemaadmin::Options m;
    m.workFolder = o->root;
    m.standIns = true;
    QtDatabaseOpener opener;
    const schemaadmin::Outcome done = schemaadmin::migrate(m, opener);
    for (const auto& role : done.roles)
      if (!role.ok) std::fprintf(stderr, "chulha_seed: %s: %s\n", qPrintable(role.database), qPrintable(role.message));
    if (!done.ok) {
      if (!done.error.isEmpty()) std::fprintf(stderr, "chulha_seed: %s\n", qPrintable(done.error));
      return 1;
    }
  }
  demo::SeedReport r;
  if (!demo::seed(o->root, o->today, &r, &why, o->layouts)) {
    std::fprintf(stderr, "chulha_seed: %s\n", qPrintable(why));
    return 1;
  }
  std::printf("seeded %s: %d customers, %d sites, %d mixes, %d trucks, %d schedule lines, %d layouts\n",
              qPrintable(o->root), r.customers, r.sites, r.mixes, r.trucks, r.scheduleLines, r.layouts);
  return 0;
}
