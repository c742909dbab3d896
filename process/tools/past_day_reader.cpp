/*
 * Builds a plant's ticket rows for one past date from either of two sources. Both sources are
 * first brought to the same ticket shape, with lower-case `songjang` column names, so that one
 * function filters, numbers and totals them. The transfer source needs its own connection and
 * joins two tables in memory. Rows are copied out of the shared cursor before it is used again or
 * dropped. A failure comes back as text in `error`, with no rows.
 */
#include "process/tools/past_day_reader.h"

#include <QSqlDatabase>
#include <cmath>

#include "app/db/server_connector.h"
#include "app/db/server_settings.h"
#include "app/station.h"
#include "process/control/day_tickets.h"

namespace process {

// Works in whole hundredths and returns the volume rounded to them, also when no addition applies.
// For 1901, 6.50 becomes 650, is inside the range and gives 6.51; for 1902, 1.99 is below 200 and
// stays 1.99. Apply it once per ticket: a second pass over 3.03 of 1903 would give 3.06.
double withMortarAddition(const QString& bcode, double lube) {
  struct Mortar {
    const char* code;
    double from, add;
  };
  static const Mortar mortars[] = {{"1901", 1.5, 0.01}, {"1902", 2.0, 0.02}, {"1903", 3.0, 0.03}};
  const QString code = bcode.trimmed();
  // Volumes are hundredths: compare in hundredths so 6.50 is inside.
  const long long h = std::llround(lube * 100);
  for (const Mortar& m : mortars)
    if (code == QLatin1String(m.code) && h >= std::llround(m.from * 100) && h <= 650)
      return double(h + std::llround(m.add * 100)) / 100.0;
  return double(h) / 100.0;
}

// Gives the transfer data the keys that `pastDayRows` reads. `chek` is 0, so such a ticket is
// never skipped by its state.
QVariantMap ticketOfTransfer(const QVariantMap& invoice, const QVariantMap& worksheet) {
  // Cut into groups of 2, 3 and up to 3 characters for `bhap`: "2524015" becomes "25-240-15".
  const QString prod = worksheet.value(QStringLiteral("prod_name")).toString();
  const QVariant t = invoice.value(QStringLiteral("invoice_time"));
  // The field may convert to a date with time or only to a time of day; if neither works, `time`
  // becomes an empty text.
  const QTime time = t.toDateTime().isValid() ? t.toDateTime().time() : t.toTime();
  return {
      {QStringLiteral("date"), invoice.value(QStringLiteral("work_date")).toDate()},
      {QStringLiteral("code"), invoice.value(QStringLiteral("work_cnt")).toString().trimmed().toInt()},
      {QStringLiteral("scode"), worksheet.value(QStringLiteral("cust_reg"))},
      {QStringLiteral("saho"), worksheet.value(QStringLiteral("cust_name"))},
      {QStringLiteral("hcode"), invoice.value(QStringLiteral("site_cd"))},
      {QStringLiteral("hyun"), worksheet.value(QStringLiteral("site_name"))},
      {QStringLiteral("bcode"), worksheet.value(QStringLiteral("prod_reg"))},
      {QStringLiteral("bhap"), prod.mid(0, 2) + u'-' + prod.mid(2, 3) + u'-' + prod.mid(5, 3)},
      {QStringLiteral("lube"), invoice.value(QStringLiteral("invoice_qty")).toDouble()},
      {QStringLiteral("bno"), invoice.value(QStringLiteral("pannel_no")).toString().trimmed()},
      {QStringLiteral("time"), time.isValid() ? time.toString(QStringLiteral("HHmm")) : QString()},
      {QStringLiteral("cno"), invoice.value(QStringLiteral("truck_cd"))},
      {QStringLiteral("name"), QString(10, u' ')},
      {QStringLiteral("chek"), 0},
      {QStringLiteral("cono"), 0},
      {QStringLiteral("nuge1"), 0},
  };
}

// `none` is judged before the filters, so empty `rows` with `none` false means the date has
// tickets but none that count for this plant.
PastDay pastDayRows(const std::vector<QVariantMap>& tickets, const QDate& date, const QString& hogi,
                    const QString& series) {
  PastDay out;
  out.none = tickets.empty();
  int no = 1;
  // Summed as integers so that many small fractions cannot drift: 6.51 and 6.00 add up as 651 +
  // 600 = 1251, which is 12.51.
  long long total = 0;  // hundredths
  for (const QVariantMap& t : tickets) {
    auto v = [&](const char* c) { return t.value(QString::fromLatin1(c)); };
    const int chek = v("chek").toInt();
    // The `songjang` query already leaves out 1; tickets with 5 are dropped only here.
    if (chek == 1 || chek == 5) continue;
    if (!ofPlant(v("bno").toString(), hogi)) continue;
    const QString code = v("bcode").toString().trimmed();
    const double lube = withMortarAddition(code, v("lube").toDouble());
    out.rows.push_back({
        {QStringLiteral("msx"), series},
        {QStringLiteral("no"), no},
        {QStringLiteral("date"), date},
        {QStringLiteral("time"), normalizedTime(v("time").toString())},
        {QStringLiteral("sno"), code},
        {QStringLiteral("bcode"), code},
        {QStringLiteral("lube"), lube},
        {QStringLiteral("cno"), v("cno").toString().trimmed().left(4)},
        {QStringLiteral("bhap"), v("bhap").toString()},
        {QStringLiteral("scode"), v("scode").toString()},
        {QStringLiteral("saho"), v("saho").toString()},
        {QStringLiteral("hcode"), v("hcode").toString()},
        {QStringLiteral("hyun"), v("hyun").toString()},
        {QStringLiteral("bno"), hogi},
    });
    total += std::llround(lube * 100);
    // Only kept tickets advance the number, so the rows run 1, 2, 3 without gaps whatever was
    // skipped.
    ++no;
  }
  out.total = double(total) / 100.0;
  // For transfer tickets this is the only check of the limit. The count is taken before the result
  // is reset, and the caller then gets the message alone, with no partial rows.
  if (out.rows.size() > size_t(kDayFileMax)) {
    // The day file these rows go into numbers them with four digits.
    const long long n = (long long)out.rows.size();
    out = PastDay();
    out.error = tooManyTickets(date, n);
  }
  return out;
}

namespace {

// Keys are lower-cased because the later lookups use lower-case names. The rows are copies, so
// they outlive the cursor.
std::vector<QVariantMap> cursorRows(const Cursor& c) {
  std::vector<QVariantMap> rows;
  for (int r = 0; r < c.rowCount(); ++r) {
    QVariantMap row;
    for (const QString& col : c.columns()) row.insert(col.toLower(), c.value(r, col));
    rows.push_back(std::move(row));
  }
  return rows;
}

// Makes sure `nhnd4` is connected before the transfer queries use it; a connection already open is
// reused. When it returns false, `message` holds the operator's text.
bool openTransfer(Station& s, QString* message) {
  if (s.connections.isOpen(handles::nhnd4)) return true;
  ServerSettings settings;
  QString why;
  if (!settings.load(s.folder, &why)) {
    *message = why;
    return false;
  }
  const std::optional<ConnectionSpec> spec = settings.salesSystem();
  if (!spec) {
    *message = kTransferNotConfigured;
    return false;
  }
  QtDatabaseOpener opener;
  QString failure;
  if (!openToolConnection(*spec, s.connections, opener, &failure)) {
    // The connection's description and the failure text go to the log, while the operator sees a
    // general message.
    s.log.editlog(QStringLiteral("READ_DAY ") + spec->describe() + QStringLiteral(": ") + failure);
    *message = QStringLiteral("영업 시스템 데이타베이스에 연결할 수 없습니다.");
    return false;
  }
  return true;
}

}  // namespace

PastDay readPastDay(Station& s, const QDate& date, const QString& hogi, const QString& series) {
  PastDay out;
  std::vector<QVariantMap> tickets;
  const QString cursor = QStringLiteral("read_day_vanto");
  // Without a valid cut-over date every date is read from `songjang`. The cut-over date itself
  // belongs to the transfer tables.
  if (!s.g.최초사용일자.isValid() || date > s.g.최초사용일자) {
    // Counted first: a day the day file cannot hold is not read at all.
    const std::optional<long long> n = countDayTickets(s.router, date, &out.error);
    if (!n) return out;
    if (*n > kDayFileMax) {
      out.error = tooManyTickets(date, *n);
      return out;
    }
    const 처리결과 r = s.router.데이타처리("*", "songjang", "date = ?v_date AND chek <> 1", OrderBy("cono"), cursor,
                                       "R", {{QStringLiteral("v_date"), date}});
    if (!r) {
      out.error = r.오류;
      return out;
    }
    if (auto c = s.cursors.get(cursor)) tickets = cursorRows(*c);
  } else {
    if (!openTransfer(s, &out.error)) return out;
    const QVariantMap day{{QStringLiteral("d"), date}};
    const 처리결과 inv = s.router.데이타처리(
        "work_date, work_cnt, site_cd, invoice_qty, invoice_time, pannel_no, truck_cd", "invoice", "work_date = ?d",
        OrderBy("work_cnt, invoice_cnt"), cursor, "R", day, handles::nhnd4);
    if (!inv) {
      out.error = inv.오류;
      return out;
    }
    std::vector<QVariantMap> invoices;
    // Must be copied out here, since the worksheet query below uses the same cursor name.
    if (auto c = s.cursors.get(cursor)) invoices = cursorRows(*c);
    const 처리결과 ws = s.router.데이타처리(
        "work_cnt, cust_cd, cust_reg, cust_name, site_name, prod_name, prod_reg", "worksheet", "work_date = ?d",
        OrderBy("work_cnt"), cursor, "R", day, handles::nhnd4);
    if (!ws) {
      out.error = ws.오류;
      return out;
    }
    std::vector<QVariantMap> sheets;
    if (auto c = s.cursors.get(cursor)) sheets = cursorRows(*c);
    // The numbers are compared as trimmed text, and the first worksheet that matches is taken.
    // Several invoices may share one worksheet and each becomes a ticket; an invoice without a
    // worksheet gives none. The tickets keep the order of the invoices.
    for (const QVariantMap& i : invoices)
      for (const QVariantMap& w : sheets)
        if (w.value(QStringLiteral("work_cnt")).toString().trimmed() ==
            i.value(QStringLiteral("work_cnt")).toString().trimmed()) {
          tickets.push_back(ticketOfTransfer(i, w));
          break;
        }
  }
  s.cursors.drop(cursor);
  // Only the date's own tickets.
  std::vector<QVariantMap> ofDate;
  // Compared as dates, so a time of day in the field does not matter. This runs before
  // `pastDayRows`, whose `none` therefore speaks of this date alone.
  for (const QVariantMap& t : tickets)
    if (t.value(QStringLiteral("date")).toDate() == date) ofDate.push_back(t);
  return pastDayRows(ofDate, date, hogi, series);
}

// Inserting under an existing key replaces its value, so the copy has a single `time`; the source
// row is unchanged.
QVariantMap addedCopy(const QVariantMap& row) {
  QVariantMap copy = row;
  copy.insert(QStringLiteral("time"), QStringLiteral("9999"));
  return copy;
}

}  // namespace process
