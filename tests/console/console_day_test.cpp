// The day load on a fixture day, on the embedded default and on PostgreSQL:
// the totals, the binding rule of the schedule grid, the refresh order, a
// failed read, the day file names, and the legacy day from an embedded
// Firebird database.
#include <gtest/gtest.h>

#include "app/core/dates.h"
#include "app/ui/controls/logic/pick_list.h"
#include "dispatch/console/console_model.h"
#include "tests/console/console_rig.h"
#include "tests/console/legacy_fixture.h"
#include "tests/support/scripted_pick_list.h"

namespace {

using 일집계::구분;
using F = 콘솔페이지::플래그;

class DayLoad : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::string(GetParam()) == "postgres" && !pgtest::available()) GTEST_SKIP() << "PostgreSQL test server not set";
    rig = std::make_unique<ConsoleRig>(QString::fromLatin1(GetParam()));
    ASSERT_TRUE(rig->ok) << rig->error.toStdString();
    model = std::make_unique<ConsoleModel>(*rig->s, picks);
  }
  void start() {
    model->로드(rig->day);
    model->초기화();
  }
  std::unique_ptr<ConsoleRig> rig;
  ScriptedPickList picks;
  std::unique_ptr<ConsoleModel> model;
};

INSTANTIATE_TEST_SUITE_P(Backends, DayLoad, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(DayLoad, TotalsOfTheFixtureDay) {
  fixtureDay(*rig);
  start();
  EXPECT_TRUE(rig->dialogs.shown.empty()) << rig->dialogs.texts().join("|").toStdString();
  const 일집계::결과& t = model->합계();
  // The totals bar: only codes 1 and 2, counted tickets only.
  EXPECT_DOUBLE_EQ(t.호기량[1], 16.51);
  EXPECT_DOUBLE_EQ(t.호기량[2], 18.00);
  EXPECT_EQ(t.호기대수[1], 3);
  EXPECT_EQ(t.호기대수[2], 3);
  EXPECT_EQ(t.대수, 6);
  EXPECT_DOUBLE_EQ(rig->g().tot_ye, 118.00);
  EXPECT_DOUBLE_EQ(rig->g().tot_ch, 34.51);
  EXPECT_DOUBLE_EQ(rig->g().oye_tlastmodified, 118.00);
  // The schedule page is chosen at start: "잔량" is the stored jan of the shown schedules.
  EXPECT_DOUBLE_EQ(rig->g().tot_jan, 84.49);

  struct Row {
    구분 c;
    double planned, plant1, plant2, remaining, rate;
  };
  const Row rows[] = {
      {구분::관수, 40, 0, 7, 33, 17.5},
      {구분::수의, 0, 0, 6, -6, 0},           // no planned volume: rate 0, remaining negative
      {구분::민수, 43, 6.5, 11, 25.5, 40.7},  // "0..." and " ..." codes count as private, bno 0 and blank as plant 2
      {구분::개인, 20, 4.51, 0, 15.49, 22.6},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(일집계::구분이름(r.c).toStdString());
    const auto& g = t.구분[size_t(r.c)];
    EXPECT_DOUBLE_EQ(g.예정, r.planned);
    EXPECT_DOUBLE_EQ(g.출하[1], r.plant1);
    EXPECT_DOUBLE_EQ(g.출하[2], r.plant2);
    EXPECT_DOUBLE_EQ(g.잔량, r.remaining);
    EXPECT_DOUBLE_EQ(g.율, r.rate);
  }
  // The class rows add up to less than the plants' volume plus the mortar: the
  // customer of no class is in neither the class rows nor "총계".
  EXPECT_DOUBLE_EQ(t.총계.예정, 103);
  EXPECT_DOUBLE_EQ(t.총계.출하합(), 35.01);
  EXPECT_DOUBLE_EQ(t.총계.잔량, 67.99);
  EXPECT_DOUBLE_EQ(t.총계.율, 34.0);

  // Another page: "잔량" is planned minus shipped again.
  model->페이지선택({1, 1});
  EXPECT_DOUBLE_EQ(rig->g().tot_jan, 83.49);
  EXPECT_TRUE(model->pollEnabled());
}

TEST_P(DayLoad, ScheduleGridFollowsEveryDayLoadWhateverPageWasChosen) {
  fixtureDay(*rig);
  const QDate next = rig->day.addDays(1);
  rig->schedule(1, "200009", 12, 12, " ", next);
  start();
  ASSERT_TRUE(model->예정바인드());
  EXPECT_EQ(model->예정격자().rowCount(), 7);
  EXPECT_EQ(model->예정현재(), 0);  // v_ccode 1

  model->페이지선택({3, 2});  // "총출하현황"
  EXPECT_EQ(model->flags().names(), QStringList({"물차현황", "출하설정", "총출하현황"}));
  int focusAsked = 0;
  QObject::connect(model.get(), &ConsoleModel::focusScheduleGridRequested, [&focusAsked] { ++focusAsked; });
  rig->g().yydate = dates::text(next);
  model->tot_yejung();
  // The grid shows the new date beside its totals; the focus stays off its page.
  ASSERT_TRUE(model->예정바인드());
  EXPECT_EQ(model->예정격자().rowCount(), 1);
  EXPECT_EQ(model->예정격자().value(0, "scode").toString(), "200009");
  EXPECT_EQ(focusAsked, 0);
  EXPECT_DOUBLE_EQ(rig->g().tot_ye, 12);
  EXPECT_EQ(model->예정전체().rowCount(), 1);

  model->페이지선택({1, 2});
  ASSERT_TRUE(model->예정바인드());
  EXPECT_EQ(model->예정격자().value(0, "scode").toString(), "200009");
  EXPECT_FALSE(model->pollEnabled());

  // Only schedules in progress, and none is: the grid stays empty, the totals cover all.
  rig->g().yydate = dates::text(rig->day);
  rig->g().v_ye_chk = 1;
  rig->scalar("UPDATE yejung SET STA_TIME = '2'");
  model->tot_yejung();
  EXPECT_FALSE(model->예정바인드());
  EXPECT_DOUBLE_EQ(rig->g().tot_ye, 118);
  EXPECT_DOUBLE_EQ(rig->g().tot_jan, 0);
}

TEST_P(DayLoad, ViewsAreRefreshedInTheirOrder) {
  fixtureDay(*rig);
  start();
  QStringList seen;
  auto record = [&](auto signal, const char* name) {
    QObject::connect(model.get(), signal, [&seen, name] { seen << QString::fromLatin1(name); });
  };
  record(&ConsoleModel::listsCleared, "cleared");
  record(&ConsoleModel::yearTotalsChanged, "year");
  record(&ConsoleModel::newestChanged, "newest");
  record(&ConsoleModel::tripTableChanged, "trips");
  record(&ConsoleModel::chartChanged, "chart");
  record(&ConsoleModel::ticketListChanged, "tickets");
  record(&ConsoleModel::waterListChanged, "water");
  record(&ConsoleModel::hourlyChanged, "hourly");
  record(&ConsoleModel::ownTrucksChanged, "own");
  record(&ConsoleModel::scheduleGridChanged, "grid");
  record(&ConsoleModel::totalsChanged, "totals");
  struct Case {
    int frame, page;
    QStringList order;
  };
  const Case cases[] = {
      {1, 1, {"cleared", "year", "newest", "trips", "chart", "hourly", "own", "grid", "totals", "chart"}},
      {1, 4, {"tickets", "cleared", "year", "newest", "trips", "tickets", "hourly", "own", "grid", "totals"}},
      {2, 1, {"cleared", "year", "newest", "trips", "water", "hourly", "own", "grid", "totals"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.frame).arg(c.page).toStdString());
    model->페이지선택({c.frame, c.page});
    if (c.frame != 1 || c.page != 1) model->tot_yejung();
    EXPECT_EQ(seen, c.order);
    seen.clear();
  }
}

TEST_P(DayLoad, FailedReadShowsOneMessageAndClearsTheDay) {
  fixtureDay(*rig);
  start();
  ASSERT_GT(model->송장().rowCount(), 0);
  rig->scalar("DROP TABLE songjang");
  model->tot_yejung();
  ASSERT_EQ(rig->dialogs.shown.size(), 1u) << rig->dialogs.texts().join("|").toStdString();
  EXPECT_EQ(rig->dialogs.shown[0].text, ConsoleModel::kReadFailed);
  EXPECT_EQ(model->송장().rowCount(), 0);
  EXPECT_EQ(model->예정전체().rowCount(), 0);
  EXPECT_EQ(rig->s->cursors.get("srview1")->rowCount(), 0);  // other forms do not see the previous day
  EXPECT_FALSE(model->예정바인드());
  EXPECT_DOUBLE_EQ(model->합계().tot_ye, 0);
  EXPECT_DOUBLE_EQ(rig->g().tot_ye, 0);
  EXPECT_TRUE(model->회전().empty());
  EXPECT_EQ(model->오류(), ConsoleModel::kReadFailed);
}

TEST_P(DayLoad, AFailedReadClearsTheTruckBoxFigures) {
  fixtureDay(*rig);
  rig->truck("1002", "이기사");
  start();
  model->차번호입력("1002");
  ASSERT_FALSE(model->기사탕수().isEmpty());
  ASSERT_GT(model->기사총량(), 0);
  rig->scalar("DROP TABLE songjang");
  model->tot_yejung();
  EXPECT_EQ(model->오류(), ConsoleModel::kReadFailed);
  // No figures of the previous day under a day that could not be read.
  EXPECT_EQ(model->기사탕수(), "");
  EXPECT_DOUBLE_EQ(model->기사총량(), 0);
  EXPECT_TRUE(model->차량별().list.rows.isEmpty());
}

TEST_P(DayLoad, DayOnOrBeforeTheCutOverDateWithoutTheLegacyDatabase) {
  fixtureDay(*rig);
  start();
  rig->g().yydate = dates::text(rig->g().최초사용일자);
  bool legacy = false;
  QObject::connect(model.get(), &ConsoleModel::cutOverChanged, [&](bool l) { legacy = l; });
  model->tot_yejung();
  EXPECT_TRUE(legacy);
  EXPECT_EQ(rig->g().qrn_work, 0);
  ASSERT_EQ(rig->dialogs.texts(), QStringList({ConsoleModel::kLegacyClosed}));
  EXPECT_EQ(model->송장().rowCount(), 0);
  EXPECT_DOUBLE_EQ(rig->g().tot_ye, 0);
}

TEST_P(DayLoad, MonthAndYearTotalsLeaveTheSharedMonthRangeAlone) {
  fixtureDay(*rig);
  const QDate s = rig->g().s_date, e = rig->g().e_date;
  start();
  EXPECT_EQ(rig->g().s_date, s);
  EXPECT_EQ(rig->g().e_date, e);
  // April: four month lines; yesterday's ticket is in the month too.
  EXPECT_EQ(model->년().월별.count(u'\r'), 4);
  EXPECT_DOUBLE_EQ(model->년().당월계, 35.01 + 6);
}

TEST_P(DayLoad, DayFileNamesKeepTheStampOfTheStartDay) {
  start();
  rig->clock.advanceMs(20 * 3600 * 1000);  // past midnight
  rig->g().yydate = dates::text(rig->day.addDays(3));
  model->tot_yejung();
  EXPECT_EQ(rig->g().lcyjfname, "YEDBF\\YE260414.DBF");
  EXPECT_EQ(rig->g().lcsjfname, "SODBF\\SO260414.DBF");
  EXPECT_EQ(rig->g().lcsefname, "SEDBF\\SE260414.TXT");
  EXPECT_EQ(rig->g().lcwcfname, "WADBF\\WA260414.DBF");
  EXPECT_EQ(rig->s->log.fileName(), "SEDBF\\SE260414.TXT");
  // The stamp itself follows the trip table's work date.
  EXPECT_EQ(rig->g().lcymd, "260417");
}

TEST_P(DayLoad, TruckBoxPicksFromTheTripTable) {
  fixtureDay(*rig);
  rig->truck("1001", "김기사");
  rig->truck("1002", "이기사");
  rig->truck("2001", "김민수");
  start();
  // More than one truck: the pick list, ordered by driver name.
  picks.picks.push_back(2);
  model->차번호입력("100");
  ASSERT_EQ(picks.shown.size(), 1u);
  EXPECT_EQ(picks.shown[0].제목, "> 차 량 선 택  <");
  EXPECT_EQ(picks.shownRows[0].value(0, "name").toString(), "김기사");
  EXPECT_EQ(model->기사이름(), "이기사");
  // The box shows the truck it filters by, and every view follows it: the
  // tickets, trips and volume of 1002 alone.
  EXPECT_EQ(model->차번호(), "1002");
  int tickets = 0, trips = 0;
  double volume = 0;
  for (int i = 0; i < model->송장().rowCount(); ++i) {
    const int chek = model->송장().value(i, "chek").toInt();
    if (model->송장().value(i, "cno").toString().trimmed() != "1002" || chek == 1 || chek == 5) continue;
    ++tickets;
    volume += model->송장().value(i, "lube").toDouble();
    if (model->송장().value(i, "lube").toDouble() > 0) ++trips;
  }
  ASSERT_GT(tickets, 0);
  EXPECT_EQ(model->차량별().list.rows.rowCount(), tickets);
  EXPECT_EQ(model->기사탕수(), QStringLiteral("총 %1 회").arg(trips));
  EXPECT_DOUBLE_EQ(model->기사총량(), volume);
  ASSERT_GT(model->시간별().rows.rowCount(), 0);
  for (int i = 0; i < model->시간별().rows.rowCount(); ++i)
    EXPECT_EQ(model->시간별().rows.value(i, "cno").toString().trimmed(), "1002");
  // A name finds by driver; one truck needs no list.
  model->차번호입력("민수");
  EXPECT_EQ(picks.shown.size(), 1u);
  EXPECT_EQ(model->기사이름(), "김민수");
}

TEST_P(DayLoad, ScheduleTicketsListAndItsRowChange) {
  fixtureDay(*rig);
  start();
  model->거래처별출하현황1(1);
  const Cursor& list = model->예정별().rows;
  ASSERT_EQ(list.rowCount(), 3);  // ticket 4 is deleted; the other day's ticket is not this day's
  EXPECT_DOUBLE_EQ(list.value(2, "누적량").toDouble(), 12.5);
  EXPECT_EQ(list.value(0, "상태").toString(), "타설");
  EXPECT_EQ(model->차번호(), "1001");  // the first row's truck
  model->예정송장행(1);
  EXPECT_EQ(model->차번호(), "1002");
  EXPECT_EQ(model->차량별().list.rows.rowCount(), 3);
  model->예정송장행(3);  // past the end
  EXPECT_TRUE(model->차량별().list.rows.isEmpty());
  model->거래처별출하현황1(0);
  EXPECT_TRUE(model->예정별().rows.isEmpty());
}

TEST_P(DayLoad, TicketListFiltersAndFixedSorts) {
  fixtureDay(*rig);
  start();
  auto conos = [&] {
    QList<int> out;
    for (int r = 0; r < model->송장목록().rowCount(); ++r) out << model->송장목록().value(r, "cono").toInt();
    return out;
  };
  rig->g().ccode = 1;
  model->페이지선택({1, 4});
  EXPECT_EQ(conos(), QList<int>({1, 2, 3}));  // schedule 1 without the deleted ticket 4
  EXPECT_EQ(model->송장목록현재(), 2);
  rig->g().DEL_CHK = 0;
  rig->g().code_chk = 0;
  model->송장정렬("scode,code,cono");
  EXPECT_EQ(conos(), QList<int>({11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13}));
  EXPECT_EQ(model->송장목록().value(0, "scode").toString(), "0A0001");
  // A key outside the fixed list sorts by ticket number.
  model->송장정렬("cono; DROP TABLE songjang");
  EXPECT_EQ(conos().front(), 1);
  EXPECT_EQ(conos().size(), 13);
  // Choosing the page again sorts by ticket number.
  model->송장정렬("saho");
  model->페이지선택({1, 4});
  EXPECT_EQ(rig->g().order_key, "CONO");
  EXPECT_EQ(conos().front(), 1);
}

TEST_P(DayLoad, OwnTruckTripsAndTheTripTable) {
  fixtureDay(*rig);
  rig->truck("1001", "김기사");
  rig->truck("1002", "이기사");
  rig->truck("123", "최기사");
  rig->truck("5001", "용차", "2", "용차");
  start();
  const Cursor& own = model->자차();
  ASSERT_EQ(own.rowCount(), 2);  // 123 ran under 0123 today, not under its own number
  EXPECT_EQ(own.value(0, "cno").toString(), "1001");
  EXPECT_EQ(own.value(0, "회전").toInt(), 3);    // tickets 1, 5 and 9 (status 6 counts)
  EXPECT_EQ(own.value(0, "월회전").toInt(), 4);  // and yesterday's
  const 차량일운행::행* r = model->운행표().find("1001");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->일회전수, 3);
  EXPECT_EQ(r->월회전수, 4);
}

// ----------------------------------------------------------------- legacy

class LegacyDay : public ::testing::Test {
 protected:
  void SetUp() override {
    rig = std::make_unique<ConsoleRig>(QStringLiteral("sqlite"), QDate(2015, 3, 9));
    ASSERT_TRUE(rig->ok) << rig->error.toStdString();
    QString error;
    ASSERT_TRUE(legacyfixture::open(rig->s->connections, rig->wf.root() + "/legacy", &error)) << error.toStdString();
    legacyfixture::day(rig->s->connections.database(handles::onhnd1));
  }
  std::unique_ptr<ConsoleRig> rig;
};

TEST_F(LegacyDay, TicketAndScheduleShapesCarryEveryConstant) {
  LegacyShipments legacy(rig->s->connections);
  QString error;
  const auto t = legacy.송장(QDate(2015, 3, 8), &error);
  ASSERT_TRUE(t) << error.toStdString();
  ASSERT_EQ(t->rowCount(), 5);
  EXPECT_EQ(t->columns(), schema::findServerTable("songjang")->columnNames());
  QList<int> conos;
  for (int r = 0; r < 5; ++r) conos << t->value(r, "CONO").toInt();
  EXPECT_EQ(conos, QList<int>({1, 3, 4, 2, 5}));  // by order number, then ticket number
  const std::vector<std::pair<const char*, QVariant>> first{
      {"DATE", QDate(2015, 3, 8)},
      {"CONO", 1},
      {"CODE", 1},
      {"법인코드", "079"},
      {"SCODE", "100001"},
      {"SAHO", "옛한빛건설"},
      {"HCODE", "0002"},
      {"HYUN", "둔산 오피스텔"},
      {"BCODE", "12"},
      {"BHAP", "  25-24-150"},
      {"TIME", "0730"},
      {"CNO", "1001"},
      {"LUBE", 6.0},
      {"YE", 30.0},
      {"BNO", "2"},
      {"HONHWA", "AE감수제"},
      {"GOL", "25mm 쇄석"},
      {"SIMEN", "보통포틀랜드"},
      {"CHEK", 0},
      {"NUGE1", 0},
      {"NUGE2", 0},
      {"HON", 0},
      {"PRT", 0},
      {"MOLLUBE", 0},
      {"공장코드", ""},
      {"CHEK_CONT", ""},
      {"REMK", ""},
      {"NAME", ""},
  };
  for (const auto& [column, want] : first) EXPECT_EQ(t->value(0, column).toString(), want.toString()) << column;
  // A load whose order is not in the day's orders.
  EXPECT_EQ(t->value(4, "CODE").toInt(), 0);
  EXPECT_EQ(t->value(4, "SCODE").toString(), "");
  EXPECT_EQ(t->value(4, "TIME").toString(), "1100");

  const auto s = legacy.예정(QDate(2015, 3, 8), &error);
  ASSERT_TRUE(s) << error.toStdString();
  ASSERT_EQ(s->rowCount(), 2);
  const std::vector<std::pair<const char*, QVariant>> order{
      {"date", QDate(2015, 3, 8)},
      {"code", 1},
      {"scode", "100001"},
      {"saho", "옛한빛건설"},
      {"hcode", "0002"},
      {"hyun", "둔산 오피스텔"},
      {"gol", "25mm 쇄석"},
      {"sno", ""},
      {"bcode", "12"},
      {"bhap", "25-24-150"},
      {"ye", 30.0},
      {"ch", 18.0},
      {"jan", 12.0},
      {"nuge", 3},
      {"f_time", ""},
      {"remk", "펌프카"},
      {"hon", 0},
      {"s_hyun", ""},
      {"h_tel", ""},
      {"jagup", ""},
      {"chkman", " "},
      {"spc_time", " "},
      {"STA_TIME", "2"},
      {"simen", "보통포틀랜드"},
      {"매출코드", "조합"},
      {"법인코드", "079"},
  };
  for (const auto& [column, want] : order) EXPECT_EQ(s->value(0, column).toString(), want.toString()) << column;

  const auto list = legacy.송장목록(QDate(2015, 3, 8), &error);
  ASSERT_TRUE(list) << error.toStdString();
  EXPECT_DOUBLE_EQ(list->value(0, "NUGE2").toDouble(), 18);  // the order's shipped volume
  EXPECT_EQ(list->value(0, "NUGE1").toInt(), 3);
  EXPECT_EQ(list->value(0, "REMK").toString(), "펌프카");

  const auto one = legacy.예정별송장(QDate(2015, 3, 8), 1, &error);
  ASSERT_TRUE(one) << error.toStdString();
  EXPECT_EQ(one->rowCount(), 3);
  EXPECT_EQ(one->value(1, "CONO").toInt(), 3);
}

TEST_F(LegacyDay, CutOverDayIsReadFromTheLegacyDatabaseTheNextDayFromTheOwn) {
  ScriptedPickList picks;
  ConsoleModel model(*rig->s, picks);
  rig->schedule(1, "300001", 9, 9, " ", QDate(2015, 3, 9));
  rig->g().yydate = "2015.03.08";
  model.로드(QDate(2015, 3, 9));
  model.초기화();
  EXPECT_TRUE(rig->dialogs.shown.empty()) << rig->dialogs.texts().join("|").toStdString();
  EXPECT_EQ(rig->g().qrn_work, 0);
  // Every legacy load counts; the plant boxes take codes 1 and 2 only.
  EXPECT_DOUBLE_EQ(model.합계().호기량[1], 12);
  EXPECT_DOUBLE_EQ(model.합계().호기량[2], 10.5);
  EXPECT_DOUBLE_EQ(rig->g().tot_ye, 50);
  EXPECT_DOUBLE_EQ(model.합계().구분[size_t(구분::민수)].출하합(), 22.5);
  ASSERT_TRUE(model.예정바인드());
  EXPECT_EQ(model.예정격자().value(1, "STA_TIME").toString(), "2");
  model.거래처별출하현황1(1);
  EXPECT_EQ(model.예정별().rows.rowCount(), 3);
  EXPECT_EQ(model.예정별().rows.value(0, "시간").toString(), "0730");

  rig->g().yydate = "2015.03.09";
  model.tot_yejung();
  EXPECT_EQ(rig->g().qrn_work, 1);
  EXPECT_DOUBLE_EQ(rig->g().tot_ye, 9);
}

}  // namespace
