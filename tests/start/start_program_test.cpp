// Both stations started as the program starts them (embedded databases in a
// throw-away folder), the menu program, the close box and the error routing.
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

#include "app/core/clock.h"
#include "app/core/instance_guard.h"
#include "app/local/local_tables.h"
#include "app/print/layout_printer.h"
#include "app/ui/start/action_guard.h"
#include "app/ui/start/main_menu.h"
#include "app/ui/start/main_window.h"
#include "app/ui/start/start_program.h"
#include "app/ui/start/station_application.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"

namespace {

// The cast is unchecked: the test program must have created a StationApplication as its one
// application object before a test calls this.
StationApplication& app() { return *static_cast<StationApplication*>(QCoreApplication::instance()); }

// Holds one station program together with what it runs on: a temporary folder, a fixed clock,
// scripted dialogs and callbacks that record what the program asked for. A test adjusts the fields
// and files after construction and then calls start().
struct ProgramRig {
  explicit ProgramRig(Variant v, const QStringList& markers = {}) {
    // The marker files are placed before the program is constructed, so it finds them however
    // early it looks.
    for (const QString& m : markers) wf.touch(m);
    StartProgram::Config c;
    c.variant = v;
    c.workFolder = wf.root();
    c.clock = &clock;
    c.dialogs = &dialogs;
    // The callbacks capture this, so the rig must stay where it was built. They read the fields
    // when called, which lets a test set updateInstalled after construction.
    c.updateStep = [this](Station&) {
      ++updates;
      return updateInstalled;
    };
    // Looks at the connections at the moment of the restart. Doing it later couldn't tell whether
    // they were closed before or after the new copy was launched.
    c.restart = [this] { restarted = !program->station().connections.openHandles().isEmpty() ? -1 : 1; };
    // With no choice set, the page setup acts as if the operator had cancelled it.
    c.pageSetup = [this](PrintSettings& s, QWidget*) { return pageChoice ? pageChoice(s) : false; };
    program = std::make_unique<StartProgram>(app(), std::move(c));
  }
  TempWorkFolder wf;
  // The date matters to tests that name the day's log: 14 April 2026 gives SE260414.TXT.
  ManualClock clock{QDateTime(QDate(2026, 4, 14), QTime(6, 0))};
  ScriptedDialogs dialogs;
  int updates = 0;
  bool updateInstalled = false;
  int restarted = 0;  // 1: after the exit steps; -1: with connections still open
  std::function<bool(PrintSettings&)> pageChoice;  // what the operator picks in "Page Setup..."
  // Declared last and so destroyed first, while the folder, clock and dialogs that it was given
  // pointers to still exist.
  std::unique_ptr<StartProgram> program;
};

// Turns a menu into a plain list, with separators as "-", so one comparison covers the texts,
// their order and the grouping. Mnemonic ampersands stay in the text.
QStringList captions(QMenu* menu) {
  QStringList out;
  for (QAction* a : menu->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return out;
}

// Finds a top-level menu by its exact title, including an ampersand as in "&File". It returns null
// when there is no such title, and the callers use the result without checking it.
QMenu* pad(QMainWindow& w, const QString& title) {
  for (QAction* a : w.menuBar()->actions())
    if (a->text() == title) return a->menu();
  return nullptr;
}

// Starts a station for each row and compares its window with it. The last row is the dispatch
// station again with test.txt in its folder, which changes the caption.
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
    // An ordinary start runs the update step once; with test.txt in the folder it isn't run at
    // all.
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
  // Builds one section and creates its databases on the way. The placeholders are filled in three
  // calls because the port is a number, while the overload taking several arguments accepts only
  // strings: first %1 and %2, then %3, then %4 and %5.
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

// Runs both stations in turn against the same server databases, from migration to a query on the
// schedule table.
TEST(StartProgram, BothStationsStartOnThePostgresServer) {
  REQUIRE_PG();
  // Built once, outside the loop, because building it creates the databases. The office round
  // therefore meets the ones that the dispatch round has already migrated, and migrating them
  // again must succeed.
  const QByteArray settings = postgresSettings();
  for (Variant v : {Variant::Dispatch, Variant::Office}) {
    ProgramRig rig(v);
    rig.wf.write("connections.ini", settings);
    // A station checks the server's tables; the administrator's command makes them.
    QString why;
    ASSERT_TRUE(dbtest::migrateFolder(rig.wf.root(), &why)) << why.toStdString();
    ASSERT_TRUE(rig.program->start()) << rig.dialogs.texts().join("|").toStdString();
    Connections& c = rig.program->station().connections;
    // Shows that the station really uses the server, not the embedded database that it gets
    // without a connections.ini.
    EXPECT_EQ(c.dialect("nhnd1").kind(), SqlDialect::Kind::PostgreSQL);
    QSqlQuery q(c.database("nhnd1"));
    EXPECT_TRUE(q.exec("SELECT COUNT(*) FROM yejung") && q.next()) << q.lastError().text().toStdString();
    EXPECT_EQ(rig.program->window().menuBar()->actions().size(), 3);
    rig.program->finish();
  }
}

// Follows an update from start() to the restart, then opens the folder again with a second program
// object.
TEST(StartProgram, InstalledUpdateRestartsAfterTheExitSteps) {
  ProgramRig rig(Variant::Office);
  rig.updateInstalled = true;
  // False is no failure here: the update step reported an installed version, so this copy stops
  // starting. restartPending() is what tells this case from a failed start.
  EXPECT_FALSE(rig.program->start());
  ASSERT_TRUE(rig.program->restartPending());
  rig.program->restartNewVersion();
  // 1 means that the restart callback found no open connection. 0 would mean that it never ran,
  // and -1 that it ran too early.
  EXPECT_EQ(rig.restarted, 1);
  // The folder is free for the new copy.
  StartProgram::Config c;
  ScriptedDialogs dialogs;
  ManualClock clock;
  c.variant = Variant::Office;
  c.workFolder = rig.wf.root();
  c.clock = &clock;
  c.dialogs = &dialogs;
  // The first program object still exists at this point, so a successful start shows that its exit
  // steps, not its destructor, released the folder.
  StartProgram again(app(), std::move(c));
  EXPECT_TRUE(again.start()) << dialogs.texts().join("|").toStdString();
  again.finish();
}

TEST(StartProgram, CloseBoxIsRefusedWhileTheConsoleRuns) {
  ProgramRig rig(Variant::Dispatch);
  ASSERT_TRUE(rig.program->start());
  MainWindow& w = rig.program->window();
  // A close event starts out accepted, so the check below passes only if the window has actively
  // refused it. sendEvent() delivers it at once, without an event loop.
  QCloseEvent refused;
  QCoreApplication::sendEvent(&w, &refused);
  EXPECT_FALSE(refused.isAccepted());
  EXPECT_TRUE(w.isVisible());
  rig.program->finish();
  EXPECT_TRUE(w.closeAllowed());  // given back at the end
}

// An ODBC driver that doesn't exist makes the server connection fail; start() has to return false
// and leave the reason as the last message shown.
TEST(StartProgram, FailedStartEndsWithItsMessage) {
  ProgramRig rig(Variant::Dispatch);
  // A settings file the program cannot read as such: a folder in its place.
  rig.wf.write("connections.ini", "[business.default]\ndriver = QODBC\nodbc_driver = NoSuchDriver\nhost = 127.0.0.1\n");
  EXPECT_FALSE(rig.program->start());
  ASSERT_FALSE(rig.dialogs.shown.empty());
  EXPECT_EQ(rig.dialogs.shown.back().title, "Server Connect Error");
}

// A second copy on the same folder is refused; it ends without any exit step,
// so the running copy keeps its marker and its hold on the folder.
TEST(StartProgram, RefusedSecondCopyLeavesTheRunningOneAlone) {
  for (Variant v : {Variant::Dispatch, Variant::Office}) {
    ProgramRig first(v);
    ASSERT_TRUE(first.program->start());
    // The exit steps delete this marker, so its survival shows that the refused copy didn't run
    // them.
    first.wf.touch("chul.$$$");
    {
      StartProgram::Config c;
      ScriptedDialogs dialogs;
      ManualClock clock;
      c.variant = v;
      c.workFolder = first.wf.root();
      c.clock = &clock;
      c.dialogs = &dialogs;
      StartProgram second(app(), std::move(c));
      EXPECT_FALSE(second.start());
      // One message only: the refusal must not be followed by further errors from a start that
      // went on.
      ASSERT_EQ(dialogs.shown.size(), 1u);
      // It says which program holds the folder and what to do about it.
      const QString holder = v == Variant::Office ? InstanceGuard::officeHolder() : InstanceGuard::dispatchHolder();
      // Both copies run inside this test process, so the holder's process number is the test's
      // own.
      EXPECT_TRUE(dialogs.shown[0].text.contains(QString::number(QCoreApplication::applicationPid())));
      EXPECT_TRUE(dialogs.shown[0].text.startsWith(InstanceGuard::refusalMessage()));
      EXPECT_TRUE(dialogs.shown[0].text.contains(holder));
      EXPECT_TRUE(dialogs.shown[0].text.contains("다른 작업 폴더를 쓰거나 그 프로그램을 닫으십시오"));
    }  // the second copy ends here
    EXPECT_TRUE(QFile::exists(first.wf.root() + "/chul.$$$"));
    // A third attempt on the folder. It must fail too, which shows that ending the second copy
    // didn't release the first one's hold.
    InstanceGuard stillHeld(first.wf.root());
    EXPECT_FALSE(stillHeld.acquire());
    EXPECT_FALSE(first.program->station().connections.openHandles().isEmpty());
    first.program->finish();
  }
}

// Both stations say once that the day's log cannot be written, and go on.
TEST(StartProgram, UnwritableLogIsReportedOnceInBothStations) {
  for (Variant v : {Variant::Dispatch, Variant::Office}) {
    ProgramRig rig(v);
    // A folder where the day's file should be.
    ASSERT_TRUE(QDir().mkpath(rig.wf.root() + "/SEDBF/SE260414.TXT"));
    ASSERT_TRUE(rig.program->start()) << rig.dialogs.texts().join("|").toStdString();
    Station& st = rig.program->station();
    // Each failed write still returns false to its caller; only the message to the operator is
    // limited to one.
    EXPECT_FALSE(st.log.editlog("event 1 rcv:ABC"));
    EXPECT_FALSE(st.log.editlog("event 1 rcv:ABD"));
    // Filtered by the file's name, because the start may have shown messages of its own.
    std::vector<DialogService::Message> warnings;
    for (const auto& m : rig.dialogs.shown)
      if (m.text.contains("SEDBF\\SE260414.TXT")) warnings.push_back(m);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].icon, DialogService::Icon::Exclamation);
    EXPECT_TRUE(rig.program->window().isVisible());
    rig.program->finish();
  }
}

// The page size of the first page of a PDF, in points.
QSizeF pdfPageSize(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  // Latin-1 maps each byte to one character, so binary streams in the file can't upset the
  // decoding.
  const QString pdf = QString::fromLatin1(f.readAll());
  const QRegularExpression box(QStringLiteral("/MediaBox \\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
  const auto m = box.match(pdf);
  return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// Takes the page setup from the menu action through print.ini to a printed PDF, then repeats it
// with a cancelled choice.
TEST(StartProgram, PageSetupStoresPrinterAndPageAndPrintingUsesThem) {
  ProgramRig rig(Variant::Dispatch);
  // The raw target is there to be preserved: the page setup has no say in it, and saving must not
  // drop it.
  rig.wf.write("print.ini", "[printer]\npdf=PDF\n[raw]\ntarget=lp:dot1\n");
  rig.wf.write("PRINT/PROBE.json",
               R"({"kind": "record", "page": {"width": 100, "height": 50},
                   "bands": {"body": {"height": 40, "items": [{"type": "text", "x": 5, "y": 5, "text": "시험"}]}}})");
  rig.pageChoice = [](PrintSettings& s) {
    s.printerName = "OKI-5521";
    s.page = {"A5", true, 10, 12, 10, 12};
    return true;
  };
  ASSERT_TRUE(rig.program->start());
  auto* setup = rig.program->window().menuBar()->findChild<QAction*>("pageSetup");
  ASSERT_NE(setup, nullptr);
  setup->trigger();

  // Loaded from the folder again rather than taken from the running program, so the checks and the
  // print below see what was really stored.
  const PrintSettings s = PrintSettings::load(rig.wf.folder());
  EXPECT_EQ(s.printerName, "OKI-5521");
  EXPECT_EQ(s.page.paper, "A5");
  EXPECT_TRUE(s.page.landscape);
  EXPECT_EQ(s.page.marginTop, 12);
  EXPECT_EQ(s.rawTarget, "lp:dot1");  // the other settings stay

  ProcessRunner runner;
  LayoutPrinter printer(LayoutFolder(rig.wf.folder()), s, runner);
  QString why;
  ASSERT_TRUE(printer.toPrinter("PROBE", PrintData::ofRecord({}), &why)) << why.toStdString();
  const QSizeF page = pdfPageSize(lastPdf(rig.wf.root() + "/PDF"));
  // A5 is 148 x 210 mm. Turned to landscape, 210 / 25.4 * 72 gives about 595.3 points and 148 /
  // 25.4 * 72 about 419.5; the layout's own 100 mm would give about 283.5 points.
  EXPECT_NEAR(page.width(), 595.3, 1.0);  // A5 landscape, not the layout's 100 x 50 mm
  EXPECT_NEAR(page.height(), 419.5, 1.0);

  // Cancelled: nothing changes.
  rig.pageChoice = [](PrintSettings& s) {
    s.printerName = "other";
    return false;
  };
  setup->trigger();
  EXPECT_EQ(PrintSettings::load(rig.wf.folder()).printerName, "OKI-5521");
  rig.program->finish();
}

TEST(MainMenu, BarsInTheirOrderAndDisabledUntilTheirFormExists) {
  MainWindow w;
  FormRegistry forms;
  // The one form registered here. Its menu entry is the single one expected to be enabled; entries
  // whose form isn't registered stay in the menu but are disabled.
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

// Opens a form through its menu action and closes it again, checking the console and the menu bar.
// The table shows that the form's kind decides whether the console is disabled, but that not every
// report rebuilds the menu.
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
    // Kept for its address alone. Rebuilding replaces the bar, so the old one must not be used
    // after the form has closed.
    QMenuBar* before = w.menuBar();
    // The actions carry the form's name as their object name, which is separate from the caption
    // that the operator sees.
    QAction* bar = w.menuBar()->findChild<QAction*>(QString::fromUtf8(c.form));
    ASSERT_NE(bar, nullptr);
    bar->trigger();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(console.enabled, !c.consoleDisabled);
    opened->close();  // deleted on close
    // Deferred deletion normally waits for an event loop. None runs here, so it is forced, and
    // whatever hangs on the form's destruction happens before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(console.enabled);
    EXPECT_EQ(w.menuBar() != before, c.menuRebuilt);
  }
}

// A button pressed while another action waits (in a dialog's event loop) fails:
// its own work is rolled back before the operator is asked, the error is in the
// day's log, the waiting action keeps its transactions and commits them, and
// the event loop goes on.
TEST(ErrorRouting, AFailingButtonLosesOnlyItsOwnWork) {
  ProgramRig rig(Variant::Dispatch);
  ASSERT_TRUE(rig.program->start());
  Station& st = rig.program->station();
  for (const char* h : {"nhnd1", "nhnd2"}) QSqlQuery(st.connections.database(h)).exec("CREATE TABLE probe (v INTEGER)");
  auto count = [&](const char* h) {
    QSqlQuery q(st.connections.database(h));
    return q.exec("SELECT COUNT(*) FROM probe") && q.next() ? q.value(0).toInt() : -1;
  };
  LocalTable queue = st.local.table(localtables::ch_ip1);

  QPushButton button("전송");
  // Starts as true so that the test also fails if the question is never asked and onShow never
  // runs.
  bool innerOpenAtTheQuestion = true;
  // A transaction local to the click would be undone by its own destructor during unwinding. Out
  // here it outlives the exception, so the error handling itself has to roll it back.
  std::optional<ServerTransaction> inner;  // kept beyond the click's body
  QObject::connect(&button, &QPushButton::clicked, [&] {
    guardedAction("data_send", [&] {
      inner.emplace(st.connections, "nhnd2");
      QSqlQuery(st.connections.database("nhnd2")).exec("INSERT INTO probe VALUES (2)");
      // Opened while the outer action's local transaction is still running on the same store.
      // Undoing this one must leave the outer change to record 1 in place.
      LocalTransaction local(st.local);
      queue.update(2, {{"code", 8}});
      RAISE_RUN_ERROR(1, "boom", "INSERT INTO probe");
    });
  });
  button.show();
  rig.dialogs.shown.clear();  // the start's own messages
  rig.dialogs.answers = {DialogService::Answer::Yes};
  // Samples the inner transaction while the question is on screen, because a rollback made after
  // the answer would look the same at the end.
  rig.dialogs.onShow = [&] { innerOpenAtTheQuestion = inner && inner->active(); };

  const bool outerDone = guardedAction("tot_yejung", [&] {
    ServerTransaction outer(st.connections, "nhnd1");
    LocalTransaction local(st.local);
    QSqlQuery(st.connections.database("nhnd1")).exec("INSERT INTO probe VALUES (1)");
    queue.update(1, {{"code", 7}});
    // The click runs its handler before returning, so the inner action fails while both outer
    // transactions are open. The error must be caught within the handler, or it would pass through
    // Qt's event code.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(outer.commit());
    EXPECT_TRUE(local.commit());
  });
  // The outer action counts as done, since the error belonged to the inner one and was dealt with
  // there.
  EXPECT_TRUE(outerDone);
  ASSERT_EQ(rig.dialogs.shown.size(), 1u);
  EXPECT_EQ(rig.dialogs.shown[0].title, "에러 발생");
  EXPECT_FALSE(innerOpenAtTheQuestion);
  EXPECT_EQ(count("nhnd1"), 1);
  EXPECT_EQ(count("nhnd2"), 0);
  EXPECT_EQ(queue.record(1).value("code").toInt(), 7);
  // 0 is the value from before the click: the inner update to 8 is gone, while record 1 keeps its
  // 7.
  EXPECT_EQ(queue.record(2).value("code").toInt(), 0);
  QFile log(rig.wf.folder().path(st.log.fileName()));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("에러_No:1  에러메세지: boom"));

  // The loop is still there: a queued call still runs.
  bool later = false;
  QTimer::singleShot(0, [&] { later = true; });
  QTest::qWait(20);
  EXPECT_TRUE(later);
  // Lets go of the transaction object before finish() shuts down the connections that it was made
  // on.
  inner.reset();
  rig.program->finish();
}

// Answering No to the error question ends the program: exec() returns 1, and by then the marker is
// deleted and the connections are closed.
TEST(ErrorRouting, NoRunsTheExitStepsAndEnds) {
  ProgramRig rig(Variant::Dispatch);
  ASSERT_TRUE(rig.program->start());
  rig.wf.touch("chul.$$$");
  rig.dialogs.answers = {DialogService::Answer::No};
  // Queued before the event loop exists, so it fires as soon as exec() starts one.
  QTimer::singleShot(0, [] {
    // An event handler that fails, as a timer's would.
    app().runGuarded("Timer1", [] { RAISE_RUN_ERROR(2, "fatal", ""); });
  });
  EXPECT_EQ(rig.program->exec(), 1);
  EXPECT_FALSE(QFile::exists(rig.wf.root() + "/chul.$$$"));
  EXPECT_TRUE(rig.program->station().connections.openHandles().isEmpty());
}

// An ordinary C++ exception in the office station asks no question. It shows one stop message with
// the exception's text and ends exec() with 1.
TEST(ErrorRouting, OfficeEndsAnUnhandledErrorWithAMessage) {
  ProgramRig rig(Variant::Office);
  ASSERT_TRUE(rig.program->start());
  // The start may have left messages of its own, so the test counts from here.
  const size_t before = rig.dialogs.shown.size();
  QTimer::singleShot(0, [] { app().runGuarded("report", [] { throw std::runtime_error("disk full"); }); });
  EXPECT_EQ(rig.program->exec(), 1);
  ASSERT_EQ(rig.dialogs.shown.size(), before + 1);
  EXPECT_TRUE(rig.dialogs.shown.back().text.contains("disk full"));
  EXPECT_EQ(rig.dialogs.shown.back().icon, DialogService::Icon::Stop);
}

}  // namespace
