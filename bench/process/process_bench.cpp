// The day-file build of a busy day: 500 tickets of the work date read into
// the panel ticket table, and the day file made with the band values of 24
// bands and the grade names of their mixes (a whole "송장데이타입력").
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "app/db/schema_migrator.h"
#include "app/update/profile_strings.h"
#include "process/control/process_session.h"
#include "process/control/process_tables.h"

namespace {

// Answers every question at once, Ok where that is the only button and Yes otherwise, so the build
// never waits for a person.
class Yes final : public DialogService {
 public:
  Answer show(const Message& m) override { return m.buttons == Buttons::Ok ? Answer::Ok : Answer::Yes; }
};

void BM_DayFileOf500TicketsAnd24Bands(benchmark::State& state) {
  QTemporaryDir dir;
  const QString root = dir.path();
  // Maps drive C to a folder inside the temporary one, before the station is built on the same
  // root.
  ProfileStrings(root + "/connections.ini").write("drives", "C", root + "/drive_c");
  ManualClock clock(QDateTime(QDate(2015, 3, 5), QTime(8, 0)));
  Yes dialogs;
  Station st(root, Globals::forDispatch(clock.today()), clock, dialogs);
  QString error;
  st.local.open(&error);
  for (const auto& [handle, role] :
       {std::pair{handles::nhnd1, DbRole::Shipping}, std::pair{handles::nhnd2, DbRole::Quality}}) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", st.connections.qtName(handle));
    db.setDatabaseName(root + "/" + handle + ".sqlite");
    db.open();
    st.connections.add(handle, db, SqlDialect());
    SchemaMigrator(st.connections.database(handle), SqlDialect()).migrate(role, &error);
  }
  QSqlDatabase quality = st.connections.database(handles::nhnd2);
  // Makes 30 mixes, codes 100 to 390 in tens, with hcgd equal to the code.
  for (int code = 100; code < 400; code += 10) {
    QSqlQuery q(quality);
    q.prepare(
        "INSERT INTO mdesign (msx, code, gmax, hcgd, slmp, g25, sand, cement, water) VALUES ('001', ?, '25', ?, 150, "
        "530, 500, 340, 170)");
    q.addBindValue(code);
    q.addBindValue(code);
    q.exec();
  }
  QSqlDatabase shipping = st.connections.database(handles::nhnd1);
  shipping.transaction();
  for (int i = 1; i <= 500; ++i) {
    QSqlQuery q(shipping);
    q.prepare(
        "INSERT INTO songjang (DATE, CONO, TIME, BCODE, LUBE, CHEK, BNO, CNO, SAHO, HYUN) VALUES (?, ?, ?, ?, 6.0, 0, "
        "'1', '1001', '한빛건설(주)', '세종 한빛아파트 101동')");
    q.addBindValue(clock.today());
    q.addBindValue(i);
    // Spreads the tickets evenly over the day in whole minutes: ticket 1 gets "0002", ticket 250
    // gets "1200" and ticket 500 gets "2400".
    q.addBindValue(
        QString("%1%2").arg(i * 1440 / 500 / 60, 2, 10, QChar('0')).arg(i * 1440 / 500 % 60, 2, 10, QChar('0')));
    // The last three digits are always the code of one of the mixes above: ticket 1 gets "1110"
    // and ticket 30 gets "1100". Changing either range alone would leave tickets without a mix.
    q.addBindValue(QString("1%1").arg(100 + (i % 30) * 10));
    q.exec();
  }
  shipping.commit();
  // The work tables must exist before rows are added to PP and before the session loads.
  for (const QString& n : process::workTableNames()) st.local.create(process::workTable("VANTO1", n), &error);
  LocalTable pp = st.local.table("VANTO1\\SDBF\\PP");
  // Adds 25 rows, "0000" to "2400" by the hour, with sms1 rising from 4.0 to 6.4 so that the bands
  // differ.
  for (int b = 0; b <= 24; ++b)
    pp.append(
        {{"time", QString("%1").arg(b * 100, 4, 10, QChar('0'))}, {"sx", "1"}, {"sms1", 4.0 + b * 0.1}, {"smg1", 0.5}});

  process::ProcessSession session(st);
  if (!session.load(&error)) state.SkipWithError(error.toUtf8().constData());
  for (auto _ : state) {
    state.PauseTiming();
    // The old file is removed with the timer paused, so each round builds from nothing and the
    // removal is not counted.
    QFile::remove(session.dayFilePath());
    state.ResumeTiming();
    double total = 0;
    // 500 tickets of 6.0 make 3000.0. Sums of 6.0 are exact in a double, so the plain comparison
    // holds.
    if (!session.buildDayFile(&total) || total != 3000.0) state.SkipWithError("build failed");
  }
}
BENCHMARK(BM_DayFileOf500TicketsAnd24Bands)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
