// The report forms' data work (the period totals and the report's result, no
// painting) over a busy month, about 3,000 tickets a day, on the embedded
// default and on PostgreSQL (when the bench script started one), each beside
// the bare SQL over the same rows on the same connection: the aggregate by the
// report's keys, and for the two ticket lists the select of those rows. Each
// round runs both; "ratio" is the report's best round over the bare SQL's best
// (the machine is shared, so the best rounds say most about the work itself).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>
#include <chrono>
#include <memory>

#include "core/clock.h"
#include "customer_report.h"
#include "day_month_reports.h"
#include "db/schema_migrator.h"
#include "schedule_report.h"
#include "station.h"
#include "ticket_list_report.h"
#include "ticket_time_report.h"

namespace {

const QDate kFirst(2026, 3, 1), kLast(2026, 3, 31);
constexpr int kPerDay = 3000, kLines = 150, kCustomers = 200, kTripsPerDay = 100;

QString pgConnect(const QString& database) {
  return QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=%1;PORT=%2;DATABASE=%3;UID=%4;PWD=%5;")
      .arg(qEnvironmentVariable("CHULHA_PG_HOST", "127.0.0.1"), qEnvironmentVariable("CHULHA_PG_PORT"), database,
           qEnvironmentVariable("CHULHA_PG_USER", "chulha"), qEnvironmentVariable("CHULHA_PG_PASSWORD"));
}

QSqlDatabase open(const QString& backend, const QString& name, const QTemporaryDir& dir) {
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
void insertRows(QSqlDatabase db, const QString& head, int columns, const std::vector<QVariantList>& rows) {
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

std::map<QString, std::unique_ptr<Month>>& months() {
  static std::map<QString, std::unique_ptr<Month>> all;
  return all;
}

Month& month(const QString& backend) {
  auto& m = months()[backend];
  if (!m) m = std::make_unique<Month>(backend);
  return *m;
}

// The dates a bare statement covers: the report's period, or the start
// date's year, which the by-month report lists (the rows are the same: the
// busy month is the year's only one).
enum class Span { Period, Year };

// Runs a statement over the month and takes every value of every row.
size_t bare(QSqlDatabase db, const char* sql, Span span = Span::Period) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  q.prepare(sql);
  q.addBindValue(span == Span::Year ? QDate(kFirst.year(), 1, 1) : kFirst);
  q.addBindValue(span == Span::Year ? QDate(kFirst.year(), 12, 31) : kLast);
  if (!q.exec()) qFatal("bare SQL failed: %s", qPrintable(q.lastError().text()));
  const int n = q.record().count();
  std::vector<QVariantList> rows;
  while (q.next()) {
    QVariantList row;
    row.reserve(n);
    for (int i = 0; i < n; ++i) row.append(q.value(i));
    rows.push_back(std::move(row));
  }
  return rows.size();
}

const char* kByCustomer =
    "SELECT scode, hcode, bcode, MAX(saho), MAX(hyun), MAX(bhap), SUM(lube), COUNT(*) FROM songjang "
    "WHERE date >= ? AND date <= ? AND COALESCE(chek, 0) NOT IN (1, 5) GROUP BY scode, hcode, bcode";
// The scheduled-shipment report's own list is one day's schedule lines; over
// the tickets its work is the period totals, by day and customer code.
const char* kByDayAndCustomer =
    "SELECT date, scode, SUM(lube) FROM songjang WHERE date >= ? AND date <= ? AND COALESCE(chek, 0) NOT IN (1, 5) "
    "GROUP BY date, scode";
const char* kTicketRows =
    "SELECT scode, saho, hcode, hyun, bcode, bhap, cono, cno, name, time, lube, code, date FROM songjang "
    "WHERE date >= ? AND date <= ? AND COALESCE(chek, 0) NOT IN (1, 5)";

using Clock = std::chrono::steady_clock;
double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

template <class Report, Span span = Span::Period>
void reportBeside(benchmark::State& state, const QString& backend, const char* bareSql) {
  Month& m = month(backend);
  QSqlDatabase db = m.station.connections.database("nhnd1");
  Report report;
  일보틀 frame(m.station, m.source, report);
  frame.Load();
  // One untimed round so both start warm.
  bare(db, bareSql, span);
  frame.Init(kFirst, kLast);
  double bareBest = 1e18, reportBest = 1e18;
  size_t rows = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    rows = bare(db, bareSql, span);
    const auto t1 = Clock::now();
    if (!frame.Init(kFirst, kLast)) state.SkipWithError("the report's build failed");
    const auto t2 = Clock::now();
    bareBest = std::min(bareBest, ms(t1 - t0));
    reportBest = std::min(reportBest, ms(t2 - t1));
    state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
  }
  state.counters["bare_ms"] = bareBest;
  state.counters["report_ms"] = reportBest;
  state.counters["ratio"] = reportBest / bareBest;
  state.counters["bare_rows"] = double(rows);
  state.counters["result_rows"] = double(frame.결과()->rowCount());
  state.counters["tickets"] = double(m.ticketCount);
}

void registerFor(const QString& backend) {
  const std::string b = backend.toStdString();
  auto add = [&](const std::string& name, void (*fn)(benchmark::State&, const QString&, const char*), const char* sql) {
    benchmark::RegisterBenchmark((b + "/" + name).c_str(),
                                 [fn, backend, sql](benchmark::State& s) { fn(s, backend, sql); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(7);
  };
  add("scheduled_shipments", &reportBeside<출하예정현황일보>, kByDayAndCustomer);
  add("by_customer", &reportBeside<거래처별출하일보>, kByCustomer);
  add("ticket_issue_list", &reportBeside<송장발행내역일보>, kTicketRows);
  add("ticket_time_list", &reportBeside<송장시간별일보>, kTicketRows);
  // By day and by month need the counted volume per day and customer code
  // (the class comes from the customer table, on the other connection).
  add("by_day", &reportBeside<일자별출하일보>, kByDayAndCustomer);
  add("by_month", &reportBeside<월별출하내역일보, Span::Year>, kByDayAndCustomer);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  registerFor("sqlite");
  if (!qEnvironmentVariableIsEmpty("CHULHA_PG_PORT")) registerFor("postgres");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  months().clear();  // the databases close while the application is still there
  return 0;
}
