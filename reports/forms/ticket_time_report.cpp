#include "ticket_time_report.h"

#include "report_rows.h"
#include "ticket_list_report.h"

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

bool 송장시간별일보::dis_grid(일보문맥& 문맥, Cursor* 결과, QString* error) {
  문맥.g.FINAME = 키();
  std::vector<집계열> cols;
  for (송장열 c : {송장열::scode, 송장열::saho, 송장열::hcode, 송장열::hyun, 송장열::bcode, 송장열::bhap, 송장열::cono,
                   송장열::cno, 송장열::name, 송장열::time, 송장열::lube, 송장열::code, 송장열::date})
    cols.push_back({집계::묶음, c});
  Cursor t;
  if (!문맥.자료.목록({출하표::송장, 문맥.기간, cols, 상태조건::집계대상, {}}, &t, error)) return false;
  // Ticket number alone orders the list; the date only keeps equal numbers in day order.
  const std::vector<int> order = 일보행::정렬순서(t, {{S("cono"), true}, {S("date")}});
  *결과 = Cursor(결과열());
  결과->reserve(t.rowCount());
  for (int r : order) {
    const QVariantList& v = t.row(r);
    문맥.거래처.확인(v.at(0).toString());
    const double lube = v.at(10).toDouble();
    결과->appendRow({v.at(0), v.at(1), v.at(2), v.at(3), v.at(4), v.at(5), v.at(6).toInt(), v.at(7), v.at(8), v.at(9),
                     lube, lube, v.at(11).toInt()});
  }
  return true;
}
