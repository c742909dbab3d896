// `mixbrow1`: one mix set read by its value and ordered by number, the edits
// held until the browse closes and then saved together, a row changed by
// another station meanwhile never overwritten, a view-only station and a
// save lock held elsewhere saving nothing, and the row the browse closed on
// left for its opener.
#include "masters/mixbrowse/mix_browse.h"

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include "masters/mixbrowse/ui/mix_browse_window.h"
#include "tests/console/console_rig.h"

namespace {

// Fixture with three rows of mix set 1, written partly as "1" and partly as "001", and one row of
// set 2. Opened in number order, set 1 has code 12 in row 0, code 20 in row 1 and code 30 in row
// 2, and the tests address rows by these indexes.
class MixBrowse : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    REQUIRE_BACKEND(GetParam());
    rig = std::make_unique<ConsoleRig>(QString::fromLatin1(GetParam()));
    ASSERT_TRUE(rig->ok) << rig->error.toStdString();
    // The rows go in as 30, 12, 5, 20, so a browse that kept the insertion order would be noticed.
    // Code 5 belongs to "002" and must not appear in set 1.
    mix("1", 30, 50.0);
    mix("001", 12, 41.5);
    mix("002", 5, 60.0);
    mix("1", 20, 45.0);
  }
  void mix(const char* msx, int code, double wc) {
    rig->insert(handles::nhnd2, "mdesign",
                {{"msx", msx}, {"code", code}, {"gmax", "25"}, {"wc", wc}, {"g25", 900.0}, {"cement", 320.0}});
  }
  QVariant stored(const char* column, const char* msx, int code) {
    QSqlQuery q(rig->s->connections.database(handles::nhnd2));
    q.prepare(QStringLiteral("SELECT %1 FROM mdesign WHERE msx = ? AND code = ?").arg(column));
    q.addBindValue(msx);
    q.addBindValue(code);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    return q.next() ? q.value(0) : QVariant();
  }
  QList<int> codes(const Cursor& c) {
    QList<int> out;
    for (int r = 0; r < c.rowCount(); ++r) out << c.value(r, "code").toInt();
    return out;
  }
  // Held by pointer because the rig needs the backend name, which is passed on in SetUp.
  std::unique_ptr<ConsoleRig> rig;
};

// The name generator makes the backend's name part of the test name, so a failure shows where it
// happened.
INSTANTIATE_TEST_SUITE_P(Backends, MixBrowse, ::testing::ValuesIn(dbtest::kBackends),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(MixBrowse, TheSetByItsValueOrderedByNumberEditedAndSavedTogether) {
  배합재료량조회 b(rig->s->router, rig->g());
  QString why;
  ASSERT_TRUE(b.열기("001", &why)) << why.toStdString();
  EXPECT_EQ(codes(b.rows()), QList<int>({12, 20, 30}));  // "001" and "1" are set 1
  EXPECT_FALSE(b.바꾸기(0, "code", "13"));               // the key stays
  EXPECT_FALSE(b.바꾸기(0, "wc", "4x"));                 // not a number
  EXPECT_TRUE(b.바꾸기(0, "wc", "42.5"));
  EXPECT_TRUE(b.바꾸기(2, "g25", "880"));
  EXPECT_TRUE(b.바꾸기(2, "gmax", "19"));
  // Row 2 was edited twice and is listed once, and the two refused edits add nothing. The save
  // below accordingly counts two rows, not three edits.
  EXPECT_EQ(b.바뀐행(), std::vector<int>({0, 2}));
  // Nothing reaches the table before the browse closes.
  EXPECT_DOUBLE_EQ(stored("wc", "001", 12).toDouble(), 41.5);
  const auto r = b.저장();
  EXPECT_EQ(r.kind, 배합재료량조회::결과::저장) << r.오류.toStdString();
  EXPECT_EQ(r.행수, 2);
  EXPECT_DOUBLE_EQ(stored("wc", "001", 12).toDouble(), 42.5);
  EXPECT_DOUBLE_EQ(stored("g25", "1", 30).toDouble(), 880);
  // Trimmed because a fixed-width character column can come back padded with blanks.
  EXPECT_EQ(stored("gmax", "1", 30).toString().trimmed(), "19");
  // Code 20 was not edited and keeps its 45.0.
  EXPECT_DOUBLE_EQ(stored("wc", "1", 20).toDouble(), 45.0);
  // A successful save ends the pending state, so the same browse has nothing more to write.
  EXPECT_FALSE(b.바뀜());
  // A second browse of the set shows it.
  배합재료량조회 again(rig->s->router, rig->g());
  ASSERT_TRUE(again.열기("1", &why));
  EXPECT_DOUBLE_EQ(again.rows().value(0, "wc").toDouble(), 42.5);
}

TEST_P(MixBrowse, ARowChangedElsewhereIsNotOverwrittenAndNothingOfTheBrowseIsSaved) {
  배합재료량조회 b(rig->s->router, rig->g());
  QString why;
  ASSERT_TRUE(b.열기("1", &why));
  b.바꾸기(0, "wc", "42");
  b.바꾸기(1, "wc", "46");
  // A clone under its own connection name acts as the other station. It has to be opened
  // separately, as cloning copies only the settings.
  QSqlDatabase other = QSqlDatabase::cloneDatabase(rig->s->connections.database(handles::nhnd2), "quality_other");
  ASSERT_TRUE(other.open());
  QSqlQuery q(other);
  // The value 44 differs both from the 45 the browse read and from the 46 it wants to write, so
  // the final check can tell which of the three survived.
  ASSERT_TRUE(q.exec("UPDATE mdesign SET wc = 44 WHERE code = 20")) << q.lastError().text().toStdString();
  other.close();
  const auto r = b.저장();
  EXPECT_EQ(r.kind, 배합재료량조회::결과::충돌);
  // On a conflict 오류 carries the code of the row that was changed elsewhere.
  EXPECT_EQ(r.오류, "20");
  EXPECT_DOUBLE_EQ(stored("wc", "001", 12).toDouble(), 41.5);  // the other edit went with it
  EXPECT_DOUBLE_EQ(stored("wc", "1", 20).toDouble(), 44);
}

TEST_P(MixBrowse, AViewOnlyStationSavesNothing) {
  // The station can still open the set and try an edit; it is 저장 that answers 조회용 and leaves the
  // table at 41.5.
  rig->g().조회용 = "Y";
  배합재료량조회 b(rig->s->router, rig->g());
  QString why;
  ASSERT_TRUE(b.열기("1", &why));
  b.바꾸기(0, "wc", "10");
  EXPECT_EQ(b.저장().kind, 배합재료량조회::결과::조회용);
  EXPECT_DOUBLE_EQ(stored("wc", "001", 12).toDouble(), 41.5);
}

TEST_P(MixBrowse, AStationHoldingTheSaveLockMakesTheSaveWait) {
  // The lock is taken with a PostgreSQL function, so there is nothing to run on SQLite.
  if (!dbtest::isPostgres(GetParam())) GTEST_SKIP() << "the table lock of a server";
  배합재료량조회 b(rig->s->router, rig->g());
  QString why;
  ASSERT_TRUE(b.열기("1", &why));
  b.바꾸기(0, "wc", "39");
  QSqlDatabase other = QSqlDatabase::cloneDatabase(rig->s->connections.database(handles::nhnd2), "quality_saver");
  ASSERT_TRUE(other.open());
  // The advisory lock lasts until its transaction ends. Without an open transaction the statement
  // would commit by itself and release the lock before the save is tried.
  ASSERT_TRUE(other.transaction());
  QSqlQuery q(other);
  // Another station in the middle of its save.
  ASSERT_TRUE(q.exec("SELECT pg_advisory_xact_lock(72010)")) << q.lastError().text().toStdString();
  EXPECT_EQ(b.저장().kind, 배합재료량조회::결과::잠김);
  EXPECT_DOUBLE_EQ(stored("wc", "001", 12).toDouble(), 41.5);
  // Ending the transaction is what frees the lock; the save that follows depends on it.
  other.rollback();
  other.close();
  // Once the other station is done, the same edits save.
  EXPECT_EQ(b.저장().kind, 배합재료량조회::결과::저장);
  EXPECT_DOUBLE_EQ(stored("wc", "001", 12).toDouble(), 39);
}

TEST(MixBrowseWindowTest, EscSavesAndLeavesTheSetOnTheRowItClosedOn) {
  ConsoleRig rig;
  ASSERT_TRUE(rig.ok);
  // W/C starts at 40 plus the code, so code 20 has 60 and the 61 typed below is a real change.
  for (int code : {12, 20, 30})
    rig.insert(handles::nhnd2, "mdesign", {{"msx", "001"}, {"code", code}, {"gmax", "25"}, {"wc", 40.0 + code}});
  rig.g().mmsx = "1";
  MixBrowseWindow w(*rig.s, "001");
  EXPECT_EQ(w.windowTitle(), " >  배합재료량 조회   [종료=ESC키 ]  < ");
  ASSERT_EQ(w.quantities().rowCount(), 3);
  QStringList headings;
  for (int c = 0; c < w.quantities().columnCount(); ++c)
    headings << w.quantities().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  // The order of the headings also fixes the column numbers used in this file: 1 is the code and 5
  // is W/C%.
  EXPECT_EQ(headings, QStringList({"종류", "코드", "골재", "강도", "슬럼", " W/C% ", " S/A% ", " G1 ",
                                   " G2 ", " G3 ", " G4 ", " S1 ", " S2 ", " S3 ",   " C1 ",   " C2 ",
                                   " C3 ", " W1 ", " W2 ", " A1 ", " A2 ", " A3 ",   " A6 ",   " 중량 "}));
  // The code is the row's key, so its cell must not be editable in the grid either.
  EXPECT_FALSE(w.quantities().flags(w.quantities().index(0, 1)) & Qt::ItemIsEditable);
  ASSERT_TRUE(w.quantities().setData(w.quantities().index(1, 5), "61", Qt::EditRole));
  // The current grid row decides where the cursor "mdesign1" is left, so it is set to code 20,
  // neither the first nor the last row.
  w.grid()->setCurrentIndex(w.quantities().index(1, 5));
  // Shown first, because otherwise the later check that the window is no longer visible would pass
  // without any closing.
  w.show();
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  // A save that succeeds asks nothing and reports nothing.
  EXPECT_TRUE(rig.dialogs.shown.empty()) << rig.dialogs.texts().join("|").toStdString();
  EXPECT_DOUBLE_EQ(rig.scalar("SELECT 1").toInt(), 1);
  QSqlQuery q(rig.s->connections.database(handles::nhnd2));
  ASSERT_TRUE(q.exec("SELECT wc FROM mdesign WHERE code = 20") && q.next());
  EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 61);
  // The opener gets the set by its cursor name from the shared store. Reading a value without a
  // row number takes it from the current row.
  const auto view = rig.s->cursors.get("mdesign1");
  ASSERT_TRUE(view);
  EXPECT_EQ(view->rowCount(), 3);
  EXPECT_EQ(view->value("code").toInt(), 20);  // the row it was closed on
}

TEST(MixBrowseWindowTest, AFailedSaveAsksAndNoLeavesWithoutSaving) {
  ConsoleRig rig;
  ASSERT_TRUE(rig.ok);
  rig.insert(handles::nhnd2, "mdesign", {{"msx", "001"}, {"code", 12}, {"wc", 40.0}});
  MixBrowseWindow w(*rig.s, "1");
  ASSERT_TRUE(w.quantities().setData(w.quantities().index(0, 5), "55", Qt::EditRole));
  QSqlQuery q(rig.s->connections.database(handles::nhnd2));
  // The trigger aborts each UPDATE on the table while reads go on working, so the save fails but
  // the stored value can still be checked.
  ASSERT_TRUE(q.exec("CREATE TRIGGER keep_mix BEFORE UPDATE ON mdesign BEGIN SELECT RAISE(ABORT, 'kept'); END"));
  // Cancel stays in the browse, Yes tries again, No leaves without saving.
  rig.dialogs.answers = {DialogService::Answer::Cancel, DialogService::Answer::Yes, DialogService::Answer::No};
  // The first call uses up Cancel. The second fails, takes Yes, fails again on the retry and takes
  // No, which lets it return true. That makes three questions over two calls.
  EXPECT_FALSE(w.leave());
  EXPECT_TRUE(w.leave());
  ASSERT_EQ(rig.dialogs.shown.size(), 3u);
  EXPECT_TRUE(rig.dialogs.shown[0].text.startsWith("배합재료량을 저장하지 못했습니다."))
      << rig.dialogs.shown[0].text.toStdString();
  ASSERT_TRUE(q.exec("SELECT wc FROM mdesign WHERE code = 12") && q.next());
  EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 40);
  EXPECT_DOUBLE_EQ(rig.s->cursors.get("mdesign1")->value("wc").toDouble(), 40);  // the view as stored
}

}  // namespace
