// The console's day load `tot_yejung` without painting: the reads of the day's
// tickets and schedules, the year's volumes, the trip table and the own
// trucks, every total and every view, on the embedded default, for a day of
// 300 schedule lines and 3,000 tickets.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "console_model.h"
#include "core/clock.h"
#include "core/dialogs.h"
#include "db/schema_migrator.h"
#include "local/local_tables.h"
#include "pick_list.h"
#include "tests/support/scripted_pick_list.h"

namespace {

const QDate kDay(2026, 12, 21);

struct Day {
  QTemporaryDir dir;
  ManualClock clock{QDateTime(kDay, QTime(10, 0))};
  HeadlessDialogs dialogs;
  ScriptedPickList picks;
  std::unique_ptr<Station> station;
  std::unique_ptr<ConsoleModel> model;

  Day() {
    station = std::make_unique<Station>(dir.path(), Globals::forDispatch(kDay), clock, dialogs);
    QString why;
    if (!station->local.open(&why) || !localtables::installAll(station->local, &why))
      qFatal("local: %s", qPrintable(why));
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", station->connections.qtName(handles::nhnd1));
    db.setDatabaseName(dir.filePath("shipping.sqlite"));
    if (!db.open()) qFatal("cannot open the bench database");
    QSqlQuery(db).exec("PRAGMA journal_mode=WAL");
    QSqlQuery(db).exec("PRAGMA synchronous=FULL");
    station->connections.add(handles::nhnd1, db, SqlDialect(SqlDialect::Kind::SQLite));
    if (!SchemaMigrator(db, SqlDialect(SqlDialect::Kind::SQLite)).migrate(DbRole::Shipping, &why))
      qFatal("migration failed: %s", qPrintable(why));
    db.transaction();
    QSqlQuery y(db);
    y.prepare(
        "INSERT INTO yejung (date, code, scode, saho, hcode, hyun, bcode, bhap, ye, ch, jan, mg, STA_TIME) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 1; i <= 300; ++i) {
      for (const QVariant& v : QVariantList{kDay, i, QString("%1%2").arg(1 + i % 5).arg(i, 5, 10, QChar('0')),
                                            "한빛건설(주)", "0001", "세종 한빛아파트 101동 신축공사", "25-240-15",
                                            "25-24-150", 120.0, 60.0, 60.0, "1", i % 7 ? " " : "2"})
        y.addBindValue(v);
      if (!y.exec()) qFatal("yejung insert failed");
    }
    QSqlQuery s(db);
    s.prepare(
        "INSERT INTO songjang (DATE, CONO, CODE, SCODE, SAHO, HYUN, BCODE, BHAP, TIME, CNO, NAME, LUBE, YE, "
        "NUGE1, NUGE2, CHEK, BNO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 1; i <= 3000; ++i) {
      const int code = 1 + i % 300;
      for (const QVariant& v :
           QVariantList{kDay, i, code, QString("%1%2").arg(1 + code % 5).arg(code, 5, 10, QChar('0')), "한빛건설(주)",
                        "세종 한빛아파트 101동 신축공사", "25-240-15", "25-24-150",
                        QString("%1%2").arg(6 + i / 200, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0')),
                        QString::number(1000 + i % 60), "김기사", 6.0, 120.0, i / 300 + 1, 6.0 * (i / 300 + 1),
                        i % 17 == 0 ? 1 : (i % 23 == 0 ? 5 : 0), QString::number(1 + i % 4)})
        s.addBindValue(v);
      if (!s.exec()) qFatal("songjang insert failed");
    }
    QSqlQuery c(db);
    c.prepare("INSERT INTO car (cno, name, gubun, belong) VALUES (?, ?, ?, ?)");
    for (int i = 0; i < 60; ++i) {
      for (const QVariant& v : QVariantList{QString::number(1000 + i), "김기사", i % 5 ? "1" : "2", "자차"})
        c.addBindValue(v);
      if (!c.exec()) qFatal("car insert failed");
    }
    db.commit();
    model = std::make_unique<ConsoleModel>(*station, picks);
    model->로드(kDay);
  }
};

Day& day() {
  static Day d;
  return d;
}

void BM_TotYejung_SchedulePage(benchmark::State& state) {
  Day& d = day();
  for (auto _ : state) d.model->tot_yejung();
  if (d.model->송장().rowCount() != 3000 || d.model->예정전체().rowCount() != 300) state.SkipWithError("day not read");
}
BENCHMARK(BM_TotYejung_SchedulePage)->Unit(benchmark::kMillisecond);

void BM_TotYejung_ShipmentPage(benchmark::State& state) {
  Day& d = day();
  d.model->페이지선택({1, 1});
  for (auto _ : state) d.model->tot_yejung();
}
BENCHMARK(BM_TotYejung_ShipmentPage)->Unit(benchmark::kMillisecond);

// The part of the load that the database does: the day's tickets through the router.
void BM_DayTicketsRead(benchmark::State& state) {
  Day& d = day();
  for (auto _ : state)
    d.station->router.데이타처리("CONO, CODE, SCODE, SAHO, HYUN, BHAP, TIME, CNO, NAME, LUBE, NUGE1, CHEK, BNO",
                                 "songjang", "date = ?d", "bench_srview1", "R", {{"d", kDay}});
}
BENCHMARK(BM_DayTicketsRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
