#pragma once
// `송장일월집계`: the counted volume (statuses 1 and 5 left out) of the report
// period and of its month so far, split into public (관수: the customer's class
// "2") and private (민수: every other class, a blank one and a customer missing
// from the customer table), and the day totals of the start date's year that
// the month report lists (`month1`).
//
// The shipping database sums the tickets per day and customer code; the
// classes come from the customer table in memory. The reads cover the start
// year and, when the period runs past 31 December, the rest of the period:
// the period totals count the whole period, while `month1` and the month totals
// stay in the start year. When the report reads the period's counted tickets
// anyway, its rows give the period's days, and only the rest of the start year
// is read here.

#include <QDate>
#include <vector>

#include "reports/frame/customer_classes.h"
#include "reports/frame/report_period.h"
#include "reports/frame/shipping_source.h"

struct 관민합계 {
  double 관수량 = 0, 민수량 = 0;
  double 총계() const { return 관수량 + 민수량; }
  void 더하기(bool 관수, double lube) { (관수 ? 관수량 : 민수량) += lube; }
};

// One day of counted tickets.
struct 일자합계 {
  QDate date;
  QString scode;  // the smallest customer code of the day; it carries no meaning
  관민합계 량;
};

struct 송장집계결과 {
  보고기간 기간;
  관민합계 기간합계;             // start to end, both included, across a year end
  관민합계 당월합계;             // the 1st of the start month up to the end date, in that month
  bool 당월있음 = false;         // a `월집계` row exists (some counted ticket in that stretch)
  std::vector<일자합계> month1;  // days of the start year with counted tickets, in date order
  std::vector<일자합계> 일별;    // every read day with counted tickets (the period's days among them)

  // The days of the period, in date order (the day report's rows).
  std::vector<일자합계> 기간일별() const;
};

// Whether a report's request for the period's tickets can give the period's
// totals (counted tickets of exactly this period, of every customer); if so it
// gets what they need and lacks: a list the columns date, scode and lube after
// its own, a grouped request the keys date and scode and the sum of lube.
bool 합계로쓰기(출하요청* 요청, bool 묶음, const 보고기간& 기간);

// Reads and computes; false with the reason when the read failed (the result
// is then empty). Missing customer codes are noted in the classes table.
// 기간행: the rows of a request that 합계로쓰기 accepted, read for this
// period; null to read the period here as well.
bool 송장일월집계(출하자료원& 자료, 거래처분류표& 분류, const 보고기간& 기간, const Cursor* 기간행,
                  송장집계결과* out, QString* error);
