// A dispatcher's day on the dispatch console, end to end over real serial
// devices and on each backend: the station started as `dspch` starts it on a
// seeded working folder, a socat pty pair per plant with the batch-panel
// simulator on the panel's end, and the console driven as the dispatcher drives
// it: a schedule picked in the grid of "예정관리", a truck found by its driver's
// name typed in Korean, Enter in the time box. The frame reaches the panel; the
// first weighing reply issues the ticket (number, counters, earlier trucks,
// printed to PDF); the last batch done sends the next order. The stored rows
// are checked against values computed here.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include "app/ui/start/main_window.h"
#include "app/ui/start/station_application.h"
#include "dispatch/schedule/ui/schedule_grid_view.h"
#include "dispatch/schedule/ui/schedule_page.h"
#include "dispatch/ui/console_form.h"
#include "dispatch/ui/console_production.h"
#include "dispatch/ui/entry_panel_widget.h"
#include "dispatch/ui/queue_lists.h"
#include "tests/support/fixtures.h"
#include "tests/support/panel_rig.h"
#include "tests/support/scripted_pick_list.h"
#include "tests/support/test_doubles.h"
#include "tools/seed/demo_seed.h"

namespace {

QByteArray postgresSettings() {
  auto section = [](const char* name, const QStringList& roles) {
    QString s = QStringLiteral(
                    "[%1]\ndriver=QODBC\nodbc_driver=PostgreSQL Unicode\ndialect=postgresql\n"
                    "server=%2\nport=%3\nuser=%4\npassword=\"%5\"\n")
                    .arg(QString::fromLatin1(name), pgtest::host())
                    .arg(pgtest::port())
                    .arg(pgtest::user(), pgtest::password());
    for (const QString& role : roles)
      s += QStringLiteral("database.%1=%2\n").arg(role, pgtest::createDatabase(QStringLiteral("day_") + role));
    return s;
  };
  return (section("business.default", {"sales", "shipping", "quality", "materials"}) +
          section("remote", {"remote_quality"}) + section("log", {"log"}))
      .toUtf8();
}

void sendKey(QWidget* w, int key) {
  // Also to the hidden plant-2 boxes, which take no focus.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
}

class DispatcherDay : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!SimulatedPanels::available()) GTEST_SKIP() << "socat not installed";
    if (QString(GetParam()) == "postgres") {
      if (!pgtest::available()) GTEST_SKIP() << "PostgreSQL test server not set";
      wf.write("connections.ini", postgresSettings());
    }
    QString why;
    // A server gets its tables from the administrator's command, never from a station.
    ASSERT_TRUE(dbtest::migrateFolder(wf.root(), &why)) << why.toStdString();
    ASSERT_TRUE(demo::seed(wf.root(), today, nullptr, &why, CHULHA_PRINT_FOLDER)) << why.toStdString();
    ASSERT_TRUE(panels.start(1, {}, &why)) << why.toStdString();
    ASSERT_TRUE(panels.start(2, {"--auto", "--step-ms", "60"}, &why)) << why.toStdString();
    wf.write("station.ini", panels.stationIni());

    StartProgram::Config c;
    c.variant = Variant::Dispatch;
    c.workFolder = wf.root();
    c.dialogs = &dialogs;
    c.clock = &clock;
    c.console = [this](Station& st, QWidget* parent) -> StartProgram::ConsoleParts {
      ConsoleForm::Options o;
      o.picks = &picks;
      auto* form = new ConsoleForm(st, o, parent);
      return {form, form};
    };
    program =
        std::make_unique<StartProgram>(*static_cast<StationApplication*>(QCoreApplication::instance()), std::move(c));
    ASSERT_TRUE(program->start()) << dialogs.texts().join("|").toStdString();
    console = dynamic_cast<ConsoleForm*>(program->station().dspch);
    ASSERT_NE(console, nullptr);
    ASSERT_TRUE(console->plants().line(1).isOpen()) << console->plants().portState(1).toStdString();
    ASSERT_TRUE(console->plants().line(2).isOpen()) << console->plants().portState(2).toStdString();

    // The day belongs to the test: the demo folder's tickets of today go first.
    {
      QSqlQuery clear(db(handles::nhnd1));
      clear.prepare("DELETE FROM songjang WHERE " + dialect().quote("DATE") + " = ?");
      clear.addBindValue(today);
      ASSERT_TRUE(clear.exec()) << clear.lastError().text().toStdString();
    }
    // The test's own order: schedule 20, 24 m³, two trucks gone (2001, 2002)
    // for 12 m³, trucks 15 minutes apart; its mix and design.
    put(handles::nhnd1, "yejung",
        {{"date", today},
         {"code", 20},
         {"scode", "100001"},
         {"saho", "한빛건설(주)"},
         {"hcode", "0001"},
         {"hyun", "세종 한빛아파트 101동"},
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
         {"honhwa", "AE"},
         {"STA_TIME", " "}});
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
    put(handles::nhnd1, "car", {{"cno", "5054"}, {"name", "오기사"}, {"rem", "충남99가"}});
    put(handles::nhnd, "pdmx140",
        {{"d14_code", "1245"},
         {"d14_name", "25-240-15"},
         {"비고2", "쇄석25"},
         {"비고1", "FA15"},
         {"시멘트종류", "1종"},
         {"honhwa", "SP"},
         {"공기량1", "4.5"},
         {"ks구분", 0}});
    put(handles::nhnd2, "mdesign", {{"msx", "001"}, {"code", 1245}, {"cement", 330.0}, {"water", 170.0}});
    // The dispatcher reloads the day: the schedule and the trucks that ran.
    console->tot_yejung();
    program->window().resize(1600, 1000);
    program->window().show();
  }

  void TearDown() override {
    if (program) program->finish();
    program.reset();
  }

  QSqlDatabase db(const QString& handle) { return program->station().connections.database(handle); }
  SqlDialect dialect() { return program->station().connections.dialect(handles::nhnd1); }
  void put(const QString& handle, const QString& table, const QVariantMap& row) {
    const SqlDialect d = program->station().connections.dialect(handle);
    QStringList cols, marks;
    for (auto it = row.begin(); it != row.end(); ++it) {
      cols << d.quote(it.key());
      marks << "?";
    }
    QSqlQuery q(db(handle));
    q.prepare("INSERT INTO " + d.quote(table) + " (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")");
    for (auto it = row.begin(); it != row.end(); ++it) q.addBindValue(it.value());
    ASSERT_TRUE(q.exec()) << table.toStdString() << ": " << q.lastError().text().toStdString();
  }
  QSqlQuery select(const QString& sql, const QVariantList& binds) {
    QSqlQuery q(db(handles::nhnd1));
    q.prepare(sql);
    for (const QVariant& v : binds) q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    EXPECT_TRUE(q.next()) << sql.toStdString();
    return q;
  }

  EntryBoxes* plant(int n) { return console->production()->entryPanel()->plant(n); }
  QLineEdit* box(const char* name, int n = 1) { return plant(n)->box(QString::fromLatin1(name)); }
  QString sim(int plant) { return panels.output(plant); }
  QString queueLine(int line, int column) {
    return console->production()->queuePanel()->list(1)->item(line - 1, column)->text();
  }

  // The dispatcher clicks the schedule in the grid.
  void pick(int code) {
    ScheduleGridView* grid = console->schedulePage()->grid();
    const QModelIndex cell = grid->model()->index(grid->gridModel()->rowOf(code), 2);
    ASSERT_TRUE(cell.isValid()) << "no schedule " << code;
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
  }

  const QDate today = QDate::currentDate();
  TempWorkFolder wf;
  ManualClock clock{QDateTime(QDate::currentDate(), QTime(9, 50))};
  SimulatedPanels panels{PANELSIM_EXE, wf.root()};
  ScriptedDialogs dialogs;
  ScriptedPickList picks;
  std::unique_ptr<StartProgram> program;
  ConsoleForm* console = nullptr;
};

}  // namespace

TEST_P(DispatcherDay, PickTruckEnterTicketAndTheNextOrder) {
  pick(20);
  EXPECT_EQ(box("Text8")->text(), "20");
  EXPECT_EQ(box("Text16")->text(), "1245");
  EXPECT_EQ(box("Text21")->text(), "6.00");
  EXPECT_EQ(box("Text24")->text(), "세종 한빛아파트 101동");

  // The truck by its driver: the name typed through the input method, a
  // double-click, the picker's line.
  QLineEdit* truck = box("Text22");
  truck->clear();
  QInputMethodEvent ime;
  ime.setCommitString("오기사");
  QCoreApplication::sendEvent(truck, &ime);
  QTest::mouseDClick(truck, Qt::LeftButton);
  ASSERT_EQ(picks.shownRows.size(), 1u);
  ASSERT_EQ(picks.shownRows[0].rowCount(), 1);
  EXPECT_EQ(truck->text(), "5054");
  EXPECT_EQ(box("Text35")->text(), "오기사");
  QTest::keyClick(box("Text23"), Qt::Key_Return);
  // The next truck by its number: Enter finds it among the trucks that ran.
  truck->clear();
  QTest::keyClicks(truck, "2001");
  QTest::keyClick(truck, Qt::Key_Return);
  const 차량일운행::행* second = console->model().운행표().find("2001");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(box("Text35")->text(), second->name.trimmed());
  QTest::keyClick(box("Text23"), Qt::Key_Return);
  ASSERT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  EXPECT_EQ(queueLine(1, 6), "5054");
  EXPECT_EQ(queueLine(2, 6), "2001");

  // The plant timer sends both; the first carries the day's next number.
  ASSERT_TRUE(waitUntil([&] { return sim(1).contains("truck=[2001]"); })) << sim(1).toStdString();
  EXPECT_TRUE(sim(1).contains("slot1 cono=0000000003 mix=1245 qty=0600 truck=[5054]")) << sim(1).toStdString();

  // The first batch weighs: the ticket.
  panels.send(1, "reply 01 03 1\n");
  PlantTicketIssuer& issuer = console->plants().issuer();
  ASSERT_TRUE(waitUntil([&] { return issuer.issued().size() == 1; }))
      << sim(1).toStdString() << console->plants().plant1().problem().toStdString();
  EXPECT_TRUE(console->plants().plant1().problem().isEmpty()) << console->plants().plant1().problem().toStdString();
  const long long cono = issuer.issued().front().cono;
  EXPECT_EQ(cono, 3);  // two tickets today: the third
  const SqlDialect d = dialect();
  QSqlQuery t =
      select("SELECT " + d.quote("TIME") + ", " + d.quote("NUGE1") + ", " + d.quote("NUGE2") + ", " + d.quote("NAME") +
                 ", " + d.quote("GOL") + ", " + d.quote("BCODE") + ", " + d.quote("LUBE") + ", " + d.quote("CNO") +
                 " FROM " + d.quote("songjang") + " WHERE " + d.quote("DATE") + " = ? AND " + d.quote("CONO") + " = ?",
             {today, cono});
  EXPECT_EQ(t.value(0).toString().trimmed(), "1005");  // 09:50 and the schedule's 15 minutes
  EXPECT_EQ(t.value(1).toInt(), 2 + 1);
  EXPECT_DOUBLE_EQ(t.value(2).toDouble(), 12.0 + 6.0);
  EXPECT_EQ(t.value(3).toString().trimmed(), "오기사");
  EXPECT_EQ(t.value(4).toString().trimmed(), "쇄석25");
  EXPECT_EQ(t.value(5).toString().trimmed(), "1245");
  EXPECT_DOUBLE_EQ(t.value(6).toDouble(), 6.0);
  EXPECT_EQ(t.value(7).toString().trimmed(), "5054");
  QSqlQuery y = select("SELECT nuge, ch, jan, f_time, f_carno FROM yejung WHERE date = ? AND code = ?", {today, 20});
  EXPECT_EQ(y.value(0).toInt(), 3);
  EXPECT_DOUBLE_EQ(y.value(1).toDouble(), 18.0);
  EXPECT_DOUBLE_EQ(y.value(2).toDouble(), 24.0 - 18.0);
  EXPECT_EQ(y.value(3).toString().trimmed(), "1005");
  EXPECT_EQ(y.value(4).toString().trimmed(), "5054");
  // The queue row carries the final number; the buffer the earlier trucks:
  // the latest three in order, and the one two loads back.
  EXPECT_EQ(console->plants().queue(1).row(1).cono, 3);
  EXPECT_EQ(console->plants().queue(1).row(1).s_mark, QueueRow::kPrinted);
  const QVariantMap buf = program->station().local.table("SODBF\\SONG_PRT").first();
  EXPECT_EQ(buf.value("j_cno3").toString().trimmed(), "2002");
  EXPECT_EQ(buf.value("j_cno2").toString().trimmed(), "2001");
  EXPECT_EQ(buf.value("j_cno1").toString().trimmed(), "");
  EXPECT_EQ(buf.value("f_carno").toString().trimmed(), "2001");
  EXPECT_EQ(buf.value("carnum").toString().trimmed(), "충남99가");
  // Printed: a station without printer keeps the ticket as a PDF.
  const QStringList tickets = QDir(wf.folder().path("TICKETS"))
                                  .entryList({QStringLiteral("%1-0003-SONG10-*.pdf").arg(today.toString("yyyyMMdd"))});
  ASSERT_EQ(tickets.size(), 1) << QDir(wf.folder().path("TICKETS")).entryList().join(",").toStdString();
  const QString pdf = wf.folder().path("TICKETS/" + tickets.front());
  QProcess text;
  text.start("pdftotext", {pdf, "-"});
  text.waitForFinished(10000);
  EXPECT_TRUE(text.readAllStandardOutput().contains("0003"));
  // The console shows it: the status line, the issued line of the list, the totals.
  auto* caption = console->findChild<QLabel*>("통신메세지1");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), "1배치 계량중!");
  EXPECT_EQ(console->production()->queuePanel()->list(1)->item(0, 6)->foreground().color(), QColor(0, 0, 255));

  // The last batch done: the next order goes out with the second load first.
  const int frames = int(sim(1).count("frame plant1"));
  panels.send(1, "reply 02 03 1\nreply 03 03 3\n");
  ASSERT_TRUE(waitUntil([&] { return console->plants().queue(1).row(1).cno == "2001"; })) << sim(1).toStdString();
  ASSERT_TRUE(waitUntil([&] { return int(sim(1).count("frame plant1")) > frames; }));
  ASSERT_TRUE(waitUntil([&] { return sim(1).endsWith("truck=[   0] (empty)\n"); }));
  const QString last = sim(1).mid(sim(1).lastIndexOf("frame plant1"));
  EXPECT_TRUE(last.contains("slot1 cono=0000000004 mix=1245 qty=0600 truck=[2001]")) << last.toStdString();
  EXPECT_EQ(caption->text(), "다음차 생산가능!");
  EXPECT_EQ(queueLine(1, 6), "2001");
  EXPECT_EQ(queueLine(2, 6), "");

  // Plant 2 in between through its hidden twin, on its auto panel: its own
  // number of the same day.
  EXPECT_EQ(box("Text17", 2)->text(), "20");
  box("Text28", 2)->setText("4.00");
  box("Text29", 2)->setText("4.00");
  box("Text30", 2)->setText("5054");
  sendKey(box("Text31", 2), Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return issuer.issued().size() == 2 && console->plants().queue(2).row(1).isFree(); }))
      << sim(2).toStdString() << dialogs.texts().join("|").toStdString();
  EXPECT_EQ(issuer.issued().back().plant, 2);
  EXPECT_EQ(issuer.issued().back().cono, 4);
  EXPECT_TRUE(sim(2).contains("truck=[5054]")) << sim(2).toStdString();
  QSqlQuery y2 = select("SELECT nuge, ch FROM yejung WHERE date = ? AND code = ?", {today, 20});
  EXPECT_EQ(y2.value(0).toInt(), 4);
  EXPECT_DOUBLE_EQ(y2.value(1).toDouble(), 18.0 + 4.0);
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, DispatcherDay, ::testing::Values("sqlite", "postgres"));
