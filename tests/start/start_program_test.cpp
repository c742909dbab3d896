// Both stations started as the program starts them (embedded databases in a
// throw-away folder), the menu program, the close box and the error routing.
#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "test_doubles.h"
#include "core/clock.h"
#include "fixtures.h"
#include "main_menu.h"
#include "main_window.h"
#include "start_program.h"
#include "station_application.h"

namespace {

StationApplication& app() { return *static_cast<StationApplication*>(QCoreApplication::instance()); }

struct ProgramRig {
  explicit ProgramRig(Variant v, const QStringList& markers = {}) {
    for (const QString& m : markers) wf.touch(m);
    StartProgram::Config c;
    c.variant = v;
    c.workFolder = wf.root();
    c.clock = &clock;
    c.dialogs = &dialogs;
    c.updateStep = [this](Station&) {
      ++updates;
      return updateInstalled;
    };
    c.restart = [this] { restarted = !program->station().connections.openHandles().isEmpty() ? -1 : 1; };
    program = std::make_unique<StartProgram>(app(), std::move(c));
  }
  TempWorkFolder wf;
  ManualClock clock{QDateTime(QDate(2026, 4, 14), QTime(6, 0))};
  ScriptedDialogs dialogs;
  int updates = 0;
  bool updateInstalled = false;
  int restarted = 0;  // 1: after the exit steps; -1: with connections still open
  std::unique_ptr<StartProgram> program;
};

QStringList captions(QMenu* menu) {
  QStringList out;
  for (QAction* a : menu->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return out;
}

QMenu* pad(QMainWindow& w, const QString& title) {
  for (QAction* a : w.menuBar()->actions())
    if (a->text() == title) return a->menu();
  return nullptr;
}

TEST(StartProgram, EachStationHasItsCaptionSizeAndMenu) {
  struct Case {
    Variant variant;
    const char* caption;
    QSize size;
    QStringList markers;
  };
  const Case cases[] = {
      {Variant::Dispatch, "레미콘 출하관리", {1500, 850}, {}},
      {Variant::Office, "Kestal 레미콘 출하현황", {1150, 900}, {}},
      {Variant::Dispatch, "레미콘 출하관리 [TEST]", {1500, 850}, {"test.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    ProgramRig rig(c.variant, c.markers);
    ASSERT_TRUE(rig.program->start()) << rig.dialogs.texts().join("|").toStdString();
    MainWindow& w = rig.program->window();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_EQ(w.size(), c.size);
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(rig.program->station().dspch, nullptr);
    EXPECT_EQ(rig.updates, c.markers.isEmpty() ? 1 : 0);
    QStringList pads;
    for (QAction* a : w.menuBar()->actions()) pads << a->text();
    EXPECT_EQ(pads, QStringList({"&File", "기초자료관리", "각종일보출력"}));
    EXPECT_EQ(captions(pad(w, "&File")), QStringList({"Page Set&up..."}));
    rig.program->finish();
  }
}

// The station's settings for the test server: one database per role.
QByteArray postgresSettings() {
  auto section = [](const char* name, const QStringList& roles) {
    QString s = QStringLiteral("[%1]\ndriver=QODBC\nodbc_driver=PostgreSQL Unicode\ndialect=postgresql\n"
                               "server=%2\nport=%3\nuser=%4\npassword=\"%5\"\n")
                    .arg(QString::fromLatin1(name), pgtest::host())
                    .arg(pgtest::port())
                    .arg(pgtest::user(), pgtest::password());
    for (const QString& role : roles)
      s += QStringLiteral("database.%1=%2\n").arg(role, pgtest::createDatabase(QStringLiteral("start_") + role));
    return s;
  };
  return (section("business.default", {"sales", "shipping", "quality", "materials"}) +
          section("remote", {"remote_quality"}) + section("log", {"log"}))
      .toUtf8();
}

TEST(StartProgram, BothStationsStartOnThePostgresServer) {
  REQUIRE_PG();
  const QByteArray settings = postgresSettings();
  for (Variant v : {Variant::Dispatch, Variant::Office}) {
    ProgramRig rig(v);
    rig.wf.write("connections.ini", settings);
    // A station checks the server's tables; the administrator's command makes them.
    QString why;
    ASSERT_TRUE(dbtest::migrateFolder(rig.wf.root(), &why)) << why.toStdString();
    ASSERT_TRUE(rig.program->start()) << rig.dialogs.texts().join("|").toStdString();
    Connections& c = rig.program->station().connections;
    EXPECT_EQ(c.dialect("nhnd1").kind(), SqlDialect::Kind::PostgreSQL);
    QSqlQuery q(c.database("nhnd1"));
    EXPECT_TRUE(q.exec("SELECT COUNT(*) FROM yejung") && q.next()) << q.lastError().text().toStdString();
    EXPECT_EQ(rig.program->window().menuBar()->actions().size(), 3);
    rig.program->finish();
  }
}

TEST(StartProgram, InstalledUpdateRestartsAfterTheExitSteps) {
  ProgramRig rig(Variant::Office);
  rig.updateInstalled = true;
  EXPECT_FALSE(rig.program->start());
  ASSERT_TRUE(rig.program->restartPending());
  rig.program->restartNewVersion();
  EXPECT_EQ(rig.restarted, 1);
  // The folder is free for the new copy.
  StartProgram::Config c;
  ScriptedDialogs dialogs;
  ManualClock clock;
  c.variant = Variant::Office;
  c.workFolder = rig.wf.root();
  c.clock = &clock;
  c.dialogs = &dialogs;
  StartProgram again(app(), std::move(c));
  EXPECT_TRUE(again.start()) << dialogs.texts().join("|").toStdString();
  again.finish();
}

TEST(StartProgram, CloseBoxIsRefusedWhileTheConsoleRuns) {
  ProgramRig rig(Variant::Dispatch);
  ASSERT_TRUE(rig.program->start());
  MainWindow& w = rig.program->window();
  QCloseEvent refused;
  QCoreApplication::sendEvent(&w, &refused);
  EXPECT_FALSE(refused.isAccepted());
  EXPECT_TRUE(w.isVisible());
  rig.program->finish();
  EXPECT_TRUE(w.closeAllowed());  // given back at the end
}

TEST(StartProgram, FailedStartEndsWithItsMessage) {
  ProgramRig rig(Variant::Dispatch);
  // A settings file the program cannot read as such: a folder in its place.
  rig.wf.write("connections.ini", "[business.default]\ndriver = QODBC\nodbc_driver = NoSuchDriver\nhost = 127.0.0.1\n");
  EXPECT_FALSE(rig.program->start());
  ASSERT_FALSE(rig.dialogs.shown.empty());
  EXPECT_EQ(rig.dialogs.shown.back().title, "Server Connect Error");
}

TEST(MainMenu, BarsInTheirOrderAndDisabledUntilTheirFormExists) {
  MainWindow w;
  FormRegistry forms;
  forms.add("차량", FormRegistry::Kind::Master, [](QWidget* p) { return new QWidget(p, Qt::Window); });
  MainMenu menu(w, forms, nullptr);
  menu.rzelk();
  EXPECT_EQ(captions(pad(w, "기초자료관리")),
            QStringList({"거래처현장관리", "-", "규격명정보관리", "-", "차량/기사 관리", "-", "골재 정보 관리", "-",
                         "시멘트정보관리", "-", "혼화재정보관리", "-", "혼화제정보관리"}));
  EXPECT_EQ(captions(pad(w, "각종일보출력")),
            QStringList({"출하 예정현황 출력", "-", "거래처별 출하 일보", "-", "송장 발행 내역일보", "-",
                         "송장 시간별 일보", "-", "차 량 별 출 하 일보", "-", "차량별출하상세일보", "-",
                         "차량별월별출하일보", "-", "규 격 별 출 하 일 보", "-", "일 자 별 출 하 일 보", "-",
                         "월별 출하 내역출력", "-", "자동 공정관리 작업"}));
  for (QAction* a : pad(w, "기초자료관리")->actions()) {
    if (a->isSeparator()) continue;
    EXPECT_EQ(a->isEnabled(), a->text() == "차량/기사 관리") << a->text().toStdString();
  }
  // Running the menu program again replaces the bar rather than adding pads.
  menu.rzelk();
  EXPECT_EQ(w.menuBar()->actions().size(), 3);
}

TEST(MainMenu, ReportFormDisablesTheConsoleAndRerunsTheMenuOnClose) {
  struct Case {
    const char* form;
    FormRegistry::Kind kind;
    bool consoleDisabled, menuRebuilt;
  };
  const Case cases[] = {
      {"송장일보", FormRegistry::Kind::Report, true, true},
      {"규격별출하", FormRegistry::Kind::Report, true, false},
      {"차량", FormRegistry::Kind::Master, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    MainWindow w;
    FormRegistry forms;
    QWidget* opened = nullptr;
    forms.add(QString::fromUtf8(c.form), c.kind, [&](QWidget* p) { return opened = new QWidget(p, Qt::Window); });
    FakeConsole console;
    MainMenu menu(w, forms, &console);
    menu.rzelk();
    QMenuBar* before = w.menuBar();
    QAction* bar = w.menuBar()->findChild<QAction*>(QString::fromUtf8(c.form));
    ASSERT_NE(bar, nullptr);
    bar->trigger();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(console.enabled, !c.consoleDisabled);
    opened->close();  // deleted on close
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(console.enabled);
    EXPECT_EQ(w.menuBar() != before, c.menuRebuilt);
  }
}

TEST(ErrorRouting, YesAbandonsTheActionAndTheLoopGoesOn) {
  ProgramRig rig(Variant::Dispatch);
  ASSERT_TRUE(rig.program->start());
  QSqlDatabase db = rig.program->station().connections.database("nhnd1");
  QSqlQuery(db).exec("CREATE TABLE probe (v INTEGER)");

  rig.dialogs.answers = {DialogService::Answer::Yes};
  bool ranOn = false;
  const bool done = app().runGuarded("data_send", [&] {
    db.transaction();
    QSqlQuery(db).exec("INSERT INTO probe VALUES (1)");
    RAISE_RUN_ERROR(1, "boom", "INSERT INTO probe");
    ranOn = true;
  });
  EXPECT_FALSE(done);
  EXPECT_FALSE(ranOn);
  QSqlQuery count(db);
  ASSERT_TRUE(count.exec("SELECT COUNT(*) FROM probe") && count.next());
  EXPECT_EQ(count.value(0).toInt(), 0);
  // The loop is still there: a queued call still runs.
  bool later = false;
  QTimer::singleShot(0, [&] { later = true; });
  QTest::qWait(20);
  EXPECT_TRUE(later);
  rig.program->finish();
}

TEST(ErrorRouting, NoRunsTheExitStepsAndEnds) {
  ProgramRig rig(Variant::Dispatch);
  ASSERT_TRUE(rig.program->start());
  rig.wf.touch("chul.$$$");
  rig.dialogs.answers = {DialogService::Answer::No};
  QTimer::singleShot(0, [] {
    // An event handler that fails, as a timer's would.
    app().runGuarded("Timer1", [] { RAISE_RUN_ERROR(2, "fatal", ""); });
  });
  EXPECT_EQ(rig.program->exec(), 1);
  EXPECT_FALSE(QFile::exists(rig.wf.root() + "/chul.$$$"));
  EXPECT_TRUE(rig.program->station().connections.openHandles().isEmpty());
}

TEST(ErrorRouting, OfficeEndsAnUnhandledErrorWithAMessage) {
  ProgramRig rig(Variant::Office);
  ASSERT_TRUE(rig.program->start());
  const size_t before = rig.dialogs.shown.size();
  QTimer::singleShot(0, [] { app().runGuarded("report", [] { throw std::runtime_error("disk full"); }); });
  EXPECT_EQ(rig.program->exec(), 1);
  ASSERT_EQ(rig.dialogs.shown.size(), before + 1);
  EXPECT_TRUE(rig.dialogs.shown.back().text.contains("disk full"));
  EXPECT_EQ(rig.dialogs.shown.back().icon, DialogService::Icon::Stop);
}

}  // namespace
