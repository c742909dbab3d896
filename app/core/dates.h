#pragma once
// Dates as the system holds them: text "YYYY.MM.DD", day stamps "yymmdd".

#include <QDate>
#include <QString>

namespace dates {

// "YYYY.MM.DD"
QString text(const QDate& d);

// Parses "YYYY.MM.DD" (also with "-" or "/" as separators). An impossible date
// (month 13, 30 February) or any other text gives an invalid QDate.
QDate parse(const QString& s);

// "yymmdd"
QString stamp(const QDate& d);

QDate monthStart(const QDate& d);
// The last day of d's month: 28 or 29 in February, 30 in April.
QDate monthEnd(const QDate& d);

// The legacy tables' dash date "YYYY-MM-DD" of a work date.
QString dashText(const QDate& d);

}  // namespace dates
