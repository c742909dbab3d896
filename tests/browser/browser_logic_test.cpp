/*
 * Tests TableBrowser without any window: opening a table, the folder lock, sorting, paging,
 * packing, emptying, adding, editing, copying and appending. The browser keeps a view, a list of
 * record numbers in display order that myResult1() returns, and a position in it counted from 1.
 * Sorting and hiding marked rows change the view, while packing, emptying and appending change the
 * table. A table is opened through the chooser or directly with _exe_ini(), and that has to come
 * first, because the other actions refuse without it. Questions are answered from a scripted list
 * in the rig.
 */
#include <gtest/gtest.h>

#include "tests/browser/browser_rig.h"

namespace {

using maintenance::TableBrowser;

TEST(TableBrowser, OpensOnlyTablePathsAndResetsTheSortLists) {
  BrowserRig rig;
  TableBrowser b(rig.store, rig.dialogs, rig.g);
  // Each call to chooseTable() takes the next path; the empty one stands for a cancelled dialog.
  rig.chooser.tables = {"TDBF\\ITEMS.TXT", "", "TDBF\\MISSING.DBF"};
  EXPECT_FALSE(b.chooseTable(rig.chooser));  // another extension: ignored
  EXPECT_FALSE(b.chooseTable(rig.chooser));  // cancelled
  EXPECT_FALSE(b.chooseTable(rig.chooser));  // no such table: message
  EXPECT_FALSE(b.isOpen());
  EXPECT_EQ(rig.dialogs.shown.size(), 1u);
  // Nothing acts while no table is open.
  EXPECT_FALSE(b.add());
  EXPECT_FALSE(b.pack());
  EXPECT_FALSE(b.zap());
  EXPECT_FALSE(b.copy(rig.chooser));
  EXPECT_EQ(rig.dialogs.shown.size(), 1u);  // no question was asked

  // The path differs from the table's own only in case and still opens it.
  rig.chooser.tables = {"tdbf\\items.dbf"};
  ASSERT_TRUE(b.chooseTable(rig.chooser));
  EXPECT_EQ(b.totalCount(), 40);
  EXPECT_EQ(b.position(), 1);
  EXPECT_EQ(b.sortChoices(), QStringList({"(NONE)", "name", "kind", "qty", "day"}));
  EXPECT_EQ(b.myResult1().front(), 1);
  EXPECT_EQ(b.myResult1().back(), 40);
}

// The browser opens a station's tables only while no station runs on the
// folder, and holds the folder itself until it is left.
TEST(TableBrowser, OpensTablesOnlyWhileNoStationRunsAndKeepsStationsOut) {
  BrowserRig rig;
  TableBrowser b(rig.store, rig.dialogs, rig.g);
  {
    // The guard plays the running station and gives the folder up at the end of this block.
    InstanceGuard station(rig.wf.root());
    ASSERT_TRUE(station.acquire());
    rig.chooser.tables = {BrowserRig::kPath};
    EXPECT_FALSE(b.chooseTable(rig.chooser));
    EXPECT_EQ(rig.chooser.tables.size(), 1u) << "no table is asked for while a station runs";
    ASSERT_EQ(rig.dialogs.shown.size(), 1u);
    EXPECT_EQ(rig.dialogs.shown[0].text, TableBrowser::stationRunning());
    QString why;
    // Opening by path must be refused as well, as it does not pass through the chooser. The reason
    // comes back in the second argument here.
    EXPECT_FALSE(b._exe_ini(BrowserRig::kPath, &why));
    EXPECT_EQ(why, TableBrowser::stationRunning());
    EXPECT_FALSE(b.isOpen());
    EXPECT_FALSE(b.zap());
    EXPECT_EQ(rig.table().count(), 40);
  }  // the station ends
  // No path is queued for this call: the one from the refused attempt is still waiting, because
  // the lock was checked before the chooser was asked.
  ASSERT_TRUE(b.chooseTable(rig.chooser));
  EXPECT_TRUE(b.holdsFolder());
  InstanceGuard late(rig.wf.root());
  EXPECT_FALSE(late.acquire()) << "no station starts while the browser has the folder";
  // Leaving releases the folder, so the same guard that just failed can now take it.
  b.exit();
  EXPECT_FALSE(b.holdsFolder());
  EXPECT_TRUE(late.acquire());
}

TEST(TableBrowser, SortByListsOneAndThreeSkipsTheEmptySecondAndNoneRestoresPhysicalOrder) {
  BrowserRig rig;
  TableBrowser b(rig.store, rig.dialogs, rig.g);
  ASSERT_TRUE(b._exe_ini(BrowserRig::kPath));
  // The empty second list does not end the key: qty still orders the rows within each kind.
  b.sort("kind", "(NONE)", "qty");
  ASSERT_EQ(b.viewCount(), 40);
  // kind A (even records) first, each kind by qty ascending (= record number descending).
  std::vector<int> expected;
  for (int i = 40; i >= 2; i -= 2) expected.push_back(i);
  for (int i = 39; i >= 1; i -= 2) expected.push_back(i);
  EXPECT_EQ(b.myResult1(), expected);

  // Number keys are right-aligned text: 4.5 ranks below 10.5 and 30.0.
  b.sort("qty", "(NONE)", "(NONE)");
  // The blanks in front decide: as text "4.50" would come after "10.50", but padded to the field's
  // width it starts with a blank where the other has "1". Record 40, with a quantity of 0.00,
  // therefore comes first.
  EXPECT_EQ(b.myResult1().front(), 40);
  EXPECT_EQ(b.myResult1().back(), 1);

  // Korean names in code page 949 order, then day.
  b.sort("name", "day", "(NONE)");
  const QString first = b.row(1).values[0].toString();
  const QString last = b.row(40).values[0].toString();
  EXPECT_TRUE(first.startsWith("가")) << first.toStdString();
  EXPECT_TRUE(last.startsWith("마")) << last.toStdString();

  // With no key left, the view returns to record order; the records themselves were never moved.
  b.sort("(NONE)", "(NONE)", "(NONE)");
  std::vector<int> physical(40);
  for (int i = 0; i < 40; ++i) physical[size_t(i)] = i + 1;
  EXPECT_EQ(b.myResult1(), physical);
}

TEST(TableBrowser, PageBoundariesOfEighteenRows) {
  // A page moves by 18 only if the target lies within 1 to 40; otherwise the position stays where
  // it is instead of stopping at the first or last row.
  struct Case {
    int from;
    bool up;
    int expected;
  } cases[] = {
      {18, true, 18},   // 18 - 18 = 0: stays, never jumps to the first row
      {19, true, 1},
      {1, true, 1},
      {22, false, 40},  // 22 + 18 = 40: the last row
      {23, false, 23},  // would pass the end: stays
      {1, false, 19},
  };
  BrowserRig rig;
  TableBrowser b(rig.store, rig.dialogs, rig.g);
  ASSERT_TRUE(b._exe_ini(BrowserRig::kPath));
  for (const auto& c : cases) {
    // The position carries over from the case before, so it is set anew for each one.
    b.goPosition(c.from);
    ASSERT_EQ(b.position(), c.from);
    c.up ? b.pageUp() : b.pageDown();
    EXPECT_EQ(b.position(), c.expected) << c.from << (c.up ? " up" : " down");
  }
  b.goPosition(41);
  // 19 is where the last case of the list above ended.
  EXPECT_EQ(b.position(), 19);  // out of range: unchanged
  b.goPosition(5);
  b.up();
  EXPECT_EQ(b.position(), 4);
  EXPECT_EQ(b.no_recno(), 4);
}

TEST(TableBrowser, PackDropsTheCountByTheMarkedRowsAfterItsQuestion) {
  BrowserRig rig;
  TableBrowser b(rig.store, rig.dialogs, rig.g);
  ASSERT_TRUE(b._exe_ini(BrowserRig::kPath));
  // setDeleted() takes a position in the view. With marked rows shown the view keeps its length,
  // so 3, 7, 8 and 20 still mean the same records while the marks are being set.
  b.setShowDeleted(true);
  for (int p : {3, 7, 8, 20}) ASSERT_TRUE(b.setDeleted(p, true));
  b.sort("name", "(NONE)", "(NONE)");
  EXPECT_EQ(b.totalCount(), 40);
  EXPECT_EQ(b.viewCount(), 40);
  b.setShowDeleted(false);
  // Hiding takes the four marked rows out of the view, 40 - 4 = 36, but totalCount() still counts
  // them until the table is packed.
  EXPECT_EQ(b.viewCount(), 36);
  EXPECT_EQ(b.totalCount(), 40);

  rig.dialogs.answers = {DialogService::Answer::No};
  EXPECT_FALSE(b.pack());
  EXPECT_EQ(b.totalCount(), 40);
  EXPECT_EQ(rig.dialogs.shown.back().text, "자료 정리 합니까?");
  EXPECT_EQ(rig.dialogs.shown.back().title, "자료정리");

  // The scripted "No" has been used up; with none left, the question lets the action go ahead.
  ASSERT_TRUE(b.pack());
  EXPECT_EQ(b.totalCount(), 36);
  EXPECT_EQ(b.viewCount(), 36);
  // Reopened: physical order, every sort list back on "(NONE)".
  EXPECT_EQ(b.sortKeys()[0], "(NONE)");
  // The field must be listed once: reopening has to rebuild the choices, not add to them.
  EXPECT_EQ(b.sortChoices().count("name"), 1);
  EXPECT_EQ(b.myResult1().back(), 36);
}

TEST(TableBrowser, ZapAndAddAskFirst) {
  BrowserRig rig(3);
  TableBrowser b(rig.store, rig.dialogs, rig.g);
  ASSERT_TRUE(b._exe_ini(BrowserRig::kPath));
  ASSERT_TRUE(b.add());
  EXPECT_EQ(rig.dialogs.shown.back().text, "자료 추가 합니까?");
  EXPECT_EQ(b.totalCount(), 4);
  // The position moves to the new record at the end.
  EXPECT_EQ(b.position(), 4);
  EXPECT_EQ(b.no_recno(), 4);

  rig.dialogs.answers = {DialogService::Answer::No};
  EXPECT_FALSE(b.zap());
  EXPECT_EQ(rig.dialogs.shown.back().text, "자료를 전부 삭제 합니까?");
  EXPECT_EQ(b.totalCount(), 4);
  ASSERT_TRUE(b.zap());
  EXPECT_EQ(b.totalCount(), 0);
  // An empty table has no row to stand on, so the position is 0, and paging must leave it there.
  EXPECT_EQ(b.position(), 0);
  b.pageDown();
  EXPECT_EQ(b.position(), 0);
}

TEST(TableBrowser, EditsGoIntoTheTableAndBadValuesKeepTheStoredOne) {
  BrowserRig rig(3);
  TableBrowser b(rig.store, rig.dialogs, rig.g);
  ASSERT_TRUE(b._exe_ini(BrowserRig::kPath));
  // Position 2, field 0. The apostrophe has to reach the table unchanged, and the view must show
  // the new value without being reopened.
  ASSERT_TRUE(b.setValue(2, 0, "홍'길동"));
  EXPECT_EQ(rig.table().record(2)["name"].toString(), "홍'길동");
  EXPECT_EQ(b.row(2).values[0].toString(), "홍'길동");
  // Refused for a position beyond the three rows, and below for a field beyond the four columns.
  EXPECT_FALSE(b.setValue(9, 0, "x"));
  EXPECT_FALSE(b.setValue(1, 9, "x"));
}

TEST(TableBrowser, CopyKeepsTheViewOrderAndNeverOverwritesAndAppendMatchesFieldsByName) {
  BrowserRig rig(5);
  TableBrowser b(rig.store, rig.dialogs, rig.g);
  ASSERT_TRUE(b._exe_ini(BrowserRig::kPath));
  // Sorting first makes the view differ from the record order, so the copy shows which of the two
  // it follows.
  b.sort("qty", "(NONE)", "(NONE)");
  rig.chooser.targets = {"TEMP\\COPY1.DBF"};
  ASSERT_TRUE(b.copy(rig.chooser));
  // The chooser is offered the path of the open table.
  EXPECT_EQ(rig.chooser.proposed_, BrowserRig::kPath);
  EXPECT_EQ(rig.dialogs.shown.back().text, "TEMP\\COPY1.DBF");
  EXPECT_EQ(rig.dialogs.shown.back().title, "확인");
  LocalTable copy = rig.store.table("TEMP\\COPY1");
  ASSERT_EQ(copy.count(), 5);
  EXPECT_EQ(copy.record(1)["qty"].toDouble(), 0.0);  // the row with the smallest qty first

  rig.chooser.targets = {"TEMP\\COPY1.DBF"};
  EXPECT_FALSE(b.copy(rig.chooser));  // exists: refused, its rows stay
  EXPECT_EQ(rig.store.table("TEMP\\COPY1").count(), 5);
  // An empty list stands for a cancelled dialog.
  rig.chooser.targets = {};
  EXPECT_FALSE(b.copy(rig.chooser));
  EXPECT_EQ(rig.dialogs.shown.back().text, "");  // the (empty) message all the same

  QString err;
  // "NAME" differs from the table's "name" only in case and must still match, while "other" has no
  // partner and must not stop the append.
  ASSERT_TRUE(rig.store.create({"TEMP\\MORE", {{"NAME", LocalType::Char, 10, 0}, {"other", LocalType::Char, 5, 0}}}, &err));
  rig.store.table("TEMP\\MORE").append({{"NAME", "추가분"}, {"other", "x"}});
  rig.chooser.tables = {"TEMP\\MORE.DBF"};
  ASSERT_TRUE(b.append(rig.chooser));
  EXPECT_EQ(b.totalCount(), 6);
  EXPECT_EQ(rig.table().record(6)["name"].toString(), "추가분");
  // Appending resets the sort lists, so the order by qty chosen above is gone.
  EXPECT_EQ(b.sortKeys()[0], "(NONE)");
}

TEST(TableBrowser, ColumnWidthsAndStructure) {
  EXPECT_EQ(TableBrowser::columnWidth({"name", LocalType::Char, 10, 0}), 80);
  EXPECT_EQ(TableBrowser::columnWidth({"day", LocalType::Date, 8, 0}), 80);
  // The field holds two characters, yet it comes out wider than a ten-character one because its
  // heading is longer.
  EXPECT_EQ(TableBrowser::columnWidth({"longfieldname", LocalType::Char, 2, 0}), 94);
  BrowserRig rig(1);
  TableBrowser b(rig.store, rig.dialogs, rig.g);
  ASSERT_TRUE(b._exe_ini(BrowserRig::kPath));
  // The name is filled with underscores to ten places, which lines the widths up.
  EXPECT_EQ(b.columnWidthsText().split('\n').front(), "name______: 80");
  // Fields count from 0, so this is the third: name, type, width and decimals.
  EXPECT_EQ(b.structure().at(2), "qty  Numeric  7  2");
  rig.g.look_code = "DBF";
  b.exit();
  EXPECT_EQ(rig.g.look_code, "");
  EXPECT_FALSE(b.isOpen());
}

TEST(TableBrowser, LocalTablesOfTheStoreAreListed) {
  BrowserRig rig(1);
  QString err;
  // Created in another folder than the rig's own table, so the list must reach across folders. The
  // name is given without an extension and listed with ".DBF".
  ASSERT_TRUE(rig.store.create({"data1\\SDBF\\PP", {{"a", LocalType::Char, 1, 0}}}, &err));
  const QStringList paths = maintenance::localTablePaths(rig.store);
  EXPECT_TRUE(paths.contains("TDBF\\ITEMS.DBF")) << paths.join(",").toStdString();
  EXPECT_TRUE(paths.contains("data1\\SDBF\\PP.DBF")) << paths.join(",").toStdString();
}

}  // namespace
