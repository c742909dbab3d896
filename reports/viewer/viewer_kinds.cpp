/*
 * Turns a kind number, a period and the shipping source into the result table, grid and extra
 * figures of one viewer report. `만들기` is the way in: it empties the result and hands it to one
 * builder, which reads sums or lines from the source, shapes them into rows, orders them and sets
 * the grid. The builders add up unrounded volumes and round only as a figure goes into the result.
 * Water-truck trips come from the input, read beforehand, while tickets are fetched here. A failed
 * read ends the builder with false, so its result must not be used then.
 */
#include "reports/viewer/viewer_kinds.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include <map>

#include "reports/viewer/viewer_kind_rows.h"

namespace 보기종류 {

namespace {

using namespace 보기종류::행;

// ---- by customer (1, 51) and by schedule from tickets (3) ---------------------------

bool customers(bool bySchedule, 출하자료원& 자료, const 입력& in, 결과* out, QString* error) {
  // One builder serves two groupings. By schedule, the code is a grouping column, so a customer
  // with two schedules gets two rows. Otherwise only the smallest code of each group is fetched,
  // and both schedules end up in one row.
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
  // Maps a row's key to its place in `rows`. An index is kept, not a pointer, because the vector
  // may move its elements as it grows.
  QHash<QString, int> at;
  // Finds the row for the key or opens a new one with zero figures. The reference holds only until
  // the next call, since a later `push_back` may move the rows; the callers use it up at once.
  auto rowOf = [&](const QVariant& code, const QStringList& k) -> Row& {
    // The separator keeps neighbouring fields apart: without it "1" + "23" and "12" + "3" would
    // give the same key. The code enters the key only when grouping by schedule.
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
  // The blanks are trimmed before the key is made, so groups which the source kept apart only by
  // blanks meet in one row. That is why the figures below are added and not assigned.
  auto keyOf = [&](const Cursor& c, int r) {
    QStringList k;
    for (const char* col : keyCols) k << trimmed(c, r, col);
    return k;
  };
  int tickets = 0;
  for (int r = 0; r < t.rowCount(); ++r) {
    // The column with the schedule number has another name in each grouping: the plain column when
    // it is grouped, "min_code" when the smallest is asked for.
    Row& row = rowOf(t.value(r, S(bySchedule ? "code" : "min_code")), keyOf(t, r));
    row.출하량 += t.value(r, S("sum_lube")).toDouble();
    const int n = t.value(r, S("cnt")).toInt();
    row.차대수 += n;
    tickets += n;
  }
  // A trip whose customer, site and mix match no ticket opens its own row, with zero volume and
  // zero tickets. This must run after the tickets only in so far as it decides the order in which
  // rows are opened; the figures would be the same.
  eachWaterTrip(in, [&](const Cursor& w, int r) { ++rowOf(w.value(r, S("code")), keyOf(w, r)).물차수; });

  QStringList names{S("code"), S("scode"), S("saho"), S("hcode"), S("hyun"), S("bcode"), S("bhap"),
                    S("출하량"), S("차대수"), S("물차수")};
  if (!bySchedule) names.prepend(S("mgGubun"));
  Cursor result(names);
  result.reserve(int(rows.size()));
  for (const Row& w : rows) {
    QVariantList v{w.code, w.scode, w.saho, w.hcode, w.hyun, w.bcode, w.bhap, m3(w.출하량), w.차대수, w.물차수};
    // The class goes in front here just as its name went in front of the column names above. The
    // two must change together, or each value lands under its neighbour's name.
    if (!bySchedule) v.prepend(일보행::구분(w.scode));
    result.appendRow(std::move(v));
  }
  if (bySchedule) {
    out->행 = ordered(result, {{S("code"), true}, {S("scode")}});
    // Counts tickets only; the water trips added to the rows are not in it.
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
  // The server groups by mix code alone, so the name and `honhwa` are one representative value of
  // the group. Tickets of one code with differing names still make a single row.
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
  // The chart items are taken from the ordered rows, not from `t`, so the chart follows the order
  // of the grid.
  for (int r = 0; r < out->행.rowCount(); ++r)
    out->차트항목.push_back({out->행.value(r, S("bhap")).toString(), out->행.value(r, S("출하량")).toDouble()});
  return true;
}

// ---- ticket list (6) -------------------------------------------------------------------

bool ticketList(출하자료원& 자료, const 입력& in, 결과* out, QString* error) {
  // A row is one combination of date, customer, site, mix and ticket number. The remaining columns
  // are representative values, so they do not split a row when they differ.
  std::vector<집계열> cols;
  for (송장열 c : {송장열::date, 송장열::scode, 송장열::hcode, 송장열::bcode, 송장열::cono}) cols.push_back({집계::묶음, c});
  for (송장열 c : {송장열::saho, 송장열::hyun, 송장열::bhap, 송장열::cno, 송장열::name, 송장열::time, 송장열::lube})
    cols.push_back({집계::대표, c});
  // The volume is asked for twice on purpose: the representative value comes back as "lube" and
  // the sum as "sum_lube". They fill the separate columns `Lube` and `출하량`, and the grid shows the
  // first.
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
  // Each counted water trip becomes a row of its own with zero volumes, so it adds nothing to a
  // sum. All of them carry the same mix text and number 9999, so within one customer and site only
  // the date key orders them.
  eachWaterTrip(in, [&](const Cursor& w, int r) {
    const QString scode = trimmed(w, r, "scode");
    result.appendRow({scode, trimmed(w, r, "saho"), trimmed(w, r, "hcode"), trimmed(w, r, "hyun"), S("물차"),
                      S("물차"), 9999, trimmed(w, r, "cno"), trimmed(w, r, "name"), w.value(r, S("time")).toString(),
                      0.0, 0.0, 일보행::구분(scode), w.value(r, S("date")).toDate()});
  });
  // The class is sorted last and stably, descending, so the other keys still order the rows inside
  // each class.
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
  // Only the first day of the period is read, however long the period is. An invalid period is no
  // error: it gives an empty table, with totals of zero.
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
  // The lines are moved out only now, because the loop above still reads them.
  out->인쇄행 = std::move(lines);
  out->격자 = {count("예정", "code", 5),  text("코드", "scode", 7),   text("거 래 처 명", "saho", 24),
               text("코드", "hcode", 5),  text("현 장 명", "hyun", 24), text("코드", "bcode", 5),
               text("배합명", "bhap", 14), volume("예정량", "ye")};
  return true;
}

// ---- by hour (10) ------------------------------------------------------------------------

bool hours(출하자료원& 자료, const 입력& in, 결과* out, QString* error) {
  // The source sums by full time text, and the first two characters then gather those sums into
  // hours. Two times that both begin with "08" add to one row, and an empty time forms a row with
  // an empty hour. Hours without tickets are not listed.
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
  // Adds the volume of each day to `days`, the public share first and the private share second.
  // The customer code is grouped along with the date because the class is read from it. A day
  // without tickets gets no entry, so callers must expect gaps.
  Cursor t;
  if (!자료.집계({출하표::송장,
                  기간,
                  {{집계::묶음, 송장열::date}, {집계::묶음, 송장열::scode}, {집계::합계, 송장열::lube}},
                  상태조건::집계대상,
                  {}},
                 &t, error))
    return false;
  for (int r = 0; r < t.rowCount(); ++r) {
    // The map opens a missing day with zero for both shares, so the first customer of a day needs
    // no special case.
    auto& d = (*days)[t.value(r, S("date")).toDate()];
    (관급(t.value(r, S("scode")).toString()) ? d.first : d.second) += t.value(r, S("sum_lube")).toDouble();
  }
  return true;
}

// Shared by the day and month tables: only the first column differs, so both must name their
// figure columns alike.
std::vector<격자열> dayGrid(const char* head, const char* field) {
  return {text(head, field, 11), volume("관수량", "관수량", 12), volume("민수량", "민수량", 12),
          volume("출하량", "출하량", 12), volume("합계량", "합계량", 14)};
}

bool days(출하자료원& 자료, const 입력& in, 결과* out, QString* error) {
  Cursor result({S("date"), S("관수량"), S("민수량"), S("출하량"), S("합계량")});
  // The grid is set before the period is checked, so an invalid period still shows an empty table
  // with its headings.
  out->격자 = dayGrid("날자", "date");
  if (!in.기간.valid()) {
    out->행 = result;
    return true;
  }
  // From the 1st of the start month up to the end date, every day listed.
  const 보고기간 span{QDate(in.기간.시작.year(), in.기간.시작.month(), 1), in.기간.끝};
  std::map<QDate, std::pair<double, double>> totals;
  if (!dayTotals(자료, span, &totals, error)) return false;
  // The running total adds unrounded volumes. Two days of 0.004 each show 0.00, yet the second
  // shows a running total of 0.01, so the last column can differ from the sum of the rounded ones.
  double running = 0;
  for (QDate d = span.시작; d <= span.끝; d = d.addDays(1)) {
    // A day without tickets gets zeros, so the table has no gaps. A period from the 10th to the
    // 12th of a month gives twelve rows, and the running total includes the days before the 10th.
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
  // The end is cut to the start year, since the sums below are kept by month number alone and two
  // years would run together. A period from November to the next February therefore lists the
  // twelve months of the first year.
  const 보고기간 span{QDate(year, 1, 1), std::min(in.기간.끝, QDate(year, 12, 31))};
  std::map<QDate, std::pair<double, double>> totals;
  if (!dayTotals(자료, span, &totals, error)) return false;
  // Thirteen places let the month number 1 to 12 serve as the index; place 0 stays unused.
  double pub[13] = {}, priv[13] = {};
  for (const auto& [d, v] : totals) {
    pub[d.month()] += v.first;
    priv[d.month()] += v.second;
  }
  double running = 0;
  // Lists each month from January to that of the end date, with zeros where nothing was shipped. A
  // period from 10 March to 5 May gives "01" to "05", and May holds only its first five days.
  for (int m = 1; span.valid() && span.끝 >= span.시작 && m <= span.끝.month(); ++m) {
    running += pub[m] + priv[m];
    result.appendRow({QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), m3(pub[m]), m3(priv[m]),
                      m3(pub[m] + priv[m]), m3(running)});
  }
  out->행 = std::move(result);
  return true;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so references to it and
// pointers into it stay valid.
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

// Gives null for an unknown number, so the caller has to test the pointer. It points into the
// shared list and is not the caller's to delete.
const 정의* 찾기(int 번호) {
  for (const 정의& k : 전부())
    if (k.번호 == 번호) return &k;
  return nullptr;
}

// An empty or blank code is not public, so the day and month sums put its volume into the private
// share.
bool 관급(const QString& scode) {
  const QString s = scode.trimmed();
  return s.startsWith(u'2') || s.startsWith(u'4');
}

// Widens a valid period, never narrows it: 10 to 12 March becomes 1 to 31 March, and 20 March to 5
// April becomes 1 March to 5 April. Stepping one month on and one day back finds the month's last
// day whatever its length. An invalid period comes back unchanged.
보고기간 읽을기간(const 보고기간& 기간) {
  if (!기간.valid()) return 기간;
  const QDate first(기간.시작.year(), 기간.시작.month(), 1);
  const QDate last = first.addMonths(1).addDays(-1);
  return {std::min(first, 기간.시작), std::max(last, 기간.끝)};
}

// The result is reset first so that no chart, total or print row of an earlier kind remains. Kinds
// 1 and 51 give the same table and differ only in their definition. On failure the result may be
// partly filled, as a grid can be set before the read.
bool 만들기(int 번호, 출하자료원& 자료, const 입력& in, 결과* out, QString* error) {
  *out = 결과{};
  switch (번호) {
    case 거래처A4:
    case 거래처A5: return customers(false, 자료, in, out, error);
    case 예정송장: return customers(true, 자료, in, out, error);
    case 규격: return mixes(자료, in, out, error);
    case 차량월별: return 차량월별만들기(자료, in, out, error);
    case 송장내역: return ticketList(자료, in, out, error);
    case 예정: return schedules(자료, in, out, error);
    case 차량: return 차량시각만들기(자료, in, out, error);
    case 차량원장: return 차량원장만들기(자료, in, out, error);
    case 시간대: return hours(자료, in, out, error);
    case 날자: return days(자료, in, out, error);
    case 월: return months(자료, in, out, error);
  }
  // Reached only for a number outside the list; here `error` may be null.
  if (error) *error = QStringLiteral("없는 일보 종류입니다: %1").arg(번호);
  return false;
}

}  // namespace 보기종류
