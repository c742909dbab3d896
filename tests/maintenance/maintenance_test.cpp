/*
 * Exercises the maintenance tools against real databases and a temporary work folder, with fakes
 * standing in for mounts, file choosing and desktop opening. A local record goes through
 * InsertTools and DataRouter to a server table, and the result is read back by plain SQL, not
 * through the tool. The drive tests run DriveMap over rows of a local table and then look at three
 * places it writes to: the Globals it was given, the station's view-only mark and connections.ini.
 * Those effects build up from one run to the next, so the order of steps inside a test matters.
 * The project file test passes its state through Globals as well: chooseKind sets look_code, and
 * Edit0 acts on it.
 */
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "app/core/clock.h"
#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/db/data_router.h"
#include "app/db/schema_migrator.h"
#include "app/maintenance/drive_map.h"
#include "app/maintenance/insert_tools.h"
#include "app/maintenance/project_files.h"
#include "app/maintenance/record_init.h"
#include "app/startup/station_rights.h"
#include "app/update/profile_strings.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"

namespace {

using namespace maintenance;

// Server tables on SQLite or on the PostgreSQL test server, and a local
// fixture table shaped like the water-truck trips.
class InsertToolsOnBackend : public ::testing::TestWithParam<const char*> {
 protected:
  // Both server databases are opened and migrated before the local store, and a failed ASSERT ends
  // the set-up there, so a test body never starts on half a fixture.
  void SetUp() override {
    const QString backend = GetParam();
    if (backend == "postgres") REQUIRE_PG();
    QString err;
    ASSERT_TRUE(dbtest::openMigrated(connections, handles::nhnd1, DbRole::Shipping, backend, wf.folder(), &err))
        << err.toStdString();
    ASSERT_TRUE(dbtest::openMigrated(connections, handles::nhnd, DbRole::Sales, backend, wf.folder(), &err))
        << err.toStdString();
    ASSERT_TRUE(store.open(&err));
    ASSERT_TRUE(store.create({"TEST\\WATOR_T",
                              {{"wdate", LocalType::Date, 8, 0},
                               {"cono", LocalType::Numeric, 4, 0},
                               {"wTime", LocalType::Char, 5, 0},
                               {"cno", LocalType::Char, 4, 0},
                               {"name", LocalType::Char, 20, 0},
                               {"saho", LocalType::Char, 50, 0},
                               {"hyun", LocalType::Char, 50, 0}}},
                             &err))
        << err.toStdString();
    // The member starts as a default LocalTable and refers to the trips table only from here on,
    // because the table has to be created first.
    fixture = store.table("TEST\\WATOR_T");
  }

  // Columns are keyed by their position in the SELECT, c0 for wdate up to c6 for hyun. This avoids
  // depending on column name case, since PostgreSQL folds an unquoted wTime to wtime. The map is
  // empty both when the query fails and when no row has this cono.
  QVariantMap serverRow(int cono) {
    QSqlQuery q(connections.database(handles::nhnd1));
    q.prepare("SELECT wdate, cono, wTime, cno, name, saho, hyun FROM wator WHERE cono = ?");
    q.addBindValue(cono);
    QVariantMap m;
    if (q.exec() && q.next())
      for (int i = 0; i < 7; ++i) m[QString("c%1").arg(i)] = q.value(i);
    return m;
  }
  // A failed query gives -1, so it cannot be mistaken for an empty table.
  int serverCount() {
    QSqlQuery q(connections.database(handles::nhnd1));
    return q.exec("SELECT COUNT(*) FROM wator") && q.next() ? q.value(0).toInt() : -1;
  }

  // Members are constructed in this order: the folder has to exist before the store that lives in
  // it, and the connections and cursors before the router that is built on them.
  TempWorkFolder wf;
  ManualClock clock{QDateTime(QDate(2026, 12, 21), QTime(9, 15, 30))};
  Connections connections;
  CursorStore cursors;
  DataRouter router{connections, cursors};
  LocalStore store{wf.folder()};
  LocalTable fixture;
};

TEST_P(InsertToolsOnBackend, QuotesAndKoreanTextRoundTripUnchanged) {
  // The texts imitate SQL at the places where pasting values into a statement would break: single
  // and doubled quotes, a complete DROP TABLE, a backslash, LIKE wildcards, and words in the
  // ?name1 form that InsertTools uses for its own parameters. The last row also has an empty name.
  struct Row {
    int cono;
    QString saho, hyun, name;
  } rows[] = {
      {1, "O'Brien \"건설\"", "현장 '가'동; DROP TABLE wator; --", "김'철수"},
      {2, "똠방각하 레미콘", "세종시 ''도담동''", "홍길동"},
      {3, "?cono1 ?saho1", "\\ 역슬래시 %_", ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.cono);
    const int recno = fixture.append({{"wdate", QDate(2026, 12, 21)}, {"cono", r.cono}, {"wTime", "0745"},
                                      {"cno", "0123"}, {"name", r.name}, {"saho", r.saho}, {"hyun", r.hyun}});
    ASSERT_GT(recno, 0);
    InsertTools tools(router, store, clock);
    const InsertOutcome out = tools.make_sql(fixture, recno, "wator");
    ASSERT_TRUE(out.ok()) << out.message.toStdString();
    const QVariantMap got = serverRow(r.cono);
    ASSERT_FALSE(got.isEmpty());
    EXPECT_EQ(got["c5"].toString(), r.saho);
    EXPECT_EQ(got["c6"].toString(), r.hyun);
    EXPECT_EQ(got["c4"].toString(), r.name);
    EXPECT_EQ(got["c2"].toString(), "0745");
    // Cutting to ten characters compares the date alone, even if a driver returns a time part with
    // it.
    EXPECT_EQ(got["c0"].toString().left(10), "2026-12-21");
  }
  // Three rows also prove that the DROP TABLE text in the first row was stored and not run.
  EXPECT_EQ(serverCount(), 3);
}

TEST_P(InsertToolsOnBackend, WrongTargetOrFieldsOrDuplicateKeyLeaveTheServerTableAsItWas) {
  const int recno = fixture.append({{"wdate", QDate(2026, 12, 21)}, {"cono", 7}, {"saho", "가'나"}});
  InsertTools tools(router, store, clock);
  // This insert is the baseline: the count stays at 1 through the three refusals that follow, and
  // the row read at the end is still this one.
  ASSERT_TRUE(tools.make2_sql(fixture, recno, "wator").ok());
  EXPECT_EQ(serverCount(), 1);

  // The same key again: the server refuses, the tool says so.
  const InsertOutcome dup = tools.make2_sql(fixture, recno, "wator");
  EXPECT_FALSE(dup.ok());
  EXPECT_FALSE(dup.message.isEmpty());
  // A name the system has no server table for never reaches a connection.
  const InsertOutcome unknown = tools.make_sql(fixture, recno, "wator; DELETE FROM wator");
  EXPECT_FALSE(unknown.ok());
  EXPECT_TRUE(unknown.message.contains("서버 테이블이 아닙니다"));
  // A field the target lacks: refused before sending.
  const InsertOutcome missing = tools.make_sql(fixture, recno, "goljae");
  EXPECT_FALSE(missing.ok());
  // The refusal names the field that does not fit, so the message can be traced to a column.
  EXPECT_TRUE(missing.message.contains("saho"));
  EXPECT_EQ(serverCount(), 1);
  EXPECT_EQ(serverRow(7)["c5"].toString(), "가'나");
  // Nothing was noted for failed inserts.
  EXPECT_FALSE(store.tableExists(kMakeSqlTable));
}

// The strings are the values GetParam returns, and SetUp compares them with "postgres" by exact
// text.
INSTANTIATE_TEST_SUITE_P(Backends, InsertToolsOnBackend, ::testing::Values("sqlite", "postgres"));

TEST(InsertTools, NoteMatchesStoredNamesByTheirBeginningAndHoldsNoValues) {
  TempWorkFolder wf;
  LocalStore store(wf.folder());
  QString err;
  ASSERT_TRUE(store.open(&err));
  // The note table is created up front here. In the test above it does not exist, and the inserts
  // succeed or fail without it.
  ASSERT_TRUE(store.create(InsertTools::makeSqlDef(), &err));
  LocalTable notes = store.table(kMakeSqlTable);
  // Two notes are stored so that the update has a wrong row to hit: record 1 must keep "old" while
  // record 2 takes the new statement.
  notes.append({{"file_name", "SONGJANG"}, {"SQL문", "old"}});
  notes.append({{"file_name", "car"}, {"SQL문", "old car"}});

  Connections connections;
  // The connection must carry the name that Connections derives from the handle, and it must be
  // added with its dialect, before the router can find it by that handle.
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connections.qtName(handles::nhnd1));
  db.setDatabaseName(wf.folder().path("s.sqlite"));
  ASSERT_TRUE(db.open());
  connections.add(handles::nhnd1, db, SqlDialect(SqlDialect::Kind::SQLite));
  ASSERT_TRUE(SchemaMigrator(db, SqlDialect(SqlDialect::Kind::SQLite)).migrate(DbRole::Shipping, &err));
  ASSERT_TRUE(store.create({"TEST\\CAR_T", {{"cno", LocalType::Char, 4, 0}, {"name", LocalType::Char, 10, 0}}}, &err));
  LocalTable cars = store.table("TEST\\CAR_T");
  // The name holds a quote and a recognisable word, which lets the test see whether a value leaked
  // into the noted statement.
  const int recno = cars.append({{"cno", "0007"}, {"name", "비밀'값"}});
  CursorStore cursors;
  DataRouter router(connections, cursors);
  ManualClock clock{QDateTime(QDate(2026, 12, 21), QTime(9, 15, 30))};
  InsertTools tools(router, store, clock);
  ASSERT_TRUE(tools.make_sql(cars, recno, "car").ok());

  // "car" matched the stored "car" row (the second); no new row.
  notes = store.table(kMakeSqlTable);
  ASSERT_EQ(notes.count(), 2);
  const QVariantMap note = notes.record(2);
  // Every field appears as a parameter made of "?", its name and 1, so cno becomes ?cno1. The
  // noted text therefore shows the statement's shape without the record's contents.
  EXPECT_EQ(note["SQL문"].toString(), "INSERT INTO car (cno, name) VALUES (?cno1, ?name1)");
  EXPECT_FALSE(note["SQL문"].toString().contains("비밀"));
  // Time and date come from the ManualClock, which is why they can be compared exactly.
  EXPECT_EQ(note["time"].toString(), "09:15:30");
  EXPECT_EQ(note["date"].toDate(), QDate(2026, 12, 21));
  EXPECT_EQ(notes.record(1)["SQL문"].toString(), "old");
}

TEST(RecordInitialiser, SetsChosenFieldsByTypeAndRefusesUnknownOnes) {
  TempWorkFolder wf;
  LocalStore store(wf.folder());
  QString err;
  ASSERT_TRUE(store.open(&err));
  ASSERT_TRUE(store.create({"TDBF\\T1",
                            {{"a", LocalType::Char, 10, 0},
                             {"d", LocalType::Date, 8, 0},
                             {"n", LocalType::Numeric, 7, 2},
                             {"m", LocalType::Memo, 10, 0}}},
                           &err));
  LocalTable t = store.table("TDBF\\T1");
  const int r = t.append({{"a", "값"}, {"d", QDate(2020, 1, 2)}, {"n", 12.5}, {"m", "메모"}});
  const QDate today(2026, 12, 21);
  // Naming two fields changes those two: the character field becomes one space and the number 0,
  // while the date keeps 2020-01-02.
  ASSERT_TRUE(inp_chogi(t, r, {"a", "n"}, today, &err)) << err.toStdString();
  EXPECT_EQ(t.record(r)["a"].toString(), " ");
  EXPECT_EQ(t.record(r)["n"].toDouble(), 0.0);
  EXPECT_EQ(t.record(r)["d"].toDate(), QDate(2020, 1, 2));
  // An empty list does not mean "nothing": the date is now set to the day passed in although no
  // field was named. The memo keeps its text even so.
  ASSERT_TRUE(inp_chogi(t, r, {}, today, &err));
  EXPECT_EQ(t.record(r)["d"].toDate(), today);
  EXPECT_EQ(t.record(r)["m"].toString(), "메모");
  // Puts a visible value back in the field, since a blank would hide a partial write in the next
  // check.
  t.update(r, {{"a", "다시"}});
  // The valid field comes first in the list, yet it keeps its value. The names are thus checked
  // before anything is written, and one unknown name refuses the whole call.
  EXPECT_FALSE(inp_chogi(t, r, {"a", "없는필드"}, today, &err));
  EXPECT_EQ(t.record(r)["a"].toString(), "다시");
  // There is no record 99, and that is reported as a failure as well.
  EXPECT_FALSE(inp_chogi(t, 99, {}, today, &err));
}

// A path counts as mounted when exactly this text is in the list, so no real file system is
// consulted.
class FakeMounts : public MountProbe {
 public:
  bool isMounted(const QString& path) const override { return mounted.contains(path); }
  QStringList mounted;
};

struct DriveRig {
  TempWorkFolder wf;
  LocalStore store{wf.folder()};
  Globals g = Globals::forOffice(QDate(2026, 12, 21));
  FakeMounts mounts;
  // EXPECT is used because the ASSERT macros return from the function, which a constructor does
  // not allow.
  DriveRig() {
    QString err;
    EXPECT_TRUE(store.open(&err));
    EXPECT_TRUE(store.create(DriveMap::driveTableDef(), &err));
  }
  // Rows are appended, so the order of the calls is the record order. That order decides which
  // row's values end up in Globals. The share goes to field drive1 and the view-only letter to 조회.
  void row(const char* kind, const char* computer, const char* drive, const char* share, const char* view,
           const char* id, const char* pw) {
    store.table(kDriveTable).append({{"종류", kind}, {"이름", computer}, {"drive", drive}, {"drive1", share},
                                     {"조회", view}, {"id", id}, {"pw", pw}});
  }
};

TEST(DriveMap, SetsGlobalsOnlyForMountedSharesAndReportsTheOthers) {
  DriveRig rig;
  // The stray blanks matter: " plant1" and "data " must still give /mnt/plant1/data, and the kind
  // "시험 " must still be recognised.
  rig.row("시험 ", " plant1", "H", "data ", "N", "kim", "");
  // A row of this kind is passed over entirely: drive K shows up neither among the mounts nor
  // among the missing ones.
  rig.row("운영", "plant9", "K", "x", "Y", "lee", "");
  // The kind is longer than "시험" and is still taken, so this row is looked for and reported as
  // missing.
  rig.row(" 시험용", "plant2", "J", "backup", "Y", "park", "");
  rig.mounts.mounted = {"/mnt/plant1/data"};
  DriveMap map(rig.store, rig.wf.folder(), rig.g, rig.mounts);
  const DriveMapResult r = map.drive_map();
  ASSERT_EQ(r.mounts.size(), 1u);
  EXPECT_EQ(r.mounts.at("H"), "/mnt/plant1/data");
  ASSERT_EQ(r.missing.size(), 1);
  EXPECT_TRUE(r.missing[0].startsWith("J: //plant2/backup"));
  // The unmounted second row set nothing: not its view-only mark, user or drive.
  EXPECT_EQ(rig.g.sha_d, "H:");
  EXPECT_EQ(rig.g.id_chk, "kim");
  EXPECT_EQ(rig.g.조회용, "N");
  EXPECT_EQ(stationrights::viewOnly(rig.wf.folder()), "N");

  // Both mounted (one through the installation settings): the last row wins,
  // and its view-only mark sticks; a later "N" row cannot lift it.
  rig.wf.write("connections.ini", "[drives]\nJ=/srv/backup\n");
  rig.mounts.mounted << "/srv/backup";
  // Drive G points to the same directory as H. Mounts are kept by drive letter, so both count, and
  // together with J they make three.
  rig.row("시험", "plant1", "G", "data", "N", "choi", "");
  rig.mounts.mounted << "/mnt/plant1/data";
  const DriveMapResult r2 = map.drive_map();
  EXPECT_TRUE(r2.ok()) << r2.report().toStdString();
  EXPECT_EQ(r2.mounts.size(), 3u);
  EXPECT_EQ(rig.g.sha_d, "G:");
  EXPECT_EQ(rig.g.조회용, "Y");
  // The mark is the station's from now on: every start reads it, and a table
  // that says "N" afterwards does not lift it.
  EXPECT_EQ(stationrights::viewOnly(rig.wf.folder()), "Y");
  EXPECT_EQ(ProfileStrings(rig.wf.root() + "/connections.ini").read("drives", "J"), "/srv/backup");
  LocalTable drives = rig.store.table(kDriveTable);
  // The table now says "N" in every row, which leaves the station's stored mark as the one source
  // of "Y".
  for (int r : drives.recnos()) ASSERT_TRUE(drives.update(r, {{"조회", "N"}}));
  Globals fresh;
  DriveMap again(rig.store, rig.wf.folder(), fresh, rig.mounts);
  EXPECT_TRUE(again.drive_map().ok());
  // Globals follow the table and the mark does not, so after a new start the two can differ. Code
  // that needs to know whether the station is view-only cannot rely on this global alone.
  EXPECT_EQ(fresh.조회용, "N");
  EXPECT_EQ(stationrights::viewOnly(rig.wf.folder()), "Y");
}

TEST(DriveMap, SharePasswordsLeaveTheDataFolderForOwnerOnlySettings) {
  DriveRig rig;
  rig.row("시험", "plant1", "H", "data", "N", "kim", "s3cret");
  // No share is mounted in this rig, and the password is moved all the same: the move does not
  // depend on the mount being found.
  DriveMap map(rig.store, rig.wf.folder(), rig.g, rig.mounts);
  const DriveMapResult r = map.drive_map();
  EXPECT_EQ(r.passwordsMoved, 1);
  // The field in the table is emptied once the password has its place under the section "share."
  // plus the drive letter, here share.H.
  EXPECT_EQ(rig.store.table(kDriveTable).record(1)["pw"].toString(), "");
  const QString ini = rig.wf.root() + "/connections.ini";
  EXPECT_EQ(ProfileStrings(ini).read("share.H", "password"), "s3cret");
  // Masks out the read and write bits of group and others and expects none to be set. The owner's
  // bits are not looked at.
  EXPECT_EQ(QFileInfo(ini).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                            QFileDevice::WriteOther),
            QFileDevice::Permissions());
  EXPECT_FALSE(r.report().contains("s3cret"));

  // Positions 76-85 of "config.zel" likewise; every other byte stays.
  QByteArray zel(85, ' ');
  // Offsets count from 0, so position 76 is offset 75. The password takes offsets 75 to 80 of the
  // ten-byte field, which ends at 84, the last byte of the file. The two other texts are there to
  // show that their bytes survive.
  zel.replace(31, 4, "ZELK");
  zel.replace(59, 5, "admin");
  zel.replace(75, 6, "pw1234");
  rig.wf.write("config.zel", zel);
  QString err;
  ASSERT_TRUE(moveSettingsFilePassword(rig.wf.folder(), &err)) << err.toStdString();
  QFile f(rig.wf.root() + "/config.zel");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray after = f.readAll();
  EXPECT_EQ(after.left(75), zel.left(75));
  // Ten blanks must remain, so the field is overwritten in place and the file keeps its length of
  // 85 bytes.
  EXPECT_EQ(after.mid(75), QByteArray(10, ' '));
  // This password goes to the section "share" without a drive letter, and so does not displace the
  // one under share.H.
  EXPECT_EQ(ProfileStrings(ini).read("share", "password"), "pw1234");
  EXPECT_EQ(ProfileStrings(ini).read("share.H", "password"), "s3cret");
  // False with an empty error text means there was no password to move. A caller has to look at
  // the text to tell this from a failure.
  EXPECT_FALSE(moveSettingsFilePassword(rig.wf.folder(), &err));  // nothing left to move
  EXPECT_TRUE(err.isEmpty());
}

// Returns whatever answer the test has set; an empty answer plays the operator cancelling.
class FakeChooser : public FileChooser {
 public:
  QString choose(const QString& code) override {
    asked << code;
    return answer;
  }
  QString answer;
  QStringList asked;
};
// Records the path and reports success without starting any program.
class FakeOpener : public DesktopOpener {
 public:
  bool open(const QString& path) override {
    opened << path;
    return true;
  }
  QStringList opened;
};

TEST(ProjectFiles, KindChoiceAndOpening) {
  Globals g;
  ScriptedDialogs dialogs;
  FakeChooser chooser;
  FakeOpener opener;
  int browsers = 0;
  // The callback stands for opening the table browser and just counts its calls. What edit0 does
  // depends on g.look_code at the time of the call, so chooseKind has to run first.
  Edit0 edit(g, dialogs, chooser, opener, [&]() { ++browsers; });

  EXPECT_FALSE(chooseKind(g, nullptr));  // no kind: back to the main form, look_code untouched
  EXPECT_EQ(g.look_code, "");
  const FileKind any = FileKind::Any, table = FileKind::Table, form = FileKind::Form;
  EXPECT_FALSE(chooseKind(g, &form));  // no form designer in this build
  ASSERT_TRUE(chooseKind(g, &any));
  EXPECT_EQ(g.look_code, "*");

  chooser.answer = "/work/print/SONG10.txt";
  EXPECT_EQ(edit.edit0(), Edit0::Action::Opened);
  EXPECT_EQ(opener.opened, QStringList{"/work/print/SONG10.txt"});
  EXPECT_EQ(dialogs.texts(), QStringList{"기타"});
  // An empty path ends in Cancelled, and the opener is not expected to see it.
  chooser.answer.clear();
  EXPECT_EQ(edit.edit0(), Edit0::Action::Cancelled);

  ASSERT_TRUE(chooseKind(g, &table));
  EXPECT_EQ(g.look_code, "DBF");
  // The chooser's answer is still empty here, yet the result is not Cancelled: for tables the
  // browser callback runs instead of a file being opened.
  EXPECT_EQ(edit.edit0(), Edit0::Action::Browser);
  EXPECT_EQ(browsers, 1);
  EXPECT_EQ(fileKinds().size(), 6u);
}

}  // namespace
