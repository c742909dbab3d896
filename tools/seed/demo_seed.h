#pragma once
// Fills a working folder with what a demonstration station needs: both
// settings files, the station record, and on the station's configured servers
// customers of every class with their sites, mixes, materials, trucks and the
// day's schedule lines.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace demo {

struct SeedReport {
  int customers = 0;
  int sites = 0;
  int mixes = 0;
  int trucks = 0;
  int scheduleLines = 0;
  int layouts = 0;
  int tickets = 0;     // the demo day's tickets and those of earlier days
  int waterTrips = 0;
};

// What chulha_seed is asked to do: --work DIR, --date yyyy-MM-dd, --layouts
// DIR; --help only shows the usage.
struct SeedOptions {
  QString root;
  QDate today;
  QString layouts;
  bool help = false;
  bool migrate = false;  // create the tables on configured (test) servers too
};
QString usage();
// The options from the command line's arguments (the program's name first),
// starting from the defaults; nothing, with the reason, for an argument the
// seeder does not know, a missing value or a date it cannot read.
std::optional<SeedOptions> parseArguments(const QStringList& args, SeedOptions defaults, QString* error);

// The fixed-position settings files as a plant would set them up.
QByteArray dispatchSettingsFile();  // "config.chu", 60 positions
QByteArray officeSettingsFile();    // "config.zel", 85 positions

// Seeds the folder; rows already present are left alone, so a second run adds
// nothing. False with the reason on the first failure.
// layoutSource: a folder of print layouts to copy into the station's PRINT
// folder (those it lacks); empty leaves the layouts alone.
bool seed(const QString& root, const QDate& today, SeedReport* report, QString* error,
          const QString& layoutSource = {});

}  // namespace demo
