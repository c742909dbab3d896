// A dispatcher's load end to end, over real serial devices and on each
// backend: the plant-link demo station started on a seeded working folder (the
// start sequence, the real links and the real ticket issue), a socat pty pair
// per plant and the batch-panel simulator on the panel ends. Registration ->
// the frame reaches the panel -> the first weighing reply issues the ticket
// (number, counters, earlier trucks, printed to PDF) -> the last batch done
// sends the next order. The stored rows are checked against values computed
// here.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

#include "demo_seed.h"
#include "demo_station.h"
#include "fixtures.h"
#include "test_doubles.h"

namespace {

// Upper limit in milliseconds for each wait. qWaitFor returns as soon as its condition holds and
// runs the event loop meanwhile, without which no serial data, panel output or ticket issue would
// move on.
constexpr int kWait = 20000;

// A child process together with the output collected from it. The destructor stops the child when
// a test ends early too, first politely and after 3 seconds by force. It does so in its body,
// while out still exists, because late output is still appended there.
struct Process {
  QProcess p;
  QString out;
  ~Process() {
    if (p.state() != QProcess::NotRunning) {
      p.terminate();
      if (!p.waitForFinished(3000)) p.kill();
      p.waitForFinished(3000);
    }
  }
};

// Builds the text of connections.ini and, as a side effect, creates one database per role, six in
// all. Each call therefore creates databases; the names written are those createDatabase returns.
QByteArray postgresSettings() {
  auto section = [](const char* name, const QStringList& roles) {
    // User and password go into one arg call, so a percent sign and digit inside the user name is
    // not taken for the password's place.
    QString s = QStringLiteral(
                    "[%1]\ndriver=QODBC\nodbc_driver=PostgreSQL Unicode\ndialect=postgresql\n"
                    "server=%2\nport=%3\nuser=%4\npassword=\"%5\"\n")
                    .arg(QString::fromLatin1(name), pgtest::host())
                    .arg(pgtest::port())
                    .arg(pgtest::user(), pgtest::password());
    for (const QString& role : roles)
      s += QStringLiteral("database.%1=%2\n").arg(role, pgtest::createDatabase(QStringLiteral("e2e_") + role));
    return s;
  };
  return (section("business.default", {"sales", "shipping", "quality", "materials"}) +
          section("remote", {"remote_quality"}) + section("log", {"log"}))
      .toUtf8();
}

class TicketEndToEnd : public ::testing::TestWithParam<const char*> {
 protected:
  // The order matters: settings, tables, seed, device pairs, panels, station.ini, and only then
  // the station, which works from all of them. A skip or a failed ASSERT here also keeps the test
  // body from running.
  void SetUp() override {
    if (QStandardPaths::findExecutable("socat").isEmpty()) GTEST_SKIP() << "socat not installed";
    if (QString(GetParam()) == "postgres") {
      if (!pgtest::available()) GTEST_SKIP() << "PostgreSQL test server not set";
      wf.write("connections.ini", postgresSettings());
    }
    QString why;
    // A server gets its tables from the administrator's command, never from a station.
    ASSERT_TRUE(dbtest::migrateFolder(wf.root(), &why)) << why.toStdString();
    ASSERT_TRUE(demo::seed(wf.root(), today, nullptr, &why, CHULHA_PRINT_FOLDER)) << why.toStdString();
    const QString tty = wf.root() + "/tty";
    QDir().mkpath(tty);
    // Each socat joins two pseudo terminals, so what the station writes to plant1 is read at
    // panel1 and the other way round. Raw mode without echo passes the bytes unchanged and sends
    // none back to their writer. The link names are needed because the system picks the terminal
    // numbers.
    for (int p : {1, 2}) {
      socat[p - 1].p.start("socat", {QStringLiteral("pty,raw,echo=0,link=%1/plant%2").arg(tty).arg(p),
                                     QStringLiteral("pty,raw,echo=0,link=%1/panel%2").arg(tty).arg(p)});
      ASSERT_TRUE(socat[p - 1].p.waitForStarted(5000));
    }
    // waitForStarted only proves that socat runs; the links appear a little later, and opening a
    // device before that would fail.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return QFileInfo::exists(tty + "/panel1") && QFileInfo::exists(tty + "/panel2") &&
                 QFileInfo::exists(tty + "/plant1") && QFileInfo::exists(tty + "/plant2");
        },
        kWait));
    // Panel 1 answers when the test writes a reply to its input, so each stage can be checked in
    // turn. Panel 2 runs by itself with --auto and gets no input from the test.
    startPanel(sim1, {"--plant", "1", "--device", tty + "/panel1"});
    startPanel(sim2, {"--plant", "2", "--device", tty + "/panel2", "--auto", "--step-ms", "60"});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return sim1.out.contains("panelsim plant 1") && sim2.out.contains("panelsim plant 2"); }, kWait));
    wf.write("station.ini", QStringLiteral("[serial]\ndevice1=%1/plant1\ndevice2=%1/plant2\n").arg(tty).toUtf8());

    station = std::make_unique<PlantDemoStation>(wf.root(), dialogs, clock);
    ASSERT_TRUE(station->start()) << dialogs.texts().join("|").toStdString();
    ASSERT_TRUE(station->plant1().port()->isOpen()) << station->portState(1).toStdString();

    // The day belongs to the test: the demo folder's tickets of today go first.
    {
      // Seeded tickets of today would raise the day's highest number and break the expected 3.
      // DATE is quoted because PostgreSQL folds unquoted names to lower case.
      QSqlQuery clear(station->station().connections.database(handles::nhnd1));
      clear.prepare("DELETE FROM songjang WHERE " + station->station().connections.dialect(handles::nhnd1).quote("DATE") +
                    " = ?");
      clear.addBindValue(today);
      ASSERT_TRUE(clear.exec()) << clear.lastError().text().toStdString();
    }
    // The test's own order of the day: schedule 20, 24 m³, two trucks gone
    // (2001, 2002) for 12 m³, trucks 15 minutes apart; its mix and design.
    put(handles::nhnd1, "yejung",
        {{"date", today},
         {"code", 20},
         {"scode", "100001"},
         {"saho", QString::fromUtf8("한빛건설(주)")},
         {"hcode", "0001"},
         {"hyun", QString::fromUtf8("세종 한빛아파트 101동")},
         {"bcode", "1245"},
         {"bhap", "25-240-15"},
         {"ye", 24.0},
         {"ch", 12.0},
         {"jan", 12.0},
         {"nuge", 2},
         {"spc_time", "15"},
         {"prt", 0},
         {"gol", "25mm"},
         {"simen", "OPC"},
         {"honhwa", "AE"}});
    // NUGE2 is a running total: 6 m³ after truck 2001 and 12 m³ after 2002, in step with the
    // schedule row's nuge 2 and ch 12.
    for (int i = 1; i <= 2; ++i)
      put(handles::nhnd1, "songjang",
          {{"DATE", today},
           {"CONO", i},
           {"CODE", 20},
           {"CNO", QStringLiteral("200%1").arg(i)},
           {"NAME", QStringLiteral("D%1").arg(i)},
           {"NUGE1", i},
           {"NUGE2", 6.0 * i},
           {"LUBE", 6.0},
           {"BNO", "1"}});
    // The driver's name must come back in the ticket's NAME, and the rem text as carnum in the
    // print buffer.
    put(handles::nhnd1, "car",
        {{"cno", "5054"}, {"name", QString::fromUtf8("오기사")}, {"rem", QString::fromUtf8("충남99가")}});
    // 비고2 differs from the schedule's gol on purpose: the ticket must show 쇄석25 from here, not
    // 25mm.
    put(handles::nhnd, "pdmx140",
        {{"d14_code", "1245"},
         {"d14_name", "25-240-15"},
         {QString::fromUtf8("비고2"), QString::fromUtf8("쇄석25")},
         {QString::fromUtf8("비고1"), "FA15"},
         {QString::fromUtf8("시멘트종류"), QString::fromUtf8("1종")},
         {"honhwa", "SP"},
         {QString::fromUtf8("공기량1"), "4.5"},
         {QString::fromUtf8("ks구분"), 0}});
    put(handles::nhnd2, "mdesign", {{"msx", "001"}, {"code", 1245}, {"cement", 330.0}, {"water", 170.0}});
    ASSERT_TRUE(station->reloadSchedule());
  }

  // Stops the station while the panels, the device pairs and the folder still exist. It also runs
  // after a skipped SetUp, where the pointer is null and reset does nothing.
  void TearDown() override { station.reset(); }

  // A failed ASSERT in here leaves only this helper; SetUp goes on and fails at its wait for the
  // panel's greeting.
  void startPanel(Process& sim, const QStringList& args) {
    // Connected before the start so that the first output is not missed. The text grows only while
    // an event loop runs or the process is waited on.
    QObject::connect(&sim.p, &QProcess::readyReadStandardOutput,
                     [&sim] { sim.out += QString::fromUtf8(sim.p.readAllStandardOutput()); });
    sim.p.start(PANELSIM_EXE, args);
    ASSERT_TRUE(sim.p.waitForStarted(5000));
  }

  // Inserts one row with the map's keys as column names, spelled exactly as the table has them
  // since they are quoted.
  void put(const QString& handle, const QString& table, const QVariantMap& row) {
    Connections& c = station->station().connections;
    const SqlDialect d = c.dialect(handle);
    QStringList cols, marks;
    // A QVariantMap iterates in key order, so this pass and the binding pass below agree: the
    // mdesign row gives cement, code, msx, water both times.
    for (auto it = row.begin(); it != row.end(); ++it) {
      cols << d.quote(it.key());
      marks << "?";
    }
    QSqlQuery q(c.database(handle));
    q.prepare("INSERT INTO " + d.quote(table) + " (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")");
    for (auto it = row.begin(); it != row.end(); ++it) q.addBindValue(it.value());
    ASSERT_TRUE(q.exec()) << table.toStdString() << ": " << q.lastError().text().toStdString();
  }
  // Runs a query on the nhnd1 database and returns it standing on its first row. ASSERT cannot be
  // used in a function that returns a value, so after a failure the caller reads invalid values
  // and its own checks fail as well.
  QSqlQuery select(const QString& sql, const QVariantList& binds) {
    QSqlQuery q(station->station().connections.database(handles::nhnd1));
    q.prepare(sql);
    for (const QVariant& v : binds) q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    EXPECT_TRUE(q.next()) << sql.toStdString();
    return q;
  }

  const QDate today = QDate::currentDate();
  TempWorkFolder wf;
  // Set to 09:50, which makes the ticket time predictable.
  ManualClock clock{QDateTime(QDate::currentDate(), QTime(9, 50))};
  // Members are destroyed in reverse order: the station first, then the panels, then the socat
  // pairs they are attached to, and the folder last.
  Process socat[2], sim1, sim2;
  ScriptedDialogs dialogs;
  std::unique_ptr<PlantDemoStation> station;
};

}  // namespace

TEST_P(TicketEndToEnd, RegistrationToTicketToTheNextOrder) {
  // Two loads of schedule 20 on plant 1, entered as the dispatcher does.
  const auto a = station->registerLoad(1, 20, {"5054", "", "6.00", "1245"});
  const auto b = station->registerLoad(1, 20, {"2001", "", "6.00", "1245"});
  ASSERT_TRUE(a.registered && b.registered) << a.refusal.toStdString() << dialogs.texts().join("|").toStdString();
  EXPECT_EQ(a.cono, 3);  // provisional: the day's highest plus one
  // The second truck showing up on the panel proves that the order sent after the second
  // registration has arrived, not just the first.
  ASSERT_TRUE(QTest::qWaitFor([&] { return sim1.out.contains("truck=[2001]"); }, kWait)) << sim1.out.toStdString();
  // The quantity travels in hundredths: 6.00 m³ appears as 0600.
  EXPECT_TRUE(sim1.out.contains("slot1 cono=0000000003 mix=1245 qty=0600 truck=[5054]")) << sim1.out.toStdString();

  // The first batch weighs: the ticket.
  sim1.p.write("reply 01 03 1\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return station->issuer().issued().size() == 1; }, kWait))
      << sim1.out.toStdString() << station->plant1().problem().toStdString();
  EXPECT_TRUE(station->plant1().problem().isEmpty()) << station->plant1().problem().toStdString();
  const long long cono = station->issuer().issued().front().cono;
  EXPECT_EQ(cono, 3);
  const SqlDialect d = station->station().connections.dialect(handles::nhnd1);
  QSqlQuery t =
      select("SELECT " + d.quote("TIME") + ", " + d.quote("NUGE1") + ", " + d.quote("NUGE2") + ", " + d.quote("NAME") +
                 ", " + d.quote("GOL") + ", " + d.quote("BCODE") + ", " + d.quote("LUBE") + " FROM " +
                 d.quote("songjang") + " WHERE " + d.quote("DATE") + " = ? AND " + d.quote("CONO") + " = ?",
             {today, cono});
  EXPECT_EQ(t.value(0).toString().trimmed(), "1005");  // 09:50 and the schedule's 15 minutes
  EXPECT_EQ(t.value(1).toInt(), 3);
  // 12 m³ already gone plus this load's 6.
  EXPECT_DOUBLE_EQ(t.value(2).toDouble(), 18.0);
  EXPECT_EQ(t.value(3).toString().trimmed(), QString::fromUtf8("오기사"));
  EXPECT_EQ(t.value(4).toString().trimmed(), QString::fromUtf8("쇄석25"));
  EXPECT_EQ(t.value(5).toString().trimmed(), "1245");
  EXPECT_DOUBLE_EQ(t.value(6).toDouble(), 6.0);
  // The schedule's counters move with the ticket: trucks 2 + 1 = 3, delivered 12 + 6 = 18,
  // remaining 24 - 18 = 6.
  QSqlQuery y = select("SELECT nuge, ch, jan, f_time, f_carno FROM yejung WHERE date = ? AND code = ?", {today, 20});
  EXPECT_EQ(y.value(0).toInt(), 3);
  EXPECT_DOUBLE_EQ(y.value(1).toDouble(), 18.0);
  EXPECT_DOUBLE_EQ(y.value(2).toDouble(), 6.0);
  EXPECT_EQ(y.value(3).toString().trimmed(), "1005");
  EXPECT_EQ(y.value(4).toString().trimmed(), "5054");
  // The queue row carries the final number; the buffer the earlier trucks.
  EXPECT_EQ(station->queue(1).row(1).cono, 3);
  EXPECT_EQ(station->queue(1).row(1).s_mark, QueueRow::kPrinted);
  // Earlier trucks are filled from the back: j_cno3 is the latest, 2002, and j_cno2 the one before
  // it.
  const QVariantMap buf = station->station().local.table("SODBF\\SONG_PRT").first();
  EXPECT_EQ(buf.value("j_cno3").toString().trimmed(), "2002");
  EXPECT_EQ(buf.value("j_cno2").toString().trimmed(), "2001");
  EXPECT_EQ(buf.value("f_carno").toString().trimmed(), "2001");
  EXPECT_EQ(buf.value("carnum").toString().trimmed(), QString::fromUtf8("충남99가"));
  // Printed to PDF.
  const QString pdf = station->ticketFolder() + QStringLiteral("/%1-0003-SONG10.pdf").arg(today.toString("yyyyMMdd"));
  ASSERT_TRUE(QFileInfo::exists(pdf)) << QDir(station->ticketFolder()).entryList().join(",").toStdString();
  QProcess text;
  text.start("pdftotext", {pdf, "-"});
  text.waitForFinished(10000);
  EXPECT_TRUE(text.readAllStandardOutput().contains("0003"));

  // The last batch done: the next order goes out with the second load first.
  const int frames = int(sim1.out.count("frame plant1"));
  // The frame count was taken before these replies, so the order they trigger can be told from the
  // ones already printed.
  sim1.p.write("reply 02 03 1\nreply 03 03 3\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return station->queue(1).row(1).cno == "2001"; }, kWait)) << sim1.out.toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return int(sim1.out.count("frame plant1")) > frames; }, kWait));
  // A frame's text may arrive in pieces. With one load left the last slot is empty, so this ending
  // means the whole frame is there to be cut out below.
  ASSERT_TRUE(QTest::qWaitFor([&] { return sim1.out.endsWith("truck=[   0] (empty)\n"); }, kWait));
  const QString last = sim1.out.mid(sim1.out.lastIndexOf("frame plant1"));
  EXPECT_TRUE(last.contains("slot1 cono=0000000004 mix=1245 qty=0600 truck=[2001]")) << last.toStdString();
  EXPECT_EQ(station->plant1().caption(), QString::fromUtf8("다음차 생산가능!"));

  // Plant 2 in between, on its auto panel: its own number of the same day.
  ASSERT_TRUE(station->registerLoad(2, 20, {"5054", "", "4.00", "1245"}).registered);
  // The freed row shows that the auto panel has also finished the last batch, not only caused the
  // ticket.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return station->issuer().issued().size() == 2 && station->queue(2).row(1).isFree(); }, kWait))
      << sim2.out.toStdString();
  EXPECT_EQ(station->issuer().issued().back().plant, 2);
  // Plant 1's waiting load went out with 4 as well, but that number is provisional and reserves
  // nothing; the first ticket issued takes it.
  EXPECT_EQ(station->issuer().issued().back().cono, 4);
  // Both plants count on the same schedule line: 3 + 1 = 4 trucks and 18 + 4 = 22 m³.
  QSqlQuery y2 = select("SELECT nuge, ch FROM yejung WHERE date = ? AND code = ?", {today, 20});
  EXPECT_EQ(y2.value(0).toInt(), 4);
  EXPECT_DOUBLE_EQ(y2.value(1).toDouble(), 22.0);
  // ScriptedDialogs answers unexpected questions without stopping, so a message shown along the
  // way would otherwise go unnoticed.
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
}

// The same test runs once per backend; the postgres run is skipped where no test server is set.
INSTANTIATE_TEST_SUITE_P(Backends, TicketEndToEnd, ::testing::Values("sqlite", "postgres"));
