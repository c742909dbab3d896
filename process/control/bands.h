#pragma once
// The surface-moisture and grading bands of PP: rows in record order, each
// holding the values measured from its time on; the last row, "2400", only
// closes the band before it. The bands are checked when a time is entered and
// before a day file is built, so that no ticket can fall between bands or into
// bands entered out of order.

#include <QString>
#include <vector>

namespace process::bands {

// A band time read as a number: "0930" is 930; blank or not a number is 0.
int timeValue(const QString& time);

// True for a time of four digits from 0000 to 2400 with minutes below 60.
bool validTime(const QString& time);

// A time typed into row `index` (0-based) of the visible rows: empty when it
// may be stored, else the reason, naming the row. The time must be valid and
// lie strictly between the times of the rows before and after it.
QString checkEntry(const std::vector<QString>& times, int index, const QString& time);

// The whole table before a build: at least two rows, every time valid,
// strictly rising, the first 0000 and the last 2400. Empty when sound, else
// the reason, naming the first bad row.
QString checkTable(const std::vector<QString>& times);

// The band (0-based row) of a ticket time over checked bands: the row k with
// time(k) <= t < time(k+1). A time at or after the last row's (a load after
// midnight) stays in the last band. -1 when there are fewer than two rows.
int bandOf(const std::vector<int>& times, int t);

// The text of the page's rule, shown with every refusal.
inline const QString kRule = QStringLiteral("첫시간은 0000시로 시작하고 마지막 시간은 2400로 해야 됩니다");

}  // namespace process::bands
