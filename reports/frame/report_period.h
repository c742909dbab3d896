#pragma once
// A report period: both days included. An end before the start is an empty
// period (empty lists, zero period totals); a blank day makes no period at all.

#include <QDate>

struct 보고기간 {
  QDate 시작, 끝;

  bool valid() const { return 시작.isValid() && 끝.isValid(); }
  bool empty() const { return !valid() || 끝 < 시작; }
  bool contains(const QDate& d) const { return valid() && d >= 시작 && d <= 끝; }
  bool 하루() const { return valid() && 시작 == 끝; }
};
