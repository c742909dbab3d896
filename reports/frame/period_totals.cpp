/*
 * Gathers the counted load per day and customer code in one map, then folds it into days, period
 * totals and month totals. 합계로쓰기 comes first and widens a report's request so that its rows can
 * feed this map; 송장일월집계 then reads just the stretches those rows do not cover, so no day is summed
 * twice. The ordered maps give the day lists their date order.
 */
#include "reports/frame/period_totals.h"

#include <algorithm>
#include <map>

std::vector<일자합계> 송장집계결과::기간일별() const {
  std::vector<일자합계> out;
  for (const 일자합계& d : 일별)
    if (기간.contains(d.date)) out.push_back(d);
  return out;
}

bool 합계로쓰기(출하요청* 요청, bool 묶음, const 보고기간& 기간) {
  if (요청->자료 != 출하표::송장 || 요청->상태 != 상태조건::집계대상 || !요청->거래처접두.trimmed().isEmpty() ||
      기간.empty() || 요청->기간.시작 != 기간.시작 || 요청->기간.끝 != 기간.끝)
    return false;
  // In a grouped request the treatment must match too, so lube as a key does not pass for its sum;
  // in a list the column alone decides.
  auto has = [&](집계 how, 송장열 col) {
    return std::any_of(요청->열.begin(), 요청->열.end(),
                       [&](const 집계열& c) { return (!묶음 || c.how == how) && c.col == col; });
  };
  for (송장열 col : {송장열::date, 송장열::scode})
    if (!has(집계::묶음, col)) 요청->열.push_back({집계::묶음, col});
  if (!has(집계::합계, 송장열::lube)) 요청->열.push_back({묶음 ? 집계::합계 : 집계::묶음, 송장열::lube});
  return true;
}

namespace {

// The counted volume per day and customer code of rows that carry date,
// scode and a load (lube, or its sum).
void 일자별로(const Cursor& rows, std::map<std::pair<QDate, QString>, double>* out) {
  const int cDate = rows.columnIndex(QStringLiteral("date")), cCode = rows.columnIndex(QStringLiteral("scode"));
  int cLube = rows.columnIndex(QStringLiteral("sum_lube"));
  if (cLube < 0) cLube = rows.columnIndex(QStringLiteral("lube"));
  if (cDate < 0 || cCode < 0 || cLube < 0) return;
  for (int r = 0; r < rows.rowCount(); ++r) {
    const QVariantList& row = rows.row(r);
    (*out)[{row.at(cDate).toDate(), row.at(cCode).toString()}] += row.at(cLube).toDouble();
  }
}

}  // namespace

bool 송장일월집계(출하자료원& 자료, 거래처분류표& 분류, const 보고기간& 기간, const Cursor* 기간행,
                  송장집계결과* out, QString* error) {
  *out = 송장집계결과{};
  out->기간 = 기간;
  if (!기간.시작.isValid()) return true;  // a blank start box: nothing to count

  const QDate yearStart(기간.시작.year(), 1, 1), yearEnd(기간.시작.year(), 12, 31);
  // The stretches read here: the start year and the rest of a period past
  // its end, less the period itself when the report's rows give it.
  std::vector<보고기간> reads;
  if (!기간행) {
    reads.push_back({yearStart, 기간.끝.isValid() ? std::max(yearEnd, 기간.끝) : yearEnd});
  } else {
    // With rows given for 20 December 2024 to 10 January 2025, one stretch is read, 1 January to
    // 19 December 2024; without them, 1 January 2024 to 10 January 2025 in one go.
    if (yearStart < 기간.시작) reads.push_back({yearStart, 기간.시작.addDays(-1)});
    if (기간.끝 < yearEnd) reads.push_back({기간.끝.addDays(1), yearEnd});
  }
  std::map<std::pair<QDate, QString>, double> sums;
  if (기간행) 일자별로(*기간행, &sums);
  for (const 보고기간& stretch : reads) {
    출하요청 요청;
    요청.자료 = 출하표::송장;
    요청.기간 = stretch;
    요청.열 = {{집계::묶음, 송장열::date}, {집계::묶음, 송장열::scode}, {집계::합계, 송장열::lube}};
    Cursor rows;
    if (!자료.집계(요청, &rows, error)) return false;
    일자별로(rows, &sums);
  }

  std::map<QDate, 일자합계> days;
  for (const auto& [key, sum] : sums) {
    const auto& [d, code] = key;
    분류.확인(code);
    일자합계& day = days[d];
    // A new day has no valid date yet and takes the first code as it comes; comparing trimmed
    // codes matters because leading blanks affect the map's order.
    if (!day.date.isValid() || code.trimmed() < day.scode) day.scode = code.trimmed();
    day.date = d;
    day.량.더하기(분류.관수(code), sum);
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
    // A period of 20 March to 5 April totals 1 to 31 March. Comparing months without the year is
    // enough, as days outside the start year were skipped above.
    if (d >= monthStart && d.month() == monthStart.month() && 기간.끝.isValid() && d <= 기간.끝) {
      out->당월있음 = true;
      out->당월합계.관수량 += day.량.관수량;
      out->당월합계.민수량 += day.량.민수량;
    }
  }
  return true;
}
