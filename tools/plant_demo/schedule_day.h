#pragma once
// The working date's schedule lines as the demo lists them, read through the
// data router, and the entry boxes a registration of one line takes.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "db/data_router.h"
#include "registration.h"

struct ScheduleLine {
  int code = 0;
  QString scode, saho, hcode, hyun, bcode, bhap, f_time, f_carno;
  double ye = 0, ch = 0, jan = 0;
};

// The lines of the date in schedule-number order; nullopt with the reason when
// the read failed.
std::optional<std::vector<ScheduleLine>> readScheduleDay(DataRouter& router, const QDate& day, QString* error);

// The driver the truck table names for a truck; empty when none.
QString driverOf(DataRouter& router, const QString& truck);

// The production mix code the plant-1 panel takes (four digits): the strength
// group of a standard mix code ("25-240-15" gives "240"), else the code itself.
QString productionMixOf(const QString& bcode);

// The entry boxes for one load of a schedule line.
struct DemoEntry {
  QString truck, driver, quantity, productionMix;
};
송장입력 boxesFor(const ScheduleLine& line, const DemoEntry& entry);
