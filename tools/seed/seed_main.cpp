// chulha_seed [--work DIR] [--date yyyy-MM-dd] [--layouts DIR]: demo data for
// a working folder, with the print layouts the build ships.
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <cstdio>

#include "demo_seed.h"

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
  demo::SeedReport r;
  if (!demo::seed(o->root, o->today, &r, &why, o->layouts)) {
    std::fprintf(stderr, "chulha_seed: %s\n", qPrintable(why));
    return 1;
  }
  std::printf("seeded %s: %d customers, %d sites, %d mixes, %d trucks, %d schedule lines, %d layouts\n",
              qPrintable(o->root), r.customers, r.sites, r.mixes, r.trucks, r.scheduleLines, r.layouts);
  return 0;
}
