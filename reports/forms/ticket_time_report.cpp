#include "reports/forms/ticket_time_report.h"

#include "reports/forms/ticket_list_report.h"
#include "reports/frame/report_rows.h"

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
}  // namespace

QStringList 송장시간별일보::결과열() const {
  return {S("scode"), S("거래처"), S("hCode"), S("현장명"), S("bCode"),  S("규격명"), S("CONO"),
          S("CNO"),   S("NAME"),   S("TIME"),  S("Lube"),   S("출하량"), S("code")};
}

std::vector<격자열> 송장시간별일보::격자() const {
  std::vector<격자열> cols = 송장목록격자();
  cols[0].필드 = S("scode");
  cols[2].필드 = S("hCode");
  cols[4].필드 = S("bCode");
  return cols;
}

namespace {

// The ticket columns the list reads, in the order the result keeps them.
const std::vector<집계열>& ticketColumns() {
  static const std::vector<집계열> cols = [] {
    std::vector<집계열> v;
    for (송장열 c : {송장열::scode, 송장열::saho, 송장열::hcode, 송장열::hyun, 송장열::bcode, 송장열::bhap,
                     송장열::cono, 송장열::cno, 송장열::name, 송장열::time, 송장열::lube, 송장열::code, 송장열::date})
      v.push_back({집계::묶음, c});
    return v;
  }();
  return cols;
}

}  // namespace

std::optional<일보::기간읽기> 송장시간별일보::기간송장(const 보고기간& 기간) const {
  return 기간읽기{{출하표::송장, 기간, ticketColumns(), 상태조건::집계대상, {}}, false};
}

bool 송장시간별일보::dis_grid(일보문맥& 문맥, Cursor* 결과, QString* error) {
  문맥.g.FINAME = 키();
  Cursor t;
  if (문맥.기간송장)
    t = std::move(*문맥.기간송장);
  else if (!문맥.자료.목록({출하표::송장, 문맥.기간, ticketColumns(), 상태조건::집계대상, {}}, &t, error))
    return false;
  // Ticket number alone orders the list; the date only keeps equal numbers in day order.
  const std::vector<int> order = 일보행::정렬순서(t, {{S("cono"), true}, {S("date")}});
  // Each read row becomes its result row in place: the same first ten
  // fields, the load twice (Lube, 출하량), then the schedule number.
  QList<QVariantList> rows = t.takeRows();
  const qsizetype width = 결과열().size();
  *결과 = Cursor(결과열());
  결과->reserve(int(rows.size()));
  for (int r : order) {
    QVariantList& v = rows[r];
    문맥.거래처.확인(v.at(0).toString());
    const double lube = v.at(10).toDouble();
    const int code = v.at(11).toInt();
    v[6] = v.at(6).toInt();
    v[10] = lube;
    v[11] = lube;
    v[12] = code;
    v.resize(width);
    결과->appendRow(std::move(v));
  }
  return true;
}
