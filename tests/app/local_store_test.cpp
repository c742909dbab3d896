#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/instance_guard.h"
#include "fixtures.h"
#include "local/db_open.h"
#include "local/local_store.h"
#include "local/local_tables.h"

namespace {

namespace lt = localtables;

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
  rig.wf.folder().ensureFolder("MADBF");  // spelled in capitals on disk
  QString err;
  ASSERT_TRUE(rig.store.create(*lt::find(lt::ch_ip1), &err)) << err.toStdString();
  LocalTable q = rig.store.table("madbf\\ch_ip1");
  ASSERT_TRUE(q.valid());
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
  for (int i = 1; i <= 5; ++i) t.append({{"a", QString("행%1").arg(i)}, {"n", i * 1.5}});
  ASSERT_TRUE(t.setDeleted(2, true));
  ASSERT_TRUE(t.setDeleted(4, true));
  EXPECT_EQ(t.count(), 3);
  EXPECT_EQ(t.count(true), 5);
  EXPECT_EQ(t.records().size(), 3u);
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
      LocalTransaction tx(store);
      q.update(3, {{"code", 9}});
      // not committed: rolled back when it ends
    }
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
  ASSERT_TRUE(rig.store.create({"TDBF\\T2", {{"a", LocalType::Char, 10, 0}, {"d", LocalType::Date, 8, 0}}}, &err));
  LocalTable t = rig.store.table("TDBF\\T2");
  EXPECT_EQ(t.fieldNames(), QStringList({"a", "d"}));
  EXPECT_EQ(t.record(1).value("a").toString(), "x");
  EXPECT_FALSE(t.record(1).value("d").toDate().isValid());
}

struct OpenRig {
  TempWorkFolder wf;
  LocalStore store{wf.folder()};
  WorkAreas areas;
  Globals g = Globals::forDispatch(QDate(2026, 12, 21));
  LocalTablesOpener opener{store, areas, g, nullptr};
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
  ho.update(ho.recnos().front(), {{"배치수1", 2}, {"배치수2", 3}});
  rig.store.table(lt::im_song_template).append({{"CONO", 1}, {"SAHO", "템플릿"}});
  LocalTable work = rig.store.table(lt::im_song);
  work.append({{"CONO", 77}});
  work.append({{"CONO", 78}});
  rig.store.table(lt::sprint).append({{"line", "left over"}});
  ASSERT_TRUE(rig.opener.db_open(&msg)) << msg.toStdString();
  EXPECT_EQ(rig.g.bp_cnt, 2);
  EXPECT_EQ(rig.g.bp_cnt2, 3);
  ASSERT_EQ(work.count(), 1);
  EXPECT_EQ(work.first().value("SAHO").toString(), "템플릿");
  EXPECT_EQ(rig.store.table(lt::sprint).count(true), 0);
}

TEST(DbOpen, MissingTablesAreNamedInOneMessageAndTheStartStops) {
  OpenRig rig;
  QString msg;
  ASSERT_TRUE(rig.opener.db_open(&msg));
  rig.store.close();
  QFile::remove(rig.wf.root() + "/SODBF/local.sqlite");
  QFile::remove(rig.wf.root() + "/SODBF/local.sqlite-wal");
  ASSERT_TRUE(rig.store.open(&msg));
  EXPECT_FALSE(rig.opener.db_open(&msg));
  EXPECT_TRUE(msg.contains("SODBF\\SONG_PRT"));
  EXPECT_TRUE(msg.contains("SODBF\\SONG3_PRT"));
  EXPECT_FALSE(msg.contains("ch_ip1"));
}

TEST(InstanceGuard, SecondCopyOnTheSameFolderIsRefused) {
  TempWorkFolder wf;
  InstanceGuard first(wf.root());
  InstanceGuard second(wf.root());
  ASSERT_TRUE(first.acquire());
  EXPECT_FALSE(second.acquire());
  first.release();
  EXPECT_TRUE(second.acquire());
}

}  // namespace
