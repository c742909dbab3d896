// A working day read through the router (300 schedule lines, 3,000 tickets)
// from one PostgreSQL database, through ODBC ("PostgreSQL Unicode") beside
// Qt's own driver, in turn in one loop; "ratio" is ODBC's median over QPSQL's. Needs the server that scripts/bench starts
// (CHULHA_PG_HOST, CHULHA_PG_PORT, CHULHA_PG_USER, CHULHA_PG_PASSWORD).
#include <QCoreApplication>
#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "app/db/connections.h"
#include "app/db/cursor.h"
#include "app/db/data_router.h"
#include "app/db/schema_migrator.h"
#include "bench/common/side_by_side.h"

namespace {

const QDate kDay(2026, 12, 21);

// The fallback applies only when the variable isn't set at all; one that is set but empty comes
// back empty.
QString env(const char* name, const char* fallback = "") {
  return qEnvironmentVariable(name, QString::fromLatin1(fallback));
}

QSqlDatabase openNative(const QString& database, const QString& name) {
  QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", name);
  db.setHostName(env("CHULHA_PG_HOST", "127.0.0.1"));
  // An unset port would turn into 0 here; main() returns before that can happen, as it checks the
  // variable first.
  db.setPort(env("CHULHA_PG_PORT").toInt());
  db.setDatabaseName(database);
  db.setUserName(env("CHULHA_PG_USER", "chulha"));
  db.setPassword(env("CHULHA_PG_PASSWORD"));
  if (!db.open()) qFatal("cannot open %s: %s", qPrintable(database), qPrintable(db.lastError().text()));
  return db;
}

QSqlDatabase openOdbc(const QString& database, const QString& name) {
  QSqlDatabase db = QSqlDatabase::addDatabase("QODBC", name);
  // For QODBC the database name carries the whole connection string. Passing all values to one
  // arg() call replaces them in a single pass, so a "%1" inside a password isn't taken for a
  // placeholder.
  db.setDatabaseName(QString("DRIVER={PostgreSQL Unicode};SERVER=%1;PORT=%2;DATABASE=%3;UID=%4;PWD=%5;")
                         .arg(env("CHULHA_PG_HOST", "127.0.0.1"), env("CHULHA_PG_PORT"), database,
                              env("CHULHA_PG_USER", "chulha"), env("CHULHA_PG_PASSWORD")));
  if (!db.open()) qFatal("cannot open %s through ODBC: %s", qPrintable(database), qPrintable(db.lastError().text()));
  return db;
}

// One shipping database with the day's rows, and a station's router on it
// through each driver.
struct Day {
  // Ten hex digits of a new UUID keep runs on the same server apart. The Id128 form has no braces
  // or dashes, so the name can stand unquoted in CREATE DATABASE.
  QString database = "bench_day_" + QUuid::createUuid().toString(QUuid::Id128).left(10);
  // Each driver has its own connections and cursors, which lets the same handle "nhnd1" and the
  // same cursor names serve both routers without one overwriting the other's rows.
  Connections odbc, native;
  CursorStore odbcCursors, nativeCursors;
  DataRouter odbcRouter{odbc, odbcCursors, nullptr};
  DataRouter nativeRouter{native, nativeCursors, nullptr};

  Day() {
    {
      // The inner block ends the life of the connection object before removeDatabase, which Qt
      // requires to be called with no copy of it left.
      QSqlDatabase admin = openNative("postgres", "bench_admin");
      // PostgreSQL accepts an encoding other than the template's own when the copy is made from
      // template0.
      QSqlQuery(admin).exec("CREATE DATABASE " + database + " ENCODING 'UTF8' TEMPLATE template0");
      admin.close();
    }
    QSqlDatabase::removeDatabase("bench_admin");
    {
      QSqlDatabase db = openNative(database, "bench_fill");
      QString why;
      if (!SchemaMigrator(db, SqlDialect(SqlDialect::Kind::PostgreSQL)).migrate(DbRole::Shipping, &why))
        qFatal("migration failed: %s", qPrintable(why));
      // Schedules and tickets go in under one transaction, so the server doesn't have to make
      // 3,300 separate commits durable.
      db.transaction();
      QSqlQuery y(db);
      y.prepare(
          "INSERT INTO yejung (date, code, scode, saho, hcode, hyun, bcode, bhap, ye, ch, jan, mg) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
      for (int i = 1; i <= 300; ++i) {
        for (const QVariant& v :
             QVariantList{kDay, i, QString("1%1").arg(i, 5, 10, QChar('0')), "한빛건설(주)", "0001",
                          "세종 한빛아파트 101동 신축공사", "25-240-15", "25-24-150", 120.0, 60.0, 60.0, "1"})
          y.addBindValue(v);
        if (!y.exec()) qFatal("yejung insert failed: %s", qPrintable(y.lastError().text()));
      }
      QSqlQuery s(db);
      s.prepare(
          "INSERT INTO songjang (DATE, CONO, CODE, SCODE, SAHO, HYUN, BCODE, BHAP, CNO, LUBE, YE) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
      // The codes wrap round the 300 schedule lines, ten tickets to each, and the trucks run from
      // 1000 to 1039.
      for (int i = 1; i <= 3000; ++i) {
        for (const QVariant& v :
             QVariantList{kDay, i, 1 + i % 300, "100001", "한빛건설(주)", "세종 한빛아파트 101동 신축공사", "2524",
                          "25-24-150", QString::number(1000 + i % 40), 6.0, 6.0})
          s.addBindValue(v);
        if (!s.exec()) qFatal("songjang insert failed: %s", qPrintable(s.lastError().text()));
      }
      db.commit();
      db.close();
    }
    QSqlDatabase::removeDatabase("bench_fill");
    // Both drivers open the same database, and only after the fill has been committed, so any
    // difference in time comes from the way of reading and not from the data.
    odbc.add("nhnd1", openOdbc(database, odbc.qtName("nhnd1")), SqlDialect(SqlDialect::Kind::PostgreSQL));
    native.add("nhnd1", openNative(database, native.qtName("nhnd1")), SqlDialect(SqlDialect::Kind::PostgreSQL));
  }
};

Day& day() {
  static Day d;
  return d;
}

// One value, `at`, fills the ?d of both conditions. The second read is made even if the first
// fails, and the message then shows the first one's error.
void readDay(DataRouter& router) {
  const QVariantMap at{{"d", kDay}};
  const 처리결과 a = router.데이타처리("*", "yejung", "date = ?d", OrderBy("code"), "c_yejung", "R", at);
  const 처리결과 b = router.데이타처리("*", "songjang", "DATE = ?d", OrderBy("CONO"), "c_song", "R", at);
  if (!a || !b) qFatal("router read failed: %s", qPrintable(a ? b.오류 : a.오류));
}

// The same reads through ODBC and through QPSQL in turn, one database.
void BM_DayReadOdbcBesideQpsql(benchmark::State& state) {
  Day& d = day();
  // One untimed read through each router comes first, so costs that arise only on first use stay
  // out of the medians.
  readDay(d.odbcRouter);
  readDay(d.nativeRouter);
  // ODBC takes the place of the system and QPSQL that of the baseline: 12 ms against 10 ms gives a
  // ratio of 1.2, and above 1 means ODBC is slower. The last argument names the counter
  // "qpsql_ms".
  sidebyside::run(
      state, [&] { readDay(d.odbcRouter); }, [&] { readDay(d.nativeRouter); }, "qpsql");
  // The cursors still hold the last round's rows, so a complete read shows 300 + 3,000 = 3,300.
  state.counters["rows"] = double(d.odbcCursors.get("c_yejung")->rowCount() + d.odbcCursors.get("c_song")->rowCount());
}
// The iteration time is set by hand in sidebyside::run, so the reported time is ODBC's alone.
BENCHMARK(BM_DayReadOdbcBesideQpsql)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Without a server the program ends with 0 before any benchmark starts, so its absence doesn't
  // count as a failed run.
  if (qEnvironmentVariableIsEmpty("CHULHA_PG_PORT")) {
    std::puts("db_bench: no PostgreSQL server (CHULHA_PG_PORT not set); run it through scripts/bench");
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
