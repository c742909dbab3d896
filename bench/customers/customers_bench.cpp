// The registration form's loads on the embedded sales database: the list of
// 5,000 customers (every column the list and its row change show) and one
// customer's sites, through the same repository the form uses; and the whole
// opening of the form's logic (staff, list, first customer and its sites).
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/core/dialogs.h"
#include "app/db/connections.h"
#include "app/db/schema_migrator.h"
#include "app/ui/controls/logic/pickers.h"
#include "masters/customers/customer_records.h"
#include "masters/customers/registration_logic.h"

namespace {

constexpr int kCustomers = 5000;
constexpr int kSitesEach = 3;

// Answers a pick list without a user: it takes the row the list would start on, or -1, no choice,
// when there are no rows.
class NoPicks final : public PickList {
 public:
  int pick(const 목록모양&, const Cursor& rows, int start) override { return rows.isEmpty() ? -1 : start; }
};

struct Sales {
  QTemporaryDir dir;
  Connections connections;
  CursorStore cursors;
  // The router is built from the two members above it, and members are initialised in the order
  // they are declared, so it has to stay below them.
  DataRouter router{connections, cursors, nullptr};

  Sales() {
    // Each handle gets its own file, and the two receive different schemas below: Sales for nhnd,
    // Quality for nhnd2.
    for (const QString& h : {handles::nhnd, handles::nhnd2}) {
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connections.qtName(h));
      db.setDatabaseName(dir.filePath(h + ".sqlite"));
      if (!db.open()) qFatal("cannot open the bench database");
      connections.add(h, db, SqlDialect(SqlDialect::Kind::SQLite));
    }
    QString why;
    QSqlDatabase db = connections.database(handles::nhnd);
    if (!SchemaMigrator(db, SqlDialect()).migrate(DbRole::Sales, &why) ||
        !SchemaMigrator(connections.database(handles::nhnd2), SqlDialect()).migrate(DbRole::Quality, &why))
      qFatal("migration failed: %s", qPrintable(why));
    // One transaction spans all 20,000 customer and site inserts; on a file database a commit for
    // each would dominate the set-up time.
    db.transaction();
    QSqlQuery c(db), s(db);
    // Only the code and the two names vary and are bound, in that order; everything else is fixed
    // text in the statement.
    c.prepare("INSERT INTO pdmx110 (d11_code, d11_cname, d11_name, d11_uptae, d11_jong, d11_addr, d15_code, d15_name, "
              "d11_tel, d11_hp, d11_fax, d11_remk, d11_cno, d11_jmno, d11_cgubun, d11_post, d11_여신액, d11_mgcode, "
              "d11_관리번호) VALUES (?, ?, ?, '건설', '토목', '세종특별자치시 조치원읍 원리 1-100', '01', '김영업', "
              "'044-123-4567', '010-1234-5678', '044-123-4568', 'sales@example.kr', '123-45-67890', "
              "'800101-1234567', '1', '339-801', 50000000, '1', '거래처별')");
    s.prepare("INSERT INTO pdmx165 (d11_code, d16_code, d16_cname, d16_tele, d16_addr, d15_code, d16_15name) "
              "VALUES (?, ?, ?, '044-000-0000', '특기사항 없음', '01', '김영업')");
    for (int i = 1; i <= kCustomers; ++i) {
      // Customer 1234 gets 1234 % 4 + 1 = 3, then "234", then 1, so "32341"; customer 7 gets
      // "40070". The last three digits and the thousands together give back the number, so no two
      // customers share a code.
      const QString code = QString::number(i % 4 + 1) + QString::number(i).rightJustified(3, '0').right(3) +
                           QString::number(i / 1000);
      // The code is padded with blanks to six characters. The site rows below use the same padded
      // form, so a lookup with a code taken from the list matches them.
      c.addBindValue(code.leftJustified(6, ' ').left(6));
      c.addBindValue(QString("한빛건설 주식회사 %1").arg(i));
      c.addBindValue(QString("김대표%1").arg(i));
      if (!c.exec()) qFatal("pdmx110 insert failed");
      for (int k = 1; k <= kSitesEach; ++k) {
        s.addBindValue(code.leftJustified(6, ' ').left(6));
        s.addBindValue(QString::number(k).rightJustified(4, '0'));
        s.addBindValue(QString("세종 행복도시 %1-%2 생활권 아파트 신축공사").arg(i).arg(k));
        if (!s.exec()) qFatal("pdmx165 insert failed");
      }
    }
    db.exec("INSERT INTO pdmx150 (d15_code, d15_name) VALUES ('01', '김영업'), ('02', '박영업')");
    db.commit();
  }
};

// Built on the first call, ahead of the timed loop, and shared by both benchmarks, so the fill
// happens once and is part of no measured time.
Sales& sales() {
  static Sales s;
  return s;
}

void CustomerListAndOneCustomersSites(benchmark::State& state) {
  Sales& s = sales();
  거래처원장 ledger(s.router);
  for (auto _ : state) {
    // Fresh cursors in each round mean that no round starts with rows left by the one before;
    // freeing them is part of the measured time.
    Cursor list, hview, disp;
    QString why;
    if (!ledger.거래처목록("d11_code", &list, &why)) state.SkipWithError(qPrintable(why));
    // The customer comes from row 2500, halfway down the list just read, so the second query
    // depends on the first one's result.
    if (!ledger.현장목록(list.value(2500, "d11_code").toString(), &hview, &disp, &why)) state.SkipWithError(qPrintable(why));
    benchmark::DoNotOptimize(list.rowCount() + disp.rowCount());
    // Wrong counts mark the run as failed, so a load that returns too little can't pass for a fast
    // one.
    if (list.rowCount() != kCustomers || disp.rowCount() != kSitesEach) state.SkipWithError("unexpected row counts");
  }
}
BENCHMARK(CustomerListAndOneCustomersSites)->Unit(benchmark::kMillisecond);

// The ledger, the finder and the other helpers are set up once before the loop; only the form
// itself is new in each round.
void RegistrationFormOpening(benchmark::State& state) {
  Sales& s = sales();
  거래처원장 ledger(s.router);
  HeadlessDialogs dialogs;
  NoPicks picks;
  RouterCustomerSource source(s.router);
  거래처선택 finder(source, s.cursors, picks, dialogs);
  Globals g = Globals::forDispatch(QDate(2026, 12, 21));
  for (auto _ : state) {
    // Construction, opening and destruction of the form all fall within the loop body, so all
    // three are timed.
    현장기초작업 form({g, dialogs, picks, ledger, finder, s.cursors});
    form.열기();
    benchmark::DoNotOptimize(form.현장목록().rowCount());
  }
}
BENCHMARK(RegistrationFormOpening)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Has to stand before the first database is opened, as Qt needs it to load the SQLite driver.
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
