#include "reports/forms/mix_report.h"

#include <QHash>
#include <cmath>
#include <tuple>

#include "app/local/local_tables.h"
#include "app/local/work_areas.h"
#include "reports/forms/truck_times.h"
#include "reports/frame/report_rows.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// A mix code compared by value: "0150" and "150" are one mix; a code that is
// not a number stays as it is written.
QString mixKey(const QString& bcode) {
  const QString t = bcode.trimmed();
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok);
  return ok && v >= 0 ? QString::number(v) : t;
}

struct Mix {
  QVariant bcode, 규격명, 혼화제;
  std::tuple<QDate, int> last{QDate(), -1};  // (date, latest time of that day)
  double 출하량 = 0;
};

}  // namespace

std::vector<차트자료::항목> 규격별차트항목(const Cursor& rows) {
  std::vector<차트자료::항목> items;
  for (int r = 0; r < rows.rowCount(); ++r)
    items.push_back({rows.value(r, S("규격명")).toString(), rows.value(r, S("출하량")).toDouble()});
  return items;
}

QStringList 규격별출하일보::결과열() const { return {S("bcode"), S("규격명"), S("혼화제"), S("출하량")}; }

std::vector<격자열> 규격별출하일보::격자() const {
  return {{S("코드"), S("bcode"), {}, 6},
          {S("배합명"), S("규격명"), {}, 16},
          {S("출하량"), S("출하량"), S("#,##0.00"), 10}};
}

bool 규격별출하일보::dis_grid(일보문맥& 문맥, Cursor* 결과, QString* error) {
  문맥.g.FINAME = 키();
  // The chart's look, from its table (a new table gets the default record);
  // when the table cannot be read the default look serves: the figures do not
  // depend on it.
  QString why;
  차트설정표::읽기(문맥.local, localtables::graph2, 차트설정표::규격별기본(), &모양_, &why);
  문맥.areas.open({123, S("ZELK_GR2"), WorkAreas::Kind::Table, localtables::graph2});
  // Per code, name, admixture and day: the day's volume and its latest ticket.
  출하요청 q{출하표::송장, 문맥.기간, {}, 상태조건::집계대상, {}};
  q.열 = {{집계::묶음, 송장열::bcode}, {집계::묶음, 송장열::bhap}, {집계::묶음, 송장열::honhwa},
          {집계::묶음, 송장열::date},  {집계::최대, 송장열::time}, {집계::합계, 송장열::lube}};
  Cursor sums;
  if (!문맥.자료.집계(q, &sums, error)) return false;

  QHash<QString, int> at;
  std::vector<Mix> mixes;
  for (int r = 0; r < sums.rowCount(); ++r) {
    const QString key = mixKey(sums.value(r, S("bcode")).toString());
    auto it = at.constFind(key);
    if (it == at.constEnd()) {
      it = at.insert(key, int(mixes.size()));
      mixes.push_back({});
    }
    Mix& m = mixes[size_t(*it)];
    m.출하량 += sums.value(r, S("sum_lube")).toDouble();
    const auto rank = std::make_tuple(sums.value(r, S("date")).toDate(),
                                      차량시각::값(sums.value(r, S("max_time")).toString()).value_or(-1));
    if (m.bcode.isValid() && rank < m.last) continue;
    m.last = rank;
    m.bcode = sums.value(r, S("bcode"));
    m.규격명 = sums.value(r, S("bhap"));
    m.혼화제 = sums.value(r, S("honhwa")).isNull() ? QVariant(QString()) : sums.value(r, S("honhwa"));
  }

  *결과 = Cursor(결과열());
  Cursor keyed(QStringList{S("_값"), S("_글")} + 결과열());
  for (const Mix& m : mixes) {
    bool number = false;
    const double value = m.bcode.toString().trimmed().toDouble(&number);
    keyed.appendRow({number ? value : 1e18, m.bcode.toString().trimmed(), m.bcode, m.규격명, m.혼화제,
                     std::round(m.출하량 * 100) / 100});
  }
  // Code order by value; codes that are not numbers after them, in text order.
  for (int r : 일보행::정렬순서(keyed, {{S("_값"), true}, {S("_글")}})) 결과->appendRow(keyed.row(r).mid(2));
  자료문_ = 차트자료::자료문(규격별차트항목(*결과));
  return true;
}
