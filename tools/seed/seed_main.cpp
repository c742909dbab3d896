// chulha_seed --work DIR [--date yyyy-MM-dd] [--layouts DIR]: demo data for a
// working folder, with the print layouts the build ships.
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <cstdio>

#include "demo_seed.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString root = QDir::currentPath();
  QDate today = QDate::currentDate();
  QString layouts = QStringLiteral(CHULHA_SHIPPED_LAYOUTS);
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args.at(i) == QLatin1String("--work")) root = args.at(++i);
    else if (args.at(i) == QLatin1String("--date")) today = QDate::fromString(args.at(++i), Qt::ISODate);
    else if (args.at(i) == QLatin1String("--layouts")) layouts = args.at(++i);
  }
  if (!today.isValid()) {
    std::fprintf(stderr, "chulha_seed: bad --date\n");
    return 2;
  }
  demo::SeedReport r;
  QString why;
  if (!demo::seed(root, today, &r, &why, layouts)) {
    std::fprintf(stderr, "chulha_seed: %s\n", qPrintable(why));
    return 1;
  }
  std::printf("seeded %s: %d customers, %d sites, %d mixes, %d trucks, %d schedule lines, %d layouts\n",
              qPrintable(root), r.customers, r.sites, r.mixes, r.trucks, r.scheduleLines, r.layouts);
  return 0;
}
