// The report forms' data work (the period totals and the report's result, no
// painting) over a busy month, about 3,000 tickets a day, on the embedded
// default and on PostgreSQL through QPSQL and through ODBC (when the bench
// script started a server), each beside the bare SQL over the same rows on the
// same connection: the aggregate by the report's keys, and for the two ticket
// lists the select of those rows. Each round runs both; "ratio" is the
// report's median round over the bare SQL's.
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

#include "app/core/clock.h"
#include "app/db/schema_migrator.h"
#include "app/station.h"
#include "bench/common/bench_rows.h"
#include "bench/common/side_by_side.h"
#include "bench/reports/busy_month.h"
#include "reports/forms/customer_report.h"
#include "reports/forms/day_month_reports.h"
#include "reports/forms/schedule_report.h"
#include "reports/forms/ticket_list_report.h"
#include "reports/forms/ticket_time_report.h"

namespace {

using namespace busymonth;

// The dates a bare statement covers: the report's period, or the start
// date's year, which the by-month report lists (the rows are the same: the
// busy month is the year's only one).
enum class Span { Period, Year };

// Runs a statement over the month and takes every value of every row.
size_t bare(QSqlDatabase db, const char* sql, Span span = Span::Period) {
  const QVariantList period{span == Span::Year ? QDate(kFirst.year(), 1, 1) : kFirst,
                            span == Span::Year ? QDate(kFirst.year(), 12, 31) : kLast};
  return benchrows::select(db, sql, period).size();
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

template <class Report, Span span = Span::Period>
void reportBeside(benchmark::State& state, const QString& backend, const char* bareSql) {
  Month& m = month(backend);
  QSqlDatabase db = m.station.connections.database("nhnd1");
  Report report;
  일보틀 frame(m.station, m.source, report);
  frame.Load();
  // One untimed round so both start warm.
  size_t rows = bare(db, bareSql, span);
  if (!frame.Init(kFirst, kLast)) {
    state.SkipWithError("the report's build failed");
    return;
  }
  sidebyside::run(
      state, [&] { frame.Init(kFirst, kLast); }, [&] { rows = bare(db, bareSql, span); }, "bare");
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
        ->Iterations(9);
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
  if (benchpg::available()) {
    registerFor("qpsql");
    registerFor("odbc");
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  months().clear();  // the databases close while the application is still there
  return 0;
}
