#pragma once
// Fills a working folder with what a demonstration station needs: both
// settings files, the station record, and on the station's configured servers
// customers of every class with their sites, mixes, materials, trucks and the
// day's schedule lines.

#include <QDate>
#include <QString>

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
