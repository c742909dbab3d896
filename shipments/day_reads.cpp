/*
 * Reads tickets, schedules, trucks and water trips for a day or a range of dates. Where a read
 * takes a legacy flag, it picks between the legacy source and a router statement on the own
 * tables. Results shared with other forms stay in the store under fixed names and are returned as
 * shared pointers; most others are copied out of a temporary cursor, which is then dropped. A
 * failed read returns null or nullopt and passes on the router's reason when the caller gave a
 * place for it.
 */
#include "shipments/day_reads.h"

#include "app/core/dates.h"

namespace {

// Stores legacy rows under the name an own read would use, so later readers need not know the
// source. When the legacy read gave nothing, the store is not touched and a cursor already under
// that name stays.
std::shared_ptr<Cursor> legacyInto(CursorStore& store, const QString& name, std::optional<Cursor> rows) {
  if (!rows) return nullptr;
  store.put(name, std::move(*rows));
  return store.get(name);
}

// The fixed ORDER BY of each sort key of the ticket page.
struct SortText {
  // Compared with the requested key without regard to case; it must be written without blanks,
  // because orderByOf() strips them from the request.
  const char* orderKey;
  SqlText orderBy;
  const char* header;
};
// One table serves both the page's headers and the ORDER BY lookup, so a new sort key needs one
// entry here. The first entry doubles as the fallback for unknown keys and should stay the ticket
// number.
const std::vector<SortText>& sortTexts() {
  static const std::vector<SortText> t{
      {"CONO", "cono", "송장No"},
      {"code,cono", "code, cono", "예정No"},
      {"scode,code,cono", "scode, code, cono", "거래처No"},
      {"saho", "saho", "거래처명"},
      {"hcode", "hcode", "현장No"},
      {"hyun", "hyun", "현장명"},
      {"bcode", "bcode", "배합No"},
      {"bhap", "bhap", "배합명"},
      {"time", "time", "시간"},
      {"cno", "cno", "차번"},
      {"name", "name", "기사명"},
      {"bno", "bno", "호기"},
  };
  return t;
}

// Maps the request to a fixed text, so the caller's string never becomes part of the statement.
// "Code, CONO" loses its blank, matches "code,cono" and yields "code, cono". The returned
// reference points into the static table and stays valid.
const SqlText& orderByOf(const QString& orderKey) {
  QString k = orderKey;
  k.remove(u' ');
  for (const SortText& s : sortTexts())
    if (k.compare(QString::fromUtf8(s.orderKey), Qt::CaseInsensitive) == 0) return s.orderBy;
  return sortTexts().front().orderBy;
}

}  // namespace

const std::vector<출하자료::정렬>& 출하자료::송장정렬() {
  static const std::vector<정렬> out = [] {
    std::vector<정렬> v;
    for (const SortText& s : sortTexts()) v.push_back({QString::fromUtf8(s.header), QString::fromUtf8(s.orderKey)});
    return v;
  }();
  return out;
}

// The statement has no status condition, so whoever totals these rows must leave out the uncounted
// tickets itself. The returned pointer is the stored cursor, not a copy.
std::shared_ptr<Cursor> 출하자료::송장(const QDate& day, bool legacy, QString* error) {
  if (legacy) return legacyInto(router_.cursors(), kTickets, legacy_.송장(day, error));
  // The columns that every reader of the day's tickets uses; the rest of a
  // ticket is read where a ticket is worked on. By ticket number, the order
  // of the key: the hourly list's first order, and ties of the other lists'
  // orders fall the same way on every server.
  const 처리결과 r =
      router_.데이타처리("CONO, CODE, SCODE, SAHO, HYUN, BHAP, TIME, CNO, NAME, LUBE, NUGE1, CHEK, BNO", "songjang",
                         "date = ?d", OrderBy("CONO"), kTickets, QStringLiteral("R"), {{QStringLiteral("d"), day}});
  if (!r.ok()) {
    if (error) *error = r.오류;
    return nullptr;
  }
  return router_.cursors().get(kTickets);
}

std::shared_ptr<Cursor> 출하자료::예정(const QDate& day, bool legacy, QString* error) {
  if (legacy) return legacyInto(router_.cursors(), kSchedules, legacy_.예정(day, error));
  const 처리결과 r = router_.데이타처리("*", "yejung", "date = ?d ORDER BY code", kSchedules, QStringLiteral("R"),
                                        {{QStringLiteral("d"), day}});
  if (!r.ok()) {
    if (error) *error = r.오류;
    return nullptr;
  }
  return router_.cursors().get(kSchedules);
}

namespace {

// Uses a cursor name apart from those of the day load, so looking back does not replace the work
// date's rows. The result is copied before the drop, which lets tickets and schedules use the same
// name one after the other.
std::optional<Cursor> readApart(DataRouter& router, const SqlText& table, const SqlText& order, const QDate& day,
                                QString* error) {
  const QString name = QStringLiteral("t_past_day");
  const 처리결과 r = router.데이타처리("*", table, "date = ?d", OrderBy(order), name, QStringLiteral("R"),
                                       {{QStringLiteral("d"), day}});
  std::optional<Cursor> out;
  if (r.ok())
    out = *router.cursors().get(name);
  else if (error)
    *error = r.오류;
  router.cursors().drop(name);
  return out;
}

}  // namespace

std::optional<Cursor> 출하자료::지난날송장(const QDate& day, bool legacy, QString* error) {
  if (legacy) return legacy_.송장(day, error);
  return readApart(router_, "songjang", "cono", day, error);
}

std::optional<Cursor> 출하자료::지난날예정(const QDate& day, bool legacy, QString* error) {
  if (legacy) return legacy_.예정(day, error);
  return readApart(router_, "yejung", "code", day, error);
}

// The own read has no ORDER BY, so a caller that needs a certain order must sort the rows itself.
std::optional<Cursor> 출하자료::예정별송장(const QDate& day, int code, bool legacy, QString* error) {
  if (legacy) return legacy_.예정별송장(day, code, error);
  const QString name = QStringLiteral("t_schedule_tickets");
  const 처리결과 r = router_.데이타처리("*", "songjang", "date = ?d AND code = ?c", name, QStringLiteral("R"),
                                        {{QStringLiteral("d"), day}, {QStringLiteral("c"), code}});
  if (!r.ok()) {
    if (error) *error = r.오류;
    return std::nullopt;
  }
  Cursor out = *router_.cursors().get(name);
  router_.cursors().drop(name);
  return out;
}

// The condition grows with the chosen filters: with both on and code 7 it reads date = ?d AND
// COALESCE(chek, 0) <> 1 AND code = ?code, with 7 bound to the last marker.
std::shared_ptr<Cursor> 출하자료::송장목록(const QDate& day, bool legacy, const 목록조건& c, QString* error) {
  if (legacy) return legacyInto(router_.cursors(), kTicketList, legacy_.송장목록(day, error));
  SqlText condition = "date = ?d";
  QVariantMap values{{QStringLiteral("d"), day}};
  // COALESCE keeps tickets without a status: NULL <> 1 is not true in SQL, so they would vanish
  // from the list. Status 5 remains listed, although the volume and trip reads below leave it out.
  if (c.hideDeleted) condition = condition + " AND COALESCE(chek, 0) <> 1";
  if (c.oneSchedule) {
    condition = condition + " AND code = ?code";
    values.insert(QStringLiteral("code"), c.code);
  }
  const 처리결과 r = router_.데이타처리("*", "songjang", condition, OrderBy(orderByOf(c.orderKey)), kTicketList,
                                        QStringLiteral("R"), values);
  if (!r.ok()) {
    if (error) *error = r.오류;
    return nullptr;
  }
  return router_.cursors().get(kTicketList);
}

// Both end dates are included. Summing in the database leaves one row per date and customer code,
// and a date without counted tickets gives no row at all.
std::optional<std::vector<요약::일자별량>> 출하자료::일자별량(const QDate& first, const QDate& last, QString* error) {
  const QString name = QStringLiteral("tot_ch2");
  const 처리결과 r =
      router_.데이타처리("date, scode, SUM(lube) AS lube", "songjang",
                         "date >= ?s AND date <= ?e AND COALESCE(chek, 0) NOT IN (1, 5) GROUP BY date, scode", name,
                         QStringLiteral("R"), {{QStringLiteral("s"), first}, {QStringLiteral("e"), last}});
  if (!r.ok()) {
    if (error) *error = r.오류;
    return std::nullopt;
  }
  const auto c = router_.cursors().get(name);
  std::vector<요약::일자별량> out;
  out.reserve(size_t(c->rowCount()));
  // The columns are looked up once, since the loop may run over a long range of dates. The names
  // must match the select list, including the alias lube, because row.at() needs a valid index.
  const int cDate = c->columnIndex(QStringLiteral("date")), cCode = c->columnIndex(QStringLiteral("scode")),
            cLube = c->columnIndex(QStringLiteral("lube"));
  for (int i = 0; i < c->rowCount(); ++i) {
    const QVariantList& row = c->row(i);
    out.push_back({row.at(cDate).toDate(), row.at(cCode).toString(), row.at(cLube).toDouble()});
  }
  router_.cursors().drop(name);
  return out;
}

// Groups by truck number over the whole month of the given day, so trips after that day count too.
// A truck without a counted ticket in the month is absent rather than listed with 0.
std::optional<std::vector<요약::월운행>> 출하자료::월운행(const QDate& day, QString* error) {
  const QString name = QStringLiteral("car_resu3");
  const 처리결과 r = router_.데이타처리(
      "cno, COUNT(*) AS trips", "songjang",
      "date >= ?s AND date <= ?e AND COALESCE(chek, 0) NOT IN (1, 5) GROUP BY cno", name, QStringLiteral("R"),
      {{QStringLiteral("s"), dates::monthStart(day)}, {QStringLiteral("e"), dates::monthEnd(day)}});
  if (!r.ok()) {
    if (error) *error = r.오류;
    return std::nullopt;
  }
  const auto c = router_.cursors().get(name);
  std::vector<요약::월운행> out;
  for (int i = 0; i < c->rowCount(); ++i)
    out.push_back({c->value(i, QStringLiteral("cno")).toString(), c->value(i, QStringLiteral("trips")).toInt()});
  router_.cursors().drop(name);
  return out;
}

// gubun is compared as text, '1', not as a number.
std::optional<Cursor> 출하자료::자차(QString* error) {
  const QString name = QStringLiteral("t_own_car");
  const 처리결과 r =
      router_.데이타처리("cno, name, gubun", "car", "gubun = '1' ORDER BY cno", name, QStringLiteral("R"));
  if (!r.ok()) {
    if (error) *error = r.오류;
    return std::nullopt;
  }
  Cursor out = *router_.cursors().get(name);
  router_.cursors().drop(name);
  return out;
}

// Unlike the other reads that return a copy, this one leaves its cursor in the store under
// v_WATOR.
std::optional<Cursor> 출하자료::물차(const QDate& day, QString* error) {
  const QString name = QStringLiteral("v_WATOR");
  const 처리결과 r =
      router_.데이타처리("*", "wator", "wdate = ?d", name, QStringLiteral("R"), {{QStringLiteral("d"), day}});
  if (!r.ok()) {
    if (error) *error = r.오류;
    return std::nullopt;
  }
  return *router_.cursors().get(name);
}
