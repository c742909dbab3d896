/*
 * Adds progress marks to today's schedule lines in the shipping database, then order sheets with
 * their earlier sales in the sales database. The marks are updates, so the day's lines must have
 * been written before this runs.
 */
#include "tools/seed/seed_office.h"

#include <QSqlError>
#include <QSqlQuery>

#include "app/db/connections.h"

namespace demo {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Pass count for a query whose first column is wanted; no row gives 0. Values are bound in list
// order.
bool run(QSqlDatabase db, const QString& sql, const QVariantList& values, QString* error, int* count = nullptr) {
  QSqlQuery q(db);
  q.prepare(sql);
  for (const QVariant& v : values) q.addBindValue(v);
  if (!q.exec()) {
    *error = q.lastError().text();
    return false;
  }
  if (count) *count = q.next() ? q.value(0).toInt() : 0;
  return true;
}

struct Sheet {
  const char* customer;
  const char* site;
  const char* spec;
  double ordered;
  double sold;  // before today
  int soldDaysAgo;
};

const Sheet kSheets[] = {
    {"200001", "0001", "25-21-120", 100, 35, 3},
    {"200001", "0001", "25-27-150", 60, 0, 0},
    {"200002", "0001", "25-30-180", 300, 120, 7},
};

}  // namespace

bool seedOffice(Connections& connections, const QDate& today, QString* error) {
  QSqlDatabase shipping = connections.database(handles::nhnd1);
  QSqlDatabase sales = connections.database(handles::nhnd);
  // Progress marks: left the plant, arrived, pouring, done, on the way back.
  for (int code = 1; code <= 5; ++code)
    if (!run(shipping,
             S("UPDATE yejung SET chkman = ? WHERE date = ? AND code = ? AND (chkman IS NULL OR chkman = '')"),
             {QString::number(code), today, code}, error))
      return false;
  // Customer, site and spec together identify a sheet. When one is found, both the sheet and its
  // sale are skipped.
  for (const Sheet& s : kSheets) {
    int there = 0;
    if (!run(sales, S("SELECT COUNT(*) FROM K18A WHERE d11_code = ? AND d16_code = ? AND d14_name = ?"),
             {S(s.customer), S(s.site), S(s.spec)}, error, &there))
      return false;
    if (there > 0) continue;
    // The order number is K, today's six digits and the customer code's last two, 01 for 200001.
    if (!run(sales,
             S("INSERT INTO K18A (D18_ORDER, D18_FSTDAY, d11_code, d16_code, d14_name, d18_qty) VALUES (?, ?, ?, ?, ?, "
               "?)"),
             {S("K") + today.toString(S("yyMMdd")) + S(s.customer).right(2),
              today.addDays(-30).toString(S("yyyy.MM.dd")), S(s.customer), S(s.site), S(s.spec), s.ordered},
             error))
      return false;
    // A sheet with nothing sold gets no sales row. The first one has 35 of 100 sold three days
    // ago, which leaves 65.
    if (s.sold > 0 &&
        !run(sales, S("INSERT INTO pdmx310 (d31_date, d11_code, d16_code, d14_name, d31_qty) VALUES (?, ?, ?, ?, ?)"),
             {today.addDays(-s.soldDaysAgo), S(s.customer), S(s.site), S(s.spec), s.sold}, error))
      return false;
  }
  return true;
}

}  // namespace demo
