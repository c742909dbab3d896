// Start values, working dates, the start and exit steps of both stations, the
// error handler and the day's traffic log.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "app/core/clock.h"
#include "app/core/globals.h"
#include "app/core/traffic_log.h"
#include "app/db/server_connector.h"
#include "app/local/local_store.h"
#include "app/local/local_tables.h"
#include "app/startup/action_scope.h"
#include "app/startup/error_handler.h"
#include "app/startup/start_sequence.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"

namespace {

// Both factories get the same date, so any difference between the two results comes from the
// station and not from the day.
TEST(StartValues, DispatchAndOfficeDifferWhereTheStationsDo) {
  const QDate today(2026, 12, 21);
  const Globals d = Globals::forDispatch(today);
  const Globals o = Globals::forOffice(today);
  // The size is asserted first because front() and back() on an empty container are undefined.
  // Dispatch numbers its 20 entries from 1, the office its 10 entries from 0.
  ASSERT_EQ(d.amsx.size(), 20u);
  EXPECT_EQ(d.amsx.front(), "1");
  EXPECT_EQ(d.amsx.back(), "20");
  ASSERT_EQ(o.amsx.size(), 10u);
  EXPECT_EQ(o.amsx.front(), "0");
  EXPECT_EQ(o.amsx.back(), "9");
  EXPECT_EQ(d.최초사용일자, QDate(2015, 3, 8));
  EXPECT_EQ(o.최초사용일자, QDate(2015, 3, 31));
  EXPECT_EQ(d.V_법인코드, "095");
  EXPECT_EQ(d.V_공장코드, "001");
  EXPECT_EQ(d.V_공장주소, "  ");
  EXPECT_EQ(d.in_data2, " ");
  EXPECT_EQ(d.조회용, "N");
  EXPECT_EQ(d.qrn_work, 1);
  EXPECT_EQ(d.code_chk, 1);
  EXPECT_EQ(d.v_ccode, 1);
  // The same day appears in two forms: 2026.12.21 with dots, and 261221 with a two-digit year,
  // which is also the middle part of the two DBF names.
  EXPECT_EQ(d.yydate, "2026.12.21");
  EXPECT_EQ(o.lcymd, "261221");
  EXPECT_EQ(o.lcyjfname, "YE261221.DBF");
  EXPECT_EQ(o.lcsjfname, "SO261221.DBF");
  for (bool issued : d.sj1_prt) EXPECT_FALSE(issued);
}

TEST(StartValues, SectorFiltersOfEachStation) {
  const Globals d = Globals::forDispatch(QDate(2026, 1, 1));
  const Globals o = Globals::forOffice(QDate(2026, 1, 1));
  struct Case {
    const char* scode;
    bool dispatchPrivate, dispatchPublic, officePrivate, officePublic;
  };
  // The first character decides: 1 and 3 are private, 2 is public. A code may also belong to
  // neither sector, as the empty one does, so one filter is not simply the opposite of the other.
  const Case cases[] = {
      {"100001", true, false, true, false},
      {"300001", true, false, true, false},
      {"200001", false, true, false, true},
      // Negotiated contracts count as public on the office station only.
      {"400001", false, false, false, true},
      // The dispatch station strips blanks before taking the class character.
      {" 200001", false, true, false, false},
      {" 100001", true, false, false, false},
      {"", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scode);
    const QString code = QString::fromLatin1(c.scode);
    // For \" 200001\" dispatch sees the 2 and answers public, while the office sees the blank and
    // both of its filters answer false.
    EXPECT_EQ(d.민수_SONGCHK(code), c.dispatchPrivate);
    EXPECT_EQ(d.관수_SONGCHK(code), c.dispatchPublic);
    EXPECT_EQ(o.민수_SONGCHK(code), c.officePrivate);
    EXPECT_EQ(o.관수_SONGCHK(code), c.officePublic);
  }
}

TEST(WorkingDates, MonthRangeEndsOnTheMonthsLastDay) {
  struct Case {
    QDate today, first, last;
  };
  // The February rows cover the leap year rule: 2024 and 2000 have 29 days, 2026 and 2100 have 28,
  // since a century year is a leap year only when 400 divides it. The others cover a start on the
  // first day and on the last day of a month.
  const Case cases[] = {
      {{2024, 2, 10}, {2024, 2, 1}, {2024, 2, 29}}, {{2026, 2, 28}, {2026, 2, 1}, {2026, 2, 28}},
      {{2026, 4, 1}, {2026, 4, 1}, {2026, 4, 30}},  {{2026, 12, 31}, {2026, 12, 1}, {2026, 12, 31}},
      {{2000, 2, 15}, {2000, 2, 1}, {2000, 2, 29}}, {{2100, 2, 15}, {2100, 2, 1}, {2100, 2, 28}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
    // Built for a different day on purpose, so that a date field which setWorkingDates forgets
    // would still show 2020.
    Globals g = Globals::forDispatch(QDate(2020, 1, 1));
    // A leftover value, to prove that setting the dates also clears the lookup code.
    g.look_code = "stale";
    g.setWorkingDates(c.today);
    EXPECT_EQ(g.s_date, c.first);
    EXPECT_EQ(g.e_date, c.last);
    // Two ranges are set together: s_date to e_date spans the month, while start_date1 to
    // end_date1 is today alone.
    EXPECT_EQ(g.start_date1, c.today);
    EXPECT_EQ(g.end_date1, c.today);
    EXPECT_EQ(g.yydate, c.today.toString("yyyy.MM.dd"));
    EXPECT_TRUE(g.look_code.isEmpty());
  }
}

// Opens every connection on in-memory SQLite, whatever the driver asked for.
class MemoryOpener : public DatabaseOpener {
 public:
  QStringList opened;
  QStringList failing;  // handles whose server does not answer
  // A failing handle returns before anything is registered with Qt and is not listed in opened,
  // and the Failure argument is left untouched. The other handles are listed in the order they
  // were asked for.
  bool open(const ConnectionSpec& spec, const QString& qtName, Failure*) override {
    if (failing.contains(spec.handle)) return false;
    opened << spec.handle;
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", qtName);
    // Each in-memory connection is a separate, empty database, so handles opened this way never
    // see each other's tables.
    db.setDatabaseName(":memory:");
    return db.open();
  }
};

// Records what the start asked of its host, in order.
class RecordingHost : public StartHost {
 public:
  QStringList calls;
  bool consoleOpens = true;
  void sizeMainWindow() override { calls << "window"; }
  void setIconAndLayouts() override { calls << "icon"; }
  void installErrorHandler() override { calls << "handler"; }
  // When true, the update step answers false, which tells the start sequence to stop there.
  bool updateInstalled = false;
  bool runUpdateStep() override {
    calls << "update";
    return !updateInstalled;
  }
  void installMenu() override { calls << "menu"; }
  bool openConsole() override {
    calls << "console";
    return consoleOpens;
  }
};

// Everything one start needs, in a temporary folder. Members are initialised in the order of
// declaration, and station is built from wf, clock and dialogs, so those three must stay above it.
struct StationRig {
  explicit StationRig(Variant v)
      : station(wf.root(), v == Variant::Office ? Globals::forOffice(clock.today()) : Globals::forDispatch(clock.today()),
                clock, dialogs) {}
  TempWorkFolder wf;
  // A day in February of a leap year, so the month's end worked out at start is 29 February 2024.
  ManualClock clock{QDateTime(QDate(2024, 2, 10), QTime(7, 30))};
  ScriptedDialogs dialogs;
  Station station;
  RecordingHost host;
  MemoryOpener opener;
};

TEST(StartSequence, DispatchReadsSettingsBeforeTheUpdateAndOfficeAfter) {
  {
    StationRig rig(Variant::Dispatch);
    StartSequence seq(rig.station, rig.host, rig.opener);
    ASSERT_TRUE(seq.start()) << rig.dialogs.texts().join("|").toStdString();
    // The exact list pins the host calls on dispatch. The error handler goes in before the update
    // step, so an error during the update already reaches it.
    EXPECT_EQ(rig.host.calls, QStringList({"window", "icon", "handler", "update", "menu", "console"}));
    // The trace holds the sequence's own step names, including steps that make no host call, such
    // as reading the settings and opening the connections.
    const QStringList t = seq.trace();
    EXPECT_LT(t.indexOf("Com_Ini"), t.indexOf("err_chk"));
    EXPECT_LT(t.indexOf("err_chk"), t.indexOf("working dates"));
    EXPECT_LT(t.indexOf("working dates"), t.indexOf("sampleappmain"));
    EXPECT_LT(t.indexOf("sampleappmain"), t.indexOf("sql_연결"));
    EXPECT_LT(t.indexOf("sql_연결"), t.indexOf("db_open"));
    EXPECT_EQ(rig.station.g.e_date, QDate(2024, 2, 29));
    // The settings file is missing in a new folder: reported, and the start goes on.
    EXPECT_TRUE(rig.dialogs.texts().contains(" 환경 화일 열기 실패 "));
    seq.exitSteps();
  }
  {
    StationRig rig(Variant::Office);
    StartSequence seq(rig.station, rig.host, rig.opener);
    ASSERT_TRUE(seq.start());
    // On the office station the update comes right after sizing the window and before the icon,
    // and no handler call appears at all.
    EXPECT_EQ(rig.host.calls, QStringList({"window", "update", "icon", "menu", "console"}));
    const QStringList t = seq.trace();
    EXPECT_LT(t.indexOf("sampleappmain"), t.indexOf("working dates"));
    EXPECT_LT(t.indexOf("working dates"), t.indexOf("Com_Ini"));
    EXPECT_EQ(t.indexOf("err_chk"), -1);  // the office installs no handler
    seq.exitSteps();
  }
}

TEST(StartSequence, TestMarkerSkipsTheUpdateStep) {
  for (Variant v : {Variant::Dispatch, Variant::Office}) {
    StationRig rig(v);
    rig.wf.touch("TEST.TXT");  // found without regard to case
    StartSequence seq(rig.station, rig.host, rig.opener);
    ASSERT_TRUE(seq.start());
    EXPECT_FALSE(rig.host.calls.contains("update"));
    EXPECT_FALSE(seq.trace().contains("sampleappmain"));
    // The marker does more than skip the update: it also leaves testMode set in the globals for
    // the rest of the run.
    EXPECT_TRUE(rig.station.g.testMode);
    seq.exitSteps();
  }
}

TEST(StartSequence, InstalledUpdateEndsTheStartBeforeTheConnections) {
  for (Variant v : {Variant::Dispatch, Variant::Office}) {
    StationRig rig(v);
    rig.host.updateInstalled = true;
    StartSequence seq(rig.station, rig.host, rig.opener);
    EXPECT_FALSE(seq.start());
    // With the update as the last host call, neither the menu nor the console was reached. No
    // connection may have been asked for either.
    EXPECT_EQ(rig.host.calls.last(), "update");
    EXPECT_TRUE(rig.opener.opened.isEmpty());
    seq.exitSteps();
  }
}

TEST(StartSequence, SecondCopyOnTheSameFolderIsRefused) {
  StationRig first(Variant::Dispatch);
  StartSequence one(first.station, first.host, first.opener);
  ASSERT_TRUE(one.start());
  ScriptedDialogs dialogs;
  // A second station on the first one's folder, but with its own dialogs, host and opener, so that
  // what the refused copy shows or opens is counted apart from the running copy.
  Station again(first.wf.root(), Globals::forDispatch(first.clock.today()), first.clock, dialogs);
  RecordingHost host;
  MemoryOpener opener;
  StartSequence two(again, host, opener);
  first.wf.touch("chul.$$$");  // the running copy's marker
  EXPECT_FALSE(two.start());
  EXPECT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(opener.opened.isEmpty());
  // The refused copy runs no exit steps: the running copy's marker and lock stay.
  EXPECT_TRUE(two.exitSteps().isEmpty());
  EXPECT_TRUE(QFile::exists(first.wf.root() + "/chul.$$$"));
  // Tries once more after the refused copy has run its exit steps. If those had released the
  // folder by mistake, this start would succeed.
  StartSequence three(again, host, opener);
  EXPECT_FALSE(three.start()) << "the first copy still holds the folder";
  one.exitSteps();
}

TEST(StartSequence, AWorkingFolderThatIsNotThereIsReportedAsSuch) {
  TempWorkFolder wf;
  const QString missing = wf.root() + "/station";
  ManualClock clock;
  ScriptedDialogs dialogs;
  Station station(missing, Globals::forDispatch(clock.today()), clock, dialogs);
  RecordingHost host;
  MemoryOpener opener;
  StartSequence seq(station, host, opener);
  EXPECT_FALSE(seq.start());
  EXPECT_EQ(dialogs.texts(), QStringList({"작업 폴더가 없습니다: " + missing}));
  EXPECT_TRUE(opener.opened.isEmpty());
  // The start must report the missing folder and not create it on the way, for instance while
  // taking its lock or opening local files.
  EXPECT_FALSE(QFileInfo::exists(missing));
}

// A damaged plant-queue folder stops the start with the folder and what is
// wrong, never as missing files and never silently.
TEST(StartSequence, ADamagedQueueFolderIsReportedByFolder) {
  struct Case {
    const char* name;
    qint64 from;  // where the file is overwritten
  };
  // Offset 0 destroys the SQLite header, which is the first 100 bytes of the file. Offset 4096
  // leaves the header whole, so the damage shows only when later pages are read.
  const Case cases[] = {{"its header", 0}, {"its table pages", 4096}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StationRig rig(Variant::Dispatch);
    {
      // A first, normal start creates the local file, and its exit steps close it again, so the
      // bytes are overwritten while nothing has the file open.
      StartSequence seq(rig.station, rig.host, rig.opener);
      ASSERT_TRUE(seq.start()) << rig.dialogs.texts().join("|").toStdString();
      seq.exitSteps();
    }
    rig.wf.write("config.chu", QByteArray(60, ' '));  // an installed station
    const QString madbf = rig.wf.folder().path("MADBF");
    {
      QFile f(madbf + "/local.sqlite");
      // ReadWrite keeps the existing content; opening with WriteOnly alone would cut the file to
      // nothing, and the part before the offset would be lost.
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      f.seek(c.from);
      // The length is the file size minus the offset, so the file keeps its size and only its
      // content is spoilt.
      f.write(QByteArray(int(f.size() - c.from), '\x5a'));
    }
    // The first start in a new folder already showed a box about the missing settings file. It
    // must not count among the boxes of the second start.
    rig.dialogs.shown.clear();
    StartSequence again(rig.station, rig.host, rig.opener);
    EXPECT_FALSE(again.start());
    ASSERT_EQ(rig.dialogs.shown.size(), 1u) << rig.dialogs.texts().join("|").toStdString();
    const QString text = rig.dialogs.shown[0].text;
    EXPECT_TRUE(text.contains(madbf)) << text.toStdString();
    EXPECT_TRUE(text.contains("손상되었습니다")) << text.toStdString();
    // Damage must not be worded as a missing file or table, which would point the user to the
    // wrong remedy.
    EXPECT_FALSE(text.contains("파일이 없습니다") || text.contains("테이블이 없습니다")) << text.toStdString();
    again.exitSteps();
  }
}

// A damaged installation settings file stops either station before anything
// is written: no console, no database, nothing but the file in the folder.
TEST(StartSequence, ADamagedSettingsFileStopsTheStartWithNothingWritten) {
  QByteArray noise(4096, '\0');
  // Fills the buffer by formula and not at random, so every run reads the same bytes: index 0
  // gives 13, and index 1 gives 7932 % 251 = 151.
  for (int i = 0; i < noise.size(); ++i) noise[i] = char((i * 7919 + 13) % 251);
  for (Variant v : {Variant::Dispatch, Variant::Office}) {
    SCOPED_TRACE(v == Variant::Office ? "office" : "dispatch");
    StationRig rig(v);
    rig.wf.write("connections.ini", noise);
    // The real opener is used because it would leave database files in the folder if the start got
    // that far; an in-memory one would hide that.
    QtDatabaseOpener real;
    StartSequence seq(rig.station, rig.host, real);
    EXPECT_FALSE(seq.start());
    ASSERT_EQ(rig.dialogs.shown.size(), 1u) << rig.dialogs.texts().join("|").toStdString();
    EXPECT_EQ(rig.dialogs.shown[0].icon, DialogService::Icon::Stop);
    EXPECT_TRUE(rig.dialogs.shown[0].text.contains(rig.wf.root() + "/connections.ini"));
    EXPECT_TRUE(rig.dialogs.shown[0].text.contains("번째 줄을 읽을 수 없습니다"));
    // An empty list means that the settings were checked before the window was even sized, on both
    // stations.
    EXPECT_TRUE(rig.host.calls.isEmpty()) << rig.host.calls.join(",").toStdString();
    seq.exitSteps();
    // Listed after the exit steps and with hidden entries included, so a lock or marker file left
    // behind would show up too.
    EXPECT_EQ(QDir(rig.wf.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"connections.ini"});
  }
}

// A damaged embedded server file is refused at start like a damaged local
// table, by either station, with the file named in the box.
TEST(StartSequence, ADamagedEmbeddedServerFileIsRefusedNamingIt) {
  struct Case {
    Variant variant;
    const char* file;
    qint64 from;
  };
  // The two shipping rows spoil the pages after the header, once for each station; the sales row
  // spoils the header itself.
  const Case cases[] = {{Variant::Dispatch, "shipping", 4096},
                        {Variant::Office, "shipping", 4096},
                        {Variant::Dispatch, "sales", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.variant == Variant::Office ? " office" : " dispatch"));
    StationRig rig(c.variant);
    // Both starts share the real opener, since the files under server_data have to exist on disk
    // before one can be damaged.
    QtDatabaseOpener real;
    {
      StartSequence seq(rig.station, rig.host, real);
      ASSERT_TRUE(seq.start()) << rig.dialogs.texts().join("|").toStdString();
      seq.exitSteps();
    }
    const QString path = rig.wf.root() + "/server_data/" + c.file + ".sqlite";
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      // Makes sure that the 2048 bytes land inside the file. With offset 4096 it must be longer
      // than 6144 bytes, otherwise the write would extend it instead of damaging it.
      ASSERT_GT(f.size(), c.from + 2048);
      f.seek(c.from);
      f.write(QByteArray(2048, '\x5a'));
    }
    rig.dialogs.shown.clear();
    StartSequence again(rig.station, rig.host, real);
    EXPECT_FALSE(again.start());
    // The number of boxes is left open here. All texts are joined and searched for the path and
    // for SQLite's own wording for a corrupt file.
    const QString text = rig.dialogs.texts().join("|");
    EXPECT_TRUE(text.contains(path)) << text.toStdString();
    EXPECT_TRUE(text.contains("database disk image is malformed")) << text.toStdString();
    again.exitSteps();
  }
}

// Whatever ends a start before its console opens, the folder's files are left
// as they were, and the folder is free again afterwards.
TEST(ExitSteps, NoneAfterAStartThatEndedBeforeTheConsole) {
  struct Case {
    const char* what;
    std::function<void(StationRig&)> spoil;
  };
  // Three ways to end a start early, each set through a switch of the test doubles before the
  // sequence is built: the update step, the console and a server that stays silent.
  const std::vector<Case> cases = {
      {"update installed", [](StationRig& r) { r.host.updateInstalled = true; }},
      {"console refused to open", [](StationRig& r) { r.host.consoleOpens = false; }},
      {"shipping server does not answer", [](StationRig& r) { r.opener.failing << "nhnd1"; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StationRig rig(Variant::Dispatch);
    c.spoil(rig);
    // Stands for a marker that was in the folder before this start. Since the start never got its
    // console, exitSteps must return an empty list and leave the file alone.
    rig.wf.touch("chul.$$$");
    StartSequence seq(rig.station, rig.host, rig.opener);
    EXPECT_FALSE(seq.start());
    EXPECT_FALSE(seq.running());
    EXPECT_TRUE(seq.exitSteps().isEmpty());
    EXPECT_TRUE(QFile::exists(rig.wf.root() + "/chul.$$$"));
    EXPECT_TRUE(rig.station.connections.openHandles().isEmpty());
    // Taking the lock while seq is still alive proves that the failed start gave it back itself
    // and did not wait for its destructor.
    InstanceGuard free(rig.wf.root());
    EXPECT_TRUE(free.acquire());
  }
}

TEST(ExitSteps, DispatchRemovesTheOrderMarkerAndClosesEverything) {
  for (bool markerPresent : {true, false}) {
    SCOPED_TRACE(markerPresent);
    StationRig rig(Variant::Dispatch);
    StartSequence seq(rig.station, rig.host, rig.opener);
    ASSERT_TRUE(seq.start());
    // Placed after the start, as an order in progress would do it. The run without it shows that a
    // missing marker is no error at exit.
    if (markerPresent) rig.wf.touch("chul.$$$");
    // Counted only now because the start may show boxes of its own; just those added by the exit
    // steps matter.
    const size_t messagesBefore = rig.dialogs.shown.size();
    const QStringList closed = seq.exitSteps();
    EXPECT_FALSE(QFile::exists(rig.wf.root() + "/chul.$$$"));
    EXPECT_EQ(rig.dialogs.shown.size(), messagesBefore);  // no message either way
    EXPECT_FALSE(closed.isEmpty());
    EXPECT_TRUE(rig.station.connections.openHandles().isEmpty());
    EXPECT_FALSE(rig.station.local.isOpen());
  }
}

TEST(ExitSteps, OfficeClosesOneByOneAndTheLegacyOnlyWithTheLanMarker) {
  for (bool lan : {false, true}) {
    SCOPED_TRACE(lan);
    StationRig rig(Variant::Office);
    if (lan) rig.wf.touch("lan.txt");
    StartSequence seq(rig.station, rig.host, rig.opener);
    ASSERT_TRUE(seq.start()) << rig.dialogs.texts().join("|").toStdString();
    const QStringList closed = seq.exitSteps();
    // The order is part of the check, not only the set of handles: with the LAN marker, onhnd1 is
    // closed between nhnd0 and nhnd2 and not at the end.
    QStringList expected{"nhnd", "nhnd1", "nhnd0"};
    if (lan) expected << "onhnd1";
    expected << "nhnd2" << "nhnd3" << "lognhnd";
    EXPECT_EQ(closed, expected);
    EXPECT_TRUE(rig.station.connections.openHandles().isEmpty());
  }
}

TEST(ExitSteps, OfficeWithTheCutMarkerClosesOnlyTheBusinessConnections) {
  StationRig rig(Variant::Office);
  rig.wf.touch("cut.txt");
  // The settings file replaces the plant address, which Globals otherwise starts as two blanks.
  rig.wf.write("connections.ini", "[general]\nplant_address=세종시 연서면 공단로 12\n");
  StartSequence seq(rig.station, rig.host, rig.opener);
  ASSERT_TRUE(seq.start()) << rig.dialogs.texts().join("|").toStdString();
  EXPECT_EQ(rig.station.g.V_공장주소, "세종시 연서면 공단로 12");
  // Compared with the normal office exit, nhnd0 and lognhnd are absent from the list and the other
  // four keep their order.
  EXPECT_EQ(seq.exitSteps(), QStringList({"nhnd", "nhnd1", "nhnd2", "nhnd3"}));
}

// Error handler, log and local store on one temporary folder, with the clock stopped at 09:05:07
// so that log lines can be compared as whole strings. The log is built from wf and clock and the
// handler from dialogs and log, so the order of declaration matters.
struct HandlerRig {
  TempWorkFolder wf;
  ManualClock clock{QDateTime(QDate(2026, 12, 21), QTime(9, 5, 7))};
  TrafficLog log{wf.folder(), clock};
  ScriptedDialogs dialogs;
  Connections connections;
  LocalStore local{wf.folder()};
  ErrorHandler handler{dialogs, log};
  // The log gets its file name here, before any test writes, so logText() and the handler work on
  // the same day file.
  HandlerRig() { log.setFileName(TrafficLog::dayFileName(clock.today())); }
  // Reads the whole file afresh on each call. A file that cannot be opened gives an empty string,
  // so a comparison with expected text then fails.
  QString logText() {
    QFile f(wf.folder().path(log.fileName()));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
  }
};

TEST(ErrorHandler, ShowsEveryLabelAndAsksWhetherToGoOn) {
  HandlerRig rig;
  // The arguments are number, message, source line, program and line number. The source line
  // carries blanks at both ends, which must be gone in the box.
  const 실행오류 e(1526, "Record is out of range", "  REPLACE code WITH 1  ", "BP_COMM1", 42);
  rig.dialogs.answers = {DialogService::Answer::Yes};
  EXPECT_EQ(rig.handler.err_chk(e), ErrorHandler::Decision::Continue);
  ASSERT_EQ(rig.dialogs.shown.size(), 1u);
  const auto& m = rig.dialogs.shown.front();
  EXPECT_EQ(m.title, "에러 발생");
  EXPECT_EQ(m.buttons, DialogService::Buttons::YesNo);
  EXPECT_EQ(m.icon, DialogService::Icon::Exclamation);
  EXPECT_EQ(m.text,
            "이 상  번 호: 1526\n이 상  내 용: Record is out of range\n발 생  라 인: REPLACE code WITH 1\n"
            "행   번   호: 42\n프로그램이름: BP_COMM1\n\n계속 하시겠습니까?");
  // Only the start of the line is compared; the stand-alone logger's test below checks a complete
  // line.
  EXPECT_TRUE(rig.logText().startsWith("09:05:07  에러_No:1526"));

  // The same error on the same handler now ends in Exit, so the decision comes from the answer
  // alone and not from the error number.
  rig.dialogs.answers = {DialogService::Answer::No};
  EXPECT_EQ(rig.handler.err_chk(e), ErrorHandler::Decision::Exit);
}

TEST(ErrorHandler, StandAloneLoggerWritesTheLogAndGoesOn) {
  HandlerRig rig;
  // The message, source and method are padded with blanks, and the log line must hold them
  // trimmed. The phone number passed in appears only in the box, which offers just Ok and so
  // leaves the user nothing to decide.
  rig.handler.err_chk_log(실행오류(12, " Table not open ", " SELECT 1 ", " tot_yejung ", 7), "044-000-1234");
  EXPECT_EQ(rig.logText(),
            "09:05:07  에러_No:12  에러메세지: Table not open  소스내용: SELECT 1  메쏘드: tot_yejung  라인위치: 7\r\n");
  ASSERT_EQ(rig.dialogs.shown.size(), 1u);
  EXPECT_EQ(rig.dialogs.shown[0].text, "시스템에 이상이 발생해씁니다\r프로그램을 종료하시고 044-000-1234으로 연락주세요");
  EXPECT_EQ(rig.dialogs.shown[0].buttons, DialogService::Buttons::Ok);
}

// An action that fails inside another (an outer action waits in a dialog's
// event loop while the inner one runs) loses only what it began itself.
TEST(ActionScope, ErrorRollsBackOnlyTheFailedActionsOwnWork) {
  HandlerRig rig;
  QString why;
  ASSERT_TRUE(rig.local.open(&why)) << why.toStdString();
  ASSERT_TRUE(localtables::installAll(rig.local, &why)) << why.toStdString();
  // Two database files, so that the outer action's transaction on nhnd1 and the inner one's on
  // nhnd2 are independent of each other.
  for (const char* h : {"nhnd1", "nhnd2"}) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", QStringLiteral("scope_") + h);
    db.setDatabaseName(rig.wf.root() + "/" + h + ".sqlite");
    ASSERT_TRUE(db.open());
    QSqlQuery(db).exec("CREATE TABLE t (v INTEGER)");
    rig.connections.add(h, db, SqlDialect(SqlDialect::Kind::SQLite));
  }
  // Returns -1 when the query fails, so a broken connection cannot be mistaken for an empty table.
  auto count = [&](const char* h) {
    QSqlQuery q(rig.connections.database(h));
    return q.exec("SELECT COUNT(*) FROM t") && q.next() ? q.value(0).toInt() : -1;
  };
  LocalTable queue = rig.local.table(localtables::ch_ip1);

  // Declared outside both actions, so its destructor cannot be what rolls the work back when the
  // inner body is left. Only runAction itself can end it in time.
  std::optional<ServerTransaction> kept;  // the inner action keeps it beyond its body
  // Starts as true so that the check below fails if the error report never runs.
  bool keptOpenWhenReported = true;
  QStringList reported;
  const bool outerDone = runAction("outer", [&] {
    ServerTransaction outer(rig.connections, "nhnd1");
    LocalTransaction outerLocal(rig.local);
    ASSERT_TRUE(outer.active() && outerLocal.active());
    QSqlQuery(rig.connections.database("nhnd1")).exec("INSERT INTO t VALUES (1)");
    // The outer action changes queue row 1 and the inner one row 2 of the same local table, so the
    // final values show whose work was kept.
    ASSERT_TRUE(queue.update(1, {{"code", 7}}));

    const bool innerDone = runAction(
        "inner",
        [&] {
          kept.emplace(rig.connections, "nhnd2");
          QSqlQuery(rig.connections.database("nhnd2")).exec("INSERT INTO t VALUES (2)");
          // Opened while outerLocal is still active on the same local store. Undoing it must take
          // back row 2 only and leave the outer change to row 1 pending.
          LocalTransaction innerLocal(rig.local);
          ASSERT_TRUE(queue.update(2, {{"code", 8}}));
          RAISE_RUN_ERROR(5, "boom", "UPDATE ch_ip1");
        },
        [&](const 실행오류& e) {
          reported << e.프로그램이름 + ":" + e.메시지;
          // Asked at the moment of reporting, because a report may wait in a dialog, and a
          // transaction still open then would hold its locks for as long as the box is up.
          keptOpenWhenReported = kept->active();
        });
    EXPECT_FALSE(innerDone);
    EXPECT_TRUE(outer.active()) << "the outer action's transaction survives the inner error";
    // The outer action commits after the inner one has failed, on the server and then locally,
    // which works only if neither of its transactions was touched.
    EXPECT_TRUE(outer.commit());
    EXPECT_TRUE(outerLocal.commit());
  }, {});
  // The outer action has an empty error callback and still returns true: the inner error was dealt
  // with inside and did not travel outwards.
  EXPECT_TRUE(outerDone);
  ASSERT_EQ(reported.size(), 1);
  EXPECT_TRUE(reported[0].endsWith(":boom"));
  EXPECT_FALSE(keptOpenWhenReported) << "rolled back before the error is reported";
  // One row on nhnd1 was committed and none stayed on nhnd2; likewise queue row 1 holds 7, while
  // row 2 is back at 0 and not 8.
  EXPECT_EQ(count("nhnd1"), 1);
  EXPECT_EQ(count("nhnd2"), 0);
  EXPECT_EQ(queue.record(1).value("code").toInt(), 7);
  EXPECT_EQ(queue.record(2).value("code").toInt(), 0);
  // The transaction object refers to a connection, so it is destroyed before the connections are
  // closed.
  kept.reset();
  rig.connections.closeAll();
}

TEST(ActionScope, ForeignErrorsBecomeRunErrorsNamingTheAction) {
  QString seen;
  // A standard exception carries no program name, so the action's name takes that place and what()
  // becomes the message.
  EXPECT_FALSE(runAction("pack", [] { throw std::runtime_error("disk full"); },
                         [&](const 실행오류& e) { seen = e.프로그램이름 + "|" + e.메시지; }));
  EXPECT_EQ(seen, "pack|disk full");
  // An action that ends normally returns true without calling the report, so seen must keep the
  // text of the failure before it.
  EXPECT_TRUE(runAction("fine", [] {}, [&](const 실행오류&) { seen = "called"; }));
  EXPECT_EQ(seen, "pack|disk full");
}

TEST(TrafficLog, OneLinePerCallWithTimeAndTwoBlanks) {
  HandlerRig rig;
  EXPECT_EQ(TrafficLog::dayFileName(QDate(2026, 3, 5)), "SEDBF\\SE260305.TXT");
  ASSERT_TRUE(rig.log.editlog("event 1 rcv:ABC"));
  ASSERT_TRUE(rig.log.editlog("event 1 rcv:ABD"));  // same second: still two lines
  // Adding 61 seconds to 09:05:07 gives 09:06:08, so the carry into the minutes is covered as
  // well.
  rig.clock.advanceMs(61'000);
  ASSERT_TRUE(rig.log.editlog("송장 발행 15"));
  EXPECT_EQ(rig.logText(), "09:05:07  event 1 rcv:ABC\r\n09:05:07  event 1 rcv:ABD\r\n09:06:08  송장 발행 15\r\n");
}

TEST(TrafficLog, UnwritableLogWarnsOnceAndGoesOn) {
  HandlerRig rig;
  // A folder where the file should be: the line cannot be written.
  ASSERT_TRUE(QDir().mkpath(rig.wf.root() + "/SEDBF/SE261221.TXT"));
  // The folder made above has the name of the day file for the rig's date, 21 December 2026. Both
  // calls must return false, yet the warning comes only with the first, so a broken log does not
  // bring up a message for each line.
  int warnings = 0;
  rig.log.setWarning([&](const QString&) { ++warnings; });
  EXPECT_FALSE(rig.log.editlog("one"));
  EXPECT_FALSE(rig.log.editlog("two"));
  EXPECT_EQ(warnings, 1);
}

}  // namespace
