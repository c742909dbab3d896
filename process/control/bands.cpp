/*
 * Checks band times as trimmed text and looks up the band of a time already turned into a number.
 * The two checks return an empty string for success and a Korean message naming the row otherwise.
 * bandOf() does no checking itself, so its rising order must come from a table that passed
 * checkTable().
 */
#include "process/control/bands.h"

#include "app/core/text.h"

namespace process::bands {

namespace {

QString rowName(int index, const QString& time) {
  return QStringLiteral("표면수 시간대 %1번째 줄(%2)")
      .arg(index + 1)
      .arg(time.trimmed().isEmpty() ? QStringLiteral("공백") : time.trimmed());
}

}  // namespace

int timeValue(const QString& time) {
  const QString t = time.trimmed();
  bool ok = false;
  const int v = t.toInt(&ok);
  return ok && v >= 0 ? v : 0;
}

bool validTime(const QString& time) {
  if (time.size() != 4) return false;
  for (QChar c : time)
    if (!c.isDigit()) return false;
  const int v = time.toInt();
  // Hours and minutes are read as one number: 0960 fails on its minutes, 2401 on the upper limit.
  return v <= 2400 && v % 100 < 60;
}

QString checkEntry(const std::vector<QString>& times, int index, const QString& time) {
  const QString t = time.trimmed();
  if (!validTime(t))
    return rowName(index, t) + QStringLiteral(": 시간은 0000에서 2400 사이의 네 자리 숫자로 입력하세요");
  const int v = t.toInt();
  if (index > 0 && index - 1 < int(times.size())) {
    const QString before = times[size_t(index - 1)].trimmed();
    // A neighbour that is not yet a valid time is skipped, so rows can be filled in while others
    // are still blank.
    if (validTime(before) && v <= before.toInt())
      return rowName(index, t) + QStringLiteral(": 앞 줄의 시간(%1)보다 늦어야 합니다").arg(before);
  }
  if (index + 1 < int(times.size())) {
    const QString after = times[size_t(index + 1)].trimmed();
    if (validTime(after) && v >= after.toInt())
      return rowName(index, t) + QStringLiteral(": 다음 줄의 시간(%1)보다 일러야 합니다").arg(after);
  }
  return {};
}

QString checkTable(const std::vector<QString>& times) {
  if (times.empty()) return QStringLiteral("표면수 시간대가 없습니다. 시간대를 입력하세요");
  if (times.size() < 2)
    return rowName(0, times[0]) + QStringLiteral(": 시간대가 한 줄뿐입니다. 마지막 줄 2400이 필요합니다");
  for (size_t i = 0; i < times.size(); ++i) {
    const QString t = times[i].trimmed();
    if (!validTime(t))
      return rowName(int(i), t) + QStringLiteral(": 시간은 0000에서 2400 사이의 네 자리 숫자여야 합니다");
    if (i == 0 && t != QLatin1String("0000")) return rowName(0, t) + QStringLiteral(": 첫 줄은 0000이어야 합니다");
    // The row before passed validTime() in the previous round, so its number can be compared
    // directly.
    if (i > 0 && t.toInt() <= times[i - 1].trimmed().toInt())
      return rowName(int(i), t) + QStringLiteral(": 앞 줄의 시간(%1)보다 늦어야 합니다").arg(times[i - 1].trimmed());
  }
  if (times.back().trimmed() != QLatin1String("2400"))
    return rowName(int(times.size()) - 1, times.back()) + QStringLiteral(": 마지막 줄은 2400이어야 합니다");
  return {};
}

int bandOf(const std::vector<int>& times, int t) {
  if (times.size() < 2) return -1;
  // Bands are half-open: with 0, 930, 2400 a time of 930 falls in band 1, not band 0.
  for (size_t k = 0; k + 1 < times.size(); ++k)
    if (times[k] <= t && t < times[k + 1]) return int(k);
  // Here the time lies outside the table: late ones get the last band, ones before the first row
  // get band 0.
  return t >= times.back() ? int(times.size()) - 2 : 0;
}

}  // namespace process::bands
