// The water-truck forms: the list `wator` (its order, corrections of time and
// truck written to the trip, the delete question) and the older register
// `o_chul` (rows added with and without a date, the finds, a picked truck
// registered once per driver, "감추기" stamping every row).
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

#include "fleet/water/ui/water_list_form.h"
#include "fleet/water/ui/water_register_form.h"
#include "tests/console/console_rig.h"

namespace {

void trip(ConsoleRig& rig, int cono, const char* cno, const char* name, const char* time) {
  rig.insert(handles::nhnd1, "wator",
             {{"wdate", rig.day},
              {"cono", cono},
              {"cno", cno},
              {"name", name},
              {"wTime", time},
              {"saho", "거래처"},
              {"hyun", "현장"},
              {"chek", 0}});
}

TEST(WaterListForm, ListsTheDayByTruckAndTimeAndTakesCorrectionsOfTimeAndTruck) {
  ConsoleRig rig;
  ASSERT_TRUE(rig.ok);
  rig.g().yydate = "2026.04.14";
  trip(rig, 1, "0034", "박삼사", "0930");
  trip(rig, 2, "0012", "김영이", "1000");
  trip(rig, 3, "0012", "김영이", "0800");
  WaterListForm form(*rig.s);
  EXPECT_EQ(form.windowTitle(), "물차 현황");
  WaterTripListModel& m = form.trips();
  ASSERT_EQ(m.rowCount(), 3);
  QList<int> order;
  for (int r = 0; r < 3; ++r) order << m.data(m.index(r, 0), Qt::DisplayRole).toInt();
  EXPECT_EQ(order, QList<int>({3, 2, 1}));
  EXPECT_EQ(m.data(m.index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 255));
  // Only the time and the truck take typing.
  for (int c = 0; c < 6; ++c) EXPECT_EQ(bool(m.flags(m.index(0, c)) & Qt::ItemIsEditable), c == 1 || c == 2) << c;
  EXPECT_TRUE(m.setData(m.index(0, 1), "0815", Qt::EditRole));
  EXPECT_EQ(rig.scalar("SELECT wTime FROM wator WHERE cono = 3").toString(), "0815");
  EXPECT_TRUE(m.setData(m.index(0, 2), "56", Qt::EditRole));
  EXPECT_EQ(rig.scalar("SELECT cno FROM wator WHERE cono = 3").toString(), "56");
  EXPECT_FALSE(m.setData(m.index(0, 2), "5a", Qt::EditRole));
  EXPECT_EQ(rig.scalar("SELECT cno FROM wator WHERE cono = 3").toString(), "56");
  EXPECT_EQ(rig.dialogs.texts(), QStringList({"차번은 네 자리까지 숫자로 입력하세요."}));
  rig.g().조회용 = "Y";
  EXPECT_FALSE(m.setData(m.index(0, 1), "0900", Qt::EditRole));
  EXPECT_EQ(rig.scalar("SELECT wTime FROM wator WHERE cono = 3").toString(), "0815");
}

TEST(WaterListForm, AHeaderKeepsTheCurrentTripAndTheDeleteAsksByTruckAndDriver) {
  ConsoleRig rig;
  ASSERT_TRUE(rig.ok);
  rig.g().yydate = "2026.04.14";
  trip(rig, 1, "0034", "박삼사", "0930");
  trip(rig, 2, "0012", "김영이", "1000");
  WaterListForm form(*rig.s);
  form.grid()->setCurrentIndex(form.trips().index(1, 0));  // trip 1 (0034)
  EXPECT_EQ(form.currentCono(), 1);
  form.sortBy(0);  // "코드"
  EXPECT_EQ(form.currentCono(), 1);
  EXPECT_EQ(form.trips().highlight(), 0);
  rig.dialogs.answers = {DialogService::Answer::No};
  form.deleteCurrent();
  ASSERT_EQ(rig.dialogs.shown.size(), 1u);
  EXPECT_EQ(rig.dialogs.shown[0].text, "0034 호 (박삼사)\n\n물차정보를 지우시겠습니까?");
  EXPECT_EQ(rig.dialogs.shown[0].title, "삭제");
  EXPECT_EQ(rig.dialogs.shown[0].icon, DialogService::Icon::Stop);
  EXPECT_EQ(rig.scalar("SELECT COUNT(*) FROM wator").toInt(), 2);
  form.deleteCurrent();
  EXPECT_EQ(rig.scalar("SELECT COUNT(*) FROM wator").toInt(), 1);
  ASSERT_EQ(form.trips().rowCount(), 1);
  EXPECT_EQ(form.currentCono(), 2);
  form.closeButton()->click();
  EXPECT_EQ(rig.s->cursors.get("chul_wator")->rowCount(), 1);  // the view again, for the console
}

TEST(WaterRegisterForm, AddsFindsRegistersAPickOnceAndStampsEveryRowWhenPutAway) {
  ConsoleRig rig;
  ASSERT_TRUE(rig.ok);
  WaterRegisterForm form(*rig.s);
  EXPECT_EQ(form.windowTitle(), "물차 확인 및 입력");
  form.button("추가")->click();  // with today's date
  form.grid()->setCurrentCell(0, 0);
  QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
  QCoreApplication::sendEvent(form.grid(), &insert);  // without a date
  물차대장 reg(rig.s->local);
  QString why;
  auto rows = reg.목록(물차대장::순서::기록, &why);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].date, rig.clock.today());
  EXPECT_FALSE(rows[1].date.isValid());

  // A pick from the older truck form: registered once per truck and driver.
  form.pickTruck = [](const QString&, const QString&) { return QStringLiteral("0012 김영이"); };
  form.registerTruck();
  EXPECT_EQ(rig.dialogs.shown.back().text, "차번호:0012 운전자:김영이\n\n등록 하시겠슴니까?");
  EXPECT_EQ(rig.dialogs.shown.back().title, "차량등록");
  form.registerTruck();
  EXPECT_EQ(rig.dialogs.shown.back().text, "이미 존재함니다.");
  form.pickTruck = [](const QString&, const QString&) { return QString(); };
  const size_t asked = rig.dialogs.shown.size();
  form.registerTruck();  // a cancelled pick registers nothing
  EXPECT_EQ(rig.dialogs.shown.size(), asked);
  ASSERT_EQ(form.rows().size(), 3u);

  // The finds: the end of the number in number order, the beginning of the name in name order.
  form.pickTruck = [](const QString&, const QString&) { return QStringLiteral("3412 박삼사"); };
  form.registerTruck();
  form.numberBox()->setText("12");
  form.findNumber();
  EXPECT_EQ(form.rows()[size_t(form.grid()->currentRow())].cno, "0012");
  form.nameBox()->setText("박");
  form.findName();
  EXPECT_EQ(form.rows()[size_t(form.grid()->currentRow())].cno, "3412");

  // The window's close box does nothing; "감추기" stamps every row and closes.
  form.show();
  form.close();
  EXPECT_TRUE(form.isVisible());
  rig.clock.set(QDateTime(QDate(2026, 4, 20), QTime(8, 0)));
  form.button("감추기")->click();
  EXPECT_FALSE(form.isVisible());
  for (const auto& r : reg.목록(물차대장::순서::기록, &why))
    EXPECT_EQ(r.date, QDate(2026, 4, 20)) << r.cno.toStdString();
}

TEST(WaterRegister, FindsByTheEndOfTheNumberAndTheBeginningOfTheName) {
  const std::vector<물차대장::행> rows{{1, "0012", "김영이"}, {2, "3412", "박삼사"}, {3, "0034", "박이"}};
  EXPECT_EQ(물차대장::번호찾기(rows, "12"), 0);
  EXPECT_EQ(물차대장::번호찾기(rows, "412"), 1);
  EXPECT_EQ(물차대장::번호찾기(rows, ""), 0);  // an empty box: the first row
  EXPECT_EQ(물차대장::번호찾기(rows, "99"), -1);
  EXPECT_EQ(물차대장::이름찾기(rows, "박"), 1);
  EXPECT_EQ(물차대장::이름찾기(rows, "이"), -1);
}

}  // namespace
