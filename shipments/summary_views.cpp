/*
 * Builds the rows of the console's ticket, truck and class lists from cursors that are already in
 * memory. The ticket views wrap the day's cursor in 송장열, collect the numbers of the rows they
 * want, let ordered sort those numbers by a key and then append the cells in that order. Volumes
 * are summed as whole hundredths and divided by 100 only for the result. 트럭별하루 groups the counted
 * tickets by truck once; 트럭별회전 and 자차운행내역 both work from that table, so their trips agree. No
 * function keeps results between calls.
 */
#include "shipments/summary_views.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <tuple>

#include "app/core/text.h"
#include "tickets/status/ticket_status.h"

namespace 요약 {

namespace {

// Rounds each volume to a whole number of hundredths before it is added, so long sums do not
// drift: 0.1 and 0.2 become 10 and 20, and 30 / 100 gives 0.3.
long long hundredths(double x) { return std::llround(x * 100); }

// The ticket columns the views read, found once per view so that the loops
// over a day's tickets read cells by position.
struct 송장열 {
  explicit 송장열(const Cursor& cursor)
      : c(cursor),
        cono(c.columnIndex(QStringLiteral("cono"))),
        code(c.columnIndex(QStringLiteral("code"))),
        scode(c.columnIndex(QStringLiteral("scode"))),
        saho(c.columnIndex(QStringLiteral("saho"))),
        hyun(c.columnIndex(QStringLiteral("hyun"))),
        bhap(c.columnIndex(QStringLiteral("bhap"))),
        time(c.columnIndex(QStringLiteral("time"))),
        cno(c.columnIndex(QStringLiteral("cno"))),
        name(c.columnIndex(QStringLiteral("name"))),
        lube(c.columnIndex(QStringLiteral("lube"))),
        nuge1(c.columnIndex(QStringLiteral("nuge1"))),
        chek(c.columnIndex(QStringLiteral("chek"))),
        bno(c.columnIndex(QStringLiteral("bno"))) {}

  // A negative column number stands for an absent column and yields an empty value, which the
  // readers below turn into "" or 0. That value is static because a reference to it is returned.
  const QVariant& at(int row, int column) const {
    static const QVariant none;
    return column < 0 ? none : c.row(row).at(column);
  }
  // A cell already of the kind asked for (as the router leaves them) is taken
  // as it is; only others go through a conversion.
  QString s(int row, int column) const {
    const QVariant& v = at(row, column);
    return v.typeId() == QMetaType::QString ? *static_cast<const QString*>(v.constData()) : v.toString();
  }
  double d(int row, int column) const {
    const QVariant& v = at(row, column);
    return v.typeId() == QMetaType::Double ? *static_cast<const double*>(v.constData()) : v.toDouble();
  }
  int i(int row, int column) const {
    const QVariant& v = at(row, column);
    return v.typeId() == QMetaType::Int ? *static_cast<const int*>(v.constData()) : v.toInt();
  }
  // The cell as a text value: the cell itself when it is a text already.
  QVariant sv(int row, int column) const {
    // Keeps the list's column made of texts whatever the cell held; passing on a text cell shares
    // its characters instead of copying them.
    const QVariant& v = at(row, column);
    return v.typeId() == QMetaType::QString ? v : QVariant(v.toString());
  }
  // Widens to 64 bits so that 최근송장 can negate the result without overflow, even for the smallest
  // int.
  qint64 ll(int row, int column) const {
    const QVariant& v = at(row, column);
    return v.typeId() == QMetaType::Int ? *static_cast<const int*>(v.constData()) : v.toLongLong();
  }
  // The one status test behind the views of counted tickets, so that their lists, trips and
  // volumes agree. An absent status column goes in as 0.
  bool counted(int row) const { return 송장상태::집계(i(row, chek)); }

  // Only a reference: the cursor must outlive this object. It is declared before the column
  // numbers because members are initialised in order of declaration and each number is looked up
  // through it.
  const Cursor& c;
  int cono, code, scode, saho, hyun, bhap, time, cno, name, lube, nuge1, chek, bno;
};

// Rows in a stable order by a key computed once per row.
template <class Key>
std::vector<int> ordered(const std::vector<int>& rows, Key key) {
  using K = decltype(key(0));
  // Each key is stored beside its row number, since a key may build strings and the sort compares
  // it many times.
  std::vector<std::pair<K, int>> keyed;
  keyed.reserve(rows.size());
  for (int r : rows) keyed.emplace_back(key(r), r);
  // Compares the keys alone; rows with equal keys keep the order in which they came in, which the
  // views rely on for tickets of the same time.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> out;
  out.reserve(keyed.size());
  for (const auto& k : keyed) out.push_back(k.second);
  return out;
}

}  // namespace

// Puts ":" before the last two characters, so "745" becomes "7:45". A text of fewer than three
// characters comes back trimmed and without a colon. The characters are not checked, so the input
// must not hold a colon already.
QString 시각(const QString& hhmm) {
  const QStringView s = QStringView(hhmm).trimmed();
  if (s.size() < 3) return s.toString();
  // One allocation: the hours, ":" and the minutes.
  QString out(s.size() + 1, Qt::Uninitialized);
  QChar* p = out.data();
  // The buffer starts uninitialised, so the three writes below must fill it exactly. For "0745",
  // hours is 2: positions 0 and 1 take "07", position 2 the colon, 3 and 4 take "45".
  const qsizetype hours = s.size() - 2;
  std::copy(s.begin(), s.begin() + hours, p);
  p[hours] = u':';
  std::copy(s.begin() + hours, s.end(), p + hours + 1);
  return out;
}

// Blanks around the code are ignored; an empty or unknown code gives the same word as a load still
// at the plant, "공장".
QString 진행(const QString& chkman) {
  const QString c = chkman.trimmed();
  if (c == QLatin1String("1")) return QStringLiteral("출발");
  if (c == QLatin1String("2")) return QStringLiteral("도착");
  if (c == QLatin1String("3")) return QStringLiteral("타설");
  if (c == QLatin1String("4")) return QStringLiteral("종료");
  if (c == QLatin1String("5")) return QStringLiteral("귀환");
  return QStringLiteral("공장");
}

목록 예정별송장(const Cursor& tickets, const QString& chkman, bool legacy) {
  목록 out;
  out.rows = Cursor(QStringList{"대수", "거래처", "현장명", "규격명", "차번호", "시간", "출하량", "누적량", "상태",
                                "호기", "cno", "name"});
  const 송장열 t(tickets);
  std::vector<int> rows;
  for (int r = 0; r < tickets.rowCount(); ++r)
    if (t.counted(r)) rows.push_back(r);
  // Times compare as text, which is the order of the clock as long as they have the same length:
  // "0745" comes before "1030", but "745" would come after it.
  if (!legacy) rows = ordered(rows, [&](int r) { return t.s(r, t.time); });
  // The progress belongs to the schedule, not to a ticket, so one word serves every row; legacy
  // rows leave it empty.
  const QString word = legacy ? QString() : 진행(chkman);
  // In hundredths: volumes 6 and 1.25 take it to 600 and 725, and the rows show 6 and 7.25.
  long long running = 0;
  int n = 0;
  for (int r : rows) {
    // The number and the running sum come from this list, whatever the
    // ticket's stored counters say.
    running += hundredths(t.d(r, t.lube));
    const QString time = t.s(r, t.time);
    // The truck number is written twice, under "차번호" and under "cno". The values must follow the
    // column list above position by position.
    out.rows.appendRow({++n, t.s(r, t.saho), t.s(r, t.hyun), t.s(r, t.bhap), t.s(r, t.cno), legacy ? time : 시각(time),
                        t.d(r, t.lube), double(running) / 100.0, word, t.s(r, t.bno), t.s(r, t.cno),
                        legacy ? QStringLiteral("  ") : t.s(r, t.name)});
  }
  out.current = out.rows.isEmpty() ? -1 : 0;
  out.rows.goTop();
  return out;
}

차량별 차량별출하현황1(const Cursor& tickets, const QString& truckBox) {
  차량별 out;
  out.list.rows = Cursor(QStringList{"code", "SAHO", "HYUN", "BHAP", "LUBE", "시간", "NUGE1"});
  const 송장열 t(tickets);
  // Only the box's text is trimmed, not the ticket's truck number. An empty prefix matches every
  // number.
  const QString prefix = truckBox.trimmed();
  std::vector<int> rows;
  for (int r = 0; r < tickets.rowCount(); ++r)
    if (t.counted(r) && t.s(r, t.cno).startsWith(prefix)) rows.push_back(r);
  // The time goes through 시각 in the key, so blanks around it do not affect the order; customer and
  // site then decide between tickets of the same time.
  rows = ordered(rows, [&](int r) { return std::make_tuple(시각(t.s(r, t.time)), t.s(r, t.saho), t.s(r, t.hyun)); });
  long long volume = 0;
  for (int r : rows) {
    const double lube = t.d(r, t.lube);
    volume += hundredths(lube);
    // A ticket with volume 0 still gets its row, so the trip count can be lower than the number of
    // rows.
    if (lube > 0) ++out.탕수;
    out.list.rows.appendRow(
        {t.i(r, t.code), t.s(r, t.saho), t.s(r, t.hyun), t.s(r, t.bhap), lube, 시각(t.s(r, t.time)), t.i(r, t.nuge1)});
  }
  out.총량 = double(volume) / 100.0;
  // With 8 rows the last index is 7 and row 2 becomes current; with 7 rows or fewer it is the
  // first row.
  const int n = out.list.rows.rowCount();
  // A long list shows its latest rows: the row five above the last is current.
  out.list.current = n == 0 ? -1 : (n > 7 ? n - 6 : 0);
  if (n > 0) out.list.rows.go(out.list.current);
  return out;
}

// Keys must be lower case here, because 시간별출하 lowers the requested key before it looks it up in
// this list.
const QStringList& 시간별정렬() {
  static const QStringList keys{"cno", "time", "lube", "code", "saho", "hyun", "bno", "cono"};
  return keys;
}

목록 시간별출하(const Cursor& tickets, const QString& prefix, const QString& sortKey) {
  static const QStringList kColumns{"cno", "name", "time", "lube", "code", "saho", "hyun", "BNO", "cono"};
  목록 out;
  // The day's ticket rows have every column of the list: the list then holds
  // those rows themselves, shared with the day's cursor, in its own order.
  const bool shared = std::all_of(kColumns.begin(), kColumns.end(), [&](const QString& c) { return tickets.hasColumn(c); });
  // Whole ticket rows are appended later when shared is true, so the empty list must then have the
  // tickets' columns rather than the shorter fixed set.
  out.rows = shared ? tickets.sameColumns() : Cursor(kColumns);
  const 송장열 t(tickets);
  const QString p = prefix.trimmed();
  std::vector<int> rows;
  for (int r = 0; r < tickets.rowCount(); ++r)
    if (t.s(r, t.cno).startsWith(p)) rows.push_back(r);
  // The sort column comes from the fixed list; numbers sort as numbers.
  QString key = sortKey.trimmed().toLower();
  if (!시간별정렬().contains(key)) key = QStringLiteral("cono");
  // If the cursor lacks the column, every key is equal and the stable sort leaves the rows in the
  // cursor's order.
  const int column = tickets.columnIndex(key);
  // As text, ticket 10 would sort before ticket 9.
  const bool numeric = key == QLatin1String("lube") || key == QLatin1String("code") || key == QLatin1String("cono");
  if (numeric)
    rows = ordered(rows, [&](int r) { return t.d(r, column); });
  else
    rows = ordered(rows, [&](int r) { return t.s(r, column); });
  // Every ticket in the cursor's own order: the list is the day's cursor.
  bool whole = shared && int(rows.size()) == tickets.rowCount();
  // Equal counts are not enough: the sort may have moved rows, so each position must still hold
  // its own row number.
  for (int i = 0; whole && i < int(rows.size()); ++i) whole = rows[size_t(i)] == i;
  if (whole) {
    out.rows = tickets;
    out.current = out.rows.rowCount() - 1;
    if (out.current >= 0) out.rows.go(out.current);
    return out;
  }
  out.rows.reserve(int(rows.size()));
  for (int r : rows) {
    // Shared rows keep the day's column positions, the others follow kColumns, so readers of the
    // list should find its columns by name.
    if (shared)
      out.rows.appendRow(tickets.row(r));
    else
      out.rows.appendRow({t.s(r, t.cno), t.s(r, t.name), t.s(r, t.time), t.d(r, t.lube), t.i(r, t.code),
                          t.s(r, t.saho), t.s(r, t.hyun), t.s(r, t.bno), t.i(r, t.cono)});
  }
  // The last row is current; an empty list gives -1, and go is then skipped.
  out.current = out.rows.rowCount() - 1;
  if (out.current >= 0) out.rows.go(out.current);
  return out;
}

Cursor 최근송장(const Cursor& tickets) {
  Cursor out(QStringList{"cno", "name", "시간", "lube", "saho", "hyun", "bno", "cono"});
  const 송장열 t(tickets);
  std::vector<int> rows;
  // Tests the status itself instead of using counted, so tickets with status 5 stay in this list.
  for (int r = 0; r < tickets.rowCount(); ++r)
    if (t.i(r, t.chek) != 1) rows.push_back(r);
  // Negating the number turns the ascending sort into highest first.
  rows = ordered(rows, [&](int r) { return -t.ll(r, t.cono); });
  out.reserve(int(rows.size()));
  for (int r : rows) {
    QVariantList row;
    row.reserve(8);
    row << t.sv(r, t.cno) << t.sv(r, t.name) << 시각(t.s(r, t.time)) << t.d(r, t.lube) << t.sv(r, t.saho)
        << t.sv(r, t.hyun) << t.sv(r, t.bno) << t.i(r, t.cono);
    out.appendRow(std::move(row));
  }
  out.goTop();
  return out;
}

트럭하루표 트럭별하루(const Cursor& tickets) {
  const 송장열 t(tickets);
  트럭하루표 out;
  for (int r = 0; r < tickets.rowCount(); ++r) {
    if (!t.counted(r)) continue;
    트럭하루& d = out[t.s(r, t.cno)];
    const QString name = t.s(r, t.name), time = t.s(r, t.time);
    // The counter is raised first, so 1 means the truck's first ticket, whose name is taken as it
    // is; later names replace it only when they sort higher as text.
    if (++d.회전 == 1 || name > d.name) d.name = name;
    // With >= the later row wins a tie: of rows 3 and 7, both at "1405", row 7 gives the site.
    if (d.회전 == 1 || time >= d.latest) {
      d.latest = time;
      d.site = t.s(r, t.hyun);
      d.latestRow = r;
    }
  }
  return out;
}

차량일운행::일횟수표 트럭별회전(const 트럭하루표& day) {
  차량일운행::일횟수표 out;
  for (const auto& [cno, d] : day) out[cno] = {d.회전, d.name};
  return out;
}

// A truck driven by two drivers gives two entries; the map's key order sorts them by truck, then
// by driver.
std::vector<회전> 차량별출하(const Cursor& tickets) {
  const 송장열 t(tickets);
  std::map<std::pair<QString, QString>, int> trips;
  for (int r = 0; r < tickets.rowCount(); ++r)
    if (t.counted(r)) ++trips[{t.s(r, t.cno), t.s(r, t.name)}];
  std::vector<회전> out;
  out.reserve(trips.size());
  for (const auto& [key, n] : trips) out.push_back({key.first, key.second, n});
  return out;
}

// Label and value of a truck stand at the same position of their lines: truck "12" with 5 trips
// adds a tab and "12" to the first, a tab and "  5" to the second. Without trips only the two line
// ends remain.
QString 차트자료(const std::vector<회전>& trips) {
  QString labels, values;
  for (const 회전& r : trips) {
    labels += u'\t' + r.cno;
    values += u'\t' + QStringLiteral("%1").arg(r.회전수, 3);
  }
  return labels + QStringLiteral("\r\n") + values + QStringLiteral("\r\n");
}

// Groups the tickets itself; a caller that already holds the table from 트럭별하루 should use the other
// overload and save that pass.
Cursor 자차운행내역(const Cursor& tickets, const Cursor& ownTrucks, const std::vector<월운행>& month) {
  return 자차운행내역(트럭별하루(tickets), ownTrucks, month);
}

Cursor 자차운행내역(const 트럭하루표& trucks, const Cursor& ownTrucks, const std::vector<월운행>& month) {
  // Per truck number without blanks at its ends: the day's trips and the site
  // of the ticket with the latest time (the last of that time).
  struct Day {
    int trips = 0;
    QString latest, site;
    int row = -1;
  };
  std::map<QString, Day> day;
  for (const auto& [cno, t] : trucks) {
    Day& d = day[cno.trimmed()];
    d.trips += t.회전;
    // Numbers such as "12" and "12 " merge into one entry here. The map visits them by key, not by
    // ticket order, so the row number settles equal times as 트럭별하루 does.
    if (d.row < 0 || std::tie(t.latest, t.latestRow) > std::tie(d.latest, d.row)) {
      d.latest = t.latest;
      d.site = t.site;
      d.row = t.latestRow;
    }
  }
  // The month is matched by numeric value, while the day above is matched by trimmed text; month
  // entries with the same value add up.
  std::map<long long, int> monthByNumber;
  for (const 월운행& m : month) monthByNumber[text::leadingNumber(m.cno)] += m.회전;

  Cursor out(QStringList{"cno", "회전", "운행현장", "월회전", "name", "m_time"});
  const int cCno = ownTrucks.columnIndex(QStringLiteral("cno")), cName = ownTrucks.columnIndex(QStringLiteral("name"));
  auto own = [&](int r, int column) { return column < 0 ? QString() : ownTrucks.row(r).at(column).toString(); };
  std::vector<int> rows(size_t(ownTrucks.rowCount()));
  std::iota(rows.begin(), rows.end(), 0);
  for (int r : ordered(rows, [&](int r) { return own(r, cCno); })) {
    const QString cno = own(r, cCno);
    auto it = day.find(cno.trimmed());
    // An own truck without a counted ticket today gets no row, even if it has trips this month.
    if (it == day.end()) continue;
    auto m = monthByNumber.find(text::leadingNumber(cno));
    out.appendRow({cno, it->second.trips, it->second.site, m == monthByNumber.end() ? 0 : m->second, own(r, cName),
                   it->second.latest});
  }
  out.goTop();
  return out;
}

년현황결과 년현황(const std::vector<일자별량>& rows, const QDate& workDate) {
  년현황결과 out;
  // Per date, the four classes in the order of the table's columns.
  std::map<QDate, std::array<long long, 일집계::k구분수>> byDate;
  for (const 일자별량& r : rows) {
    // The first access to a date creates its four sums as zeros. It happens before the class is
    // known, so a date whose codes belong to no class still gets a row of zeros.
    auto& sums = byDate[r.date];
    // The month and year totals take the class after leading blanks.
    qsizetype first = 0;
    while (first < r.scode.size() && r.scode.at(first).isSpace()) ++first;
    const 일집계::구분 c = 일집계::고객구분(r.scode.mid(first));
    if (c != 일집계::구분::없음) sums[size_t(c)] += hundredths(r.lube);
  }
  out.month1 = Cursor(QStringList{"date", "월", "관수량", "민수량", "수의량", "개인량"});
  std::array<long long, 일집계::k구분수> month{}, year{};
  // Thirteen slots let the month number be the index; slot 0 is not printed.
  std::array<long long, 13> perMonth{};
  using 일집계::구분;
  for (const auto& [date, sums] : byDate) {
    // The columns put 민수 before 수의, the reverse of the enum, so each sum is picked by name and not
    // by a loop.
    out.month1.appendRow({date, QStringLiteral("%1").arg(date.month(), 2, 10, QChar(u'0')),
                          double(sums[size_t(구분::관수)]) / 100, double(sums[size_t(구분::민수)]) / 100,
                          double(sums[size_t(구분::수의)]) / 100, double(sums[size_t(구분::개인)]) / 100});
    const long long all = std::accumulate(sums.begin(), sums.end(), 0LL);
    perMonth[size_t(date.month())] += all;
    for (size_t c = 0; c < sums.size(); ++c) {
      year[c] += sums[c];
      // Only the month number is compared, so the rows must come from the work date's year alone.
      if (date.month() == workDate.month()) month[c] += sums[c];
    }
  }
  for (size_t c = 0; c < month.size(); ++c) {
    out.당월[c] = double(month[c]) / 100;
    out.금년[c] = double(year[c]) / 100;
  }
  out.당월계 = double(std::accumulate(month.begin(), month.end(), 0LL)) / 100;
  out.금년계 = double(std::accumulate(year.begin(), year.end(), 0LL)) / 100;
  // Months without volume are printed too: a work date in March gives three entries, each ended by
  // a lone carriage return.
  for (int m = 1; m <= workDate.month(); ++m)
    out.월별 += QStringLiteral("%1월: %2\r").arg(m).arg(double(perMonth[size_t(m)]) / 100, 8, 'f', 2);
  out.month1.goTop();
  return out;
}

목록 물차(const Cursor& wator) {
  목록 out;
  const QStringList columns{"cono", "wTime", "cno", "name", "saho", "hyun"};
  out.rows = Cursor(columns);
  std::vector<int> index;
  for (const QString& c : columns) index.push_back(wator.columnIndex(c));
  // The second argument is a position in columns, so reordering that list would also change the
  // sort key below; an absent column reads as empty.
  auto cell = [&](int r, int i) { return index[size_t(i)] < 0 ? QVariant() : wator.row(r).at(index[size_t(i)]); };
  std::vector<int> rows(size_t(wator.rowCount()));
  // Truck number and time are joined into one text, which keeps each truck's rows together as long
  // as the numbers have the same width.
  std::iota(rows.begin(), rows.end(), 0);
  // The index on truck number followed by time.
  for (int r : ordered(rows, [&](int r) { return cell(r, 2).toString() + cell(r, 1).toString(); }))
    out.rows.appendRow({cell(r, 0).toInt(), cell(r, 1).toString(), cell(r, 2).toString(), cell(r, 3).toString(),
                        cell(r, 4).toString(), cell(r, 5).toString()});
  out.current = out.rows.isEmpty() ? -1 : 0;
  out.rows.goTop();
  return out;
}

}  // namespace 요약
