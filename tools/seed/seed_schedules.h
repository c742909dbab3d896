#pragma once
// Demo schedules that show every state of a day's schedule line: finished
// lines with their shipped tickets, a waiting one and one in progress with a
// first load out.

#include <QDate>
#include <QString>

class Connections;

namespace demo {

// Adds the lines (and their tickets) unless they are there, counting the
// lines added into *added; false with the reason on failure.
bool seedScheduleStates(Connections& connections, const QDate& today, int* added, QString* error);

}  // namespace demo
