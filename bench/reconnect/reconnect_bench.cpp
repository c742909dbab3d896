// How long a station waits for its server after a restart: from the moment the
// restarted PostgreSQL accepts connections again (pg_ctl start has returned)
// to the first statement through the router that succeeds, with the keeper
// run by its own timer and its login attempts on their thread, as in a
// station. The server is stopped for a while first, so the keeper has backed
// off as it would during a real outage. Also the bare reopen of a handle. Over
// Qt's own driver and over ODBC, on a PostgreSQL server of the benchmark's own.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

#include "app/core/clock.h"
#include "app/db/connection_keeper.h"
#include "app/db/data_router.h"
#include "tests/support/pg_instance.h"

namespace {

PgInstance* server = nullptr;

QSqlDatabase open(const QString& driver, const QString& name) {
  const QString host = qEnvironmentVariable("CHULHA_PG_HOST"), user = qEnvironmentVariable("CHULHA_PG_USER"),
                password = qEnvironmentVariable("CHULHA_PG_PASSWORD");
  const int port = qEnvironmentVariableIntValue("CHULHA_PG_PORT");
  QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
  if (driver == QLatin1String("QPSQL")) {
    db.setHostName(host);
    db.setPort(port);
    db.setDatabaseName(QStringLiteral("postgres"));
    db.setUserName(user);
    db.setPassword(password);
    db.setConnectOptions(QStringLiteral("connect_timeout=15"));
  } else {
    db.setDatabaseName(QStringLiteral("DRIVER={PostgreSQL Unicode};SERVER=%1;PORT=%2;DATABASE=postgres;UID=%3;PWD=%4;")
                           .arg(host)
                           .arg(port)
                           .arg(user, password));
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=15"));
  }
  if (!db.open()) qFatal("cannot open through %s: %s", qPrintable(driver), qPrintable(db.lastError().text()));
  return db;
}

// One shipping handle with its router and keeper, as a station holds them.
struct Handle {
  Connections connections;
  CursorStore cursors;
  DataRouter router{connections, cursors, nullptr};
  ConnectionKeeper keeper{connections, SystemClock::instance(), nullptr};
  explicit Handle(const QString& driver) {
    QSqlDatabase db = open(driver, connections.qtName(handles::nhnd1));
    QSqlQuery(db).exec(QStringLiteral("CREATE TABLE IF NOT EXISTS car (cno VARCHAR(4))"));
    connections.add(handles::nhnd1, db, SqlDialect(SqlDialect::Kind::PostgreSQL));
    keeper.watch(ConnectionKeeper::Attempts::Thread);
  }
  bool read() { return bool(router.데이타처리("cno", "car", "", QStringLiteral("c"), QStringLiteral("R"))); }
};

// Lets the keeper's timer run for a while.
void runEvents(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
}

void restart(benchmark::State& state, const char* driver) {
  Handle h(QString::fromLatin1(driver));
  const int outageMs = int(state.range(0));
  for (auto _ : state) {
    if (!h.read()) state.SkipWithError("read before the stop failed");
    if (!server->stop()) state.SkipWithError("pg_ctl stop failed");
    h.read();  // finds the server gone
    runEvents(outageMs);
    if (!server->start()) state.SkipWithError("pg_ctl start failed");
    QElapsedTimer since;
    since.start();
    while (!h.read()) {
      if (since.elapsed() > 60000) {
        state.SkipWithError("not reconnected within 60 s");
        break;
      }
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      QThread::msleep(1);
    }
    state.SetIterationTime(double(since.nsecsElapsed()) / 1e9);
  }
}

void reopen(benchmark::State& state, const char* driver) {
  Handle h(QString::fromLatin1(driver));
  QSqlDatabase db = h.connections.database(handles::nhnd1);
  for (auto _ : state) {
    db.close();
    if (!db.open()) state.SkipWithError("reopen failed");
  }
}

void BM_ReconnectAfterRestartQpsql(benchmark::State& s) { restart(s, "QPSQL"); }
void BM_ReconnectAfterRestartOdbc(benchmark::State& s) { restart(s, "QODBC"); }
void BM_ReopenQpsql(benchmark::State& s) { reopen(s, "QPSQL"); }
void BM_ReopenOdbc(benchmark::State& s) { reopen(s, "QODBC"); }

// Outages of 1 s and 8 s (the keeper has reached its longest pause).
BENCHMARK(BM_ReconnectAfterRestartQpsql)
    ->Arg(1000)
    ->Arg(8000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReconnectAfterRestartOdbc)
    ->Arg(1000)
    ->Arg(8000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReopenQpsql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReopenOdbc)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  PgInstance own;
  if (!own.ok()) {
    std::printf("reconnect_bench: no PostgreSQL server of its own: %s\n", qPrintable(own.error()));
    return 0;
  }
  server = &own;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
