/*
 * Turns the shipping tickets of one date into panel rows for one plant. readDayTickets() first
 * counts the date's tickets, refuses a day that is too large, and then reads them in cono order
 * into a temporary cursor. vanpanRows() filters and converts that cursor, and the cursor is
 * dropped once the rows are built. Failures travel back as text in DayTickets::error, so a caller
 * must test it before using the rows.
 */
#include "process/control/day_tickets.h"

#include <cmath>

#include "app/core/dates.h"
#include "app/core/text.h"

namespace process {

QString tooManyTickets(const QDate& date, long long count) {
  return QStringLiteral("일일 화일은 송장 %1건까지 담을 수 있습니다.\n%2 일자의 송장 %3건은 읽지 않았습니다.")
      .arg(kDayFileMax)
      .arg(dates::text(date))
      .arg(count);
}

std::optional<long long> countDayTickets(DataRouter& router, const QDate& date, QString* error) {
  const QString cursor = QStringLiteral("vanto_count");
  // COALESCE makes a ticket without a status count as status 0; a plain comparison with NULL would
  // leave it out.
  const 처리결과 r = router.데이타처리("COUNT(*) AS cnt", "songjang", "date = ?v_date AND COALESCE(chek, 0) <> 1",
                                       cursor, "R", {{QStringLiteral("v_date"), date}});
  if (!r) {
    if (error) *error = r.오류;
    return std::nullopt;
  }
  auto c = router.cursors().get(cursor);
  const long long n = c && c->rowCount() > 0 ? c->value(0, QStringLiteral("cnt")).toLongLong() : 0;
  router.cursors().drop(cursor);
  return n;
}

QString normalizedTime(const QString& ticketTime) {
  // With " 930" the first two characters are " 9", which becomes "9" and then "09"; the last two,
  // "30", are appended.
  QString hours = text::withoutBlanks(ticketTime.left(2));
  if (hours.size() < 2) hours = hours.rightJustified(2, u'0');
  return hours + ticketTime.right(2);
}

QString seriesOfCode(const QString& bcode) {
  const QString c = bcode.trimmed();
  return c.size() == 4 ? c.left(1) : QStringLiteral("0");
}

bool ofPlant(const QString& bno, const QString& hogi) {
  const QString b = bno.trimmed();
  const int n = hogi.toInt();
  // Plant "1" takes tickets of "1" and "3". The comparison is on text, so a ticket marked "01"
  // does not match.
  return !b.isEmpty() && (b == QString::number(n) || b == QString::number(n + 2));
}

DayTickets vanpanRows(const Cursor& tickets, const QDate& date, const QString& hogi) {
  DayTickets out;
  out.none = tickets.rowCount() == 0;
  // Numbers go only to rows that are kept, so skipped tickets leave no gaps.
  int no = 1;
  for (int r = 0; r < tickets.rowCount(); ++r) {
    auto v = [&](const char* c) { return tickets.value(r, QString::fromLatin1(c)); };
    const int chek = v("chek").toInt();
    if (chek == 1 || chek == 5) continue;
    if (!ofPlant(v("bno").toString(), hogi)) continue;
    const QString code = v("bcode").toString();
    // A ticket of 6.0 with 0.5 mortar gives a row of 5.5 but adds 6.0 to the total.
    const double lube = v("lube").toDouble();
    const double mortar = v("MolLUBE").toDouble();
    QVariantMap row{
        {QStringLiteral("no"), no},
        {QStringLiteral("date"), date},
        {QStringLiteral("time"), normalizedTime(v("time").toString())},
        {QStringLiteral("sno"), code},
        {QStringLiteral("bcode"), code},
        {QStringLiteral("bhap"), v("bhap").toString()},
        {QStringLiteral("lube"), std::round((lube - mortar) * 100.0) / 100.0},
        {QStringLiteral("cno"), v("cno").toString().left(4)},
        {QStringLiteral("msx"), seriesOfCode(code)},
        {QStringLiteral("scode"), v("scode").toString()},
        {QStringLiteral("saho"), v("saho").toString()},
        {QStringLiteral("hcode"), v("hcode").toString()},
        {QStringLiteral("hyun"), v("hyun").toString()},
        {QStringLiteral("bno"), hogi},
    };
    out.rows.push_back(row);
    out.total += lube;
    ++no;
  }
  out.total = std::round(out.total * 100.0) / 100.0;
  // The whole result is replaced, so a caller never gets a partial day along with the error.
  if (out.rows.size() > size_t(kDayFileMax)) {
    const long long n = (long long)out.rows.size();
    out = DayTickets();
    out.error = tooManyTickets(date, n);
  }
  return out;
}

DayTickets readDayTickets(DataRouter& router, const QDate& date, const QString& hogi) {
  {
    DayTickets out;
    const std::optional<long long> n = countDayTickets(router, date, &out.error);
    if (!n) return out;
    // This count covers the tickets of all plants and those with status 5, so it can exceed the
    // number of rows vanpanRows() would keep.
    if (*n > kDayFileMax) {
      out.error = tooManyTickets(date, *n);
      return out;
    }
  }
  const QVariantMap values{{QStringLiteral("v_date"), date}};
  const 처리결과 r =
      router.데이타처리("*", "songjang", "date = ?v_date ORDER BY cono", QStringLiteral("vanto"), "R", values);
  if (!r) {
    DayTickets out;
    out.error = r.오류;
    return out;
  }
  auto cursor = router.cursors().get(QStringLiteral("vanto"));
  DayTickets out = vanpanRows(cursor ? *cursor : Cursor(), date, hogi);
  router.cursors().drop(QStringLiteral("vanto"));
  return out;
}

}  // namespace process
