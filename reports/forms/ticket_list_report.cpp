#include "reports/forms/ticket_list_report.h"

#include "reports/frame/report_rows.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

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

const std::vector<집계열>& tripColumns() {
  static const std::vector<집계열> cols = [] {
    std::vector<집계열> v;
    for (송장열 c : {송장열::scode, 송장열::saho, 송장열::hcode, 송장열::hyun, 송장열::bcode, 송장열::bhap, 송장열::cno,
                     송장열::name, 송장열::time, 송장열::code, 송장열::date})
      v.push_back({집계::묶음, c});
    return v;
  }();
  return cols;
}

}  // namespace

QStringList 송장목록열() {
  return {S("SCODE"), S("거래처"), S("HCODE"), S("현장명"), S("BCODE"),  S("규격명"), S("CONO"),
          S("CNO"),   S("NAME"),   S("TIME"),  S("Lube"),   S("출하량"), S("code")};
}

std::vector<격자열> 송장목록격자() {
  return {{S("코드"), S("SCODE"), {}, 7},
          {S("거 래 처 명"), S("거래처"), {}, 20},
          {S("코드"), S("HCODE"), {}, 5},
          {S("현 장 명"), S("현장명"), {}, 22},
          {S("코드"), S("BCODE"), {}, 9},
          {S("배합명"), S("규격명"), {}, 14},
          {S("송장No"), S("CONO"), {}, 6},
          {S("차No"), S("CNO"), {}, 5},
          {S("기사명"), S("NAME"), {}, 8},
          {S("시간"), S("TIME"), {}, 5},
          {S("출하량"), S("Lube"), S("#,##0.00"), 8}};
}

QStringList 송장발행내역일보::결과열() const { return 송장목록열(); }
std::vector<격자열> 송장발행내역일보::격자() const { return 송장목록격자(); }

std::optional<일보::기간읽기> 송장발행내역일보::기간송장(const 보고기간& 기간) const {
  // With a customer filter the list is not every ticket of the period.
  if (!거래처코드.trimmed().isEmpty()) return std::nullopt;
  return 기간읽기{{출하표::송장, 기간, ticketColumns(), 상태조건::집계대상, {}}, false};
}

bool 송장발행내역일보::dis_grid(일보문맥& 문맥, Cursor* 결과, QString* error) {
  문맥.g.FINAME = 키();
  const QString filter = 거래처코드.trimmed();
  Cursor t, w;
  출하요청 tickets{출하표::송장, 문맥.기간, ticketColumns(), 상태조건::집계대상, filter};
  출하요청 trips{출하표::물차, 문맥.기간, tripColumns(), 상태조건::집계대상, filter};
  if (문맥.기간송장 && filter.isEmpty())
    t = std::move(*문맥.기간송장);
  else if (!문맥.자료.목록(tickets, &t, error))
    return false;
  if (!문맥.자료.목록(trips, &w, error)) return false;

  // The class and the date order the rows (the date only among equal rows)
  // and are then dropped: the list keeps its own fields.
  QStringList work = 송장목록열();
  const qsizetype keep = work.size();
  work << S("_구분") << S("_date");
  Cursor all(work);
  all.reserve(t.rowCount() + w.rowCount());
  auto col = [](const Cursor& c, const char* name) { return c.columnIndex(S(name)); };
  const int ts = col(t, "scode"), tco = col(t, "cono"), tl = col(t, "lube"), tc = col(t, "code"), td = col(t, "date");
  // A ticket's row becomes the list's row in place: its first ten fields are
  // the list's, then the load twice, the schedule number, the class and the date.
  for (QVariantList& v : t.takeRows()) {
    const QString scode = v.at(ts).toString();
    문맥.거래처.확인(scode);
    const double lube = v.at(tl).toDouble();
    const int code = v.at(tc).toInt();
    const QVariant date = v.at(td);
    v[tco] = v.at(tco).toInt();
    v.resize(keep + 2);
    v[10] = lube;
    v[11] = lube;
    v[12] = code;
    v[13] = 일보행::구분(scode);
    v[14] = date;
    all.appendRow(std::move(v));
  }
  const QString water = S("물차");
  for (int r = 0; r < w.rowCount(); ++r) {
    const QString scode = w.value(r, S("scode")).toString();
    문맥.거래처.확인(scode);
    all.appendRow({scode, w.value(r, S("saho")), w.value(r, S("hcode")), w.value(r, S("hyun")), water, water, 9999,
                   w.value(r, S("cno")), w.value(r, S("name")), w.value(r, S("time")), 0.0, 0.0,
                   w.value(r, S("code")).toInt(), 일보행::구분(scode), w.value(r, S("date"))});
  }
  const std::vector<int> order = 일보행::정렬순서(
      all,
      {{S("_구분")}, {S("code"), true}, {S("거래처")}, {S("현장명")}, {S("BCODE")}, {S("CONO"), true}, {S("_date")}});
  QList<QVariantList> rows = all.takeRows();
  *결과 = Cursor(송장목록열());
  결과->reserve(int(rows.size()));
  for (int r : order) {
    QVariantList& v = rows[r];
    v.resize(keep);
    결과->appendRow(std::move(v));
  }
  return true;
}
