/*
 * Converts between QDate and the system's date texts, and finds the limits of a month.
 */
#include "app/core/dates.h"

#include <QRegularExpression>

namespace dates {

// An invalid date gives empty text, which parse() turns back into an invalid date.
QString text(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString(); }

QDate parse(const QString& s) {
  static const QRegularExpression re(QStringLiteral(R"(^\s*(\d{4})[./-](\d{1,2})[./-](\d{1,2})\s*$)"));
  const auto m = re.match(s);
  if (!m.hasMatch()) return {};
  // "2026.02.30" matches the pattern; QDate itself rejects the day.
  return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

QString stamp(const QDate& d) { return d.toString(QStringLiteral("yyMMdd")); }

QDate monthStart(const QDate& d) { return QDate(d.year(), d.month(), 1); }

QDate monthEnd(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

QString dashText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace dates
