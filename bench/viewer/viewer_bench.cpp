// The general report viewer's opening (the period and month totals, the
// water-truck counts and kind 51, no painting) over a busy month, about 3,000
// tickets a day, on the embedded default and on PostgreSQL (when the bench
// script started one), beside the bare SQL over the same rows on the same
// connection: the sums by day and customer code over the start month, the
// water trips of the month, and the sums by customer, site and mix over the
// period. Each round runs both; "ratio" is the viewer's best round over the
// bare SQL's best (the machine is shared, so the best rounds say most).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlRecord>
#include <chrono>

#include "bench/reports/busy_month.h"
#include "reports/viewer/general_viewer.h"

namespace {

using namespace busymonth;

const char* kMonthByDayAndCustomer =
    "SELECT date, scode, SUM(lube) FROM songjang WHERE date >= ? AND date <= ? AND COALESCE(chek, 0) NOT IN (1, 5) "
    "GROUP BY date, scode";
const char* kMonthTrips =
    "SELECT wdate, cono, code, scode, saho, hcode, hyun, bcode, bhap, wtime, cno, name, bno, chek FROM wator "
    "WHERE wdate >= ? AND wdate <= ?";
const char* kPeriodByCustomer =
    "SELECT scode, saho, hcode, hyun, bcode, bhap, MIN(code), SUM(lube), COUNT(*) FROM songjang "
    "WHERE date >= ? AND date <= ? AND COALESCE(chek, 0) NOT IN (1, 5) GROUP BY scode, saho, hcode, hyun, bcode, bhap";

size_t bare(QSqlDatabase db, const char* sql, const QDate& from, const QDate& to) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  q.prepare(sql);
  q.addBindValue(from);
  q.addBindValue(to);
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

size_t bareOpening(QSqlDatabase db, const QDate& from, const QDate& to) {
  return bare(db, kMonthByDayAndCustomer, kFirst, kLast) + bare(db, kMonthTrips, kFirst, kLast) +
         bare(db, kPeriodByCustomer, from, to);
}

using Clock = std::chrono::steady_clock;
double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// `from`..`to` is the period in the boxes: the work date alone at the opening,
// or the whole month when the end box is left on its last day.
void opening(benchmark::State& state, const QString& backend, QDate from, QDate to) {
  Month& m = month(backend);
  QSqlDatabase db = m.station.connections.database("nhnd1");
  m.station.g.yydate = to.toString("yyyy.MM.dd");
  일반일보틀 viewer(m.station, m.source);
  viewer.Load();
  bareOpening(db, from, to);
  viewer.합계계산(from, to);
  double bareBest = 1e18, viewerBest = 1e18;
  size_t rows = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    rows = bareOpening(db, from, to);
    const auto t1 = Clock::now();
    if (!viewer.합계계산(from, to)) state.SkipWithError("the viewer's totals failed");
    const auto t2 = Clock::now();
    bareBest = std::min(bareBest, ms(t1 - t0));
    viewerBest = std::min(viewerBest, ms(t2 - t1));
    state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
  }
  state.counters["bare_ms"] = bareBest;
  state.counters["viewer_ms"] = viewerBest;
  state.counters["ratio"] = viewerBest / bareBest;
  state.counters["bare_rows"] = double(rows);
  state.counters["result_rows"] = double(viewer.결과()->rowCount());
  state.counters["tickets"] = double(m.ticketCount);
}

void registerFor(const QString& backend) {
  const std::string b = backend.toStdString();
  auto add = [&](const std::string& name, QDate from, QDate to) {
    benchmark::RegisterBenchmark((b + "/" + name).c_str(),
                                 [backend, from, to](benchmark::State& s) { opening(s, backend, from, to); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(7);
  };
  add("viewer_opening", kLast, kLast);
  add("viewer_month", kFirst, kLast);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  registerFor("sqlite");
  if (!qEnvironmentVariableIsEmpty("CHULHA_PG_PORT")) registerFor("postgres");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  months().clear();
  return 0;
}
