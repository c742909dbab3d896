// The demo seeder gives a folder that a station starts on, with customers of
// every class and today's schedule, and a second run adds nothing.
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "test_doubles.h"
#include "core/clock.h"
#include "demo_seed.h"
#include "fixtures.h"
#include "settings/com_ini.h"
#include "startup/start_sequence.h"

namespace {

class NoScreen : public StartHost {
 public:
  void sizeMainWindow() override {}
  void setIconAndLayouts() override {}
  void installErrorHandler() override {}
  bool runUpdateStep() override { return true; }
  void installMenu() override {}
  bool openConsole() override { return true; }
};

TEST(DemoSeed, StationStartsOnTheSeededFolder) {
  TempWorkFolder wf;
  const QDate today(2026, 12, 21);
  demo::SeedReport first, second;
  QString why;
  ASSERT_TRUE(demo::seed(wf.root(), today, &first, &why, CHULHA_PRINT_FOLDER)) << why.toStdString();
  EXPECT_GT(first.customers, 0);
  EXPECT_GT(first.scheduleLines, 0);
  EXPECT_GT(first.layouts, 0);
  ASSERT_TRUE(demo::seed(wf.root(), today, &second, &why, CHULHA_PRINT_FOLDER)) << why.toStdString();
  EXPECT_EQ(second.customers + second.sites + second.mixes + second.trucks + second.scheduleLines + second.layouts, 0);

  ManualClock clock(QDateTime(today, QTime(7, 0)));
  ScriptedDialogs dialogs;
  Station station(wf.root(), Globals::forDispatch(today), clock, dialogs);
  NoScreen host;
  QtDatabaseOpener opener;
  StartSequence seq(station, host, opener);
  ASSERT_TRUE(seq.start()) << dialogs.texts().join("|").toStdString();
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();  // settings file found
  EXPECT_EQ(station.g.com1_speed.trimmed(), "9600");
  EXPECT_FALSE(settings::serialSettings(station.g, 1).problem(1).size());

  QSqlQuery classes(station.connections.database("nhnd"));
  ASSERT_TRUE(classes.exec("SELECT DISTINCT d11_mgcode FROM pdmx110 ORDER BY d11_mgcode"));
  QStringList found;
  while (classes.next()) found << classes.value(0).toString();
  EXPECT_EQ(found, QStringList({"1", "2", "3", "4"}));

  QSqlQuery lines(station.connections.database("nhnd1"));
  lines.prepare("SELECT COUNT(*) FROM yejung WHERE date = ?");
  lines.addBindValue(today);
  ASSERT_TRUE(lines.exec() && lines.next());
  EXPECT_EQ(lines.value(0).toInt(), first.scheduleLines);
  seq.exitSteps();
}

}  // namespace
