#pragma once
// A month of shipments for the report screens: tickets and water-truck trips
// of every working day from the 1st of the month up to the given day, over the
// seeded customers, sites, mixes and trucks, with the odd returned, deleted and
// diverted ticket. A day that already has tickets is left as it is.

#include <QDate>
#include <QString>

class Connections;

namespace demo {

// The number of tickets added (0 on a second run); -1 with the reason on a failure.
int seedMonth(Connections& connections, const QDate& today, QString* error);

}  // namespace demo
