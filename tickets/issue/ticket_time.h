#pragma once
// The time printed on a ticket: the time typed at registration, or, when none
// was typed (blank or "-"), the clock's hours and minutes plus the schedule's
// spacing between trucks. The sum is never folded at midnight: 23:50 plus 20
// minutes is "2410", as the plant's tickets of a late pour show.

#include <QString>
#include <QTime>

namespace tickettime {

// `spacing` is the schedule's `spc_time`, minutes held as text ("15"); blank
// or not a number counts as 0.
QString ticketTime(const QString& typed, const QTime& clock, const QString& spacing);

}  // namespace tickettime
