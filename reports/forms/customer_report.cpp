#include "reports/forms/customer_report.h"

#include <QHash>

#include "reports/frame/report_rows.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Where a grouped read's fields stand; -1 for one it lacks.
struct Fields {
  explicit Fields(const Cursor& c)
      : code(c.columnIndex(S("code"))),
        scode(c.columnIndex(S("scode"))),
        hcode(c.columnIndex(S("hcode"))),
        bcode(c.columnIndex(S("bcode"))),
        names{c.columnIndex(S("saho")), c.columnIndex(S("hyun")), c.columnIndex(S("bhap"))},
        // Tickets come per day (the date a key), trips with their first date.
        date(c.hasColumn(S("min_date")) ? c.columnIndex(S("min_date")) : c.columnIndex(S("date"))),
        lube(c.columnIndex(S("sum_lube"))),
        count(c.columnIndex(S("cnt"))) {}
  int code, scode, hcode, bcode;
  int names[3];  // customer, site and mix names
  int date, lube, count;
};

QVariant at(const QVariantList& row, int i) { return i < 0 ? QVariant() : row.at(i); }

// One line (or customer, site and mix) of the result as its rows are summed.
struct Line {
  QString scode;
  int code = 0;
  QVariant hcode, bcode;
  QVariant names[3];
  double volume = 0;
  int trucks = 0, trips = 0;
  QDate first;
};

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
  // The tickets come per day for the frame's totals anyway: a line's first
  // day is then the least of its days, not a second aggregate over every row.
  // The day leads the grouping: the rows arrive by day, and the grouping
  // then sorts less.
  std::erase_if(tickets.열, [](const 집계열& c) { return c.how == 집계::최소 && c.col == 송장열::date; });
  tickets.열.insert(tickets.열.begin(), {집계::묶음, 송장열::date});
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
  std::vector<Line> lines;
  const QChar unit(u'\x1f');
  auto add = [&](const Cursor& c, bool trip) {
    const Fields f(c);
    QString key;
    for (int r = 0; r < c.rowCount(); ++r) {
      const QVariantList& row = c.row(r);
      const QString scode = at(row, f.scode).toString();
      key.clear();
      if (하루_) key += QString::number(at(row, f.code).toInt()) + unit;
      key += QStringView(scode).trimmed();
      key += unit;
      key += QStringView(at(row, f.hcode).toString()).trimmed();
      key += unit;
      key += QStringView(at(row, f.bcode).toString()).trimmed();
      auto it = rowOf.constFind(key);
      if (it == rowOf.constEnd()) {
        문맥.거래처.확인(scode);
        Line l;
        l.scode = scode;
        l.code = at(row, f.code).toInt();
        l.hcode = at(row, f.hcode);
        l.bcode = at(row, f.bcode);
        for (int n = 0; n < 3; ++n) l.names[n] = at(row, f.names[n]);
        it = rowOf.insert(key, int(lines.size()));
        lines.push_back(std::move(l));
      }
      Line& l = lines[size_t(*it)];
      if (trip) {
        l.trips += at(row, f.count).toInt();
      } else {
        // A line's name, site and mix are the largest of its tickets', as
        // one grouping over the whole period gives them.
        for (int n = 0; n < 3; ++n) {
          const QVariant v = at(row, f.names[n]);
          if (v.toString() > l.names[n].toString()) l.names[n] = v;
        }
        l.volume += at(row, f.lube).toDouble();
        l.trucks += at(row, f.count).toInt();
      }
      if (!하루_) {
        const QDate d = at(row, f.date).toDate();
        if (d.isValid() && (!l.first.isValid() || d < l.first)) l.first = d;
      }
    }
  };
  add(t, false);
  add(w, true);
  결과->reserve(int(lines.size()));
  for (const Line& l : lines) {
    QVariantList row{일보행::구분(l.scode), l.code,  l.scode,  l.names[0], l.hcode, l.names[1],
                     l.bcode,              l.names[2], l.volume, l.trucks,   l.trips};
    if (!하루_) row.append(l.first);
    결과->appendRow(std::move(row));
  }
  if (하루_)
    *결과 = 일보행::정렬(*결과, {{S("mgGubun")}, {S("code"), true}, {S("거래처")}, {S("현장명")}, {S("규격명")}});
  else
    *결과 = 일보행::정렬(*결과, {{S("mgGubun")}, {S("거래처")}, {S("hCode")}, {S("규격명")}, {S("scode")}});
  return true;
}
