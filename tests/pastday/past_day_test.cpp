// The past-day viewer's day (own server days on each backend, legacy days
// from an embedded Firebird file) and the per-truck figures of the day and
// its month.

#include <gtest/gtest.h>

#include "dispatch/pastday/past_day.h"
#include "dispatch/pastday/truck_stats.h"
#include "tests/console/console_rig.h"
#include "tests/console/legacy_fixture.h"

namespace {

const QDate kDay(2026, 4, 14);

class PastDay : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    REQUIRE_BACKEND(GetParam());
    // The station's clock is a day later: the fixture day is "yesterday".
    rig = std::make_unique<ConsoleRig>(QString::fromLatin1(GetParam()), kDay.addDays(1));
    ASSERT_TRUE(rig->ok) << rig->error.toStdString();
  }
  void ticket(int cono, int code, const char* bno, double lube, int chek, const char* cno = "1001",
              const QDate& date = kDay, const char* name = "김기사", int hon = 0) {
    rig->insert(handles::nhnd1, "songjang",
                {{"DATE", date},
                 {"CONO", cono},
                 {"CODE", code},
                 {"SCODE", code ? QStringLiteral("100001") : QString()},
                 {"SAHO", code ? QStringLiteral("대한건설") : QString()},
                 {"HCODE", code ? QStringLiteral("0001") : QString()},
                 {"HYUN", code ? QStringLiteral("현장%1").arg(code) : QString()},
                 {"CNO", QString::fromUtf8(cno)},
                 {"NAME", QString::fromUtf8(name)},
                 {"LUBE", lube},
                 {"CHEK", chek},
                 {"CHEK_CONT", chek == 1 ? QStringLiteral("삭제") : chek == 5 ? QStringLiteral("회차") : " "},
                 {"BNO", QString::fromUtf8(bno)},
                 {"HON", hon},
                 {"TIME", "0900"}});
  }
  void water(int cono, const char* cno, int chek, const QDate& date = kDay, const char* name = "김기사") {
    rig->insert(handles::nhnd1, "wator",
                {{"wdate", date}, {"cono", cono}, {"wTime", "1000"}, {"cno", QString::fromUtf8(cno)},
                 {"name", QString::fromUtf8(name)}, {"code", 1}, {"bno", "1"}, {"chek", chek}});
  }
  // The fixture day: two schedules, tickets of plants "3" and "4" with
  // statuses 0, 1 and 5.
  void fixtureDay() {
    rig->schedule(1, "100001", 30, 99, " ", kDay);
    rig->schedule(2, "200001", 20, 20, " ", kDay);
    rig->insert(handles::nhnd1, "yejung", {{"date", kDay.addDays(-1)}, {"code", 3}, {"ye", 50.0}});
    ticket(1, 1, "3", 6, 0);
    ticket(2, 1, "3", 5, 5);   // diverted: a trip for plant 1, no volume
    ticket(3, 2, "4", 4, 0, "1002");
    ticket(4, 2, "4", 3, 1, "1002");  // deleted: neither
    ticket(5, 1, "1", 2.5, 0, "1002");
    ticket(9, 1, "1", 7, 0, "1001", kDay.addDays(-1));  // another day
  }
  QList<int> conos(const Cursor& c) {
    QList<int> out;
    for (int r = 0; r < c.rowCount(); ++r) out << c.value(r, "CONO").toInt();
    return out;
  }
  std::unique_ptr<ConsoleRig> rig;
};

INSTANTIATE_TEST_SUITE_P(Backends, PastDay, ::testing::ValuesIn(dbtest::kBackends),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(PastDay, ChosenDayFillsTheWorkTablesAndPlantBoxes) {
  fixtureDay();
  지난출하 v(*rig->s);
  EXPECT_EQ(v.날짜(), kDay);  // starts at yesterday
  ASSERT_EQ(v.날짜선택(kDay), 지난출하::선택결과::읽음);
  const Cursor& ye = v.예정표();
  ASSERT_EQ(ye.rowCount(), 2);
  // The field numbers of the layouts address the work tables' field order.
  EXPECT_EQ(ye.columns(), 지난출하표::예정필드());
  EXPECT_EQ(ye.value(0, "code").toInt(), 1);
  EXPECT_EQ(v.현재예정(), 1);  // the last schedule is current
  EXPECT_DOUBLE_EQ(v.합계값().예정, 50);
  EXPECT_TRUE(v.송장표().isEmpty());  // until a schedule is chosen
  EXPECT_EQ(v.합계값().차합계, 0);

  // View choices: 0 and 1 the whole day, 2 the schedule's, 3 its trucks.
  struct Case {
    int prt;
    QList<int> tickets;
    지난출하::송장목록 list;
  } cases[] = {{0, {1, 2, 3, 4, 5}, 지난출하::송장목록::전체},
               {1, {1, 2, 3, 4, 5}, 지난출하::송장목록::전체},
               {2, {1, 2, 5}, 지난출하::송장목록::전체},
               {3, {1, 2, 5}, 지난출하::송장목록::차량간이}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prt);
    v.보기선택(0, c.prt);
    EXPECT_EQ(conos(v.송장표()), c.tickets);
    EXPECT_EQ(v.목록(), c.list);
    EXPECT_EQ(v.송장표().columns(), 지난출하표::송장필드());
  }
  // Nothing chosen keeps the row's choice.
  v.보기선택(0, 0);
  EXPECT_EQ(v.예정표().value(0, "prt").toInt(), 3);
  // The whole day: "3" and "1" are plant 1, "4" plant 2; status 5 is a trip
  // without volume, status 1 neither.
  v.보기선택(0, 1);
  const auto& t = v.합계값();
  EXPECT_DOUBLE_EQ(t.출하1, 8.5);
  EXPECT_EQ(t.차1, 3);
  EXPECT_DOUBLE_EQ(t.출하2, 4);
  EXPECT_EQ(t.차2, 1);
  EXPECT_DOUBLE_EQ(t.출하합계, 12.5);
  EXPECT_EQ(t.차합계, 4);
  // The row change rewrote `jan` in the work table, and only there.
  EXPECT_DOUBLE_EQ(v.예정표().value(0, "jan").toDouble(), 30);
  EXPECT_DOUBLE_EQ(rig->scalar("SELECT jan FROM yejung WHERE date = ? AND code = 1", {kDay}).toDouble(), 99);
  EXPECT_EQ(rig->scalar("SELECT prt FROM yejung WHERE date = ? AND code = 1", {kDay}).toInt(), 0);
  // A right-click on the choice shows the row's own tickets, the choice stays.
  v.예정송장(1);
  EXPECT_EQ(conos(v.송장표()), QList<int>({3, 4}));
  EXPECT_EQ(v.예정표().value(1, "prt").toInt(), 0);
}

TEST_P(PastDay, TodayIsRefusedAndTheDayShownStays) {
  fixtureDay();
  지난출하 v(*rig->s);
  ASSERT_EQ(v.날짜선택(kDay), 지난출하::선택결과::읽음);
  v.예정선택(0);
  const int shown = v.송장표().rowCount();
  EXPECT_EQ(v.날짜선택(kDay.addDays(1)), 지난출하::선택결과::오늘);
  ASSERT_EQ(rig->dialogs.shown.size(), 1u);
  EXPECT_EQ(rig->dialogs.shown[0].text, "금일작업은 안됩니다");
  EXPECT_EQ(rig->dialogs.shown[0].title, "날짜 확인");
  EXPECT_EQ(rig->dialogs.shown[0].icon, DialogService::Icon::Stop);
  EXPECT_EQ(v.날짜(), kDay);
  EXPECT_EQ(v.송장표().rowCount(), shown);
  EXPECT_EQ(v.예정표().rowCount(), 2);
}

TEST_P(PastDay, DayWithoutSchedulesShowsOneBlankScheduleAndItsDaysTickets) {
  fixtureDay();
  rig->insert(handles::nhnd1, "songjang", {{"DATE", kDay.addDays(-5)}, {"CONO", 1}, {"CODE", 1}, {"CNO", "1001"},
                                           {"LUBE", 6.0}, {"CHEK", 0}, {"BNO", "2"}});
  지난출하 v(*rig->s);
  for (const QDate& d : {kDay.addDays(-5), kDay.addDays(30)}) {  // no schedules; a future day
    SCOPED_TRACE(d.toString().toStdString());
    ASSERT_EQ(v.날짜선택(d), 지난출하::선택결과::읽음);
    ASSERT_EQ(v.예정표().rowCount(), 1);
    EXPECT_EQ(v.예정표().value(0, "code").toInt(), 1);
    EXPECT_TRUE(v.예정표().value(0, "saho").toString().isEmpty());
    v.예정선택(0);
    EXPECT_EQ(v.송장표().rowCount(), d < kDay ? 1 : 0);
  }
  EXPECT_TRUE(rig->dialogs.shown.empty());
}

TEST_P(PastDay, TruckRightClickListsItsTicketsOfTheDay) {
  fixtureDay();
  지난출하 v(*rig->s);
  ASSERT_EQ(v.날짜선택(kDay), 지난출하::선택결과::읽음);
  v.차량송장(" 1002");
  EXPECT_EQ(conos(v.송장표()), QList<int>({3, 4, 5}));
  EXPECT_EQ(v.목록(), 지난출하::송장목록::차량송장);
  EXPECT_DOUBLE_EQ(v.합계값().출하1, 2.5);
  EXPECT_DOUBLE_EQ(v.합계값().출하2, 4);
  EXPECT_EQ(v.합계값().차합계, 2);
  v.차량송장("9999");
  EXPECT_TRUE(v.송장표().isEmpty());
  EXPECT_EQ(v.합계값().차합계, 0);
}

TEST_P(PastDay, FailedReadShowsOneMessageAndEmptyLists) {
  fixtureDay();
  지난출하 v(*rig->s);
  ASSERT_EQ(v.날짜선택(kDay), 지난출하::선택결과::읽음);
  v.예정선택(0);
  rig->s->connections.closeAll();
  EXPECT_EQ(v.날짜선택(kDay.addDays(-1)), 지난출하::선택결과::실패);
  ASSERT_EQ(rig->dialogs.shown.size(), 1u);
  EXPECT_EQ(rig->dialogs.shown[0].text, 지난출하::kReadFailed);
  EXPECT_EQ(v.예정표().rowCount(), 1);  // the blank schedule only
  EXPECT_TRUE(v.예정표().value(0, "saho").toString().isEmpty());
  EXPECT_TRUE(v.송장표().isEmpty());
  v.예정선택(0);
  EXPECT_TRUE(v.송장표().isEmpty());  // never the previous day's tickets
}

TEST_P(PastDay, TruckFiguresOfTheDayAndMonth) {
  // The day: one delivered, one diverted and one deleted load of 6.00; a
  // ticket without a schedule; an earlier day of the month; the previous month.
  ticket(1, 1, "1", 6, 0, "1001", kDay, "김기사", 1);
  ticket(2, 1, "1", 6, 5);
  ticket(3, 1, "1", 6, 1);
  ticket(4, 0, "1", 9, 0);
  ticket(5, 2, "1", 4, 0, "1001", kDay.addDays(-3));
  ticket(6, 2, "1", 4, 5, "1001", kDay.addDays(-3));
  ticket(7, 2, "1", 8, 0, "1001", QDate(2026, 3, 31));
  ticket(8, 2, "2", 3, 0, "1002", kDay.addDays(-2), "박기사");  // only earlier in the month
  ticket(9, 2, "2", 5, 0, "1002", kDay, "이기사");               // the same truck, another driver
  water(1, "1001", 0);
  water(2, "1001", 1);
  water(3, "1001", 5);
  water(4, "1001", 0, kDay.addDays(-1));
  water(5, "1001", 0, QDate(2026, 3, 31));
  water(6, "1002", 0, kDay, "이기사");
  차량통계 s;
  QString err;
  ASSERT_TRUE(s.읽기(rig->s->router, kDay, &err)) << err.toStdString();
  ASSERT_EQ(s.rows().size(), 3u);
  const 차량통계행& a = s.rows()[0];
  EXPECT_EQ(a.cno, "1001");
  struct Case {
    const char* what;
    long long got, want;
  } cases[] = {
      {"출 하 량", a.출하량, 600},   {"회전수", a.회전수, 1},     {"회차량", a.회차량, 600},
      {"회차수", a.회차수, 1},       {"총 출하량", a.총출하량, 1200}, {"총회전수", a.총회전수, 2},
      {"삭제량", a.삭제량, 600},     {"삭제수", a.삭제수, 1},     {"월 출하량", a.월출하량, 2000},
      {"월회전수", a.월회전수, 2},   {"Km이상", a.일Km이상, 1},   {"월Km이상", a.월Km이상, 1},
      {"일물차", a.일물차, 1},       {"월물차", a.월물차, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  const 차량통계행& early = s.rows()[1];  // 1002 박기사: earlier days only
  EXPECT_EQ(early.name, "박기사");
  EXPECT_EQ(early.출하량, 0);
  EXPECT_EQ(early.총회전수, 0);
  EXPECT_EQ(early.월출하량, 300);
  EXPECT_EQ(early.월회전수, 1);
  EXPECT_EQ(early.일물차, 0);
  EXPECT_EQ(s.rows()[2].name, "이기사");
  EXPECT_EQ(s.rows()[2].일물차, 1);
  const 차량통계행 sum = 차량통계::합계(s.rows());
  EXPECT_EQ(sum.출하량, 1100);
  EXPECT_EQ(sum.월출하량, 2800);
  EXPECT_EQ(sum.월물차, 3);

  // On the first day of the month the month is that day.
  ticket(10, 1, "1", 6, 0, "1003", QDate(2026, 4, 1));
  ticket(11, 1, "1", 6, 5, "1003", QDate(2026, 4, 1));
  ASSERT_TRUE(s.읽기(rig->s->router, QDate(2026, 4, 1), &err));
  ASSERT_EQ(s.rows().size(), 1u);
  EXPECT_EQ(s.rows()[0].월출하량, s.rows()[0].총출하량);
  EXPECT_EQ(s.rows()[0].월회전수, s.rows()[0].회전수);
}

TEST(TruckFigures, SortKeepsTheCurrentTruck) {
  Cursor t({"CNO", "NAME", "CODE", "CHEK", "DATE", "LUBE", "HON"});
  t.appendRow({"1003", "가기사", 1, 0, kDay, 6.0, 0});
  t.appendRow({"1001", "다기사", 1, 0, kDay, 6.0, 0});
  t.appendRow({"1002", "나기사", 1, 0, kDay, 6.0, 0});
  차량통계 s;
  Cursor water({"cno", "name", "wdate", "chek"});
  auto rows = 차량통계::계산(t, water, kDay);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].cno, "1001");
  EXPECT_EQ(rows[2].cno, "1003");
}

// --- a legacy day -------------------------------------------------------------

TEST(PastDayLegacy, DayOnOrBeforeTheCutOverComesFromTheLegacyDatabase) {
  ConsoleRig rig("sqlite", QDate(2026, 4, 14));
  ASSERT_TRUE(rig.ok) << rig.error.toStdString();
  rig.g().최초사용일자 = QDate(2015, 12, 31);
  QString error;
  ASSERT_TRUE(legacyfixture::open(rig.s->connections, rig.wf.root() + "/legacy", &error)) << error.toStdString();
  legacyfixture::day(rig.s->connections.database(handles::onhnd1));
  지난출하 v(*rig.s);
  ASSERT_EQ(v.날짜선택(QDate(2015, 3, 8)), 지난출하::선택결과::읽음);
  EXPECT_TRUE(v.legacy());
  ASSERT_EQ(v.예정표().rowCount(), 2);
  EXPECT_DOUBLE_EQ(v.합계값().예정, 50);
  v.보기선택(0, 1);
  EXPECT_EQ(v.송장표().rowCount(), 5);
  // Plants "1" and "3" are plant 1, "2" plant 2.
  EXPECT_DOUBLE_EQ(v.합계값().출하1, 18);
  EXPECT_EQ(v.합계값().차1, 3);
  EXPECT_DOUBLE_EQ(v.합계값().출하2, 10.5);
  EXPECT_EQ(v.합계값().차2, 2);
  v.보기선택(0, 3);
  EXPECT_EQ(v.송장표().rowCount(), 3);  // the first order's loads
  // Without the legacy connection the day is not read from the own server.
  rig.s->connections.closeAll();
  지난출하 closed(*rig.s);
  EXPECT_EQ(closed.날짜선택(QDate(2015, 3, 8)), 지난출하::선택결과::실패);
  EXPECT_EQ(rig.dialogs.shown.back().text, 지난출하::kLegacyClosed);
}

}  // namespace
