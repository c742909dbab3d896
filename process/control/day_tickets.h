#pragma once
// The work date's counted tickets as rows of the panel ticket table VANPAN:
// one row per ticket of this plant (plant n, or n + 2 for its second mixer)
// that is neither cancelled nor corrected (status 1 or 5), with the time as
// four digits, the series from the mix code, and the volume batched for the
// ticket's own mix (the mortar volume taken off).

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "app/db/cursor.h"
#include "app/db/data_router.h"

namespace process {

// "930" with a leading blank gives "0930"; "1405" stays.
QString normalizedTime(const QString& ticketTime);
// The series of a mix code: its first character when the trimmed code has
// exactly four characters, else "0".
QString seriesOfCode(const QString& bcode);
// Whether a ticket of plant `bno` belongs to plant `hogi` (n or n + 2).
bool ofPlant(const QString& bno, const QString& hogi);

// The most tickets one day file holds: its `NO` has four digits.
constexpr int kDayFileMax = 9999;
// Why a day with more tickets than that is not read.
QString tooManyTickets(const QDate& date, long long count);
// The date's tickets as far as a day file could take them (every status but
// cancelled), counted before they are read; nothing on failure.
std::optional<long long> countDayTickets(DataRouter& router, const QDate& date, QString* error);

struct DayTickets {
  bool none = false;              // the date has no ticket at all
  std::vector<QVariantMap> rows;  // VANPAN rows
  double total = 0;               // full volumes of the rows (mortar included)
  QString error;                  // the read failed
};

// The VANPAN rows of a read of the tickets (columns of the ticket view);
// none, with the error, when they are more than a day file holds.
DayTickets vanpanRows(const Cursor& tickets, const QDate& date, const QString& hogi);

// Reads the date's tickets on the shipping connection and maps them. A day
// with more tickets than a day file holds is refused before it is read.
DayTickets readDayTickets(DataRouter& router, const QDate& date, const QString& hogi);

}  // namespace process
