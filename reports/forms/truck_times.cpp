/*
 * Reads ticket times as hour * 100 + minute, keeps a truck's smallest and largest, and writes them
 * as clock text.
 */
#include "reports/forms/truck_times.h"

namespace 차량시각 {

namespace {

QString text(int hour, int minute, bool zeroHour) {
  const QString h =
      zeroHour ? QStringLiteral("%1").arg(hour, 2, 10, QChar(u'0')) : QString::number(hour).rightJustified(2);
  return h + u':' + QStringLiteral("%1").arg(minute, 2, 10, QChar(u'0'));
}

}  // namespace

std::optional<int> 값(const QString& time) {
  bool ok = false;
  const int v = time.trimmed().toInt(&ok);
  // Zero is a valid time; only negative numbers and text that is no number give none.
  if (!ok || v < 0) return std::nullopt;
  return v;
}

QString 첫차(int hhmm) { return text(hhmm / 100, hhmm % 100, false); }

QString 막차(int hhmm) {
  const int hour = hhmm / 100;
  // 2400 becomes "00:00", while a plain 30 stays " 0:30".
  if (hour >= 24) return text(hour - 24, hhmm % 100, true);
  return text(hour, hhmm % 100, false);
}

void 범위::더하기(const QString& time) {
  const std::optional<int> v = 값(time);
  // An unreadable time leaves both ends as they were.
  if (!v) return;
  if (!처음 || *v < *처음) 처음 = v;
  if (!마지막 || *v > *마지막) 마지막 = v;
}

}  // namespace 차량시각
