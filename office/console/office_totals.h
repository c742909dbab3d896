#pragma once
// The office console's figures of a work date, without any read: the class of
// each ticket and schedule from the customer master, the day's planned,
// shipped and remaining volume and rate by public (관수) and private (민수)
// customers, and the month and year volumes with the month list.
//
// A customer is public when its `d11_mgcode` is the public class; every other
// value, and a customer code missing from the master, is private: the volume of
// a ticket whose customer was removed from the master still counts, and its code
// is noted so the load can log it once. Only counted tickets (status neither 1
// nor 5) enter a shipped figure; every schedule enters the planned volume,
// finished ones included.

#include <QDate>
#include <QString>
#include <vector>

#include "app/db/cursor.h"
#include "reports/frame/customer_classes.h"
#include "shipments/summary_views.h"

namespace 사무집계 {

// A ticket of status 1 (cancelled or returned) or 5 (trip count corrected or
// diverted) counts in no figure.
bool 계수송장(const QVariant& chek);

// The rows with their customer's class in `mgcode` (empty for a code missing
// from the master, which is noted in the table): filled in where the rows
// have the column, else added.
Cursor 구분붙이기(Cursor rows, const QString& codeColumn, 거래처분류표& 분류);

struct 줄 {
  double 예정 = 0, 출하 = 0, 잔량 = 0, 율 = 0;
};
struct 일합계 {
  줄 관수, 민수, 총계;
};

// The day's figures from the tickets and schedules with their `mgcode`: a
// remainder may be negative; a rate is shipped ÷ planned × 100 to one decimal,
// 0 when the planned volume is 0 or less.
일합계 하루(const Cursor& saview, const Cursor& rye_disp, const QString& 관수);

// One row of `sodbf\month1`: a shipping date of the year.
struct 일자행 {
  QDate date;
  double 관수량 = 0, 민수량 = 0;
};

struct 연월 {
  std::vector<일자행> month1;  // in date order
  double 관수금월 = 0, 민수금월 = 0, 관수금년 = 0, 민수금년 = 0;
  double 총계금월() const { return 관수금월 + 민수금월; }
  double 총계금년() const { return 관수금년 + 민수금년; }
  // One line per month from January to the work date's month: the month
  // number, "월:", the volume right-aligned in ten characters with two
  // decimals and a carriage return, also after the last line.
  QString 월목록;
};

// `년현황` from the counted volume per date and customer code of 1 January to
// the work date.
연월 년현황(const std::vector<요약::일자별량>& days, 거래처분류표& 분류, const QDate& workDate);

}  // namespace 사무집계
