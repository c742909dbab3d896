// The demo seeder gives a folder that a station starts on, with customers of
// every class and today's schedule, and a second run adds nothing.
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "app/core/clock.h"
#include "app/db/schema_admin.h"
#include "app/db/server_connector.h"
#include "app/local/local_store.h"
#include "app/local/local_tables.h"
#include "app/settings/com_ini.h"
#include "app/startup/start_sequence.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"
#include "tools/seed/demo_seed.h"

namespace {

// Stands in for the station's window side, so the start sequence can run without a screen. The
// window steps do nothing, and the two steps that return a result report true, which lets start()
// go on to its end.
class NoScreen : public StartHost {
 public:
  void sizeMainWindow() override {}
  void setIconAndLayouts() override {}
  void installErrorHandler() override {}
  bool runUpdateStep() override { return true; }
  void installMenu() override {}
  bool openConsole() override { return true; }
};

// Seeds one folder twice, starts a station on it, then reads the seeded values back through the
// station's own globals, local tables and connections rather than through the seeder.
TEST(DemoSeed, StationStartsOnTheSeededFolder) {
  TempWorkFolder wf;
  // One fixed date drives the seeding, the station's clock, its globals and the schedule query, so
  // the result doesn't depend on the day the test runs.
  const QDate today(2026, 12, 21);
  demo::SeedReport first, second;
  QString why;
  ASSERT_TRUE(demo::seed(wf.root(), today, &first, &why, CHULHA_PRINT_FOLDER)) << why.toStdString();
  EXPECT_GT(first.customers, 0);
  EXPECT_GT(first.scheduleLines, 0);
  EXPECT_GT(first.layouts, 0);
  // The report counts what a run added, not what the folder holds, so a repeat on the same folder
  // has to give zero throughout.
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
  // problem() returns a text, and an empty one means that the settings of port 1 raised no
  // complaint.
  EXPECT_FALSE(settings::serialSettings(station.g, 1).problem(1).size());

  QSqlQuery classes(station.connections.database("nhnd"));
  ASSERT_TRUE(classes.exec("SELECT DISTINCT d11_mgcode FROM pdmx110 ORDER BY d11_mgcode"));
  QStringList found;
  while (classes.next()) found << classes.value(0).toString();
  // DISTINCT with ORDER BY makes this an exact check: a missing class fails it, and so does a
  // fifth one.
  EXPECT_EQ(found, QStringList({"1", "2", "3", "4"}));

  // The station record as the readers take it: rights "Y", the shipper and
  // the volumes per batch, the dispatch mode word.
  EXPECT_EQ(station.g.eedit1, "Y");
  EXPECT_EQ(station.g.yyejung, "Y");
  EXPECT_EQ(station.g.ddong, "Y");
  EXPECT_EQ(station.g.ch_zelk, "CHUL");
  EXPECT_EQ(station.g.ccom_name, "출하");
  const QVariantMap ho = station.local.table(localtables::hoching).first();
  EXPECT_EQ(ho.value("출하자").toString().trimmed(), "김출하");
  EXPECT_DOUBLE_EQ(ho.value("배치수1").toDouble(), 3.0);
  EXPECT_DOUBLE_EQ(ho.value("배치수2").toDouble(), 2.5);
  // The folder was seeded twice by now, so a count of 1 also shows that the second run didn't
  // append another station record.
  EXPECT_EQ(station.local.table(localtables::station_etc).count(), 1);
  for (const char* file : {"config.chu", "config.zel"}) {
    QFile f(wf.root() + "/" + file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The word sits at a fixed place, zero-based bytes 31 to 34, and is the same "CHUL" that the
    // station holds in ch_zelk above.
    EXPECT_EQ(f.readAll().mid(31, 4), "CHUL") << file;
  }

  // Every customer's class is the first character of its code ("2" public).
  QSqlQuery codes(station.connections.database("nhnd"));
  ASSERT_TRUE(codes.exec("SELECT d11_code, d11_mgcode FROM pdmx110"));
  while (codes.next()) EXPECT_EQ(codes.value(0).toString().left(1), codes.value(1).toString());

  QSqlQuery lines(station.connections.database("nhnd1"));
  lines.prepare("SELECT COUNT(*) FROM yejung WHERE date = ?");
  lines.addBindValue(today);
  ASSERT_TRUE(lines.exec() && lines.next());
  // The first run's count still holds here because the second run added no lines. A line stored
  // under another date would make the two numbers differ.
  EXPECT_EQ(lines.value(0).toInt(), first.scheduleLines);
  seq.exitSteps();
}

// A station record a plant has filled in is left as it is.
TEST(DemoSeed, KeepsAStationRecordThatIsFilledIn) {
  TempWorkFolder wf;
  {
    // The inner block destroys this store before the seeder works on the same folder, and the
    // result is read later through a newly opened one.
    LocalStore store(wf.folder());
    QString why;
    ASSERT_TRUE(store.open(&why) && localtables::installAll(store, &why)) << why.toStdString();
    LocalTable etc = store.table(localtables::station_etc);
    // front() needs at least one record, so installAll() must already have put one into the table.
    // Both values are ones the seeder has to leave alone: edit1 is "N" here, while a freshly
    // seeded folder gives "Y".
    ASSERT_TRUE(etc.update(etc.recnos().front(), {{"edit1", "N"}, {"prt_ini", "DOS"}}));
  }
  QString why;
  // The report pointer may be null when the caller doesn't want the counts.
  ASSERT_TRUE(demo::seed(wf.root(), QDate(2026, 12, 21), nullptr, &why)) << why.toStdString();
  LocalStore store(wf.folder());
  ASSERT_TRUE(store.open(&why));
  const QVariantMap etc = store.table(localtables::station_etc).first();
  EXPECT_EQ(etc.value("edit1").toString().trimmed(), "N");
  EXPECT_EQ(etc.value("prt_ini").toString().trimmed(), "DOS");
}

// Runs the parser over a table of command lines. The refused ones are a misspelt option, a bare
// path, an option without its value and a date with month 13.
TEST(DemoSeed, RefusesArgumentsItDoesNotKnow) {
  // Values for whatever the command line leaves out: without --work the root stays "/cwd", with
  // "--work /w" it becomes "/w".
  const demo::SeedOptions defaults{"/cwd", QDate(2026, 12, 21), "/shipped"};
  struct Case {
    QStringList args;
    bool accepted;
    bool help;
    // Compared only for accepted command lines; the refused rows leave it empty.
    const char* root;
  } cases[] = {
      {{"chulha_seed"}, true, false, "/cwd"},
      {{"chulha_seed", "--work", "/w", "--date", "2026-03-09"}, true, false, "/w"},
      {{"chulha_seed", "--help"}, true, true, "/cwd"},
      {{"chulha_seed", "--wrok", "/w"}, false, false, ""},
      {{"chulha_seed", "/w"}, false, false, ""},
      {{"chulha_seed", "--work"}, false, false, ""},
      {{"chulha_seed", "--date", "2026-13-01"}, false, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(" ").toStdString());
    QString why;
    const auto o = demo::parseArguments(c.args, defaults, &why);
    ASSERT_EQ(o.has_value(), c.accepted);
    if (!o) {
      EXPECT_FALSE(why.isEmpty());
      // A refused command line yields no options, so reading o below would be undefined.
      continue;
    }
    EXPECT_EQ(o->help, c.help);
    EXPECT_EQ(o->root, c.root);
  }
  EXPECT_TRUE(demo::usage().startsWith("usage: chulha_seed"));
}

}  // namespace

// A server migrated for a plant (this system's own tables only) lacks the
// other systems' tables the demonstration data goes into: the seeder says
// which one and what provides it, and writes nothing, neither into the folder
// nor onto the server.
TEST(DemoSeed, AServerWithoutTheOtherSystemsTablesIsNamedAndNothingIsWritten) {
  REQUIRE_PG();
  TempWorkFolder wf;
  QString settings;
  // Appends one section to the settings text. Calling it also creates a database on the server for
  // each role, named in the line it adds.
  auto section = [&](const char* name, const QStringList& roles) {
    settings += QStringLiteral("[%1]\n").arg(QString::fromLatin1(name)) + pgtest::sectionBody(pgtest::Driver::Native);
    for (const QString& role : roles)
      settings += QStringLiteral("database.%1=%2\n").arg(role, pgtest::createDatabase("seedchk_" + role));
  };
  section("business.default", {"sales", "shipping", "quality", "materials"});
  section("remote", {"remote_quality"});
  section("log", {"log"});
  wf.write("connections.ini", settings.toUtf8());
  QFile::setPermissions(wf.root() + "/connections.ini", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  schemaadmin::Options plant;
  plant.workFolder = wf.root();
  QtDatabaseOpener opener;
  ASSERT_TRUE(schemaadmin::migrate(plant, opener).ok);  // without --stand-ins
  // Lists the folder's files with their sizes, so a file that appears, disappears or changes
  // length shows up. The list is sorted because the directory iterator promises no order.
  auto folderFiles = [&] {
    QStringList out;
    QDirIterator it(wf.root(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      out << path + " " + QString::number(QFileInfo(path).size());
    }
    out.sort();
    return out;
  };
  // Taken after the migration, so that files written by that step aren't blamed on the seeder.
  const QStringList before = folderFiles();

  demo::SeedReport r;
  QString why;
  EXPECT_FALSE(demo::seed(wf.root(), QDate(2026, 12, 21), &r, &why, CHULHA_PRINT_FOLDER));
  EXPECT_TRUE(why.contains("table pdmx110 is missing in the sales database (nhnd)")) << why.toStdString();
  EXPECT_TRUE(why.contains("`maintainer migrate --stand-ins`")) << why.toStdString();
  EXPECT_TRUE(why.contains("the sales system provides it")) << why.toStdString();
  EXPECT_EQ(folderFiles(), before);

  // Reads the same settings file again and opens a separate connection to the shipping database,
  // to look at the server independently of the refused run.
  ServerSettings installed;
  ASSERT_TRUE(installed.load(wf.folder(), &why)) << why.toStdString();
  Connections connections;
  ASSERT_TRUE(openToolConnection(installed.business("business.default", DbRole::Shipping), connections, opener, &why))
      << why.toStdString();
  QSqlQuery q(connections.database(handles::nhnd1));
  // These tables exist after the migration, so the seeder could have filled them before it noticed
  // the gap in the sales database. Zero rows show that it checked first.
  for (const char* table : {"car", "yejung", "goljae"}) {
    ASSERT_TRUE(q.exec(QString("SELECT COUNT(*) FROM %1").arg(table)) && q.next()) << table;
    EXPECT_EQ(q.value(0).toInt(), 0) << table;
  }
}
