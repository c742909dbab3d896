#pragma once
// Demo data of the truck standby database: the shipping database's trucks
// registered with base positions and cards, today's clock-ins with a queue,
// one truck out on delivery, earlier days of the month for the running
// totals, and an unregistered card read.

#include <QDate>
#include <QString>

class WorkFolder;

namespace demo {

// A truck database that already holds trucks is left alone.
bool seedFleetStandby(const WorkFolder& folder, const QDate& today, QString* error);

}  // namespace demo
