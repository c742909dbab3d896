// The console's day load `tot_yejung` without painting (the reads of the day's
// tickets and schedules, the year's volumes, the trip table and the own
// trucks, every total and every view) for a day of 300 schedule lines, 3,000
// tickets and 100 water-truck trips, beside the bare SQL that reads the same
// rows and computes the same figures on the same connection: on the embedded
// default, and (when the bench script started a server) on PostgreSQL through
// Qt's own driver and through ODBC.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <map>

#include "app/core/clock.h"
#include "app/core/dialogs.h"
#include "app/db/schema_migrator.h"
#include "app/local/local_tables.h"
#include "app/ui/controls/logic/pick_list.h"
#include "bench/common/bench_pg.h"
#include "bench/common/bench_rows.h"
#include "bench/common/side_by_side.h"
#include "dispatch/console/console_model.h"
#include "tests/support/scripted_pick_list.h"

namespace {

// Shared by the fill, the clock and both loads: every row lies on this one date, so the queries
// over the month and the year find the same tickets as the query for the day.
const QDate kDay(2026, 12, 21);

// The first digit runs through 1 to 5 and the code follows in five places: code 7 gives 1 + 7 % 5
// = 3, so "300007". classOf reads that first digit, so the lines spread over its four classes and,
// with 5, over none.
QString scode(int code) { return QString("%1%2").arg(1 + code % 5).arg(code, 5, 10, QChar('0')); }

// Values are bound by position, so each row must hold as many values, in the same order, as the
// column list and the count handed to the insert. The tables must already exist, which is why
// migration comes first at both callers.
void fill(QSqlDatabase db) {
  std::vector<QVariantList> lines, tickets, cars, water;
  for (int i = 1; i <= 300; ++i)
    lines.push_back({kDay, i, scode(i), "한빛건설(주)", "0001", "세종 한빛아파트 101동 신축공사", "25-240-15",
                     "25-24-150", 120.0, 60.0, 60.0, "1", i % 7 ? " " : "2"});
  for (int i = 1; i <= 3000; ++i) {
    // Ten tickets fall to each schedule code, since 3,000 numbers wrap round 300 codes; ticket 300
    // wraps back to code 1.
    const int code = 1 + i % 300;
    // The time is hour 6 + i / 200 and minute i % 60, so ticket 250 gets "0710". Multiples of 17
    // get chek 1 and other multiples of 23 get chek 5; ticket 391 is both and gets 1. That makes
    // 176 and 123 tickets, which leaves 2,701 for the totals.
    tickets.push_back({kDay, i, code, scode(code), "한빛건설(주)", "세종 한빛아파트 101동 신축공사", "2524",
                       "25-24-150", QString("%1%2").arg(6 + i / 200, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0')),
                       QString::number(1000 + i % 60), "김기사", 6.0, 120.0, i / 300 + 1, 6.0 * (i / 300 + 1),
                       i % 17 == 0 ? 1 : (i % 23 == 0 ? 5 : 0), QString::number(1 + i % 4)});
  }
  // Numbers 1000 to 1059 match the trucks on the tickets, so each listed truck has run. Every
  // fifth has gubun "2", which leaves 48 with "1" for the own-truck count.
  for (int i = 0; i < 60; ++i) cars.push_back({QString::number(1000 + i), "김기사", i % 5 ? "1" : "2", "자차"});
  for (int i = 1; i <= 100; ++i) {
    // 7 and 300 share no factor, so the hundred trips land on a hundred different codes. The ten
    // trucks 2000 to 2009 are not in `car` and so add rows of their own to the trip table.
    const int code = 1 + (i * 7) % 300;
    water.push_back({kDay, i, QString("%1").arg(700 + i % 600, 4, 10, QChar('0')), QString::number(2000 + i % 10),
                     "물차기사", code, scode(code), "한빛건설(주)", "0001", "세종 한빛아파트 101동 신축공사",
                     "25-240-15", "25-24-150", "1", i % 20 == 0 ? 1 : 0});
  }
  // All four tables go in under one transaction; with synchronous=FULL on the SQLite side, each
  // separate commit would have to wait for the disk.
  db.transaction();
  benchrows::insert(db, "INSERT INTO yejung (date, code, scode, saho, hcode, hyun, bcode, bhap, ye, ch, jan, mg, STA_TIME)",
                    13, lines);
  benchrows::insert(db,
                    "INSERT INTO songjang (DATE, CONO, CODE, SCODE, SAHO, HYUN, BCODE, BHAP, TIME, CNO, NAME, LUBE, YE, "
                    "NUGE1, NUGE2, CHEK, BNO)",
                    17, tickets);
  benchrows::insert(db, "INSERT INTO car (cno, name, gubun, belong)", 4, cars);
  benchrows::insert(
      db, "INSERT INTO wator (wdate, cono, wtime, cno, name, code, scode, saho, hcode, hyun, bcode, bhap, bno, chek)", 14,
      water);
  db.commit();
}

// The figures of one day load, as the console shows them.
struct Figures {
  double tot_ye = 0, tot_ch = 0, year = 0;
  std::array<double, 4> classes{};
  int trucks = 0, hourly = 0, newest = 0, tripRows = 0, dayTrips = 0, monthTrips = 0, waterTrips = 0, own = 0;
  // The first ticket number of each list is kept beside its length, so a list with the right rows
  // in the wrong order also fails the comparison.
  int firstHourly = 0, firstNewest = 0;
  // Counts must match exactly, amounts to within half a hundredth: the two sides may reach the
  // same total by different floating-point steps, and 36000.001 against 36000 still passes.
  bool operator==(const Figures& o) const {
    auto near = [](double a, double b) { return std::fabs(a - b) < 0.005; };
    for (size_t c = 0; c < classes.size(); ++c)
      if (!near(classes[c], o.classes[c])) return false;
    return near(tot_ye, o.tot_ye) && near(tot_ch, o.tot_ch) && near(year, o.year) && trucks == o.trucks &&
           hourly == o.hourly && newest == o.newest && tripRows == o.tripRows && dayTrips == o.dayTrips &&
           monthTrips == o.monthTrips && waterTrips == o.waterTrips && own == o.own && firstHourly == o.firstHourly &&
           firstNewest == o.firstNewest;
  }
};

long long hundredths(double v) { return std::llround(v * 100); }

// The class index of the console's class totals (public, contract, private,
// individual), -1 for none.
int classOf(const QString& code) {
  // An empty code is read as a blank, which sorts below '1' and so ends in class 2 instead of
  // being left out.
  const QChar c = code.isEmpty() ? QChar(u' ') : code.at(0);
  if (c == u'2') return 0;
  if (c == u'4') return 1;
  if (c == u'3') return 3;
  // This takes in '1' and every character below it, such as '0' and the blank. It must stay the
  // last test that yields a class; what is left, such as '5', gets -1 and is not added to the
  // class totals.
  if (c <= u'1') return 2;
  return -1;
}

// Reads only the leading digits: " 1005" gives 1005 and "12A3" gives 12. Text that is empty or
// starts with another character gives 0, and the trip table below passes over such truck numbers.
long long number(const QString& s) {
  long long v = 0;
  for (QChar c : s.trimmed()) {
    if (c < u'0' || c > u'9') break;
    v = v * 10 + (c.unicode() - u'0');
  }
  return v;
}

// The bare SQL of the day load on one connection: the same rows read by plain
// forward-only queries, the same figures computed in plain loops.
Figures bareDayLoad(QSqlDatabase db, const QDate& day) {
  // The last day is found by going one month on and one day back: 1 December becomes 1 January,
  // then 31 December, with no need for the length of the month.
  const QDate monthStart(day.year(), day.month(), 1), monthEnd = monthStart.addMonths(1).addDays(-1);
  // The loops below pick these columns by position (0 cono, 2 scode, 4 hyun, 6 time, 7 cno, 9
  // lube, 11 chek, 12 bno), so a change to the select list must be carried through to those
  // indexes.
  const auto tickets = benchrows::select(
      db, "SELECT cono, code, scode, saho, hyun, bhap, time, cno, name, lube, nuge1, chek, bno FROM songjang WHERE date = ?",
      {day});
  QStringList scheduleColumns;
  const auto schedules = benchrows::select(db, "SELECT * FROM yejung WHERE date = ? ORDER BY code", {day}, &scheduleColumns);
  // Grouping by scode keeps the code at hand for classOf. COALESCE is needed because NULL NOT IN
  // (1, 5) is not true in SQL, and tickets without a chek would drop out of the sum.
  const auto year = benchrows::select(db,
                                      "SELECT date, scode, SUM(lube) FROM songjang WHERE date >= ? AND date <= ? AND "
                                      "COALESCE(chek, 0) NOT IN (1, 5) GROUP BY date, scode",
                                      {QDate(day.year(), 1, 1), day});
  const auto cars = benchrows::select(db, "SELECT cno, name, belong, gubun FROM car ORDER BY cno, name");
  const auto month = benchrows::select(db,
                                       "SELECT cno, COUNT(*), MAX(name) FROM songjang WHERE date >= ? AND date <= ? AND "
                                       "COALESCE(chek, 0) NOT IN (1, 5) GROUP BY cno",
                                       {monthStart, monthEnd});
  // The first placeholder stands in the select list, so the day is bound ahead of the month's two
  // bounds. One query thus yields both the month's trips and the day's share of them.
  const auto water = benchrows::select(db,
                                       "SELECT cno, COUNT(*), SUM(CASE WHEN wdate = ? THEN 1 ELSE 0 END), MAX(name) FROM "
                                       "wator WHERE wdate >= ? AND wdate <= ? AND COALESCE(chek, 0) NOT IN (1, 5) "
                                       "GROUP BY cno",
                                       {day, monthStart, monthEnd});
  Figures f;
  long long shipped = 0;
  std::array<long long, 4> classes{};
  struct Truck {
    int trips = 0;
    QString time, site;
  };
  std::map<QString, Truck> trucks;
  std::vector<int> all, shown;
  for (int i = 0; i < int(tickets.size()); ++i) {
    const QVariantList& t = tickets[size_t(i)];
    const int chek = t[11].toInt();
    // Three ranges of tickets arise here: `all` takes every one, `shown` leaves out chek 1 but
    // keeps 5, and the totals further down leave out both. For the filled day that is 3,000, 2,824
    // and 2,701.
    all.push_back(i);
    if (chek != 1) shown.push_back(i);
    if (chek == 1 || chek == 5) continue;
    const long long lube = hundredths(t[9].toDouble());
    const QString bno = t[12].toString().trimmed();
    // Only bno 1 and 2 count as shipped and as a truckload, while the class totals and the trips
    // per truck take in every bno. The class totals therefore don't add up to tot_ch.
    if (bno == "1" || bno == "2") {
      shipped += lube;
      ++f.trucks;
    }
    if (const int c = classOf(t[2].toString()); c >= 0) classes[size_t(c)] += lube;
    Truck& k = trucks[t[7].toString().trimmed()];
    const QString time = t[6].toString();
    // The first trip sets time and site whatever they hold; after that an equal time also replaces
    // them, so of two tickets with the same time the one read later wins. Times are compared as
    // text, which works because they are zero-padded to four places.
    if (++k.trips == 1 || time >= k.time) {
      k.time = time;
      k.site = t[4].toString();
    }
  }
  // Indexes are sorted instead of rows, so no ticket is copied. The query has no ORDER BY, hence
  // both orders are made here: ascending for `all`, descending for `shown`.
  std::stable_sort(all.begin(), all.end(),
                   [&](int a, int b) { return tickets[size_t(a)][0].toInt() < tickets[size_t(b)][0].toInt(); });
  std::stable_sort(shown.begin(), shown.end(),
                   [&](int a, int b) { return tickets[size_t(a)][0].toInt() > tickets[size_t(b)][0].toInt(); });
  f.hourly = int(all.size());
  f.newest = int(shown.size());
  // front() on an empty vector is undefined, so a day without tickets reports 0.
  f.firstHourly = all.empty() ? 0 : tickets[size_t(all.front())][0].toInt();
  f.firstNewest = shown.empty() ? 0 : tickets[size_t(shown.front())][0].toInt();
  // The schedules were read with SELECT *, so the position of "ye" is looked up by name and
  // follows any change in the table's column order.
  const int ye = int(scheduleColumns.indexOf("ye"));
  long long planned = 0;
  for (const QVariantList& s : schedules) planned += hundredths(s[ye].toDouble());
  f.tot_ye = double(planned) / 100;
  f.tot_ch = double(shipped) / 100;
  for (size_t c = 0; c < 4; ++c) f.classes[c] = double(classes[c]) / 100;
  // Groups whose code belongs to no class, such as those starting with '5', stay out of the year's
  // sum.
  long long yearSum = 0;
  for (const QVariantList& r : year)
    if (classOf(r[1].toString().trimmed()) >= 0) yearSum += hundredths(r[2].toDouble());
  f.year = double(yearSum) / 100;
  // The trip table: every truck of `car`, then trucks that ran without being listed.
  std::map<QString, int> listed;
  for (const QVariantList& c : cars) listed.emplace(c[0].toString().trimmed(), 0);
  // Every row of `car` counts here, even if two share a number; the map `listed` keeps one entry
  // per trimmed number and serves only for the lookups.
  f.tripRows = int(cars.size());
  for (const auto& [cno, k] : trucks)
    if (number(cno) != 0) {
      f.dayTrips += k.trips;
      if (!listed.count(cno)) ++f.tripRows;
    }
  for (const QVariantList& m : month)
    if (number(m[0].toString()) != 0) f.monthTrips += m[1].toInt();
  // A water truck adds a row only if it is neither listed nor among the trucks with tickets, or it
  // would be counted twice. For the filled day the ten water trucks bring the 60 listed rows to
  // 70.
  for (const QVariantList& w : water)
    if (number(w[0].toString()) != 0) {
      f.waterTrips += w[2].toInt();
      if (!listed.count(w[0].toString().trimmed()) && !trucks.count(w[0].toString().trimmed())) ++f.tripRows;
    }
  for (const QVariantList& c : cars)
    if (c[3].toString() == "1" && trucks.count(c[0].toString().trimmed())) ++f.own;
  return f;
}

// A station's console model on one shipping connection.
struct Day {
  // Members are destroyed in reverse order, so the model goes before the station, and the folder
  // declared first is removed last, when the database files in it are no longer in use.
  QTemporaryDir dir;
  ManualClock clock{QDateTime(kDay, QTime(10, 0))};
  HeadlessDialogs dialogs;
  ScriptedPickList picks;
  std::unique_ptr<Station> station;
  std::unique_ptr<ConsoleModel> model;

  // backend: "sqlite", or "qpsql" / "odbc" on the PostgreSQL database named.
  Day(const QString& backend, const QString& database) {
    station = std::make_unique<Station>(dir.path(), Globals::forDispatch(kDay), clock, dialogs);
    QString why;
    if (!station->local.open(&why) || !localtables::installAll(station->local, &why))
      qFatal("local: %s", qPrintable(why));
    // The connection is opened under the Qt name that the station's own set gives for this handle,
    // the same set it is added to below.
    const QString qtName = station->connections.qtName(handles::nhnd1);
    QSqlDatabase db;
    SqlDialect dialect(SqlDialect::Kind::PostgreSQL);
    if (backend == "sqlite") {
      dialect = SqlDialect(SqlDialect::Kind::SQLite);
      db = QSqlDatabase::addDatabase("QSQLITE", qtName);
      db.setDatabaseName(dir.filePath("shipping.sqlite"));
      if (!db.open()) qFatal("cannot open the bench database");
      // With synchronous=FULL in WAL mode SQLite syncs the log at each commit, so durability isn't
      // traded for speed in the bench.
      QSqlQuery(db).exec("PRAGMA journal_mode=WAL");
      QSqlQuery(db).exec("PRAGMA synchronous=FULL");
      if (!SchemaMigrator(db, dialect).migrate(DbRole::Shipping, &why)) qFatal("migration failed: %s", qPrintable(why));
      fill(db);
    } else {
      // PostgreSQL databases arrive here already migrated and filled by pgDatabase(), so only the
      // connection is opened. Any name other than "sqlite" and "qpsql" ends up at ODBC.
      db = backend == "qpsql" ? benchpg::openNative(database, qtName) : benchpg::openOdbc(database, qtName);
    }
    station->connections.add(handles::nhnd1, db, dialect);
    model = std::make_unique<ConsoleModel>(*station, picks);
    // The connection has to be registered before this, since the model reads the day through the
    // station. This first load falls outside the timing.
    model->로드(kDay);
  }

  QSqlDatabase db() { return station->connections.database(handles::nhnd1); }

  // Takes from the loaded model the same figures that bareDayLoad computes, so it must be called
  // after tot_yejung() has run. A new field in Figures has to be filled on both sides or the
  // comparison fails.
  Figures figures() const {
    Figures f;
    const 일집계::결과& t = model->합계();
    f.tot_ye = t.tot_ye;
    f.tot_ch = t.tot_ch;
    f.trucks = t.대수;
    for (size_t c = 0; c < 4; ++c) f.classes[c] = t.구분[c].출하합();
    f.year = model->년().금년계;
    f.hourly = model->시간별().rows.rowCount();
    f.firstHourly = model->시간별().rows.value(0, "cono").toInt();
    f.newest = model->최근().rowCount();
    f.firstNewest = model->최근().value(0, "cono").toInt();
    for (const auto& r : const_cast<ConsoleModel&>(*model).운행표().allRows()) {
      ++f.tripRows;
      f.dayTrips += r.일회전수;
      f.monthTrips += r.월회전수;
      f.waterTrips += r.일물차수;
    }
    f.own = model->자차().rowCount();
    return f;
  }
};

// An empty name means the database hasn't been made yet. It is created, migrated and filled once,
// and both PostgreSQL drivers then read the same rows.
QString& pgDatabase() {
  static QString name;
  if (name.isEmpty()) {
    name = benchpg::createDatabase("bench_console");
    QSqlDatabase db = benchpg::openNative(name, "bench_console_fill");
    QString why;
    if (!SchemaMigrator(db, SqlDialect(SqlDialect::Kind::PostgreSQL)).migrate(DbRole::Shipping, &why))
      qFatal("migration failed: %s", qPrintable(why));
    fill(db);
    // After a bulk fill the planner has no fresh statistics; ANALYZE gathers them so that its
    // plans rest on the real row counts.
    QSqlQuery(db).exec("ANALYZE");
    db.close();
    QSqlDatabase::removeDatabase("bench_console_fill");
  }
  return name;
}

std::map<QString, std::unique_ptr<Day>>& days() {
  static std::map<QString, std::unique_ptr<Day>> all;
  return all;
}

// The subscript leaves a null pointer for a new backend, and the Day is built only then. Backends
// filtered out on the command line are therefore not filled at all.
Day& day(const QString& backend) {
  auto& d = days()[backend];
  if (!d) d = std::make_unique<Day>(backend, backend == "sqlite" ? QString() : pgDatabase());
  return *d;
}

// Both sides run once untimed and must agree on every figure, or the benchmark is skipped: a ratio
// between two loads with different results would mean nothing.
void dayLoadBesideBare(benchmark::State& state, const QString& backend) {
  Day& d = day(backend);
  Figures bare;
  d.model->tot_yejung();
  bare = bareDayLoad(d.db(), kDay);
  if (!(d.figures() == bare)) {
    state.SkipWithError("the day load and the bare SQL disagree");
    return;
  }
  sidebyside::run(
      state, [&] { d.model->tot_yejung(); }, [&] { benchmark::DoNotOptimize(bare = bareDayLoad(d.db(), kDay)); },
      "bare");
  // After the timed rounds the model must still hold the full day, which catches a later load that
  // came back short.
  if (d.model->송장().rowCount() != 3000 || d.model->예정전체().rowCount() != 300) state.SkipWithError("day not read");
}

void registerAll() {
  auto add = [](const std::string& name, auto fn) {
    // Manual time is needed because sidebyside::run sets each round's time to the system's share
    // alone; otherwise the baseline would be counted too. With 15 rounds the median is a measured
    // value, the eighth in order.
    benchmark::RegisterBenchmark(name.c_str(), fn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
  };
  add("sqlite/day_load_vs_bare", [](benchmark::State& s) { dayLoadBesideBare(s, "sqlite"); });
  if (!benchpg::available()) return;
  add("qpsql/day_load_vs_bare", [](benchmark::State& s) { dayLoadBesideBare(s, "qpsql"); });
  add("odbc/day_load_vs_bare", [](benchmark::State& s) { dayLoadBesideBare(s, "odbc"); });
}

}  // namespace

int main(int argc, char** argv) {
  // Qt finds its SQL driver plugins through the application object, so it has to exist before a
  // database is opened.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  days().clear();  // the databases close while the application is still there
  return 0;
}
