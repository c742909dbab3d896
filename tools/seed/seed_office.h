#pragma once
// What the office console shows beyond the dispatcher's day: the progress
// marks of the day's schedule lines (the ticket list's state word), and the
// order sheets of two public customers' sites with their sales before today,
// so that the order-sheet list and the allotment warning have something to
// show. Rows already there stay; a second run adds nothing.

#include <QDate>
#include <QString>

class Connections;

namespace demo {

bool seedOffice(Connections& connections, const QDate& today, QString* error);

}  // namespace demo
