#pragma once
// The first and last load times of a truck ("첫 차", "막 차") as the truck
// reports show them: the hour right-aligned in two places, a colon, two places
// of minutes (830 gives " 8:30"). Ticket times run past midnight of the work
// day as hours of 24 and more; the last time shows such an hour as the next
// day's (2510 gives "01:10"), the first time keeps it ("25:05").

#include <QString>
#include <optional>

namespace 차량시각 {

// The numeric value of a four-digit ticket time; none for a blank or unreadable one.
std::optional<int> 값(const QString& time);

QString 첫차(int hhmm);
QString 막차(int hhmm);

// The smallest and largest time met so far.
struct 범위 {
  std::optional<int> 처음, 마지막;
  void 더하기(const QString& time);
  QString 첫차글() const { return 처음 ? 첫차(*처음) : QString(); }
  QString 막차글() const { return 마지막 ? 막차(*마지막) : QString(); }
};

}  // namespace 차량시각
