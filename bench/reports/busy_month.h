#pragma once
// A busy month of shipments for the report benchmarks: about 3,000 tickets a
// day with every status now and then, schedule lines, water-truck trips and
// customers of every class, on the embedded default or on a fresh PostgreSQL
// database, in a station whose sales and shipping handles hold them.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <map>
#include <memory>

#include "core/clock.h"
#include "db/schema_migrator.h"
#include "shipping_source.h"
#include "station.h"

namespace busymonth {


const QDate kFirst(2026, 3, 1), kLast(2026, 3, 31);
constexpr int kPerDay = 3000, kLines = 150, kCustomers = 200, kTripsPerDay = 100;

inline QString pgConnect(const QString& database) {
  return QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=%1;PORT=%2;DATABASE=%3;UID=%4;PWD=%5;")
      .arg(qEnvironmentVariable("CHULHA_PG_HOST", "127.0.0.1"), qEnvironmentVariable("CHULHA_PG_PORT"), database,
           qEnvironmentVariable("CHULHA_PG_USER", "chulha"), qEnvironmentVariable("CHULHA_PG_PASSWORD"));
}

inline QSqlDatabase open(const QString& backend, const QString& name, const QTemporaryDir& dir) {
  if (backend == "sqlite") {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bench_" + name);
    db.setDatabaseName(dir.filePath(name + ".sqlite"));
    if (!db.open()) qFatal("cannot open %s", qPrintable(name));
    return db;
  }
  const QString database = "bench_" + name + "_" + QUuid::createUuid().toString(QUuid::Id128).left(10);
  {
    QSqlDatabase admin = QSqlDatabase::addDatabase("QODBC", "bench_admin_" + name);
    admin.setDatabaseName(pgConnect("postgres"));
    if (!admin.open()) qFatal("cannot reach PostgreSQL: %s", qPrintable(admin.lastError().text()));
    QSqlQuery(admin).exec("CREATE DATABASE " + database + " ENCODING 'UTF8' TEMPLATE template0");
    admin.close();
  }
  QSqlDatabase::removeDatabase("bench_admin_" + name);
  QSqlDatabase db = QSqlDatabase::addDatabase("QODBC", "bench_pg_" + name);
  db.setDatabaseName(pgConnect(database));
  if (!db.open()) qFatal("cannot open %s: %s", qPrintable(database), qPrintable(db.lastError().text()));
  return db;
}

// Inserts rows in statements of many rows each (one round trip per batch).
inline void insertRows(QSqlDatabase db, const QString& head, int columns, const std::vector<QVariantList>& rows) {
  constexpr int kBatch = 200;
  const QString one = "(" + QString("?, ").repeated(columns - 1) + "?)";
  for (size_t at = 0; at < rows.size(); at += kBatch) {
    const size_t n = std::min(rows.size() - at, size_t(kBatch));
    QSqlQuery q(db);
    QStringList marks;
    for (size_t i = 0; i < n; ++i) marks << one;
    q.prepare(head + " VALUES " + marks.join(", "));
    for (size_t i = 0; i < n; ++i)
      for (const QVariant& v : rows[at + i]) q.addBindValue(v);
    if (!q.exec()) qFatal("insert failed: %s", qPrintable(q.lastError().text()));
  }
}

// A station whose sales and shipping handles hold the busy month.
struct Month {
  explicit Month(const QString& backend) : backend(backend) {
    SqlDialect dialect(backend == "sqlite" ? SqlDialect::Kind::SQLite : SqlDialect::Kind::PostgreSQL);
    QSqlDatabase sales = open(backend, "sales", dir), ship = open(backend, "shipping", dir);
    QString why;
    if (!SchemaMigrator(sales, dialect).migrate(DbRole::Sales, &why) ||
        !SchemaMigrator(ship, dialect).migrate(DbRole::Shipping, &why))
      qFatal("migration failed: %s", qPrintable(why));
    station.connections.add("nhnd", sales, dialect);
    station.connections.add("nhnd1", ship, dialect);
    if (!station.local.open(&why)) qFatal("local store: %s", qPrintable(why));

    auto customer = [](int i) { return QString("%1%2").arg(1 + i % 4).arg(i, 5, 10, QChar('0')); };
    std::vector<QVariantList> rows;
    for (int i = 0; i < kCustomers; ++i)
      rows.push_back({customer(i), QString("거래처 %1").arg(i), i % 3 == 0 ? "2" : i % 3 == 1 ? "1" : ""});
    insertRows(station.connections.database("nhnd"), "INSERT INTO pdmx110 (d11_code, d11_cname, d11_mgcode)", 3, rows);

    std::vector<QVariantList> lines, tickets, trips;
    for (QDate d = kFirst; d <= kLast; d = d.addDays(1)) {
      for (int l = 1; l <= kLines; ++l)
        lines.push_back({d, l, customer(l % (kCustomers + 5)), QString("거래처 %1").arg(l), "0001",
                         QString("현장 %1").arg(l), QString("25-%1").arg(l % 8), "25-24-150", 120.0});
      for (int i = 1; i <= kPerDay; ++i) {
        const int line = 1 + i % kLines;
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
    ship.transaction();
    insertRows(ship, "INSERT INTO yejung (date, code, scode, saho, hcode, hyun, bcode, bhap, ye)", 9, lines);
    insertRows(ship,
               "INSERT INTO songjang (date, cono, code, scode, saho, hcode, hyun, bcode, bhap, time, cno, name, lube, "
               "chek, chek_cont)",
               15, tickets);
    insertRows(
        ship,
        "INSERT INTO wator (wdate, cono, wtime, cno, name, code, scode, saho, hcode, hyun, bcode, bhap, bno, chek)", 14,
        trips);
    ship.commit();
    if (backend != "sqlite") QSqlQuery(ship).exec("ANALYZE");
    ticketCount = int(tickets.size());
  }

  QString backend;
  QTemporaryDir dir;
  ManualClock clock{QDateTime(kLast, QTime(18, 0))};
  HeadlessDialogs dialogs;
  Station station{dir.path(), Globals::forDispatch(kLast), clock, dialogs};
  RouterShippingSource source{station.router};
  int ticketCount = 0;
};

inline std::map<QString, std::unique_ptr<Month>>& months() {
  static std::map<QString, std::unique_ptr<Month>> all;
  return all;
}

inline Month& month(const QString& backend) {
  auto& m = months()[backend];
  if (!m) m = std::make_unique<Month>(backend);
  return *m;
}

}  // namespace busymonth
