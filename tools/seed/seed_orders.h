#pragma once
// Demo customer orders of the day (the sales side's `delivery`), which the
// order picker of the entry-classes demo lists.

#include <QDate>
#include <QString>

class Connections;

namespace demo {

// Adds the day's orders unless the day has some; false with the reason.
bool seedOrders(Connections& connections, const QDate& today, QString* error);

}  // namespace demo
