/*
 * Checks the station's local data on real folders: tables held in one SQLite file per folder, the
 * start that creates or refuses them, and the lock that keeps two copies off one working folder.
 * Most tests build a rig over a temporary folder, open the store, work on it through table handles
 * and then look at the rows, the messages or the disk. Handles, work areas and the opener all lean
 * on the one store, so it must be open before they are used. Tests that spoil or remove a file
 * close the store first and reopen it afterwards, so that the reopened store meets the changed
 * file.
 */
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/core/clock.h"
#include "app/core/globals.h"
#include "app/core/instance_guard.h"
#include "app/core/traffic_log.h"
#include "app/local/db_open.h"
#include "app/local/local_store.h"
#include "app/local/local_tables.h"
#include "tests/support/fixtures.h"

#include <functional>

namespace {

namespace lt = localtables;

// The folder is declared before the store, so it exists when the store is built from it and is
// removed only after the store is gone. The constructor uses EXPECT because a fatal assertion
// cannot return from a constructor; after a failed open the test body therefore still runs.
struct StoreRig {
  TempWorkFolder wf;
  LocalStore store{wf.folder()};
  StoreRig() {
    QString err;
    EXPECT_TRUE(store.open(&err)) << err.toStdString();
  }
};

TEST(LocalStore, QueueTableHasTwelveFixedRowsAndFoldersMatchWithoutCase) {
  StoreRig rig;
  // Made before create so that the table, whose own path is written in lower case, has to land in
  // an existing folder with another spelling. On a file system that tells case apart, a plain path
  // join would make a second folder.
  rig.wf.folder().ensureFolder("MADBF");  // spelled in capitals on disk
  QString err;
  ASSERT_TRUE(rig.store.create(*lt::find(lt::ch_ip1), &err)) << err.toStdString();
  LocalTable q = rig.store.table("madbf\\ch_ip1");
  ASSERT_TRUE(q.valid());
  // No row was appended: the twelve come from create itself, with blank values, which is why the
  // first row reads code 0 and an empty cno.
  EXPECT_EQ(q.count(), 12);
  EXPECT_TRUE(rig.store.tableExists("MADBF\\CH_IP1.DBF"));
  EXPECT_FALSE(QFile::exists(rig.wf.root() + "/madbf"));  // no second folder in lower case
  const QVariantMap row = q.record(1);
  EXPECT_EQ(row.value("code").toInt(), 0);
  EXPECT_EQ(row.value("cno").toString(), "");
}

TEST(LocalStore, DeletedRowsAreInvisibleUntilPackRenumbers) {
  StoreRig rig;
  QString err;
  ASSERT_TRUE(rig.store.create({"TDBF\\T1", {{"a", LocalType::Char, 10, 0}, {"n", LocalType::Numeric, 5, 2}}}, &err));
  LocalTable t = rig.store.table("tdbf\\t1");
  // Rows 1 to 5 carry n = 1.5, 3, 4.5, 6 and 7.5. With 2 and 4 deleted, pack keeps the old rows 1,
  // 3 and 5 in order and numbers them 1, 2, 3, so record 2 is then the old third row and record 3
  // has 7.5.
  for (int i = 1; i <= 5; ++i) t.append({{"a", QString("행%1").arg(i)}, {"n", i * 1.5}});
  ASSERT_TRUE(t.setDeleted(2, true));
  ASSERT_TRUE(t.setDeleted(4, true));
  EXPECT_EQ(t.count(), 3);
  // Passing true counts rows marked deleted as well, so a mark alone leaves the row stored and its
  // number taken until pack.
  EXPECT_EQ(t.count(true), 5);
  EXPECT_EQ(t.records().size(), 3u);
  // The result is how many rows were removed, not how many stay.
  EXPECT_EQ(t.pack(), 2);
  EXPECT_EQ(t.recnos(true), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(t.record(2).value("a").toString(), "행3");
  EXPECT_DOUBLE_EQ(t.record(3).value("n").toDouble(), 7.5);
  EXPECT_TRUE(t.zap());
  EXPECT_EQ(t.count(true), 0);
}

TEST(LocalStore, WritesSurviveReopeningAndFailedTransactionsLeaveNothing) {
  TempWorkFolder wf;
  QString err;
  {
    // The inner block ends this store's life before the second one opens the folder, so the values
    // checked below can only come from the disk.
    LocalStore store(wf.folder());
    ASSERT_TRUE(store.open(&err));
    ASSERT_TRUE(store.create(*lt::find(lt::ch_ip1), &err));
    LocalTable q = store.table(lt::ch_ip1);
    {
      LocalTransaction tx(store);
      q.update(1, {{"code", 3}, {"cno", "5054"}});
      q.update(2, {{"code", 3}, {"cno", "    "}});
      ASSERT_TRUE(tx.commit(&err)) << err.toStdString();
    }
    {
      // Row 3 gets 9 inside a transaction that leaves its scope without commit; the destructor
      // undoes it, and the reopened store must read the 0 the row was created with.
      LocalTransaction tx(store);
      q.update(3, {{"code", 9}});
      // not committed: rolled back when it ends
    }
    // A field the table does not have makes the update fail as a whole and return false, rather
    // than being skipped.
    EXPECT_FALSE(q.update(1, {{"no_such_field", 1}}, &err));
  }
  LocalStore again(wf.folder());
  ASSERT_TRUE(again.open(&err));
  LocalTable q = again.table(lt::ch_ip1);
  EXPECT_EQ(q.record(1).value("cno").toString(), "5054");
  EXPECT_EQ(q.record(2).value("code").toInt(), 3);
  EXPECT_EQ(q.record(3).value("code").toInt(), 0);
}

TEST(LocalStore, NewerDefinitionsAddFieldsWithoutLosingRows) {
  StoreRig rig;
  QString err;
  ASSERT_TRUE(rig.store.create({"TDBF\\T2", {{"a", LocalType::Char, 10, 0}}}, &err));
  rig.store.table("TDBF\\T2").append({{"a", "x"}});
  // Same path, one more field: create on an existing table adds what is missing and keeps the
  // rows. The old row has nothing for the new date, which reads as an invalid date.
  ASSERT_TRUE(rig.store.create({"TDBF\\T2", {{"a", LocalType::Char, 10, 0}, {"d", LocalType::Date, 8, 0}}}, &err));
  LocalTable t = rig.store.table("TDBF\\T2");
  EXPECT_EQ(t.fieldNames(), QStringList({"a", "d"}));
  EXPECT_EQ(t.record(1).value("a").toString(), "x");
  EXPECT_FALSE(t.record(1).value("d").toDate().isValid());
}

// The opener works on the store, the work areas and the globals of this rig, so it is declared
// after them. Only the store is opened here; each test calls db_open itself, since the state of
// the folder before that call is often what it tests.
struct OpenRig {
  TempWorkFolder wf;
  LocalStore store{wf.folder()};
  WorkAreas areas;
  Globals g = Globals::forDispatch(QDate(2026, 12, 21));
  LocalTablesOpener opener{store, areas, g};
  OpenRig() {
    QString err;
    EXPECT_TRUE(store.open(&err));
  }
};

TEST(DbOpen, NewWorkingFolderGetsEveryTableAndTheFixedWorkAreas) {
  OpenRig rig;
  QString msg;
  ASSERT_TRUE(rig.opener.db_open(&msg)) << msg.toStdString();
  const std::pair<int, const char*> expected[] = {
      {1, "ch_ip1"},     {2, "ch_ip2"},     {4, "chul_song"},  {9, "hoching"}, {14, "song_prt"},
      {17, "song2_prt"}, {18, "song3_prt"}, {21, "mdesign1"},  {31, "chul_wator"}, {41, "etc"},
      {52, "pp"},        {53, "mdesign"},   {88, "sprint"},
  };
  for (const auto& [n, alias] : expected) {
    const WorkAreas::Area* a = rig.areas.byNumber(n);
    ASSERT_NE(a, nullptr) << n;
    EXPECT_EQ(a->alias, alias) << n;
  }
  // Each expected number was found above and the numbers differ, so an equal size also proves that
  // no further area was opened.
  EXPECT_EQ(rig.areas.all().size(), std::size(expected));
  EXPECT_EQ(rig.areas.byAlias("etc")->source, lt::process_etc);  // not the station table
  EXPECT_TRUE(rig.areas.byNumber(88)->exclusive);
  EXPECT_TRUE(QFile::exists(rig.wf.root() + "/SEDBF"));
}

TEST(DbOpen, BatchVolumesTemplateCopyAndEmptiedPrintTable) {
  OpenRig rig;
  QString msg;
  ASSERT_TRUE(rig.opener.db_open(&msg)) << msg.toStdString();
  LocalTable ho = rig.store.table(lt::hoching);
  // The first db_open made the tables; the rows below are put in between, and the second call has
  // to pick them up. The volumes go to the first existing record, whatever its number.
  ho.update(ho.recnos().front(), {{"배치수1", 2.5}, {"배치수2", 3}});
  rig.store.table(lt::im_song_template).append({{"CONO", 1}, {"SAHO", "템플릿"}});
  LocalTable work = rig.store.table(lt::im_song);
  // Two rows that must both give way: the second start replaces the working table by the template,
  // which leaves the template's single row.
  work.append({{"CONO", 77}});
  work.append({{"CONO", 78}});
  rig.store.table(lt::sprint).append({{"line", "left over"}});
  ASSERT_TRUE(rig.opener.db_open(&msg)) << msg.toStdString();
  EXPECT_DOUBLE_EQ(rig.g.bp_cnt, 2.5);  // m³ with their decimals
  EXPECT_DOUBLE_EQ(rig.g.bp_cnt2, 3.0);
  ASSERT_EQ(work.count(), 1);
  EXPECT_EQ(work.first().value("SAHO").toString(), "템플릿");
  // Counted with deleted rows included, so the print table must be really empty, not just have its
  // rows marked.
  EXPECT_EQ(rig.store.table(lt::sprint).count(true), 0);
}

TEST(DbOpen, MissingTablesAreNamedInOneMessageAndTheStartStops) {
  OpenRig rig;
  QString msg;
  ASSERT_TRUE(rig.opener.db_open(&msg));
  // The file is removed only once the store has let go of it, together with its write-ahead log if
  // there is one, so that nothing of the folder's tables can be read back.
  rig.store.close();
  QFile::remove(rig.wf.root() + "/SODBF/local.sqlite");
  QFile::remove(rig.wf.root() + "/SODBF/local.sqlite-wal");
  ASSERT_TRUE(rig.store.open(&msg));
  // The other folders still have their tables, so this is not a new installation and the lost ones
  // are not quietly made again. One message lists the tables missing from the folder and leaves
  // out those that are there.
  EXPECT_FALSE(rig.opener.db_open(&msg));
  EXPECT_TRUE(msg.contains("SODBF\\SONG_PRT"));
  EXPECT_TRUE(msg.contains("SODBF\\SONG3_PRT"));
  EXPECT_FALSE(msg.contains("ch_ip1"));
}

TEST(InstanceGuard, SecondCopyOnTheSameFolderIsRefused) {
  TempWorkFolder wf;
  InstanceGuard first(wf.root());
  InstanceGuard second(wf.root());
  // Both guards live in one process, so the lock has to conflict between two holders there too;
  // POSIX record locks, which belong to the process, would let the second in.
  ASSERT_TRUE(first.acquire());
  EXPECT_FALSE(second.acquire());
  first.release();
  EXPECT_TRUE(second.acquire());
}


TEST(InstanceGuard, AFolderThatIsNotThereIsReportedAsSuchNotAsRunning) {
  TempWorkFolder wf;
  const QString missing = wf.root() + "/no_such_station";
  InstanceGuard guard(missing);
  QString message;
  EXPECT_FALSE(guard.acquire(&message));
  EXPECT_EQ(guard.lastOutcome(), InstanceGuard::Outcome::NoSuchFolder);
  EXPECT_EQ(message, "작업 폴더가 없습니다: " + missing);
  EXPECT_FALSE(QFileInfo::exists(missing));  // not made either
}

TEST(InstanceGuard, AFolderTheUserMayNotWriteIsReportedWithItsReason) {
  TempWorkFolder wf;
  // The parent must let other users pass through. Otherwise the attempt would fail on the way to
  // the folder and not on the folder's own missing write permission, which the next line sets.
  ASSERT_EQ(::chmod(wf.parent().toLocal8Bit().constData(), 0755), 0);
  ASSERT_EQ(::chmod(wf.root().toLocal8Bit().constData(), 0555), 0);
  QString message;
  bool acquired = true;
  {
    ScopedFileUser nobody;  // root writes anywhere; a plain user does not
    // A plain user is already bound by the 0555 mode and needs no switch; only root without a
    // working switch cannot run this check.
    if (::geteuid() == 0 && !nobody.active()) GTEST_SKIP() << "cannot act as another user";
    InstanceGuard guard(wf.root());
    acquired = guard.acquire(&message);
    EXPECT_EQ(guard.lastOutcome(), InstanceGuard::Outcome::NotWritable);
  }
  ::chmod(wf.root().toLocal8Bit().constData(), 0755);
  EXPECT_FALSE(acquired);
  EXPECT_TRUE(message.startsWith("작업 폴더에 쓸 수 없습니다: " + wf.root())) << message.toStdString();
  EXPECT_TRUE(message.contains("Permission denied")) << message.toStdString();
  // The text for a copy already running must not appear, since it would send the user looking for
  // a program that is not there.
  EXPECT_FALSE(message.contains("이미 실행 중"));
}

// A small file system of its own under the test's folder; unmounted at the end.
struct SmallDisk {
  // The directory is made first because mount needs an existing one. Mounting takes privileges;
  // where they are lacking, mounted is false and the caller has to check it before using the path
  // as a separate disk.
  SmallDisk(const QString& at, const char* options) : path(at) {
    QDir().mkpath(path);
    mounted = ::mount("tmpfs", path.toLocal8Bit().constData(), "tmpfs", 0, options) == 0;
  }
  ~SmallDisk() {
    // MNT_DETACH takes the mount out of the tree at once even if a file on it is still open, so
    // the temporary folder around it can be removed afterwards.
    if (mounted) ::umount2(path.toLocal8Bit().constData(), MNT_DETACH);
  }
  QString path;
  bool mounted = false;
};

TEST(InstanceGuard, AReadOnlyOrFullFolderIsReportedWithItsReason) {
  TempWorkFolder wf;
  struct Case {
    const char* name;
    const char* options;
    bool fill;
    const char* reason;
  };
  const Case cases[] = {
      {"readonly", "size=256k", false, "Read-only file system"},
      {"full", "size=64k", true, "No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmallDisk disk(wf.parent() + "/" + c.name, c.options);
    // Skipping returns from the whole test, so the remaining cases are not tried either.
    if (!disk.mounted) GTEST_SKIP() << "cannot mount a small file system here";
    if (c.fill) {
      QFile filler(disk.path + "/filler");
      ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
      const QByteArray block(4096, 'x');
      // Writes blocks until the disk refuses one. The flush in each round matters: without it
      // QFile may hold the data in its buffer and report success with no room left. At 64k the
      // disk takes at most sixteen blocks of 4096 bytes.
      while (filler.write(block) == block.size() && filler.flush()) {
      }
    } else {
      // Remounting changes the existing file system to read-only in place, so the guard meets a
      // folder that exists and can be read but refuses new files.
      ASSERT_EQ(::mount("tmpfs", disk.path.toLocal8Bit().constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, c.options), 0);
    }
    InstanceGuard guard(disk.path);
    QString message;
    EXPECT_FALSE(guard.acquire(&message));
    EXPECT_EQ(guard.lastOutcome(), InstanceGuard::Outcome::NotWritable);
    EXPECT_TRUE(message.startsWith("작업 폴더에 쓸 수 없습니다: " + disk.path)) << message.toStdString();
    EXPECT_TRUE(message.contains(c.reason)) << message.toStdString();
  }
}

// The quality product keeps its container beside the working folder and looks
// for it there; the station opens it there too.
TEST(DbOpen, TheQualityContainerLivesBesideTheWorkingFolder) {
  OpenRig rig;
  QString msg;
  ASSERT_TRUE(rig.opener.db_open(&msg)) << msg.toStdString();
  EXPECT_TRUE(QFile::exists(rig.wf.parent() + "/sever_data/tmqa_MDBF/local.sqlite"));
  EXPECT_FALSE(QFile::exists(rig.wf.root() + "/sever_data"));
  // The path climbs out of the working folder and is spelled in another case than on disk, so the
  // lookup without case has to work above the working folder as well.
  EXPECT_TRUE(rig.store.tableExists("..\\SEVER_DATA\\tmqa_mdbf\\MDESIGN"));
}

TEST(DbOpen, OnlyAFolderWithNeitherSettingsNorTablesIsANewInstallation) {
  struct Case {
    const char* name;
    bool settingsFile;
    bool qualityContainerThere;
    bool starts;
  };
  const Case cases[] = {
      {"neither: a new installation", false, false, true},
      {"the quality product was there first", false, true, true},
      {"settings file but no tables: lost tables", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenRig rig;
    ManualClock clock(QDateTime(QDate(2026, 12, 21), QTime(8, 0)));
    TrafficLog log(rig.wf.folder(), clock);
    log.setFileName(TrafficLog::dayFileName(clock.today()));
    // This opener shares the rig's store, areas and globals but also has the log; the rig's own
    // opener was built without one.
    LocalTablesOpener opener(rig.store, rig.areas, rig.g, &log);
    // Sixty blanks hold no settings: the only difference from the first case is that the file is
    // there, and that alone turns missing tables into lost ones.
    if (c.settingsFile) rig.wf.write("config.chu", QByteArray(60, ' '));
    QString msg;
    // Creates just the one table beside the working folder, before the opener looks. It must not
    // count as a sign that the station was installed here.
    if (c.qualityContainerThere) ASSERT_TRUE(rig.store.create(*lt::find(lt::mdesign), &msg)) << msg.toStdString();
    // Asked before db_open, which fills a new folder with tables and so would change the answer.
    EXPECT_EQ(opener.isNewWorkingFolder(), c.starts);
    EXPECT_EQ(opener.db_open(&msg), c.starts) << msg.toStdString();
    QFile f(rig.wf.folder().path(log.fileName()));
    // Read while the log object still lives, so the entry must already be on the disk. A file that
    // cannot be opened gives an empty text, which fails the check for a start and suits the one
    // for a refusal.
    const QString logged = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    if (c.starts) {
      EXPECT_TRUE(logged.contains("새 작업 폴더") && logged.contains(rig.wf.root())) << logged.toStdString();
    } else {
      EXPECT_TRUE(msg.startsWith("다음 로컬 테이블이 없습니다:")) << msg.toStdString();
      EXPECT_TRUE(msg.contains("madbf\\ch_ip1") && msg.contains("SODBF\\SONG3_PRT") && msg.contains("MDESIGN"));
      EXPECT_FALSE(logged.contains("새 작업 폴더"));
      EXPECT_FALSE(rig.store.tableExists(lt::ch_ip1));  // nothing made behind the message
    }
  }
}

// Overwrites part of a folder's store file, as a failing disk or a crash of
// another program might.
void damage(const QString& file, qint64 from, const QByteArray& bytes) {
  QFile f(file);
  // ReadWrite keeps the existing content; WriteOnly alone would truncate the file and leave a
  // short one instead of a damaged one. A failed assertion here leaves only this helper, not the
  // calling test.
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.seek(from));
  f.write(bytes);
}

TEST(DbOpen, ADamagedOrUnreadableStoreIsReportedByFolderNotAsMissingTables) {
  struct Case {
    const char* name;
    std::function<void(const QString& madbf)> spoil;
    const char* says;
  };
  const Case cases[] = {
      {"header overwritten", [](const QString& d) { damage(d + "/local.sqlite", 0, QByteArray(100, '\x5a')); },
       "손상"},
      {"table pages overwritten",
       [](const QString& d) {
         // The first 4096 bytes stay, so the file still begins as a proper SQLite database and the
         // damage shows only when later pages are read.
         const qint64 size = QFileInfo(d + "/local.sqlite").size();
         damage(d + "/local.sqlite", 4096, QByteArray(int(size - 4096), '\x5a'));
       },
       "손상"},
      {"a folder where the file should be",
       [](const QString& d) {
         // The file has to go first, since a directory cannot be made under a name that is taken.
         QFile::remove(d + "/local.sqlite");
         QDir().mkpath(d + "/local.sqlite");
       },
       "열 수 없습니다"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenRig rig;
    QString msg;
    ASSERT_TRUE(rig.opener.db_open(&msg)) << msg.toStdString();
    rig.areas.closeAll();
    rig.store.close();
    const QString madbf = rig.wf.folder().path("MADBF");  // spelled as the station made it
    c.spoil(madbf);
    // Opening the store succeeds even now: a spoiled folder is reported by db_open, not by open.
    ASSERT_TRUE(rig.store.open(&msg));
    EXPECT_FALSE(rig.opener.db_open(&msg));
    EXPECT_TRUE(msg.contains("로컬 자료를 읽을 수 없어")) << msg.toStdString();
    // The folder is named twice, relative to the working folder and then in full in brackets, with
    // the spelling it has on disk.
    EXPECT_TRUE(msg.contains(QDir(rig.wf.root()).relativeFilePath(madbf) + " (" + madbf + ")")) << msg.toStdString();
    EXPECT_TRUE(msg.contains(c.says)) << msg.toStdString();
    EXPECT_FALSE(msg.contains("다음 로컬 테이블이 없습니다")) << msg.toStdString();
    EXPECT_FALSE(msg.contains("SODBF"));  // the sound folders are not named
  }
}

TEST(LocalStore, AFailedReadIsToldApartFromNoRowsAndFromNoTable) {
  StoreRig rig;
  QString err;
  ASSERT_TRUE(rig.store.create({"TDBF\\T3", {{"a", LocalType::Char, 10, 0}}}, &err));
  LocalTable t = rig.store.table("TDBF\\T3");
  // No rows: no error.
  EXPECT_EQ(t.count(false, &err), 0);
  EXPECT_TRUE(err.isEmpty());
  EXPECT_TRUE(t.record(1, &err).isEmpty());
  EXPECT_TRUE(err.isEmpty());
  // Ten of these syllables take 30 bytes in UTF-8, so 200 rows need over 6000 bytes, more than one
  // page of 4096. That pushes the rows out of the table's root page onto pages of their own, which
  // can be spoiled separately.
  for (int i = 0; i < 200; ++i) t.append({{"a", QString(10, QChar(u'가'))}});
  EXPECT_EQ(rig.store.state("TDBF\\NO_SUCH"), LocalStore::TableState::Missing);
  rig.store.close();
  // Pages 1-3 hold the file's catalogue, the field list and the table's root;
  // the rows are on the pages after them.
  const QString file = rig.wf.root() + "/TDBF/local.sqlite";
  // Offset 3 * 4096 = 12288 is the first byte of page 4; everything from there to the end is
  // overwritten and pages 1 to 3 stay whole.
  damage(file, 3 * 4096, QByteArray(int(QFileInfo(file).size() - 3 * 4096), '\x5a'));
  ASSERT_TRUE(rig.store.open(&err));
  // The table is there; reading it fails, and says why.
  ASSERT_EQ(rig.store.state("TDBF\\T3", &err), LocalStore::TableState::Present) << err.toStdString();
  LocalTable damaged = rig.store.table("TDBF\\T3");
  ASSERT_TRUE(damaged.valid());
  // A failed count also gives 0, the same as an empty table, so callers can tell the two apart
  // only by the error text.
  EXPECT_EQ(damaged.count(false, &err), 0);
  EXPECT_TRUE(err.contains("TDBF") && err.contains("자료 화일이 손상되었습니다")) << err.toStdString();
  // Cleared so that the text checked next must come from the next call and not from this one.
  err.clear();
  EXPECT_TRUE(damaged.records(false, &err).empty());
  EXPECT_FALSE(err.isEmpty());
  err.clear();
  EXPECT_FALSE(rig.store.checkFolder("TDBF", &err));
  EXPECT_TRUE(err.contains("손상")) << err.toStdString();
}

TEST(LocalStore, AFullDiskSaysSo) {
  StoreRig rig;
  QString err;
  ASSERT_TRUE(rig.store.create({"TDBF\\T4", {{"a", LocalType::Char, 200, 0}}}, &err));
  LocalTable t = rig.store.table("TDBF\\T4");
  // The file may not grow: SQLite answers as on a disk without room.
  QSqlQuery q(rig.store.db());
  ASSERT_TRUE(q.exec("PRAGMA \"f_tdbf\".page_count") && q.next());
  const int pages = q.value(0).toInt();
  // Capped at its present size, the file can still fill free room in its pages, but the first row
  // that needs a new page is refused. The limit holds for this connection only, so it has to be
  // set through the store's own database handle.
  ASSERT_TRUE(q.exec(QString("PRAGMA \"f_tdbf\".max_page_count = %1").arg(pages)));
  int appended = 0;
  while (appended < 1000 && t.append({{"a", QString(200, QChar(u'가'))}}, &err) > 0) ++appended;
  // Fewer than 1000 means the loop ended on a refused append, so err holds the reason.
  ASSERT_LT(appended, 1000);
  EXPECT_TRUE(err.contains("TDBF") && err.contains("디스크가 가득 찼습니다")) << err.toStdString();
  // And nothing of the failed row is there.
  EXPECT_EQ(t.count(), appended);
}

// More folders than SQLite attaches at once: every one opens, reads and writes,
// and a transaction over two of them still commits in both.
TEST(LocalStore, MoreThanTenFoldersAllWork) {
  StoreRig rig;
  QString err;
  constexpr int kFolders = 14;
  std::vector<LocalTable> tables;
  for (int i = 1; i <= kFolders; ++i) {
    // Padded to two digits, giving F01 to F14. The table handles are kept across the whole test
    // and must go on working after their folder was set aside.
    const QString path = QString("F%1\\T").arg(i, 2, 10, QChar('0'));
    ASSERT_TRUE(rig.store.create({path, {{"n", LocalType::Numeric, 5, 0}}, 1}, &err)) << i << err.toStdString();
    tables.push_back(rig.store.table(path));
    ASSERT_TRUE(tables.back().valid()) << i;
    ASSERT_TRUE(tables.back().update(1, {{"n", i}}, &err)) << i << err.toStdString();
  }
  EXPECT_LE(rig.store.attachedNow().size(), LocalStore::kMaxAttached);
  // Ten are attached, the first four set aside: a transaction brings three of
  // them back, setting aside folders it does not touch.
  {
    LocalTransaction tx(rig.store);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(tables[size_t(i)].update(1, {{"n", 50 + i}}, &err)) << err.toStdString();
    ASSERT_TRUE(tx.commit(&err)) << err.toStdString();
  }
  // Puts 1, 2 and 3 back over the 50, 51 and 52 just committed, because the loop below expects
  // each folder to hold its own number.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(tables[size_t(i)].update(1, {{"n", i + 1}}, &err));
  // Back to front: the first folders were set aside and come back.
  for (int i = kFolders; i >= 1; --i) {
    EXPECT_EQ(tables[size_t(i - 1)].record(1, &err).value("n").toInt(), i) << err.toStdString();
    EXPECT_TRUE(err.isEmpty());
  }
  EXPECT_EQ(rig.store.state("F01\\T"), LocalStore::TableState::Present);
  {
    LocalTransaction tx(rig.store);
    ASSERT_TRUE(tables.front().update(1, {{"n", 100}}, &err)) << err.toStdString();
    ASSERT_TRUE(tables.back().update(1, {{"n", 200}}, &err)) << err.toStdString();
    ASSERT_TRUE(tx.commit(&err)) << err.toStdString();
  }
  // Reopened so that both values of the two-folder transaction are read from the files.
  rig.store.close();
  ASSERT_TRUE(rig.store.open(&err));
  EXPECT_EQ(rig.store.table("F01\\T").record(1).value("n").toInt(), 100);
  EXPECT_EQ(rig.store.table("F14\\T").record(1).value("n").toInt(), 200);
}

// No folder can be set aside while a transaction is open: one that would need
// more than ten at once is refused, and none of its writes stays.
TEST(LocalStore, ATransactionOverMoreThanTenFoldersIsRefusedWhole) {
  StoreRig rig;
  QString err;
  std::vector<QString> paths;
  for (int i = 1; i <= 11; ++i) {
    paths.push_back(QString("G%1\\T").arg(i, 2, 10, QChar('0')));
    ASSERT_TRUE(rig.store.create({paths.back(), {{"n", LocalType::Numeric, 5, 0}}, 1}, &err)) << err.toStdString();
  }
  // Closing and reopening drops what the creation left attached, so the transaction does not start
  // from those folders.
  rig.store.close();
  ASSERT_TRUE(rig.store.open(&err));
  std::vector<LocalTable> tables;
  for (const QString& p : paths) tables.push_back(rig.store.table(p));
  bool allWritten = true;
  {
    LocalTransaction tx(rig.store);
    // The && stops calling update after the first refusal, so err keeps the message of that one.
    // The ten folders written before it hold 7 only within the transaction.
    for (auto& t : tables) allWritten = allWritten && t.update(1, {{"n", 7}}, &err);
    EXPECT_FALSE(allWritten);
    EXPECT_TRUE(err.contains("10개까지")) << err.toStdString();
  }
  // Outside the transaction all eleven can be read again, as folders may then take turns; each
  // must show 0, including those whose update had succeeded.
  for (size_t i = 0; i < tables.size(); ++i) EXPECT_EQ(tables[i].record(1).value("n").toInt(), 0) << i;
}

// A store kept in memory: the same tables, transactions and reads, nothing on
// the disk, and no folder set aside (it would be lost), so an eleventh is refused.
TEST(LocalStore, AStoreInMemoryWorksAlikeAndLeavesTheDiskAlone) {
  TempWorkFolder wf;
  LocalStore store(wf.folder(), LocalStore::Storage::Memory);
  QString err;
  ASSERT_TRUE(store.open(&err)) << err.toStdString();
  EXPECT_EQ(store.state(lt::ch_ip1), LocalStore::TableState::Missing);
  ASSERT_TRUE(store.create(*lt::find(lt::ch_ip1), &err)) << err.toStdString();
  ASSERT_TRUE(store.create(*lt::find(lt::song_miss), &err)) << err.toStdString();
  EXPECT_EQ(store.state(lt::ch_ip1), LocalStore::TableState::Present);
  EXPECT_TRUE(store.folderExists(lt::song_miss));
  LocalTable q = store.table(lt::ch_ip1);
  LocalTable miss = store.table(lt::song_miss);
  ASSERT_TRUE(q.valid() && miss.valid());
  EXPECT_EQ(q.count(), 12);
  {
    LocalTransaction tx(store);
    ASSERT_TRUE(q.update(1, {{"code", 3}}, &err)) << err.toStdString();
    // append returns the new record's number, and 0 when it fails.
    ASSERT_NE(miss.append({{"cno", "5054"}}, &err), 0) << err.toStdString();
    ASSERT_TRUE(tx.commit(&err));
  }
  {
    LocalTransaction tx(store);
    ASSERT_TRUE(q.update(1, {{"code", 9}}, &err));
  }  // rolled back
  EXPECT_EQ(q.record(1).value("code").toInt(), 3);
  EXPECT_EQ(miss.count(), 1);
  // Checked while the store is still open, hidden entries included, so a temporary or journal file
  // would be noticed too.
  EXPECT_TRUE(QDir(wf.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());

  // Two folders are in use already, so counting from 3 adds M3 to M10 and reaches the limit of ten
  // exactly; M11 is the first one too many.
  for (int i = 3; i <= LocalStore::kMaxAttached; ++i)
    ASSERT_TRUE(store.create({QString("M%1\\T").arg(i), {{"n", LocalType::Numeric, 5, 0}}, 1}, &err)) << i;
  EXPECT_FALSE(store.create({"M11\\T", {{"n", LocalType::Numeric, 5, 0}}, 1}, &err));
  EXPECT_TRUE(err.contains("10개까지")) << err.toStdString();
  EXPECT_EQ(q.record(1).value("code").toInt(), 3);  // nothing was set aside
}
}  // namespace
