#pragma once
// A dispatcher's day for the demo folder: tickets of every status on today's
// schedule lines (both plants and their mortar tickets, own and hired trucks,
// a customer of no class), water-truck trips, tickets of earlier days of the
// year for the month lines, and the schedules' counters recounted from their
// tickets. Rows already there stay; a second run adds nothing.

#include <QDate>
#include <QString>

#include "tools/seed/demo_seed.h"

class Connections;

namespace demo {

// Adds what it wrote to the report's schedule lines, tickets and water trips.
bool seedDay(Connections& connections, const QDate& today, SeedReport* report, QString* error);

}  // namespace demo
