/*
 * Turns the day totals already held by the build into two results: a row for each day, or the days
 * summed by month. The daily report keeps its dates beside the result, because a row shows only
 * the day number and the print step later looks up the whole date by row index. The monthly report
 * also writes its rows to a local table, and its return value depends on that write.
 */
#include "reports/forms/day_month_reports.h"

#include <cmath>
#include <map>

#include "app/local/local_store.h"
#include "app/local/local_tables.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Rounds to two decimals, halves away from zero: 2.346 becomes 234.6, then 235, then 2.35.
double m3(double v) { return std::round(v * 100) / 100; }

QVariant dayTotal(const Cursor& rows, int row) {
  return m3(rows.value(row, S("관수량")).toDouble() + rows.value(row, S("민수량")).toDouble());
}

}  // namespace

// ---- by day ----------------------------------------------------------------------

QStringList 일자별출하일보::결과열() const { return {S("일자"), S("관수량"), S("민수량")}; }

std::vector<격자열> 일자별출하일보::격자() const {
  격자열 sum{S("합계량"), S("합계량"), S("#,##0.00"), 10};
  sum.계산 = dayTotal;
  return {{S("날자"), S("일자"), {}, 5},
          {S("관수량"), S("관수량"), S("#,##0.00"), 10},
          {S("민수량"), S("민수량"), S("#,##0.00"), 10},
          sum};
}

bool 일자별출하일보::dis_grid(일보문맥& 문맥, Cursor* 결과, QString*) {
  *결과 = Cursor(결과열());
  // Cleared with the result and filled in the same loop, so entry r stays the date of row r.
  날짜_.clear();
  for (const 일자합계& d : 문맥.집계.기간일별()) {
    결과->appendRow({QStringLiteral("%1").arg(d.date.day(), 2, 10, QChar(u'0')), m3(d.량.관수량), m3(d.량.민수량)});
    날짜_.push_back(d.date);
  }
  return true;
}

void 일자별출하일보::인쇄행(int row, QVariantMap& 행) const {
  // A row number outside the last build adds no date, but the totals below are still set.
  if (row >= 0 && row < int(날짜_.size())) 행.insert(S("date"), 날짜_[size_t(row)]);
  const double total = m3(행.value(S("관수량")).toDouble() + 행.value(S("민수량")).toDouble());
  행.insert(S("출하량"), total);
  행.insert(S("합계량"), total);
}

// ---- by month --------------------------------------------------------------------

QStringList 월별출하내역일보::결과열() const { return {S("월"), S("관수량"), S("민수량"), S("합계량")}; }

std::vector<격자열> 월별출하내역일보::격자() const {
  return {{S("월"), S("월"), {}, 4},
          {S("관수량"), S("관수량"), S("#,##0.00"), 14},
          {S("민수량"), S("민수량"), S("#,##0.00"), 14},
          {S("합계량"), S("합계량"), S("#,##0.00"), 14}};
}

bool 월별출하내역일보::dis_grid(일보문맥& 문맥, Cursor* 결과, QString* error) {
  // The months by number: 2 before 10.
  std::map<int, 관민합계> months;
  // The key is the month alone, so days of different years would fall into one sum; the list has
  // to cover a single year.
  for (const 일자합계& d : 문맥.집계.month1) {
    관민합계& m = months[d.date.month()];
    m.관수량 += d.량.관수량;
    m.민수량 += d.량.민수량;
  }
  *결과 = Cursor(결과열());
  std::vector<QVariantMap> stored;
  for (const auto& [month, sum] : months) {
    const QString 월 = QString::number(month);
    // Rounding waits until the month is summed, so the days' fractions are not lost one by one.
    결과->appendRow({월, m3(sum.관수량), m3(sum.민수량), m3(sum.총계())});
    stored.push_back(
        {{S("월"), 월}, {S("관수량"), m3(sum.관수량)}, {S("민수량"), m3(sum.민수량)}, {S("합계량"), m3(sum.총계())}});
  }
  // The result is already filled here; a false from these steps concerns the local table only.
  const LocalTableDef* def = localtables::find(localtables::월별출하내역);
  if (!def || !문맥.local.create(*def, error)) return false;
  return 문맥.local.table(localtables::월별출하내역).replaceAllIfChanged(stored, error);
}

void 월별출하내역일보::인쇄행(int, QVariantMap& 행) const { 행.insert(S("출하량"), 행.value(S("합계량"))); }
