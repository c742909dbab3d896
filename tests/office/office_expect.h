#pragma once
// What the office console must show for the fixture day, computed here from
// the fixture's rows by the plain rules (a customer is public when its class
// is "2"; a ticket of status 1 or 5 counts nowhere; every schedule is planned),
// so that the tests compare the console with figures they worked out
// themselves.

#include <cmath>

#include "tests/office/office_rig.h"

namespace officeexpect {

struct Line {
  double planned = 0, shipped = 0;
  double remaining() const { return planned - shipped; }
  double rate() const { return planned <= 0 ? 0 : std::round(shipped / planned * 1000) / 10; }
};
struct Day {
  Line pub, priv;
  Line total() const { return {pub.planned + priv.planned, pub.shipped + priv.shipped}; }
  double monthPub = 0, monthPriv = 0, yearPub = 0, yearPriv = 0;
  double months[13] = {};
};

inline bool counted(int chek) { return chek != 1 && chek != 5; }
inline bool isPublic(const QString& scode) { return officefixture::mgOf(scode) == QLatin1String("2"); }

inline Day of(const QDate& day) {
  Day d;
  for (const auto& s : officefixture::schedules())
    (isPublic(QString::fromUtf8(s.scode)) ? d.pub : d.priv).planned += s.ye;
  for (const auto& t : officefixture::tickets(day)) {
    if (!counted(t.chek)) continue;
    const QString scode = QString::fromUtf8(officefixture::scheduleOf(t.code)->scode);
    const QDate date = t.date.isValid() ? t.date : day;
    if (date == day) (isPublic(scode) ? d.pub : d.priv).shipped += t.lube;
    if (date.year() != day.year() || date > day) continue;
    (isPublic(scode) ? d.yearPub : d.yearPriv) += t.lube;
    d.months[date.month()] += t.lube;
    if (date.month() == day.month()) (isPublic(scode) ? d.monthPub : d.monthPriv) += t.lube;
  }
  return d;
}

// The month list as the console writes it.
inline QString monthList(const Day& d, const QDate& day) {
  QString out;
  for (int m = 1; m <= day.month(); ++m)
    out += QString::number(m) + "월:" + QString::asprintf("%10.2f", d.months[m]) + "\r";
  return out;
}

}  // namespace officeexpect
