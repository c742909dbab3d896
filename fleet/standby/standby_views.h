#pragma once
// What the standby forms show of the work-day rows: the day's queue, a
// truck's sums per month and per day, and the credited-trips list.

#include <array>
#include <vector>

#include "fleet/standby/standby_store.h"

namespace 대기보기 {

// The date's waiting trucks (status "10") by standby order, then clock-in time.
std::vector<대기작업행> 대기열(const std::vector<대기작업행>& rows, const QString& planDate);
// The truck's day totals per month 1..12 of the year (index 0 = January).
std::array<int, 12> 월별합계(const std::vector<대기작업행>& rows, const QString& carno, int year);
// The truck's day totals per day 1..31 of the month; 0 where there is no row.
std::array<int, 31> 일별합계(const std::vector<대기작업행>& rows, const QString& carno, int year, int month);
// The truck's row of the date, if any.
const 대기작업행* 하루(const std::vector<대기작업행>& rows, const QString& carno, const QString& planDate);

// One line of the credited-trips list: the day's row and the credits of the
// month up to and including the day.
struct 가탕행 {
  대기작업행 row;
  int monthadjus = 0;
};
std::vector<가탕행> 가탕목록(const std::vector<대기작업행>& rows, const QString& planDate);

}  // namespace 대기보기
