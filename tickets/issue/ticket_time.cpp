/*
 * Takes a typed time as it stands, otherwise adds the spacing to the clock in minutes: 09:50 plus
 * 15 is 605, giving "1005".
 */
#include "tickets/issue/ticket_time.h"

#include "app/core/text.h"

namespace tickettime {

QString ticketTime(const QString& typed, const QTime& clock, const QString& spacing) {
  const QString t = typed.trimmed();
  // A dash anywhere in the text counts as not typed.
  if (!t.isEmpty() && !t.contains(u'-')) return t;
  const long long minutes = clock.hour() * 60LL + clock.minute() + text::leadingNumber(spacing.trimmed());
  return QStringLiteral("%1%2").arg(minutes / 60, 2, 10, QChar(u'0')).arg(minutes % 60, 2, 10, QChar(u'0'));
}

}  // namespace tickettime
