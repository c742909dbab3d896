#include "viewer_kinds.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "core/dates.h"
#include "print/value_format.h"
#include "report_rows.h"
#include "truck_period_report.h"
#include "truck_report.h"
#include "truck_times.h"

namespace 보기종류 {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }
double m3(double v) { return std::round(v * 100) / 100; }
const QString kVolume = QStringLiteral("#,##0.00");
const QString kCount = QStringLiteral("0");
const QChar kSep(0x1f);

bool counted(int chek) { return chek != 1 && chek != 5; }
QString trimmed(const Cursor& c, int r, const char* col) { return c.value(r, S(col)).toString().trimmed(); }

// The counted water-truck trips of the period, as the kinds add them to their rows.
template <class F>
void eachWaterTrip(const 입력& in, F&& f) {
  if (!in.물차) return;
  const Cursor& w = *in.물차;
  for (int r = 0; r < w.rowCount(); ++r)
    if (in.기간.contains(w.value(r, S("date")).toDate()) && counted(w.value(r, S("chek")).toInt())) f(w, r);
}

// Ascending by the keys, then the first key descending where asked (stable).
Cursor ordered(const Cursor& rows, const std::vector<일보행::정렬키>& keys, const QString& descendingFirst = {}) {
  Cursor out = 일보행::정렬(rows, keys);
  if (descendingFirst.isEmpty()) return out;
  std::vector<int> order(size_t(out.rowCount()));
  for (int i = 0; i < out.rowCount(); ++i) order[size_t(i)] = i;
  const int col = out.columnIndex(descendingFirst);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return out.row(a).at(col).toString() > out.row(b).at(col).toString();
  });
  Cursor sorted(out.columns());
  sorted.reserve(out.rowCount());
  for (int i : order) sorted.appendRow(out.row(i));
  return sorted;
}

격자열 text(const char* head, const char* field, int width) { return {S(head), S(field), {}, width}; }
격자열 volume(const char* head, const char* field, int width = 11) { return {S(head), S(field), kVolume, width}; }
격자열 count(const char* head, const char* field, int width = 6) { return {S(head), S(field), kCount, width}; }

// ---- by customer (1, 51) and by schedule from tickets (3) ---------------------------

bool customers(bool bySchedule, 출하자료원& 자료, const 입력& in, 결과* out, QString* error) {
  std::vector<집계열> cols;
  if (bySchedule) cols.push_back({집계::묶음, 송장열::code});
  for (송장열 c : {송장열::scode, 송장열::saho, 송장열::hcode, 송장열::hyun, 송장열::bcode, 송장열::bhap})
    cols.push_back({집계::묶음, c});
  if (!bySchedule) cols.push_back({집계::최소, 송장열::code});
  cols.push_back({집계::합계, 송장열::lube});
  cols.push_back({집계::건수, 송장열::scode});
  Cursor t;
  if (!자료.집계({출하표::송장, in.기간, cols, 상태조건::집계대상, {}}, &t, error)) return false;

  struct Row {
    QVariant code;
    QString scode, saho, hcode, hyun, bcode, bhap;
    double 출하량 = 0;
    int 차대수 = 0, 물차수 = 0;
  };
  std::vector<Row> rows;
  QHash<QString, int> at;
  auto rowOf = [&](const QVariant& code, const QStringList& k) -> Row& {
    const QString key = (bySchedule ? code.toString() : QString()) + kSep + k.join(kSep);
    auto it = at.constFind(key);
    if (it != at.constEnd()) {
      Row& found = rows[size_t(*it)];
      // A row keeps the smallest schedule number of its tickets and trips.
      if (!bySchedule && !code.isNull() && (found.code.isNull() || code.toInt() < found.code.toInt()))
        found.code = code;
      return found;
    }
    at.insert(key, int(rows.size()));
    rows.push_back({code, k.at(0), k.at(1), k.at(2), k.at(3), k.at(4), k.at(5)});
    return rows.back();
  };
  const char* keyCols[] = {"scode", "saho", "hcode", "hyun", "bcode", "bhap"};
  auto keyOf = [&](const Cursor& c, int r) {
    QStringList k;
    for (const char* col : keyCols) k << trimmed(c, r, col);
    return k;
  };
  int tickets = 0;
  for (int r = 0; r < t.rowCount(); ++r) {
    Row& row = rowOf(t.value(r, S(bySchedule ? "code" : "min_code")), keyOf(t, r));
    row.출하량 += t.value(r, S("sum_lube")).toDouble();
    const int n = t.value(r, S("cnt")).toInt();
    row.차대수 += n;
    tickets += n;
  }
  eachWaterTrip(in, [&](const Cursor& w, int r) { ++rowOf(w.value(r, S("code")), keyOf(w, r)).물차수; });

  QStringList names{S("code"), S("scode"), S("saho"), S("hcode"), S("hyun"), S("bcode"), S("bhap"),
                    S("출하량"), S("차대수"), S("물차수")};
  if (!bySchedule) names.prepend(S("mgGubun"));
  Cursor result(names);
  result.reserve(int(rows.size()));
  for (const Row& w : rows) {
    QVariantList v{w.code, w.scode, w.saho, w.hcode, w.hyun, w.bcode, w.bhap, m3(w.출하량), w.차대수, w.물차수};
    if (!bySchedule) v.prepend(일보행::구분(w.scode));
    result.appendRow(std::move(v));
  }
  if (bySchedule) {
    out->행 = ordered(result, {{S("code"), true}, {S("scode")}});
    out->CNT1_TOTAL = tickets;
  } else {
    out->행 = ordered(result, {{S("code"), true}, {S("saho")}, {S("scode")}, {S("hyun")}, {S("hcode")}, {S("bcode")},
                               {S("bhap")}});
  }
  out->격자 = {count("예정", "code", 5),         text("코드", "scode", 7),   text("거 래 처 명", "saho", 24),
               text("코드", "hcode", 5),         text("현 장 명", "hyun", 24), text("코드", "bcode", 5),
               text("배합명", "bhap", 14),       volume("출하량", "출하량"), count("차대수", "차대수"),
               count("물차수", "물차수")};
  return true;
}

// ---- by mix (4) ----------------------------------------------------------------------

bool mixes(출하자료원& 자료, const 입력& in, 결과* out, QString* error) {
  Cursor t;
  if (!자료.집계({출하표::송장,
                  in.기간,
                  {{집계::묶음, 송장열::bcode},
                   {집계::대표, 송장열::bhap},
                   {집계::대표, 송장열::honhwa},
                   {집계::합계, 송장열::lube}},
                  상태조건::집계대상,
                  {}},
                 &t, error))
    return false;
  Cursor result({S("bcode"), S("bhap"), S("honhwa"), S("출하량")});
  for (int r = 0; r < t.rowCount(); ++r)
    result.appendRow({trimmed(t, r, "bcode"), trimmed(t, r, "bhap"), trimmed(t, r, "honhwa"),
                      m3(t.value(r, S("sum_lube")).toDouble())});
  out->행 = ordered(result, {{S("bcode")}});
  out->격자 = {text("코드", "bcode", 6), text("배합명", "bhap", 20), volume("출하량", "출하량", 12)};
  out->그림 = 차트::규격;
  for (int r = 0; r < out->행.rowCount(); ++r)
    out->차트항목.push_back({out->행.value(r, S("bhap")).toString(), out->행.value(r, S("출하량")).toDouble()});
  return true;
}

// ---- ticket list (6) -------------------------------------------------------------------

bool ticketList(출하자료원& 자료, const 입력& in, 결과* out, QString* error) {
  std::vector<집계열> cols;
  for (송장열 c : {송장열::date, 송장열::scode, 송장열::hcode, 송장열::bcode, 송장열::cono}) cols.push_back({집계::묶음, c});
  for (송장열 c : {송장열::saho, 송장열::hyun, 송장열::bhap, 송장열::cno, 송장열::name, 송장열::time, 송장열::lube})
    cols.push_back({집계::대표, c});
  cols.push_back({집계::합계, 송장열::lube});
  Cursor t;
  if (!자료.집계({출하표::송장, in.기간, cols, 상태조건::집계대상, {}}, &t, error)) return false;
  Cursor result({S("scode"), S("saho"), S("hcode"), S("hyun"), S("bcode"), S("bhap"), S("cono"), S("cno"), S("name"),
                 S("time"), S("Lube"), S("출하량"), S("mgGubun"), S("date")});
  for (int r = 0; r < t.rowCount(); ++r) {
    const QString scode = trimmed(t, r, "scode");
    result.appendRow({scode, trimmed(t, r, "saho"), trimmed(t, r, "hcode"), trimmed(t, r, "hyun"),
                      trimmed(t, r, "bcode"), trimmed(t, r, "bhap"), t.value(r, S("cono")).toInt(),
                      trimmed(t, r, "cno"), trimmed(t, r, "name"), t.value(r, S("time")).toString(),
                      m3(t.value(r, S("lube")).toDouble()), m3(t.value(r, S("sum_lube")).toDouble()),
                      일보행::구분(scode), t.value(r, S("date")).toDate()});
  }
  eachWaterTrip(in, [&](const Cursor& w, int r) {
    const QString scode = trimmed(w, r, "scode");
    result.appendRow({scode, trimmed(w, r, "saho"), trimmed(w, r, "hcode"), trimmed(w, r, "hyun"), S("물차"),
                      S("물차"), 9999, trimmed(w, r, "cno"), trimmed(w, r, "name"), w.value(r, S("time")).toString(),
                      0.0, 0.0, 일보행::구분(scode), w.value(r, S("date")).toDate()});
  });
  out->행 = ordered(result,
                    {{S("saho")}, {S("scode")}, {S("hyun")}, {S("hcode")}, {S("bcode")}, {S("cono"), true}, {S("date")}},
                    S("mgGubun"));
  out->격자 = {text("코드", "scode", 7),   text("거 래 처 명", "saho", 22), text("코드", "hcode", 5),
               text("현 장 명", "hyun", 22), text("코드", "bcode", 5),      text("배합명", "bhap", 14),
               count("송장No", "cono", 6),  text("차No", "cno", 5),         text("기사명", "name", 8),
               text("시간", "time", 5),     volume("출하량", "Lube", 9)};
  return true;
}

// ---- schedules of the start date (7) -------------------------------------------------------

bool schedules(출하자료원& 자료, const 입력& in, 결과* out, QString* error) {
  Cursor lines;
  if (!in.기간.valid()) {
    lines = Cursor();
  } else if (!자료.하루예정(in.기간.시작, &lines, error)) {
    return false;
  }
  Cursor result({S("mgGubun"), S("code"), S("scode"), S("saho"), S("hcode"), S("hyun"), S("bcode"), S("bhap"), S("ye")});
  double all = 0, pub = 0;
  for (int r = 0; r < lines.rowCount(); ++r) {
    const QString scode = trimmed(lines, r, "scode");
    const double ye = lines.value(r, S("ye")).toDouble();
    all += ye;
    if (scode.startsWith(u'2')) pub += ye;
    result.appendRow({일보행::구분(scode), lines.value(r, S("code")), scode, trimmed(lines, r, "saho"),
                      trimmed(lines, r, "hcode"), trimmed(lines, r, "hyun"), trimmed(lines, r, "bcode"),
                      trimmed(lines, r, "bhap"), m3(ye)});
  }
  out->행 = ordered(result, {{S("code"), true}, {S("saho")}, {S("scode")}, {S("hyun")}, {S("hcode")}, {S("bcode")}});
  out->LUBE_TOTAL = m3(all);
  out->GA_TOTAL = m3(pub);
  out->인쇄행 = std::move(lines);
  out->격자 = {count("예정", "code", 5),  text("코드", "scode", 7),   text("거 래 처 명", "saho", 24),
               text("코드", "hcode", 5),  text("현 장 명", "hyun", 24), text("코드", "bcode", 5),
               text("배합명", "bhap", 14), volume("예정량", "ye")};
  return true;
}

// ---- by hour (10) ------------------------------------------------------------------------

bool hours(출하자료원& 자료, const 입력& in, 결과* out, QString* error) {
  Cursor t;
  if (!자료.집계({출하표::송장, in.기간, {{집계::묶음, 송장열::time}, {집계::합계, 송장열::lube}}, 상태조건::집계대상, {}},
                 &t, error))
    return false;
  std::map<QString, double> byHour;
  for (int r = 0; r < t.rowCount(); ++r)
    byHour[t.value(r, S("time")).toString().left(2)] += t.value(r, S("sum_lube")).toDouble();
  Cursor result({S("time1"), S("출하량")});
  for (const auto& [hour, v] : byHour) result.appendRow({hour, m3(v)});
  // Hours past midnight of the work day ("24", "25") come after "23".
  out->행 = ordered(result, {{S("time1"), true}});
  out->격자 = {text("시간", "time1", 6), volume("출하량", "출하량", 12)};
  return true;
}

// ---- by day (11) and by month (12) ------------------------------------------------------------

bool dayTotals(출하자료원& 자료, const 보고기간& 기간, std::map<QDate, std::pair<double, double>>* days,
               QString* error) {
  Cursor t;
  if (!자료.집계({출하표::송장,
                  기간,
                  {{집계::묶음, 송장열::date}, {집계::묶음, 송장열::scode}, {집계::합계, 송장열::lube}},
                  상태조건::집계대상,
                  {}},
                 &t, error))
    return false;
  for (int r = 0; r < t.rowCount(); ++r) {
    auto& d = (*days)[t.value(r, S("date")).toDate()];
    (관급(t.value(r, S("scode")).toString()) ? d.first : d.second) += t.value(r, S("sum_lube")).toDouble();
  }
  return true;
}

std::vector<격자열> dayGrid(const char* head, const char* field) {
  return {text(head, field, 11), volume("관수량", "관수량", 12), volume("민수량", "민수량", 12),
          volume("출하량", "출하량", 12), volume("합계량", "합계량", 14)};
}

bool days(출하자료원& 자료, const 입력& in, 결과* out, QString* error) {
  Cursor result({S("date"), S("관수량"), S("민수량"), S("출하량"), S("합계량")});
  out->격자 = dayGrid("날자", "date");
  if (!in.기간.valid()) {
    out->행 = result;
    return true;
  }
  // From the 1st of the start month up to the end date, every day listed.
  const 보고기간 span{QDate(in.기간.시작.year(), in.기간.시작.month(), 1), in.기간.끝};
  std::map<QDate, std::pair<double, double>> totals;
  if (!dayTotals(자료, span, &totals, error)) return false;
  double running = 0;
  for (QDate d = span.시작; d <= span.끝; d = d.addDays(1)) {
    const auto [pub, priv] = totals.count(d) ? totals.at(d) : std::pair<double, double>{0, 0};
    running += pub + priv;
    result.appendRow({d, m3(pub), m3(priv), m3(pub + priv), m3(running)});
  }
  out->행 = std::move(result);
  return true;
}

bool months(출하자료원& 자료, const 입력& in, 결과* out, QString* error) {
  Cursor result({S("월"), S("관수량"), S("민수량"), S("출하량"), S("합계량")});
  out->격자 = dayGrid("월", "월");
  if (!in.기간.valid()) {
    out->행 = result;
    return true;
  }
  // The months of the start year up to the end date's month.
  const int year = in.기간.시작.year();
  const 보고기간 span{QDate(year, 1, 1), std::min(in.기간.끝, QDate(year, 12, 31))};
  std::map<QDate, std::pair<double, double>> totals;
  if (!dayTotals(자료, span, &totals, error)) return false;
  double pub[13] = {}, priv[13] = {};
  for (const auto& [d, v] : totals) {
    pub[d.month()] += v.first;
    priv[d.month()] += v.second;
  }
  double running = 0;
  for (int m = 1; span.valid() && span.끝 >= span.시작 && m <= span.끝.month(); ++m) {
    running += pub[m] + priv[m];
    result.appendRow({QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), m3(pub[m]), m3(priv[m]),
                      m3(pub[m] + priv[m]), m3(running)});
  }
  out->행 = std::move(result);
  return true;
}

// ---- per truck (5, 8, 9) ------------------------------------------------------------------------

struct TruckKey {
  QHash<QString, int> at;
  QStringList order;
  int of(const QString& cno, const QString& name) {
    const QString key = cno + kSep + name;
    auto it = at.constFind(key);
    if (it != at.constEnd()) return *it;
    at.insert(key, int(order.size()));
    order << key;
    return int(order.size()) - 1;
  }
};

std::vector<차트자료::항목> tripChart(const Cursor& rows) {
  std::vector<차트자료::항목> items;
  for (int r = 0; r < rows.rowCount(); ++r)
    items.push_back({rows.value(r, S("cno")).toString(), rows.value(r, S("회전수")).toDouble()});
  return items;
}

bool truckMonths(출하자료원& 자료, const 입력& in, 결과* out, QString* error) {
  const 보고기간 span = 읽을기간(in.기간);
  Cursor t;
  std::vector<집계열> cols;
  for (송장열 c : {송장열::date, 송장열::cno, 송장열::name, 송장열::chek, 송장열::chek_cont, 송장열::lube})
    cols.push_back({집계::묶음, c});
  if (!자료.목록({출하표::송장, span, cols, 상태조건::전부, {}}, &t, error)) return false;
  const QDate first = in.기간.valid() ? QDate(in.기간.시작.year(), in.기간.시작.month(), 1) : QDate();
  const 보고기간 month{first, first.isValid() ? first.addMonths(1).addDays(-1) : QDate()};

  struct Truck {
    QString cno, name;
    double 출하량 = 0, 회차량 = 0, 삭제량 = 0;
    int 회전수 = 0, 회차수 = 0, 삭제수 = 0, 월회전 = 0, 월회차 = 0, 물차 = 0, 월물차 = 0;
  };
  TruckKey keys;
  std::vector<Truck> trucks;
  auto truck = [&](const Cursor& c, int r) -> Truck& {
    const QString cno = trimmed(c, r, "cno"), name = trimmed(c, r, "name");
    const int i = keys.of(cno, name);
    if (size_t(i) == trucks.size()) trucks.push_back({cno, name});
    return trucks[size_t(i)];
  };
  for (int r = 0; r < t.rowCount(); ++r) {
    const int chek = t.value(r, S("chek")).toInt();
    if (chek == 5) continue;  // a diverted ticket counts nowhere
    const QDate d = t.value(r, S("date")).toDate();
    const bool inPeriod = in.기간.contains(d), inMonth = month.contains(d);
    if (!inPeriod && !inMonth) continue;
    Truck& k = truck(t, r);
    const double lube = t.value(r, S("lube")).toDouble();
    const bool returned = chek == 1 && 회차표시(t.value(r, S("chek_cont")));
    if (inPeriod) {
      if (chek != 1) k.출하량 += lube, ++k.회전수;
      else if (returned) k.회차량 += lube, ++k.회차수;
      else k.삭제량 += lube, ++k.삭제수;
    }
    if (inMonth) {
      if (chek != 1 || returned) ++k.월회전;
      if (returned) ++k.월회차;
    }
  }
  if (in.물차) {
    const Cursor& w = *in.물차;
    for (int r = 0; r < w.rowCount(); ++r) {
      if (!counted(w.value(r, S("chek")).toInt())) continue;
      const QDate d = w.value(r, S("date")).toDate();
      const bool inPeriod = in.기간.contains(d), inMonth = month.contains(d);
      if (!inPeriod && !inMonth) continue;
      Truck& k = truck(w, r);
      if (inPeriod) ++k.물차;
      if (inMonth) ++k.월물차;
    }
  }
  Cursor result({S("cno"), S("name"), S("출하량"), S("회전수"), S("회차량"), S("회차수"), S("총출하량"), S("총_회전수"),
                 S("삭제량"), S("삭제수"), S("월_회전수"), S("월_회차수"), S("물차수"), S("월_물차수")});
  for (const Truck& k : trucks)
    result.appendRow({k.cno, k.name, m3(k.출하량), k.회전수, m3(k.회차량), k.회차수, m3(k.출하량 + k.회차량),
                      k.회전수 + k.회차수, m3(k.삭제량), k.삭제수, k.월회전, k.월회차, k.물차, k.월물차});
  out->행 = ordered(result, {{S("cno")}, {S("name")}});
  const std::vector<일보열정의>& table = 차량월별열표();
  out->격자 = 격자열로(table);
  const std::vector<double> sums = 열합계(table, out->행);
  out->합계행.assign(table.size(), QString());
  for (size_t c = 0; c < table.size(); ++c)
    if (table[c].합계()) out->합계행[c] = valueformat::applyNumber(sums[c], 일보행::마스크그림(table[c].합계마스크));
  out->그림 = 차트::차량;
  out->차트항목 = tripChart(out->행);
  return true;
}

bool truckTimes(출하자료원& 자료, const 입력& in, 결과* out, QString* error) {
  Cursor t;
  std::vector<집계열> cols;
  for (송장열 c : {송장열::date, 송장열::cno, 송장열::name, 송장열::chek, 송장열::chek_cont, 송장열::lube, 송장열::time})
    cols.push_back({집계::묶음, c});
  if (!자료.목록({출하표::송장, in.기간, cols, 상태조건::전부, {}}, &t, error)) return false;
  struct Truck {
    QString cno, name;
    double 출하량 = 0;
    int 회전수 = 0, 회차수 = 0, 물차수 = 0;
    차량시각::범위 시각;
  };
  TruckKey keys;
  std::vector<Truck> trucks;
  auto truck = [&](const Cursor& c, int r) -> Truck& {
    const QString cno = trimmed(c, r, "cno"), name = trimmed(c, r, "name");
    const int i = keys.of(cno, name);
    if (size_t(i) == trucks.size()) trucks.push_back({cno, name, 0, 0, 0, 0, {}});
    return trucks[size_t(i)];
  };
  double endVolume = 0;
  int endLoads = 0;
  for (int r = 0; r < t.rowCount(); ++r) {
    const int chek = t.value(r, S("chek")).toInt();
    const double lube = t.value(r, S("lube")).toDouble();
    Truck& k = truck(t, r);
    if (counted(chek)) {
      k.출하량 += lube;
      ++k.회전수;
      if (t.value(r, S("date")).toDate() == in.기간.끝) {
        endVolume += lube;
        if (lube > 0) ++endLoads;
      }
    }
    if (chek == 1 && 회차표시(t.value(r, S("chek_cont")))) ++k.회차수;
    k.시각.더하기(t.value(r, S("time")).toString());
  }
  eachWaterTrip(in, [&](const Cursor& w, int r) {
    Truck& k = truck(w, r);
    ++k.물차수;
    k.시각.더하기(w.value(r, S("time")).toString());
  });
  Cursor result({S("cno"), S("name"), S("출하량"), S("회전수"), S("회차수"), S("물차수"), S("첫차"), S("막차")});
  double allVolume = 0;
  int loads = 0;
  for (const Truck& k : trucks) {
    result.appendRow({k.cno, k.name, m3(k.출하량), k.회전수, k.회차수, k.물차수, k.시각.첫차글(), k.시각.막차글()});
    allVolume += k.출하량;
    loads += k.회전수;
  }
  out->행 = ordered(result, {{S("cno")}, {S("name")}});
  out->격자 = {text("차번호", "cno", 6),      text("기사명", "name", 10),  volume("운반량", "출하량", 11),
               count("회전수", "회전수"),     count("회차수", "회차수"),  count("물차수", "물차수"),
               text("첫 차", "첫차", 6),      text("막 차", "막차", 6)};
  out->합계행 = {{}, {}, valueformat::applyNumber(m3(allVolume), kVolume), valueformat::applyNumber(loads, kCount),
                {}, {}, {}, {}};
  out->LUBE_TOTAL = m3(endVolume);
  out->총회전수 = endLoads;
  out->그림 = 차트::차량;
  out->차트항목 = tripChart(out->행);
  return true;
}

bool truckLedger(출하자료원& 자료, const 입력& in, 결과* out, QString* error) {
  Cursor t, cars;
  std::vector<집계열> cols;
  for (송장열 c : {송장열::date, 송장열::cono, 송장열::code, 송장열::scode, 송장열::saho, 송장열::hcode, 송장열::hyun,
                   송장열::bcode, 송장열::bhap, 송장열::time, 송장열::cno, 송장열::name, 송장열::lube, 송장열::chek,
                   송장열::chek_cont})
    cols.push_back({집계::묶음, c});
  if (!자료.목록({출하표::송장, in.기간, cols, 상태조건::전부, {}}, &t, error) || !자료.차량전부(&cars, error))
    return false;
  QHash<QString, std::pair<QString, QString>> fleet;  // cno -> (driver, group); the first row of a number holds
  for (int r = 0; r < cars.rowCount(); ++r) {
    const QString cno = trimmed(cars, r, "cno");
    if (!fleet.contains(cno)) fleet.insert(cno, {trimmed(cars, r, "name"), trimmed(cars, r, "belong")});
  }
  Cursor rows({S("cno"), S("name"), S("belong"), S("date"), S("scode"), S("saho"), S("hcode"), S("hyun"), S("bcode"),
               S("bhap"), S("time"), S("Lube"), S("출하량"), S("순번"), S("code"), S("cono")});
  for (int r = 0; r < t.rowCount(); ++r) {
    const int chek = t.value(r, S("chek")).toInt();
    const bool returned = chek == 1 && 회차표시(t.value(r, S("chek_cont")));
    if (!counted(chek) && !returned) continue;
    const double lube = t.value(r, S("lube")).toDouble();
    const QString cno = trimmed(t, r, "cno");
    if (lube == 0 || cno.isEmpty()) continue;
    // A truck missing from the fleet list keeps its tickets, with no group.
    const auto known = fleet.constFind(cno);
    const QString driver = known != fleet.constEnd() ? known->first : trimmed(t, r, "name");
    const QString group = known != fleet.constEnd() ? known->second : QString();
    rows.appendRow({cno, driver, group, t.value(r, S("date")).toDate(), trimmed(t, r, "scode"), trimmed(t, r, "saho"),
                    trimmed(t, r, "hcode"), trimmed(t, r, "hyun"), trimmed(t, r, "bcode"), trimmed(t, r, "bhap"),
                    t.value(r, S("time")).toString(), m3(lube), m3(lube), 0, t.value(r, S("code")),
                    t.value(r, S("cono")).toInt()});
  }
  Cursor sorted = ordered(rows, {{S("belong")}, {S("cno")}, {S("time")}, {S("scode")}, {S("hcode")}, {S("date")},
                                 {S("cono"), true}});
  for (int r = 0; r < sorted.rowCount(); ++r) sorted.setValue(r, S("순번"), r + 1);
  const QString wanted = in.검색차번호.trimmed();
  out->행 = wanted.isEmpty() ? std::move(sorted) : sorted.filtered([&](const Cursor& c, int r) {
    return c.value(r, S("cno")).toString().trimmed() == wanted;
  });
  격자열 day{S("일자"), S("date"), {}, 6};
  day.계산 = [](const Cursor& c, int r) -> QVariant { return dates::text(c.value(r, S("date")).toDate()).right(5); };
  out->격자 = {text("차번호", "cno", 6),    text("기사명", "name", 8),   day,
               text("시간", "time", 5),     text("CODE", "scode", 7),    text("거래처명", "saho", 20),
               text("CODE", "hcode", 5),    text("현장명", "hyun", 20),  text("CODE", "bcode", 5),
               text("규격명", "bhap", 14),  volume("출하량", "출하량", 9), text("구분", "belong", 6)};
  return true;
}

}  // namespace

const std::vector<정의>& 전부() {
  static const std::vector<정의> kinds{
      {거래처A4, S("거래처별(A4)"), S("거래처별 출하월보(A4)"), S("ger_SONG"), S("ger_SONG")},
      {거래처A5, S("거래처별(A5)"), S("거래처별 출하월보(A5)"), S("ger_SONG_a5"), S("ger_SONG_A5")},
      {예정, S("예정별"), S("예정별 출하일보"), S("yejung"), S("yejung")},
      {규격, S("규 격 별"), S("규 격 별 출하일보"), S("TYPE_SONG"), S("TYPE_SONG")},
      {차량월별, S("차량월별"), S("차 량 별 출하일보"), S("CAR_SONG"), S("CAR_SONG")},
      {송장내역, S("송장발행내역"), S("거래처별 상세"), S("SANGSE_SONG"), S("SANGSE_SONG")},
      {차량, S("차량별"), S("차 량 별 출하일보"), S("CAR_SON1"), S("car_son1")},
      {차량원장, S("차량 원장"), S("차 량 별 출하일보"), S("CAR_SON2"), S("car_son2")},
      {시간대, S("시간대별"), S("시간대별 출하일보"), S("time_son"), S("time_son")},
      {날자, S("날자별"), S("날 자 별 출하일보"), S("MONTH_SONG"), S("month_song")},
      {월, S("월별"), S("월 별 출하일보"), S("YEAR_SONG"), S("year_song")},
      {예정송장, {}, S("예정별 출하일보"), S("INSU_SONG"), S("INSU_SONG")},
  };
  return kinds;
}

const 정의* 찾기(int 번호) {
  for (const 정의& k : 전부())
    if (k.번호 == 번호) return &k;
  return nullptr;
}

bool 관급(const QString& scode) {
  const QString s = scode.trimmed();
  return s.startsWith(u'2') || s.startsWith(u'4');
}

보고기간 읽을기간(const 보고기간& 기간) {
  if (!기간.valid()) return 기간;
  const QDate first(기간.시작.year(), 기간.시작.month(), 1);
  const QDate last = first.addMonths(1).addDays(-1);
  return {std::min(first, 기간.시작), std::max(last, 기간.끝)};
}

bool 만들기(int 번호, 출하자료원& 자료, const 입력& in, 결과* out, QString* error) {
  *out = 결과{};
  switch (번호) {
    case 거래처A4:
    case 거래처A5: return customers(false, 자료, in, out, error);
    case 예정송장: return customers(true, 자료, in, out, error);
    case 규격: return mixes(자료, in, out, error);
    case 차량월별: return truckMonths(자료, in, out, error);
    case 송장내역: return ticketList(자료, in, out, error);
    case 예정: return schedules(자료, in, out, error);
    case 차량: return truckTimes(자료, in, out, error);
    case 차량원장: return truckLedger(자료, in, out, error);
    case 시간대: return hours(자료, in, out, error);
    case 날자: return days(자료, in, out, error);
    case 월: return months(자료, in, out, error);
  }
  if (error) *error = QStringLiteral("없는 일보 종류입니다: %1").arg(번호);
  return false;
}

}  // namespace 보기종류
