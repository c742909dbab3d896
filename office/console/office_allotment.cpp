/*
 * Works out how much of a site's ordered quantity is still to be delivered: ordered sums from K18A
 * less the quantities sold before a given day from pdmx310. 주문서 does this for all grades of a
 * customer and site and adds a total row, while 규격 does it for one grade. Both read through
 * take(), which copies a result out of the router and drops the named cursor. An empty optional
 * means a query failed; no orders gives an empty sheet or a default 값 instead.
 */
#include "office/console/office_allotment.h"

#include "office/console/office_texts.h"

namespace 배정 {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Drops the named cursor on failure as well as success, so no result stays in the router under
// that name. The copy must be made before the drop. error may be null and is written only on
// failure.
std::optional<Cursor> take(DataRouter& router, const QString& name, const 처리결과& r, QString* error) {
  if (!r.ok()) {
    if (error) *error = r.오류;
    router.cursors().drop(name);
    return std::nullopt;
  }
  Cursor out = *router.cursors().get(name);
  router.cursors().drop(name);
  return out;
}

}  // namespace

// True when the sold name is the ordered name, or continues it with something other than a digit.
// For an order "25-21-8", sold "25-21-8A" matches but "25-21-80" does not, as the next character 0
// makes it another number. An empty order name matches nothing.
bool 같은규격(const QString& ordered, const QString& sold) {
  const QString o = ordered.trimmed(), s = sold.trimmed();
  if (o.isEmpty() || !s.startsWith(o)) return false;
  return s.size() == o.size() || !s.at(o.size()).isDigit();
}

std::optional<Cursor> 배정자료::주문서(const QString& scode, const QString& hcode, const QDate& day, const QDate& today,
                                       QString* error) {
  const QVariantMap key{{S("c"), scode.trimmed()}, {S("h"), hcode.trimmed()}, {S("d"), day}};
  const QString ordersName = S("t_office_v_order1");
  const auto ordered = take(router_, ordersName,
                            router_.데이타처리("d14_name, SUM(d18_qty) AS order_qty", "K18A",
                                               "RTRIM(d11_code) = ?c AND RTRIM(d16_code) = ?h GROUP BY d14_name",
                                               OrderBy("d14_name"), ordersName, S("R"), key),
                            error);
  if (!ordered) return std::nullopt;
  Cursor out(QStringList{S("bhap"), S("lube"), S("lube1"), S("order_qty"), S("ye_date"), S("잔량")});
  // Without orders the sheet has its columns but no rows, not even the total, and the sales are
  // not queried.
  if (ordered->isEmpty()) return out;
  const QString soldName = S("t_office_v_order2");
  // The date test is strict: sales dated on day itself are not counted as delivered.
  const auto sold =
      take(router_, soldName,
           router_.데이타처리("d14_name, SUM(d31_qty) AS lube", "pdmx310",
                              "RTRIM(d11_code) = ?c AND RTRIM(d16_code) = ?h AND d31_date < ?d GROUP BY d14_name",
                              OrderBy("d14_name"), soldName, S("R"), key),
           error);
  if (!sold) return std::nullopt;
  double totalOrdered = 0, totalSold = 0;
  for (int r = 0; r < ordered->rowCount(); ++r) {
    const QString bhap = ordered->value(r, S("d14_name")).toString().trimmed();
    const double qty = ordered->value(r, S("order_qty")).toDouble();
    // The first group of sales, in text order, that belongs to the order.
    double lube = 0;
    for (int k = 0; k < sold->rowCount(); ++k)
      if (같은규격(bhap, sold->value(k, S("d14_name")).toString())) {
        lube = sold->value(k, S("lube")).toDouble();
        break;
      }
    // Values follow the column order given to out. 120 ordered and 45 sold leave 75; an order
    // without matching sales keeps lube at 0 and its full quantity. The remainder goes below zero
    // when more was sold than ordered. ye_date takes today, not the day that limits the sales.
    out.appendRow({bhap, lube, 0.0, qty, today, qty - lube});
    totalOrdered += qty;
    totalSold += lube;
  }
  out.appendRow({사무문구::합계행, totalSold, 0.0, totalOrdered, today, totalOrdered - totalSold});
  out.goTop();
  return out;
}

// Compares grade names for equality after trimming, whereas 주문서 matches sales through 같은규격, so the
// two can differ for a grade sold under a longer name.
std::optional<값> 배정자료::규격(const QString& scode, const QString& hcode, const QString& bhap, const QDate& day,
                                 QString* error) {
  const QVariantMap key{{S("c"), scode.trimmed()}, {S("h"), hcode.trimmed()}, {S("b"), bhap.trimmed()}, {S("d"), day}};
  const QString ordersName = S("t_office_allot1");
  const auto ordered = take(router_, ordersName,
                            router_.데이타처리("COUNT(*) AS n, SUM(d18_qty) AS qty", "K18A",
                                               "RTRIM(d11_code) = ?c AND RTRIM(d16_code) = ?h AND RTRIM(d14_name) = ?b",
                                               ordersName, S("R"), key),
                            error);
  if (!ordered) return std::nullopt;
  값 v;
  // An aggregate without GROUP BY returns a row even when nothing matches, so the count, not the
  // row, tells whether an order exists.
  if (ordered->isEmpty() || ordered->value(0, S("n")).toInt() == 0) return v;
  v.배정 = ordered->value(0, S("qty")).toDouble();
  const QString soldName = S("t_office_allot2");
  const auto sold = take(router_, soldName,
                         router_.데이타처리("SUM(d31_qty) AS qty", "pdmx310",
                                            "RTRIM(d11_code) = ?c AND RTRIM(d16_code) = ?h AND RTRIM(d14_name) = ?b "
                                            "AND d31_date < ?d",
                                            soldName, S("R"), key),
                         error);
  if (!sold) return std::nullopt;
  v.생산 = sold->isEmpty() ? 0 : sold->value(0, S("qty")).toDouble();
  v.잔량 = v.배정 - v.생산;
  return v;
}

}  // namespace 배정
