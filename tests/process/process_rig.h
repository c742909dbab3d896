#pragma once
// A station over a throw-away working folder for process control: the shipping
// and quality databases migrated on SQLite (or the PostgreSQL test server),
// the quality folder mapped as drive C, standard mixes of series 1 and plant 1's
// settings, print conditions, batch volumes and two time bands.

#include <QDate>
#include <memory>

#include "app/core/clock.h"
#include "app/station.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"

struct ProcessRig {
  explicit ProcessRig(const QString& backend = QStringLiteral("sqlite"), bool mapDrive = true);
  // A ticket of the work date on the shipping database.
  void ticket(int cono, const QString& time, const QString& bcode, double lube, double mortar = 0, int chek = 0,
              const QString& bno = QStringLiteral("1"), const QString& cno = QStringLiteral("1001"));
  // count counted tickets of plant 1 on the rig's day, numbered from 1, in one statement.
  void manyTickets(int count);
  // The plant folder's work tables with their settings (as the seeder makes them).
  void plantSettings();
  void bands(const QStringList& times);

  TempWorkFolder wf;
  ManualClock clock{QDateTime(QDate(2015, 3, 5), QTime(8, 0))};
  ScriptedDialogs dialogs;
  std::unique_ptr<Station> station;
  QString error;
};
