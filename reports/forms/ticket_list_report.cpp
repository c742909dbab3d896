/*
 * Builds one list from tickets and water-truck trips and orders them together. Tickets come from
 * the frame's shared read when there is one and no customer filter is set, otherwise from a read
 * of their own; both use the same column list, so the rows have one layout. Ticket rows are
 * reshaped in place, trip rows are appended after them, and the class and date stay in side
 * arrays. Sorting works on a table of numeric keys, and the rows themselves are moved once, at the
 * end.
 */
#include "reports/forms/ticket_list_report.h"

#include "reports/frame/report_rows.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The order matters: the first ten fields stand where the result wants them, because the build
// reuses these rows instead of copying them. The list is made once, on first use.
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

// Trips are read without ticket number and load; the build puts fixed values in their place.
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

// The build addresses these columns by position, both when it shapes rows and when it makes sort
// keys, so a change of order here has to be followed there.
QStringList 송장목록열() {
  return {S("SCODE"), S("거래처"), S("HCODE"), S("현장명"), S("BCODE"),  S("규격명"), S("CONO"),
          S("CNO"),   S("NAME"),   S("TIME"),  S("Lube"),   S("출하량"), S("code")};
}

// The second load column and the schedule number are in the result but not in the grid.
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
  // The shared read covers every customer, so it serves only without a filter. It is moved out,
  // which leaves the context's cursor spent.
  if (문맥.기간송장 && filter.isEmpty())
    t = std::move(*문맥.기간송장);
  else if (!문맥.자료.목록(tickets, &t, error))
    return false;
  if (!문맥.자료.목록(trips, &w, error)) return false;

  // The rows are shaped into the list's fields in place; the class and the
  // date only order them (the date among equal rows), as keys beside them.
  const QStringList columns = 송장목록열();
  const qsizetype width = columns.size();
  // Takes the rows out of the cursor; afterwards t is asked only for its column positions.
  QList<QVariantList> rows = t.takeRows();
  rows.reserve(rows.size() + w.rowCount());
  // Both arrays run parallel to rows: entry r belongs to row r, so each row added needs one push
  // to each, in the same order.
  std::vector<QChar> classOf;  // a blank code has none (null): it sorts first
  std::vector<QVariant> dateOf;
  classOf.reserve(size_t(rows.size()) + size_t(w.rowCount()));
  dateOf.reserve(classOf.capacity());
  auto classChar = [](const QString& scode) {
    const QStringView code = QStringView(scode).trimmed();
    return code.isEmpty() ? QChar() : code.front();
  };
  auto col = [](const Cursor& c, const char* name) { return c.columnIndex(S(name)); };
  const int ts = col(t, "scode"), tco = col(t, "cono"), tl = col(t, "lube"), tc = col(t, "code"), td = col(t, "date");
  // A ticket's first ten fields are the list's, then the load twice and the schedule number.
  for (QVariantList& v : rows) {
    const QString scode = v.at(ts).toString();
    문맥.거래처.확인(scode);
    // Load, schedule number and date are read before anything is written: the read has the
    // schedule number in field 11 and the date in field 12, and both places are overwritten below.
    const double lube = v.at(tl).toDouble();
    const int code = v.at(tc).toInt();
    dateOf.push_back(v.at(td));
    classOf.push_back(classChar(scode));
    v[tco] = v.at(tco).toInt();
    if (v.size() != width) v.resize(width);
    v[10] = lube;
    v[11] = lube;
    v[12] = code;
  }
  const QString water = S("물차");
  for (int r = 0; r < w.rowCount(); ++r) {
    const QString scode = w.value(r, S("scode")).toString();
    문맥.거래처.확인(scode);
    dateOf.push_back(w.value(r, S("date")));
    classOf.push_back(classChar(scode));
    // The water label fills both mix code and mix name. Zero loads keep trips out of any volume
    // sum, and the shared number 9999 leaves the date to order trips that are otherwise equal.
    rows.append(QVariantList{scode, w.value(r, S("saho")), w.value(r, S("hcode")), w.value(r, S("hyun")), water, water,
                             9999, w.value(r, S("cno")), w.value(r, S("name")), w.value(r, S("time")), 0.0, 0.0,
                             w.value(r, S("code")).toInt()});
  }

  // By class, schedule number, customer, site, mix, ticket number and date.
  const int n = int(rows.size());
  constexpr size_t k = 7;
  // One flat table, seven keys to a row: key j of row r is at r * 7 + j, so key 5 of row 2 is
  // entry 19.
  std::vector<double> keys(size_t(n) * k, 0.0);
  for (int r = 0; r < n; ++r) {
    const QVariantList& v = rows.at(r);
    const QChar c = classOf[size_t(r)];
    // A class counts by its character code, '1' as 49; -1 puts blank codes before them all.
    keys[size_t(r) * k] = c.isNull() ? -1.0 : double(c.unicode());
    keys[size_t(r) * k + 1] = v.at(12).toInt();
    keys[size_t(r) * k + 5] = v.at(6).toInt();
  }
  // Keys 0, 1 and 5 were set directly above; this fills 2 to 4 and the date call fills 6. All
  // seven have to be in place before the order is taken.
  const std::pair<size_t, int> texts[] = {{2, 1}, {3, 3}, {4, 4}};  // key, field: 거래처, 현장명, BCODE
  for (const auto& [key, field] : texts)
    일보행::글자순위(n, [&](int r) -> const QVariant& { return rows.at(r).at(field); }, k, key, &keys);
  일보행::날짜순위(n, [&](int r) -> const QVariant& { return dateOf[size_t(r)]; }, k, 6, &keys);

  *결과 = Cursor(columns);
  결과->reserve(n);
  // Moving empties the rows, so this must come after the ranking calls, which read their texts
  // from them.
  for (int r : 일보행::순서(n, keys, k)) 결과->appendRow(std::move(rows[r]));
  return true;
}
