/*
 * Filters, sorts and sums work-day rows that the caller has already read. Plan dates are handled
 * as text: characters 0-3 are the year, 5-6 the month and 8-9 the day. Text order then equals date
 * order, which the month-to-date sums of 가탕목록 rely on.
 */
#include "fleet/standby/standby_views.h"

#include <algorithm>

#include "fleet/standby/standby_codes.h"

namespace 대기보기 {

std::vector<대기작업행> 대기열(const std::vector<대기작업행>& rows, const QString& planDate) {
  std::vector<대기작업행> out;
  for (const 대기작업행& r : rows)
    if (r.plandate == planDate && r.carstatus == 대기상태::대기중) out.push_back(r);
  std::stable_sort(out.begin(), out.end(), [](const 대기작업행& a, const 대기작업행& b) {
    if (a.standbyorder != b.standbyorder) return a.standbyorder < b.standbyorder;
    // Times compare as text; rows equal in both order and time keep their incoming sequence.
    return a.tagtime < b.tagtime;
  });
  return out;
}

std::array<int, 12> 월별합계(const std::vector<대기작업행>& rows, const QString& carno, int year) {
  std::array<int, 12> out{};
  const QString y = QString::number(year);
  for (const 대기작업행& r : rows) {
    if (r.carno != carno.trimmed() || r.plandate.left(4) != y) continue;
    const int m = r.plandate.mid(5, 2).toInt();
    // toInt gives 0 for unreadable text, so the range check also keeps a malformed date from
    // indexing outside the array.
    if (m >= 1 && m <= 12) out[size_t(m - 1)] += r.daytotal;
  }
  return out;
}

std::array<int, 31> 일별합계(const std::vector<대기작업행>& rows, const QString& carno, int year, int month) {
  std::array<int, 31> out{};
  const QString ym = QStringLiteral("%1-%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
  for (const 대기작업행& r : rows) {
    if (r.carno != carno.trimmed() || r.plandate.left(7) != ym) continue;
    const int d = r.plandate.mid(8, 2).toInt();
    if (d >= 1 && d <= 31) out[size_t(d - 1)] += r.daytotal;
  }
  return out;
}

// The result points into `rows` and is valid only while that vector lives unchanged.
const 대기작업행* 하루(const std::vector<대기작업행>& rows, const QString& carno, const QString& planDate) {
  for (const 대기작업행& r : rows)
    if (r.carno == carno.trimmed() && r.plandate == planDate) return &r;
  return nullptr;
}

std::vector<가탕행> 가탕목록(const std::vector<대기작업행>& rows, const QString& planDate) {
  std::vector<가탕행> out;
  for (const 대기작업행& r : rows) {
    if (r.plandate != planDate) continue;
    가탕행 line{r, 0};
    // For 2024-03-05, credits of 2 on 03-01 and 1 on 03-05 give 3; a row of 03-06 is left out.
    for (const 대기작업행& o : rows)
      if (o.carno == r.carno && o.plandate.left(7) == planDate.left(7) && o.plandate <= planDate)
        line.monthadjus += o.dayadjust;
    out.push_back(line);
  }
  std::sort(out.begin(), out.end(), [](const 가탕행& a, const 가탕행& b) { return a.row.carno < b.row.carno; });
  return out;
}

}  // namespace 대기보기
