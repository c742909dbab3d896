// The office console's day load `tot_yejung` without painting: the reads of
// the day's tickets and schedules, the customer master and the year's
// volumes, the classes, every total, the month table and the ticket list of
// the first schedule, on the embedded default, for a day of 300 schedule
// lines and 3,000 tickets.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "app/core/clock.h"
#include "app/core/dialogs.h"
#include "app/core/plant_timers.h"
#include "app/db/schema_migrator.h"
#include "app/local/local_tables.h"
#include "office/console/office_model.h"
#include "tests/support/manual_timers.h"

namespace {

// The clock, the inserted rows and the bound dates of the reads all use this one day. If one moved
// without the others, the reads would come back empty.
const QDate kDay(2026, 12, 21);

// The handle is registered before the migration, and the migration makes the tables the inserts
// need. WAL and synchronous=FULL are set per database, so each commit waits for the disk.
QSqlDatabase openDatabase(Station& station, const QString& handle, const QString& file, DbRole role) {
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", station.connections.qtName(handle));
  db.setDatabaseName(file);
  if (!db.open()) qFatal("cannot open the bench database");
  QSqlQuery(db).exec("PRAGMA journal_mode=WAL");
  QSqlQuery(db).exec("PRAGMA synchronous=FULL");
  station.connections.add(handle, db, SqlDialect(SqlDialect::Kind::SQLite));
  QString why;
  if (!SchemaMigrator(db, SqlDialect(SqlDialect::Kind::SQLite)).migrate(role, &why))
    qFatal("migration failed: %s", qPrintable(why));
  return db;
}

// The code repeats after 100 customers, since 100 is a multiple of 4: 95 and 195 both give
// "400095". The 300 schedule lines therefore share 100 customers, three lines each.
QString customerCode(int i) { return QString("%1%2").arg(1 + i % 4).arg(i % 100, 5, 10, QChar('0')); }

// The station is built from the folder, clock and dialogs, and the model from the station and
// timers. Members are destroyed in reverse order, so the two declared last go first.
struct Day {
  QTemporaryDir dir;
  ManualClock clock{QDateTime(kDay, QTime(10, 0))};
  HeadlessDialogs dialogs;
  ManualTimers timers;
  std::unique_ptr<Station> station;
  std::unique_ptr<OfficeConsoleModel> model;

  Day() {
    station = std::make_unique<Station>(dir.path(), Globals::forOffice(kDay), clock, dialogs);
    QString why;
    if (!station->local.open(&why) || !localtables::installAll(station->local, &why))
      qFatal("local: %s", qPrintable(why));
    QSqlDatabase sales = openDatabase(*station, handles::nhnd, dir.filePath("sales.sqlite"), DbRole::Sales);
    QSqlDatabase db = openDatabase(*station, handles::nhnd1, dir.filePath("shipping.sqlite"), DbRole::Shipping);
    // One transaction around the inserts means one synced commit instead of one per row.
    sales.transaction();
    QSqlQuery c(sales);
    c.prepare("INSERT INTO pdmx110 (d11_code, d11_cname, d11_mgcode) VALUES (?, ?, ?)");
    // Every customer of the day but a few is in the master.
    for (int i = 0; i < 95; ++i) {
      // Values are bound by position, so this list must keep the order of the columns in the
      // statement. The same holds for the two longer lists below.
      for (const QVariant& v : QVariantList{customerCode(i), "한빛건설(주)", i % 3 ? "1" : "2"}) c.addBindValue(v);
      if (!c.exec()) qFatal("pdmx110 insert failed");
    }
    sales.commit();
    db.transaction();
    QSqlQuery y(db);
    y.prepare(
        "INSERT INTO yejung (date, code, scode, saho, hcode, hyun, bcode, bhap, ye, ch, jan, mg, STA_TIME, chkman, "
        "remk, jagup) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Codes 95 to 99 of each hundred have no master row, so 15 of the 300 lines have a customer
    // the master lacks. Every seventh line gets "2" in STA_TIME, the others a blank.
    for (int i = 1; i <= 300; ++i) {
      for (const QVariant& v : QVariantList{
               kDay, i, customerCode(i), "한빛건설(주)", "0001", "세종 한빛아파트 101동 신축공사", "1240", "25-24-150",
               120.0, 60.0, 60.0, "1", i % 7 ? " " : "2", QString::number(i % 6), "044-861-1001", "07:30 지하주차장"})
        y.addBindValue(v);
      if (!y.exec()) qFatal("yejung insert failed");
    }
    QSqlQuery s(db);
    s.prepare(
        "INSERT INTO songjang (DATE, CONO, CODE, SCODE, SAHO, HCODE, HYUN, BCODE, BHAP, TIME, CNO, NAME, LUBE, YE, "
        "NUGE1, NUGE2, CHEK, BNO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 1; i <= 3000; ++i) {
      const int code = 1 + i % 300;
      for (const QVariant& v : QVariantList{
               kDay, i, code, customerCode(code), "한빛건설(주)", "0001", "세종 한빛아파트 101동 신축공사", "1240",
               "25-24-150", QString("%1%2").arg(6 + i / 200, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0')),
               QString::number(1000 + i % 60), "김기사", 6.0, 120.0, i / 300 + 1, 6.0 * (i / 300 + 1),
               i % 17 == 0 ? 1 : (i % 23 == 0 ? 5 : 0), QString::number(1 + i % 4)})
        s.addBindValue(v);
      if (!s.exec()) qFatal("songjang insert failed");
    }
    db.commit();
    // The model is made and loaded only after both databases are committed, so it starts on the
    // full day.
    model = std::make_unique<OfficeConsoleModel>(*station, timers);
    model->로드();
    model->시작();
  }
};

// The first benchmark to run builds the day, before its timed loop. Later ones reuse it, so
// whatever a benchmark changes in it must be put back.
Day& day() {
  static Day d;
  return d;
}

// The check after the loop looks at the last round: all 300 lines shown, no status text and some
// tickets listed. Without it a failed read would pass as a fast one.
void BM_OfficeTotYejung(benchmark::State& state) {
  Day& d = day();
  for (auto _ : state) d.model->tot_yejung();
  if (d.model->예정().rowCount() != 300 || !d.model->상태글().isEmpty() || d.model->송장목록().rowCount() == 0)
    state.SkipWithError("day not read");
}
BENCHMARK(BM_OfficeTotYejung)->Unit(benchmark::kMillisecond);

// The same while the office is busy: the grid and totals, no ticket list.
void BM_OfficeTotYejung_Busy(benchmark::State& state) {
  Day& d = day();
  // The flag lives in the shared station, so it is cleared after the loop. Otherwise the
  // benchmarks that follow would run as busy too.
  d.station->g.work = 1;
  for (auto _ : state) d.model->tot_yejung();
  d.station->g.work = 0;
}
BENCHMARK(BM_OfficeTotYejung_Busy)->Unit(benchmark::kMillisecond);

// One poll that finds nothing changed.
void BM_OfficePoll(benchmark::State& state) {
  Day& d = day();
  // Two untimed polls first take up whatever the earlier benchmarks left to notice.
  d.model->폴();
  d.model->폴();
  for (auto _ : state) d.model->폴();
}
BENCHMARK(BM_OfficePoll)->Unit(benchmark::kMillisecond);

// The parts: the day's tickets through the router, and the month table.
void BM_OfficeTicketsRead(benchmark::State& state) {
  Day& d = day();
  for (auto _ : state)
    d.station->router.데이타처리("CONO, CODE, SCODE, SAHO, HYUN, BHAP, TIME, CNO, NAME, LUBE, NUGE1, NUGE2, CHEK, BNO",
                                 "songjang", "date = ?d", OrderBy("cono"), "bench_saview1", "R", {{"d", kDay}});
}
BENCHMARK(BM_OfficeTicketsRead)->Unit(benchmark::kMillisecond);

// Reads every column of the day's 300 lines.
void BM_OfficeSchedulesRead(benchmark::State& state) {
  Day& d = day();
  for (auto _ : state)
    d.station->router.데이타처리("*", "yejung", "date = ?d", OrderBy("code"), "bench_rye", "R", {{"d", kDay}});
}
BENCHMARK(BM_OfficeSchedulesRead)->Unit(benchmark::kMillisecond);

// Only one day of the year holds tickets, so the 2,701 tickets with neither 1 nor 5 in CHEK fold
// into 100 groups, one per customer code. COALESCE keeps rows with a null chek, which NOT IN alone
// would drop.
void BM_OfficeYearRead(benchmark::State& state) {
  Day& d = day();
  for (auto _ : state)
    d.station->router.데이타처리("date, scode, SUM(lube) AS lube", "songjang",
                                 "date >= ?s AND date <= ?e AND COALESCE(chek, 0) NOT IN (1, 5) GROUP BY date, scode",
                                 "bench_year", "R", {{"s", QDate(2026, 1, 1)}, {"e", kDay}});
}
BENCHMARK(BM_OfficeYearRead)->Unit(benchmark::kMillisecond);

// Each round replaces the whole table with the same single row, so its size stays constant. The
// table must already be installed, which building the day does.
void BM_OfficeMonthTable(benchmark::State& state) {
  Day& d = day();
  std::vector<QVariantMap> rows{
      {{"scode", ""}, {"chek", 0}, {"월", 12}, {"date", kDay}, {"관수량", 1.0}, {"민수량", 2.0}}};
  for (auto _ : state) d.station->local.table(localtables::month1).replaceAll(rows);
}
BENCHMARK(BM_OfficeMonthTable)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
