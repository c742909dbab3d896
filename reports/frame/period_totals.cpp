#include "period_totals.h"

#include <algorithm>
#include <map>

std::vector<일자합계> 송장집계결과::기간일별() const {
  std::vector<일자합계> out;
  for (const 일자합계& d : 일별)
    if (기간.contains(d.date)) out.push_back(d);
  return out;
}

bool 송장일월집계(출하자료원& 자료, 거래처분류표& 분류, const 보고기간& 기간, 송장집계결과* out, QString* error) {
  *out = 송장집계결과{};
  out->기간 = 기간;
  if (!기간.시작.isValid()) return true;  // a blank start box: nothing to count

  const QDate yearStart(기간.시작.year(), 1, 1), yearEnd(기간.시작.year(), 12, 31);
  출하요청 요청;
  요청.자료 = 출하표::송장;
  요청.기간 = {yearStart, 기간.끝.isValid() ? std::max(yearEnd, 기간.끝) : yearEnd};
  요청.열 = {{집계::묶음, 송장열::date}, {집계::묶음, 송장열::scode}, {집계::합계, 송장열::lube}};
  Cursor sums;
  if (!자료.집계(요청, &sums, error)) return false;

  std::map<QDate, 일자합계> days;
  const int cDate = sums.columnIndex(QStringLiteral("date")), cCode = sums.columnIndex(QStringLiteral("scode")),
            cSum = sums.columnIndex(QStringLiteral("sum_lube"));
  for (int r = 0; r < sums.rowCount(); ++r) {
    const QVariantList& row = sums.row(r);
    const QDate d = row.at(cDate).toDate();
    const QString code = row.at(cCode).toString();
    분류.확인(code);
    일자합계& day = days[d];
    if (!day.date.isValid() || code.trimmed() < day.scode) day.scode = code.trimmed();
    day.date = d;
    day.량.더하기(분류.관수(code), row.at(cSum).toDouble());
  }

  const QDate monthStart(기간.시작.year(), 기간.시작.month(), 1);
  for (const auto& [d, day] : days) {
    out->일별.push_back(day);
    if (기간.contains(d)) {
      out->기간합계.관수량 += day.량.관수량;
      out->기간합계.민수량 += day.량.민수량;
    }
    if (d < yearStart || d > yearEnd) continue;
    out->month1.push_back(day);
    if (d >= monthStart && d.month() == monthStart.month() && 기간.끝.isValid() && d <= 기간.끝) {
      out->당월있음 = true;
      out->당월합계.관수량 += day.량.관수량;
      out->당월합계.민수량 += day.량.민수량;
    }
  }
  return true;
}
