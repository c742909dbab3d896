/*
 * Builds one station per backend on first request and keeps it for later benchmarks. A request
 * goes through month() to the Month constructor, which opens the two databases and registers them
 * with its station. SQLite files are migrated and filled there, for each Month. The PostgreSQL
 * pair is created and filled once per process, so both drivers read the same rows. The cached
 * stations hold open connections, so the map must be emptied while the Qt application still
 * exists.
 */
#pragma once
// A busy month of shipments for the report benchmarks: about 3,000 tickets a
// day with every status now and then, schedule lines, water-truck trips and
// customers of every class, on the embedded default or on fresh PostgreSQL
// databases (one pair, reached through QPSQL or ODBC), in a station whose
// sales and shipping handles hold them.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <map>
#include <memory>

#include "app/core/clock.h"
#include "app/db/schema_migrator.h"
#include "app/station.h"
#include "bench/common/bench_pg.h"
#include "bench/common/bench_rows.h"
#include "reports/frame/shipping_source.h"

namespace busymonth {

// The last day is also the station's work date and the date of its clock.
const QDate kFirst(2026, 3, 1), kLast(2026, 3, 31);
// Over 31 days this makes 93,000 tickets, 4,650 schedule lines and 3,100 trips.
constexpr int kPerDay = 3000, kLines = 150, kCustomers = 200, kTripsPerDay = 100;

// The busy month's rows, written once into the two databases.
inline void fillMonth(QSqlDatabase sales, QSqlDatabase ship);

// The PostgreSQL databases of the busy month (sales, shipping), created and
// filled once; QPSQL and ODBC stations open the same two.
inline std::pair<QString, QString> pgDatabases() {
  static std::pair<QString, QString> names;
  // Empty names mean the databases are not made yet. Later calls return the stored names at once.
  if (names.first.isEmpty()) {
    names = {benchpg::createDatabase("bench_sales"), benchpg::createDatabase("bench_shipping")};
    QSqlDatabase sales = benchpg::openNative(names.first, "bench_fill_sales");
    QSqlDatabase ship = benchpg::openNative(names.second, "bench_fill_shipping");
    QString why;
    const SqlDialect pg(SqlDialect::Kind::PostgreSQL);
    if (!SchemaMigrator(sales, pg).migrate(DbRole::Sales, &why) || !SchemaMigrator(ship, pg).migrate(DbRole::Shipping, &why))
      qFatal("migration failed: %s", qPrintable(why));
    fillMonth(sales, ship);
    // Refreshes the planner's statistics after the bulk load, so that query plans fit the filled
    // tables.
    QSqlQuery(ship).exec("ANALYZE");
    sales.close();
    ship.close();
    // Qt wants no handle left on a connection when it is removed, so both variables are emptied
    // first.
    sales = ship = QSqlDatabase();
    QSqlDatabase::removeDatabase("bench_fill_sales");
    QSqlDatabase::removeDatabase("bench_fill_shipping");
  }
  return names;
}

// backend: "sqlite" (files in dir), "qpsql" or "odbc" (the server's databases).
inline QSqlDatabase open(const QString& backend, const QString& name, const QTemporaryDir& dir) {
  // Returns a new file without tables. The caller has to migrate and fill it.
  if (backend == "sqlite") {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench_" + name);
    db.setDatabaseName(dir.filePath(name + ".sqlite"));
    if (!db.open()) qFatal("cannot open %s", qPrintable(name));
    return db;
  }
  // Reached only for PostgreSQL, so a SQLite run needs no server. The backend is part of the
  // connection name, which lets QPSQL and ODBC stations be open together.
  const auto [sales, shipping] = pgDatabases();
  const QString database = name == "sales" ? sales : shipping;
  const QString qtName = "bench_" + backend + "_" + name;
  return backend == "qpsql" ? benchpg::openNative(database, qtName) : benchpg::openOdbc(database, qtName);
}

// The first digit runs from 1 to 4 and the rest is the number itself: 7 gives "400007".
inline QString customerCode(int i) { return QString("%1%2").arg(1 + i % 4).arg(i, 5, 10, QChar('0')); }

inline void fillMonth(QSqlDatabase sales, QSqlDatabase ship) {
  auto customer = customerCode;
  std::vector<QVariantList> rows;
  // The class goes round "2", "1" and empty, so 66 of the 200 customers have none.
  for (int i = 0; i < kCustomers; ++i)
    rows.push_back({customer(i), QString("거래처 %1").arg(i), i % 3 == 0 ? "2" : i % 3 == 1 ? "1" : ""});
  // The number is the count of columns, and each row must hold that many values in the same order.
  // Change all three together, here and in the inserts below.
  benchrows::insert(sales, "INSERT INTO pdmx110 (d11_code, d11_cname, d11_mgcode)", 3, rows);

  std::vector<QVariantList> lines, tickets, trips;
  for (QDate d = kFirst; d <= kLast; d = d.addDays(1)) {
    for (int l = 1; l <= kLines; ++l)
      lines.push_back({d, l, customer(l % (kCustomers + 5)), QString("거래처 %1").arg(l), "0001",
                       QString("현장 %1").arg(l), QString("25-%1").arg(l % 8), "25-24-150", 120.0});
    for (int i = 1; i <= kPerDay; ++i) {
      const int line = 1 + i % kLines;
      // Times run from "0701" to "1700" and volumes go round 5.5, 6.0 and 6.5. Each day 96 tickets
      // get status 1 and 61 get 5. Ticket 1457 divides by both 31 and 47 and gets 1, as that test
      // comes first.
      tickets.push_back({d, i, line, customer(line % (kCustomers + 5)), QString("거래처 %1").arg(line), "0001",
                         QString("현장 %1").arg(line), QString("25-%1").arg(line % 8), "25-24-150",
                         QString("%1%2").arg(7 + i / 300, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0')),
                         QString::number(1000 + i % 60), "기사", 5.5 + 0.5 * (i % 3),
                         i % 31 == 0   ? 1
                         : i % 47 == 0 ? 5
                                       : 0,
                         i % 31 == 0 ? "회차" : " "});
    }
    for (int i = 1; i <= kTripsPerDay; ++i) {
      const int line = 1 + (i * 7) % kLines;
      trips.push_back({d, i, "1000", QString::number(2000 + i % 10), "물차기사", line,
                       customer(line % (kCustomers + 5)), QString("거래처 %1").arg(line), "0001",
                       QString("현장 %1").arg(line), QString("25-%1").arg(line % 8), "25-24-150", "1",
                       i % 20 == 0 ? 1 : 0});
    }
  }
  // One transaction covers all three tables, which spares a commit per row.
  ship.transaction();
  benchrows::insert(ship, "INSERT INTO yejung (date, code, scode, saho, hcode, hyun, bcode, bhap, ye)", 9, lines);
  benchrows::insert(ship,
                    "INSERT INTO songjang (date, cono, code, scode, saho, hcode, hyun, bcode, bhap, time, cno, name, "
                    "lube, chek, chek_cont)",
                    15, tickets);
  benchrows::insert(
      ship, "INSERT INTO wator (wdate, cono, wtime, cno, name, code, scode, saho, hcode, hyun, bcode, bhap, bno, chek)",
      14, trips);
  ship.commit();
}

// A station whose sales and shipping handles hold the busy month.
struct Month {
  // The members below are set up before this body runs, so the folder and the station are ready
  // when the databases are opened.
  explicit Month(const QString& backend) : backend(backend) {
    SqlDialect dialect(backend == "sqlite" ? SqlDialect::Kind::SQLite : SqlDialect::Kind::PostgreSQL);
    QSqlDatabase sales = open(backend, "sales", dir), ship = open(backend, "shipping", dir);
    // PostgreSQL databases arrive already migrated and filled. Filling them here would double the
    // rows for the second driver.
    if (backend == "sqlite") {
      QString why;
      if (!SchemaMigrator(sales, dialect).migrate(DbRole::Sales, &why) ||
          !SchemaMigrator(ship, dialect).migrate(DbRole::Shipping, &why))
        qFatal("migration failed: %s", qPrintable(why));
      fillMonth(sales, ship);
    }
    station.connections.add("nhnd", sales, dialect);
    station.connections.add("nhnd1", ship, dialect);
    QString why;
    if (!station.local.open(&why)) qFatal("local store: %s", qPrintable(why));
    QSqlQuery count(ship);
    // Gives 93,000 for a full month and stays 0 if the count fails.
    if (count.exec("SELECT COUNT(*) FROM songjang") && count.next()) ticketCount = count.value(0).toInt();
  }

  QString backend;
  QTemporaryDir dir;
  ManualClock clock{QDateTime(kLast, QTime(18, 0))};
  HeadlessDialogs dialogs;
  // Uses the folder, clock and dialogs above and is used by the source below, so the order of
  // these members matters.
  Station station{dir.path(), Globals::forDispatch(kLast), clock, dialogs};
  RouterShippingSource source{station.router};
  int ticketCount = 0;
};

// Hands out the map itself so that a caller can clear it before the application ends.
inline std::map<QString, std::unique_ptr<Month>>& months() {
  static std::map<QString, std::unique_ptr<Month>> all;
  return all;
}

inline Month& month(const QString& backend) {
  // The lookup adds an empty entry for a new backend, which is then filled. Later calls return the
  // same station, and its address stays valid as the map grows.
  auto& m = months()[backend];
  if (!m) m = std::make_unique<Month>(backend);
  return *m;
}

}  // namespace busymonth
