#include "reports/forms/customer_report.h"

#include <QHash>

#include "reports/frame/report_rows.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The result fields that carry a line's largest name, site and mix.
const std::pair<const char*, const char*> kNames[] = {{"거래처", "saho"}, {"현장명", "hyun"}, {"규격명", "bhap"}};

QString keyOf(const Cursor& c, int r, bool day) {
  QString k = c.value(r, S("scode")).toString().trimmed() + u'\x1f' + c.value(r, S("hcode")).toString().trimmed() +
              u'\x1f' + c.value(r, S("bcode")).toString().trimmed();
  if (day) k = QString::number(c.value(r, S("code")).toInt()) + u'\x1f' + k;
  return k;
}

}  // namespace

QStringList 거래처별출하일보::결과열() const {
  QStringList cols{S("mgGubun"), S("code"),   S("scode"),  S("거래처"), S("hCode"), S("현장명"),
                   S("bCode"),   S("규격명"), S("출하량"), S("차대수"), S("물차수")};
  if (!하루_) cols << S("date");
  return cols;
}

std::vector<격자열> 거래처별출하일보::격자() const {
  std::vector<격자열> cols;
  if (하루_) cols.push_back({S("예정"), S("code"), {}, 4});
  const std::vector<격자열> rest{{S("코드"), S("scode"), {}, 7},
                                 {S("거 래 처 명"), S("거래처"), {}, 20},
                                 {S("코드"), S("hCode"), {}, 5},
                                 {S("현 장 명"), S("현장명"), {}, 22},
                                 {S("코드"), S("bCode"), {}, 9},
                                 {S("배합명"), S("규격명"), {}, 14},
                                 {S("출하량"), S("출하량"), S("#,##0.00"), 9},
                                 {S("차대수"), S("차대수"), {}, 5},
                                 {S("물차수"), S("물차수"), {}, 5}};
  cols.insert(cols.end(), rest.begin(), rest.end());
  return cols;
}

std::vector<집계열> 거래처별출하일보::keys(bool 하루) {
  std::vector<집계열> keys;
  if (하루) keys.push_back({집계::묶음, 송장열::code});
  for (송장열 c : {송장열::scode, 송장열::hcode, 송장열::bcode}) keys.push_back({집계::묶음, c});
  for (송장열 c : {송장열::saho, 송장열::hyun, 송장열::bhap}) keys.push_back({집계::대표, c});
  if (!하루) keys.push_back({집계::최소, 송장열::date});
  return keys;
}

출하요청 거래처별출하일보::ticketRequest(const 보고기간& 기간) {
  출하요청 tickets{출하표::송장, 기간, keys(기간.하루()), 상태조건::집계대상, {}};
  tickets.열.push_back({집계::합계, 송장열::lube});
  tickets.열.push_back({집계::건수, 송장열::cono});
  return tickets;
}

std::optional<일보::기간읽기> 거래처별출하일보::기간송장(const 보고기간& 기간) const {
  return 기간읽기{ticketRequest(기간), true};
}

bool 거래처별출하일보::dis_grid(일보문맥& 문맥, Cursor* 결과, QString* error) {
  하루_ = 문맥.기간.하루();
  const QStringList columns = 결과열();
  *결과 = Cursor(columns);

  // The frame's read of the tickets comes per day as well; the rows of one
  // line (or customer, site and mix) are summed here then.
  출하요청 trips{출하표::물차, 문맥.기간, keys(하루_), 상태조건::집계대상, {}};
  trips.열.push_back({집계::건수, 송장열::cono});
  Cursor t, w;
  if (문맥.기간송장)
    t = std::move(*문맥.기간송장);
  else if (!문맥.자료.집계(ticketRequest(문맥.기간), &t, error))
    return false;
  if (!문맥.자료.집계(trips, &w, error)) return false;

  // Tickets and trips of one line (or customer, site and mix) meet in one row.
  QHash<QString, int> rowOf;
  std::vector<QVariantMap> rows;
  auto add = [&](const Cursor& c, bool trip) {
    for (int r = 0; r < c.rowCount(); ++r) {
      const QString key = keyOf(c, r, 하루_);
      int at = rowOf.value(key, -1);
      if (at < 0) {
        const QString scode = c.value(r, S("scode")).toString();
        문맥.거래처.확인(scode);
        QVariantMap m{{S("mgGubun"), 일보행::구분(scode)},
                      {S("code"), c.value(r, S("code")).toInt()},
                      {S("scode"), scode},
                      {S("거래처"), c.value(r, S("saho"))},
                      {S("hCode"), c.value(r, S("hcode"))},
                      {S("현장명"), c.value(r, S("hyun"))},
                      {S("bCode"), c.value(r, S("bcode"))},
                      {S("규격명"), c.value(r, S("bhap"))},
                      {S("출하량"), 0.0},
                      {S("차대수"), 0},
                      {S("물차수"), 0}};
        if (!하루_) m.insert(S("date"), c.value(r, S("min_date")));
        at = int(rows.size());
        rowOf.insert(key, at);
        rows.push_back(std::move(m));
      }
      QVariantMap& m = rows[size_t(at)];
      if (!trip) {
        // A line's name, site and mix are the largest of its tickets', as
        // one grouping over the whole period gives them.
        for (const auto& [field, column] : kNames) {
          const QVariant v = c.value(r, S(column));
          if (v.toString() > m.value(S(field)).toString()) m[S(field)] = v;
        }
      }
      if (trip) {
        m[S("물차수")] = m.value(S("물차수")).toInt() + c.value(r, S("cnt")).toInt();
      } else {
        m[S("출하량")] = m.value(S("출하량")).toDouble() + c.value(r, S("sum_lube")).toDouble();
        m[S("차대수")] = m.value(S("차대수")).toInt() + c.value(r, S("cnt")).toInt();
      }
      if (!하루_) {
        const QDate d = c.value(r, S("min_date")).toDate();
        if (d.isValid() && (!m.value(S("date")).toDate().isValid() || d < m.value(S("date")).toDate()))
          m[S("date")] = d;
      }
    }
  };
  add(t, false);
  add(w, true);
  for (const QVariantMap& m : rows) 결과->appendRow(일보행::행(columns, m));
  if (하루_)
    *결과 = 일보행::정렬(*결과, {{S("mgGubun")}, {S("code"), true}, {S("거래처")}, {S("현장명")}, {S("규격명")}});
  else
    *결과 = 일보행::정렬(*결과, {{S("mgGubun")}, {S("거래처")}, {S("hCode")}, {S("규격명")}, {S("scode")}});
  return true;
}
