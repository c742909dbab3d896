// The backup-server transfer's "송장" for a range of 20,000 tickets on the
// embedded default: the own range read, the backup's existence check, and the
// delete and insert of the range in one transaction on the backup database.
// The backup already holds the range, as when a month is sent a second time.
// With the server that scripts/bench starts (CHULHA_PG_*), the same copy runs
// between two PostgreSQL databases through ODBC, as an installation runs it.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlError>
#include <QTemporaryDir>
#include <QUuid>

#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/db/connections.h"
#include "app/db/schema_migrator.h"
#include "office/legacy/backup_transfer.h"

namespace {

// Both ends belong to the range. Its 30 days match the i % 30 in fill(), so every ticket falls
// within what is transferred.
const QDate kFirst(2026, 11, 1), kLast(2026, 11, 30);
constexpr int kTickets = 20000;

QSqlDatabase openDatabase(Connections& conns, const QString& handle, const QString& file) {
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", conns.qtName(handle));
  db.setDatabaseName(file);
  if (!db.open()) qFatal("cannot open the bench database");
  QSqlQuery(db).exec("PRAGMA journal_mode=WAL");
  QSqlQuery(db).exec("PRAGMA synchronous=FULL");
  conns.add(handle, db, SqlDialect(SqlDialect::Kind::SQLite));
  return db;
}

QString env(const char* name, const char* fallback = "") {
  return qEnvironmentVariable(name, QString::fromLatin1(fallback));
}

// A new database on the test server, opened through ODBC under the handle.
QSqlDatabase openPostgres(Connections& conns, const QString& handle, const QString& database) {
  // The database must already exist on the server; createPostgres makes it and returns the name to
  // pass here.
  QSqlDatabase db = QSqlDatabase::addDatabase("QODBC", conns.qtName(handle));
  db.setDatabaseName(QString("DRIVER={PostgreSQL Unicode};SERVER=%1;PORT=%2;DATABASE=%3;UID=%4;PWD=%5;")
                         .arg(env("CHULHA_PG_HOST", "127.0.0.1"), env("CHULHA_PG_PORT"), database,
                              env("CHULHA_PG_USER", "chulha"), env("CHULHA_PG_PASSWORD")));
  if (!db.open()) qFatal("cannot open %s: %s", qPrintable(database), qPrintable(db.lastError().text()));
  conns.add(handle, db, SqlDialect(SqlDialect::Kind::PostgreSQL));
  return db;
}

QString createPostgres(const char* stem) {
  const QString name = QString::fromLatin1(stem) + QUuid::createUuid().toString(QUuid::Id128).left(10);
  {
    // This connection goes to the server's "postgres" database, as the new one doesn't exist yet.
    // The block around it ends before removeDatabase, so no copy of the connection is left by
    // then.
    QSqlDatabase admin = QSqlDatabase::addDatabase("QPSQL", "legacy_bench_admin");
    admin.setHostName(env("CHULHA_PG_HOST", "127.0.0.1"));
    admin.setPort(env("CHULHA_PG_PORT").toInt());
    admin.setDatabaseName("postgres");
    admin.setUserName(env("CHULHA_PG_USER", "chulha"));
    admin.setPassword(env("CHULHA_PG_PASSWORD"));
    if (!admin.open()) qFatal("cannot reach the server: %s", qPrintable(admin.lastError().text()));
    QSqlQuery(admin).exec("CREATE DATABASE " + name + " ENCODING 'UTF8' TEMPLATE template0");
    admin.close();
  }
  QSqlDatabase::removeDatabase("legacy_bench_admin");
  return name;
}

// The dialect defaults to SQLite; callers on PostgreSQL have to pass theirs, since it decides how
// the schema is written.
void migrate(QSqlDatabase db, SqlDialect dialect = SqlDialect(SqlDialect::Kind::SQLite)) {
  QString why;
  if (!SchemaMigrator(db, dialect).migrate(DbRole::Shipping, &why))
    qFatal("migration failed: %s", qPrintable(why));
}

void fill(QSqlDatabase db) {
  db.transaction();
  QSqlQuery q(db);
  q.prepare("INSERT INTO songjang (DATE, CONO, CODE, SCODE, SAHO, HCODE, HYUN, BCODE, BHAP, TIME, CNO, LUBE, "
            "NUGE1, NUGE2, 매출코드) VALUES (?, ?, ?, '100001', '한빛건설(주)', '0002', '둔산 오피스텔', '1240', "
            "'25-24-150', ?, ?, 6, ?, ?, '조합')");
  for (int i = 0; i < kTickets; ++i) {
    // Tickets go round the 30 days and the number rises after each round: i = 61 is ticket 3 of 2
    // November. Date and number together are therefore unique, and each day has 666 or 667
    // tickets.
    const QDate day = kFirst.addDays(i % 30);
    for (const QVariant& v : QVariantList{day, i / 30 + 1, 1 + i % 40, QString("%1").arg(700 + i % 600, 4, 10, QChar('0')),
                                          QString::number(1000 + i % 80), 1 + i % 20, 6.0 * (1 + i % 20)})
      q.addBindValue(v);
    if (!q.exec()) qFatal("songjang insert failed");
  }
  db.commit();
}

void BM_BackupTicketRange(benchmark::State& state) {
  QTemporaryDir dir;
  Connections conns;
  // The lambda opens and migrates the own database and hands it straight to fill(), so no local
  // copy of the connection stays behind in the benchmark.
  fill([&] {
    QSqlDatabase db = openDatabase(conns, handles::nhnd1, dir.filePath("shipping.sqlite"));
    migrate(db);
    return db;
  }());
  const QString backupFile = dir.filePath("backup_shipping.sqlite");
  migrate(openDatabase(conns, handles::bnhnd1, backupFile));
  // The backup gets its schema and is then closed, because the transfer opens it itself through
  // the callback below.
  conns.close(handles::bnhnd1);
  Globals g = Globals::forOffice(kLast);
  HeadlessDialogs dialogs;
  // Called when the transfer wants the backup connection: it opens the existing file again under
  // the same handle. A failure to open ends the process in openDatabase, so the callback has only
  // true to return.
  백업전송 transfer({conns, g, dialogs, nullptr, [&](bool, QString*) {
                      openDatabase(conns, handles::bnhnd1, backupFile);
                      return true;
                    }});
  // The first copy fills the backup; every measured one replaces the range.
  if (!transfer.실행("송장", kFirst, kLast)) qFatal("first copy failed");
  // Each round sends the same range again and so meets the same full backup; the number of tickets
  // to delete and insert doesn't change from round to round.
  for (auto _ : state) {
    if (!transfer.실행("송장", kFirst, kLast)) qFatal("copy failed");
  }
  state.counters["tickets"] = kTickets;
}
BENCHMARK(BM_BackupTicketRange)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BackupTicketRangePostgres(benchmark::State& state) {
  // Only this benchmark is skipped when there is no server; the SQLite one above still runs.
  if (env("CHULHA_PG_PORT").isEmpty()) {
    state.SkipWithError("no PostgreSQL server (CHULHA_PG_PORT)");
    return;
  }
  Connections conns;
  const SqlDialect pg(SqlDialect::Kind::PostgreSQL);
  {
    // The block limits the life of this local copy; the connection itself stays registered under
    // its handle for the transfer to read from.
    QSqlDatabase own = openPostgres(conns, handles::nhnd1, createPostgres("bench_own_"));
    migrate(own, pg);
    fill(own);
  }
  // The name is kept because the callback needs it to reach the same database on reopening;
  // another call to createPostgres would give a new, empty one.
  const QString backup = createPostgres("bench_backup_");
  migrate(openPostgres(conns, handles::bnhnd1, backup), pg);
  conns.close(handles::bnhnd1);
  Globals g = Globals::forOffice(kLast);
  HeadlessDialogs dialogs;
  백업전송 transfer({conns, g, dialogs, nullptr, [&](bool, QString*) {
                      openPostgres(conns, handles::bnhnd1, backup);
                      return true;
                    }});
  // An untimed copy fills the backup first, as in the SQLite benchmark, so the measured rounds
  // include deleting a full range and not only inserting it.
  if (!transfer.실행("송장", kFirst, kLast)) qFatal("first copy failed");
  for (auto _ : state) {
    if (!transfer.실행("송장", kFirst, kLast)) qFatal("copy failed");
  }
  state.counters["tickets"] = kTickets;
}
BENCHMARK(BM_BackupTicketRangePostgres)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  // Needed before the benchmarks run, since each of them opens its databases through Qt's driver
  // plugins.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
