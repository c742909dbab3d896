// A started station whose PostgreSQL server stops and starts again: its main
// window's status line says that the server is away and, without a restart of
// the station, that it is back, and the station's statements work again. The
// server is the test's own, over Qt's own driver and over ODBC.
#include <QMainWindow>
#include <QStatusBar>
#include <QThread>
#include <gtest/gtest.h>

#include "app/core/clock.h"
#include "app/ui/start/main_window.h"
#include "app/ui/start/start_program.h"
#include "app/ui/start/station_application.h"
#include "tests/support/fixtures.h"
#include "tests/support/pg_instance.h"
#include "tests/support/test_doubles.h"

namespace {

StationApplication& app() { return *static_cast<StationApplication*>(QCoreApplication::instance()); }

class StationReconnect : public ::testing::TestWithParam<const char*> {};

TEST_P(StationReconnect, TheStatusLineSaysTheServerIsAwayAndBackAndTheStationGoesOn) {
  PgInstance pg;
  REQUIRE_OWN_PG(pg);
  TempWorkFolder wf;
  const pgtest::Driver driver = dbtest::driverOf(GetParam());
  QString settings;
  auto section = [&](const char* name, const QStringList& roles) {
    settings += QStringLiteral("[%1]\n").arg(QString::fromLatin1(name)) + pgtest::sectionBody(driver);
    for (const QString& role : roles)
      settings += QStringLiteral("database.%1=%2\n").arg(role, pgtest::createDatabase("rc_" + role));
  };
  section("business.default", {"sales", "shipping", "quality", "materials"});
  section("remote", {"remote_quality"});
  section("log", {"log"});
  wf.write("connections.ini", settings.toUtf8());
  QString error;
  ASSERT_TRUE(dbtest::migrateFolder(wf.root(), &error)) << error.toStdString();

  ManualClock clock{QDateTime(QDate(2026, 4, 14), QTime(6, 0))};
  ScriptedDialogs dialogs;
  StartProgram::Config c;
  c.variant = Variant::Dispatch;
  c.workFolder = wf.root();
  c.clock = &clock;
  c.dialogs = &dialogs;
  StartProgram program(app(), std::move(c));
  ASSERT_TRUE(program.start()) << dialogs.texts().join("|").toStdString();
  Station& s = program.station();
  auto read = [&] { return bool(s.router.데이타처리("cno", "car", "", QStringLiteral("c"), QStringLiteral("R"))); };
  const auto statusLine = [&] { return program.window().statusBar()->currentMessage(); };
  ASSERT_TRUE(read());

  ASSERT_TRUE(pg.stop());
  EXPECT_FALSE(read());
  EXPECT_TRUE(statusLine().contains("출하 서버 (nhnd1)")) << statusLine().toStdString();
  EXPECT_TRUE(statusLine().endsWith("연결이 끊겼습니다. 다시 연결하는 중입니다.")) << statusLine().toStdString();

  ASSERT_TRUE(pg.start()) << pg.error().toStdString();
  // The station's own timer and login thread do the rest; the test only lets
  // its hand-set clock pass the keeper's pauses.
  for (int i = 0; i < 600 && !s.keeper.awayHandles().isEmpty(); ++i) {
    clock.advanceMs(500);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  EXPECT_TRUE(s.keeper.awayHandles().isEmpty()) << s.keeper.awayHandles().join(",").toStdString();
  EXPECT_TRUE(statusLine().endsWith("에 다시 연결되었습니다.")) << statusLine().toStdString();
  EXPECT_TRUE(read());
  program.finish();
}

INSTANTIATE_TEST_SUITE_P(Drivers, StationReconnect, ::testing::Values("qpsql", "postgres"));

}  // namespace
