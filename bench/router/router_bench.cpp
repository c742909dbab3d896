// A working day read through the router into cursors, beside the same selects
// run directly through Qt SQL into rows, on the embedded shipping database:
// 300 schedule lines and 3,000 tickets.
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/db/connections.h"
#include "app/db/cursor.h"
#include "app/db/data_router.h"
#include "app/db/schema_migrator.h"

namespace {

// The one date in both tables: each of the 3,300 rows carries it and both benchmarks filter on it,
// so every select returns its table in full.
const QDate kDay(2026, 12, 21);

// One shipping database with the day's rows, built once.
struct Day {
  // Declared first and so destroyed last: the folder holding the database file outlives the
  // members below.
  QTemporaryDir dir;
  Connections connections;
  CursorStore cursors;
  // Takes the connections and the cursor store, so both must stay declared above it; members are
  // initialised in declaration order.
  DataRouter router{connections, cursors, nullptr};
  QSqlDatabase db;

  Day() {
    db = QSqlDatabase::addDatabase("QSQLITE", "bench_shipping");
    db.setDatabaseName(dir.filePath("shipping.sqlite"));
    if (!db.open()) qFatal("cannot open the bench database");
    QString why;
    if (!SchemaMigrator(db, SqlDialect(SqlDialect::Kind::SQLite)).migrate(DbRole::Shipping, &why))
      qFatal("migration failed: %s", qPrintable(why));
    // One transaction around all the inserts; otherwise SQLite would commit each of the 3,300 rows
    // on its own and the set-up would be far slower.
    db.transaction();
    QSqlQuery y(db);
    y.prepare("INSERT INTO yejung (date, code, scode, saho, hcode, hyun, bcode, bhap, ye, ch, jan, mg) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 1; i <= 300; ++i) {
      // Values are bound by position, so this list must keep the order of the columns named in the
      // INSERT. For i = 7 the scode is "1" plus "00007", "100007".
      for (const QVariant& v : QVariantList{kDay, i, QString("1%1").arg(i, 5, 10, QChar('0')), "한빛건설(주)",
                                            "0001", "세종 한빛아파트 101동 신축공사", "25-240-15", "25-24-150",
                                            120.0, 60.0, 60.0, "1"})
        y.addBindValue(v);
      if (!y.exec()) qFatal("yejung insert failed");
    }
    QSqlQuery s(db);
    s.prepare("INSERT INTO songjang (DATE, CONO, CODE, SCODE, SAHO, HYUN, BCODE, BHAP, CNO, LUBE, YE) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 1; i <= 3000; ++i) {
      // 1 + i % 300 stays within the schedule codes 1 to 300 (299 gives 300, 300 gives 1), so each
      // schedule line gets ten tickets. The truck numbers run from 1000 to 1039.
      for (const QVariant& v : QVariantList{kDay, i, 1 + i % 300, "100001", "한빛건설(주)",
                                            "세종 한빛아파트 101동 신축공사", "2524", "25-24-150",
                                            QString::number(1000 + i % 40), 6.0, 6.0})
        s.addBindValue(v);
      if (!s.exec()) qFatal("songjang insert failed: %s", qPrintable(s.lastQuery()));
    }
    db.commit();
    // A QSqlDatabase copy refers to the same connection, so the router and the direct selects read
    // through one connection to one file.
    connections.add("nhnd1", db, SqlDialect(SqlDialect::Kind::SQLite));
  }
};

// Built on the first call and shared by both benchmarks. Each calls it before its loop, which
// keeps the inserts out of the measured time.
Day& day() {
  static Day d;
  return d;
}

void BM_DayThroughRouter(benchmark::State& state) {
  Day& d = day();
  const QVariantMap at{{"d", kDay}};
  for (auto _ : state) {
    const 처리결과 a = d.router.데이타처리("*", "yejung", "date = ?d", OrderBy("code"), "c_yejung", "R", at);
    const 처리결과 b = d.router.데이타처리("*", "songjang", "DATE = ?d", OrderBy("CONO"), "c_song", "R", at);
    if (!a || !b) state.SkipWithError("router read failed");
    benchmark::DoNotOptimize(d.cursors.get("c_song")->rowCount());
  }
  state.counters["rows"] = double(d.cursors.get("c_yejung")->rowCount() + d.cursors.get("c_song")->rowCount());
}

// The same two selects, each row kept as a list of values.
void BM_DayDirectQtSql(benchmark::State& state) {
  Day& d = day();
  // Copies every column of every row into a QVariant, so the time includes fetching and conversion
  // and not just running the select.
  auto read = [&](const char* sql) {
    QSqlQuery q(d.db);
    // Lets Qt step through the result without caching rows for backward moves; it has to be set
    // before the query is executed.
    q.setForwardOnly(true);
    q.prepare(sql);
    q.addBindValue(kDay);
    q.exec();
    const int n = q.record().count();
    std::vector<QVariantList> rows;
    while (q.next()) {
      QVariantList row;
      row.reserve(n);
      for (int i = 0; i < n; ++i) row.append(q.value(i));
      rows.push_back(std::move(row));
    }
    return rows.size();
  };
  size_t rows = 0;
  for (auto _ : state) {
    rows = read("SELECT * FROM yejung WHERE date = ? order by code") +
           read("SELECT * FROM songjang WHERE DATE = ? order by CONO");
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = double(rows);
}

BENCHMARK(BM_DayDirectQtSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayThroughRouter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt loads its SQL drivers as plugins, so the application object has to exist before a benchmark
  // opens the database.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
