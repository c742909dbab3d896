// The office console's logic without widgets: the class totals and month
// figures, the day load and its ticket list, the poll's rule, a failed read,
// the allotment of a public site, the legacy day's shapes, and the schedule
// writes that keep to the company keys.
#include <gtest/gtest.h>

#include <functional>

#include <QFile>

#include "app/core/plant_timers.h"
#include "app/ui/controls/logic/pick_list.h"
#include "office/console/office_allotment.h"
#include "office/console/office_model.h"
#include "office/console/office_texts.h"
#include "office/console/office_totals.h"
#include "schedules/schedule_lookup.h"
#include "schedules/schedule_writes.h"
#include "tests/console/legacy_fixture.h"
#include "tests/office/office_expect.h"
#include "tests/support/manual_timers.h"
#include "tests/support/scripted_pick_list.h"

namespace {

using officefixture::Ticket;

Cursor ticketRows(const std::vector<std::tuple<const char*, int, double>>& rows) {
  Cursor c(QStringList{"SCODE", "CHEK", "LUBE"});
  for (const auto& [scode, chek, lube] : rows) c.appendRow({QString::fromUtf8(scode), chek, lube});
  return c;
}

Cursor scheduleRows(const std::vector<std::pair<const char*, double>>& rows) {
  Cursor c(QStringList{"scode", "ye"});
  for (const auto& [scode, ye] : rows) c.appendRow({QString::fromUtf8(scode), ye});
  return c;
}

거래처분류표 classes() {
  Cursor ger(QStringList{"d11_code", "d11_mgcode"});
  ger.appendRow({"100001", "1"});
  ger.appendRow({"200001", "2"});
  ger.appendRow({"300001", "3"});
  거래처분류표 t;
  t.채우기(ger, "2");
  return t;
}

TEST(OfficeTotals, ClassesByTheMasterCountedTicketsRatesAndRemainders) {
  거래처분류표 t = classes();
  // A customer missing from the master stays, as private, and is noted.
  const Cursor saview = 사무집계::구분붙이기(ticketRows({{"100001", 0, 6.0},
                                                         {"100001", 1, 6.0},
                                                         {"200001", 5, 6.0},
                                                         {"200001", 3, 4.0},
                                                         {"300001", 2, 2.5},
                                                         {"900009", 0, 1.5}}),
                                             "SCODE", t);
  const Cursor rye = 사무집계::구분붙이기(scheduleRows({{"100001", 30}, {"200001", 0}, {"900009", 3}}), "scode", t);
  EXPECT_EQ(t.없는코드(), QStringList({"900009"}));
  EXPECT_EQ(saview.value(5, "mgcode").toString(), "");
  const 사무집계::일합계 d = 사무집계::하루(saview, rye, "2");
  EXPECT_DOUBLE_EQ(d.민수.출하, 6.0 + 2.5 + 1.5);
  EXPECT_DOUBLE_EQ(d.관수.출하, 4.0);
  EXPECT_DOUBLE_EQ(d.민수.예정, 33.0);
  // Planned 0 with shipments: a negative remainder and a rate of 0.
  EXPECT_DOUBLE_EQ(d.관수.예정, 0);
  EXPECT_DOUBLE_EQ(d.관수.잔량, -4.0);
  EXPECT_DOUBLE_EQ(d.관수.율, 0);
  EXPECT_DOUBLE_EQ(d.민수.율, 30.3);  // 10 / 33 to one decimal
  EXPECT_DOUBLE_EQ(d.총계.잔량, 33 - 14.0);
  EXPECT_DOUBLE_EQ(d.총계.율, 42.4);  // 14 / 33
}

TEST(OfficeTotals, MonthListOneLinePerMonthEachEndedByACarriageReturn) {
  거래처분류표 t = classes();
  const std::vector<요약::일자별량> days{{QDate(2026, 1, 5), "100001", 6},
                                         {QDate(2026, 3, 2), "200001", 1234.5},
                                         {QDate(2026, 3, 2), "900009", 2},
                                         {QDate(2026, 3, 9), "100001", 0.25}};
  const 사무집계::연월 march = 사무집계::년현황(days, t, QDate(2026, 3, 9));
  EXPECT_EQ(march.월목록, "1월:      6.00\r2월:      0.00\r3월:   1236.75\r");
  ASSERT_EQ(march.month1.size(), 3u);
  EXPECT_EQ(march.month1[1].date, QDate(2026, 3, 2));
  EXPECT_DOUBLE_EQ(march.month1[1].관수량, 1234.5);
  EXPECT_DOUBLE_EQ(march.month1[1].민수량, 2);
  EXPECT_DOUBLE_EQ(march.관수금월, 1234.5);
  EXPECT_DOUBLE_EQ(march.민수금월, 2.25);
  EXPECT_DOUBLE_EQ(march.총계금년(), 1242.75);
  // In January the list has one line and the month is the year.
  const 사무집계::연월 january = 사무집계::년현황(days, t, QDate(2026, 1, 31));
  EXPECT_EQ(january.월목록, "1월:      6.00\r");
  EXPECT_DOUBLE_EQ(january.총계금월(), january.총계금년());
}

TEST(OfficeTotals, StateWordOfTheProgressMark) {
  const std::pair<const char*, const char*> cases[] = {{"1", "출발"}, {"2", "도착"}, {"3", "타설"}, {"4", "종료"},
                                                       {"5", "귀환"}, {"6", "공장"}, {"", "공장"},  {" 3 ", "타설"}};
  for (const auto& [mark, word] : cases) EXPECT_EQ(OfficeConsoleModel::상태말(mark), word) << mark;
}

TEST(OfficeAllotment, ASaleBelongsToTheOrderedGradeOnlyWhenNoDigitFollows) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"25-240-15", "25-240-15", true},
      {"25-240-15", "25-240-150", false},
      {"25-240-15", "25-240-15(A)", true},
      {" 25-24-150 ", "25-24-150 ", true},
      {"25-24", "25-24-150", true},
      {"25-24-150", "25-24-15", false},
      {"", "25-24-150", false},
  };
  for (const auto& [ordered, sold, same] : cases)
    EXPECT_EQ(배정::같은규격(ordered, sold), same) << ordered << " " << sold;
}

TEST(OfficeTexts, QuestionsAndWarningAsTheOperatorReadsThem) {
  EXPECT_EQ(사무문구::삭제질문(5), "예정( 5)을 삭제합니까?\n\n예정 번호를 필히 확인하세요.");
  EXPECT_EQ(사무문구::삭제질문(12), "예정(12)을 삭제합니까?\n\n예정 번호를 필히 확인하세요.");
  EXPECT_EQ(사무문구::배정경고(30, 12.5, 17.5), "배정량 =   30.00\n출하량 =   12.50\n잔량 =   17.50");
}

// ------------------------------------------------------------ on a server

class OfficeDay : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    REQUIRE_BACKEND(GetParam());
    rig = std::make_unique<OfficeRig>(GetParam());
    ASSERT_TRUE(rig->ok) << rig->error.toStdString();
    model = std::make_unique<OfficeConsoleModel>(*rig->s, timers);
  }
  Station& st() { return *rig->s; }
  std::unique_ptr<OfficeRig> rig;
  ManualTimers timers;
  std::unique_ptr<OfficeConsoleModel> model;
};

TEST_P(OfficeDay, LoadShowsEveryScheduleAndTheTotalsOfTheCountedTickets) {
  rig->fixtureDay();
  model->로드();
  model->시작();
  const officeexpect::Day e = officeexpect::of(rig->day);
  const 사무집계::일합계& t = model->합계();
  EXPECT_NEAR(t.관수.예정, e.pub.planned, 1e-9);
  EXPECT_NEAR(t.민수.예정, e.priv.planned, 1e-9);
  EXPECT_NEAR(t.관수.출하, e.pub.shipped, 1e-9);
  EXPECT_NEAR(t.민수.출하, e.priv.shipped, 1e-9);
  EXPECT_NEAR(t.관수.율, e.pub.rate(), 1e-9);
  EXPECT_NEAR(t.총계.잔량, e.total().remaining(), 1e-9);
  EXPECT_NEAR(model->연월().관수금년, e.yearPub, 1e-9);
  EXPECT_NEAR(model->연월().민수금월, e.monthPriv, 1e-9);
  EXPECT_EQ(model->연월().월목록, officeexpect::monthList(e, rig->day));
  EXPECT_TRUE(model->상태글().isEmpty()) << model->상태글().toStdString();
  // Every schedule, the one of the missing customer too, in number order.
  ASSERT_EQ(model->예정().rowCount(), int(officefixture::schedules().size()));
  EXPECT_EQ(model->예정().value(4, "code").toInt(), 5);
  EXPECT_EQ(model->예정().value(4, "mgcode").toString(), "");
  // `month1` was rewritten for the report code.
  EXPECT_EQ(st().local.table(localtables::month1).count(), 4);
  // The missing code is logged once.
  QFile file(st().folder.path(st().log.fileName()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString log = QString::fromUtf8(file.readAll());
  EXPECT_EQ(log.count("700001"), 1) << log.toStdString();
  // With `work` 0 the first schedule is current and its counted tickets are
  // listed newest first, each with the schedule's state word.
  EXPECT_EQ(model->예정현재(), 0);
  EXPECT_TRUE(model->pollEnabled());
  const Cursor& list = model->송장목록();
  ASSERT_EQ(list.rowCount(), 3);
  EXPECT_EQ(list.value(0, "시간").toString(), "0726");
  EXPECT_EQ(list.value(2, "시간").toString(), "0710");
  EXPECT_EQ(list.value(0, "상태").toString(), "타설");
  EXPECT_EQ(st().g.grid3_rec, 1);
  EXPECT_EQ(st().g.ccode, 1);
}

TEST_P(OfficeDay, ReloadWhileBusyLeavesTheFocusAndKeepsTheScheduleByItsNumber) {
  rig->fixtureDay();
  model->로드();
  model->시작();
  model->예정행변경(1);
  ASSERT_EQ(model->송장목록().value(0, "예정").toInt(), 2);
  int focusRequests = 0;
  QObject::connect(model.get(), &OfficeConsoleModel::focusScheduleGridRequested, [&] { ++focusRequests; });
  struct Case {
    const char* busy;
    std::function<void()> make, undo;
  };
  const Case cases[] = {
      {"work 1", [&] { st().g.work = 1; }, [&] { st().g.work = 0; }},
      {"the operator at a box", [&] { model->operatorBusy = [] { return true; }; },
       [&] { model->operatorBusy = nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.busy);
    c.make();
    model->tot_yejung();
    c.undo();
    EXPECT_EQ(focusRequests, 0);
    // The second schedule stays current and its tickets are listed again.
    EXPECT_EQ(model->예정현재(), 1);
    EXPECT_EQ(model->예정().value(model->예정현재(), "code").toInt(), 2);
    EXPECT_EQ(model->송장목록().value(0, "예정").toInt(), 2);
    EXPECT_EQ(st().g.grid3_rec, 2);
  }
  // Nobody busy: the reload gives the grid the focus, on the same schedule.
  model->tot_yejung();
  EXPECT_EQ(focusRequests, 1);
  EXPECT_EQ(model->예정현재(), 1);
}

TEST_P(OfficeDay, PollStoresOnlyWhatChangedAndSkipsWhileBusy) {
  rig->fixtureDay();
  model->로드();
  model->시작();
  using R = 사무감시::결과;
  Globals& g = st().g;
  // The stored figures start at 0: the first poll finds the day changed.
  EXPECT_EQ(model->폴(), R::변경);
  EXPECT_DOUBLE_EQ(g.oso_tlastmodified, 10);  // 13 is cancelled
  EXPECT_EQ(model->폴(), R::변경);            // then the sums
  EXPECT_DOUBLE_EQ(g.oye_tlastmodified, 105);
  EXPECT_DOUBLE_EQ(g.oho_tlastmodified, 5);
  EXPECT_EQ(model->폴(), R::같음);
  // A cancellation below the highest number and a volume change are not seen.
  rig->exec(handles::nhnd1, "UPDATE songjang SET chek = 1, lube = 2 WHERE date = ? AND cono = 3", {rig->day});
  EXPECT_EQ(model->폴(), R::같음);
  // A new counted ticket is.
  rig->ticket({14, 1, 6.0, 0, "1100"}, "100001");
  EXPECT_EQ(model->폴(), R::변경);
  EXPECT_EQ(model->폴(), R::같음);
  // So is a change of the marks alone.
  rig->exec(handles::nhnd1, "UPDATE yejung SET hon = 4 WHERE date = ? AND code = 2", {rig->day});
  EXPECT_EQ(model->폴(), R::변경);
  EXPECT_DOUBLE_EQ(g.oho_tlastmodified, 8);
  // While `work` is 1 nothing is read.
  rig->ticket({15, 1, 6.0, 0, "1110"}, "100001");
  g.work = 1;
  EXPECT_EQ(model->폴(), R::쉼);
  EXPECT_DOUBLE_EQ(g.oso_tlastmodified, 14);
  g.work = 0;
  EXPECT_EQ(model->폴(), R::변경);
  // A reload or a new date leaves the stored figures.
  g.yydate = dates::text(rig->day.addDays(1));
  model->tot_yejung();
  EXPECT_DOUBLE_EQ(g.oso_tlastmodified, 15);
  EXPECT_EQ(model->폴(), R::변경);  // the new date has no ticket
  EXPECT_DOUBLE_EQ(g.oso_tlastmodified, 0);
}

TEST_P(OfficeDay, AFailedReadShowsTheStatusLineAndKeepsTheViewAndTheStoredFigures) {
  rig->fixtureDay();
  model->로드();
  model->시작();
  ASSERT_EQ(model->폴(), 사무감시::결과::변경);
  const double top = st().g.oso_tlastmodified;
  const double shipped = model->합계().총계.출하;
  st().connections.close(handles::nhnd1);
  EXPECT_EQ(model->폴(), 사무감시::결과::실패);
  EXPECT_DOUBLE_EQ(st().g.oso_tlastmodified, top);
  EXPECT_TRUE(model->상태글().startsWith(사무문구::감시실패)) << model->상태글().toStdString();
  model->tot_yejung();
  EXPECT_TRUE(model->상태글().startsWith(사무문구::읽기실패));
  EXPECT_DOUBLE_EQ(model->합계().총계.출하, shipped);
  EXPECT_EQ(model->예정().rowCount(), int(officefixture::schedules().size()));
  EXPECT_TRUE(rig->dialogs.shown.empty()) << "one status line, no message box";
}

TEST_P(OfficeDay, OrderSheetListMatchesSalesBeforeTheDayAndEndsWithTheTotal) {
  auto sheet = [&](const char* spec, double qty) {
    rig->exec(handles::nhnd, "INSERT INTO K18A (d11_code, d16_code, d14_name, d18_qty) VALUES ('200001', '0001', ?, ?)",
              {QString::fromUtf8(spec), qty});
  };
  auto sale = [&](const char* spec, double qty, const QDate& date) {
    rig->exec(
        handles::nhnd,
        "INSERT INTO pdmx310 (d31_date, d11_code, d16_code, d14_name, d31_qty) VALUES (?, '200001', '0001', ?, ?)",
        {date, QString::fromUtf8(spec), qty});
  };
  sheet("25-240-15", 100);
  sheet("25-240-15", 20);
  sheet("25-24-150", 50);
  sale("25-240-150", 30, rig->day.addDays(-2));  // another grade
  sale("25-240-15", 7, rig->day.addDays(-1));
  sale("25-24-150", 11, rig->day.addDays(-5));
  sale("25-24-150", 99, rig->day);  // on the work date: not yet counted
  배정::배정자료 a(st().router);
  QString why;
  const auto list = a.주문서("200001", " 0001", rig->day, rig->day, &why);
  ASSERT_TRUE(list) << why.toStdString();
  ASSERT_EQ(list->rowCount(), 3);
  const std::tuple<const char*, double, double> rows[] = {
      {"25-24-150", 50, 11}, {"25-240-15", 120, 7}, {"합 계", 170, 18}};
  for (int r = 0; r < 3; ++r) {
    const auto& [bhap, ordered, sold] = rows[r];
    EXPECT_EQ(list->value(r, "bhap").toString(), bhap);
    EXPECT_DOUBLE_EQ(list->value(r, "order_qty").toDouble(), ordered);
    EXPECT_DOUBLE_EQ(list->value(r, "lube").toDouble(), sold);
    EXPECT_DOUBLE_EQ(list->value(r, "잔량").toDouble(), ordered - sold);
  }
  const auto one = a.규격("200001", "0001", "25-240-15", rig->day, &why);
  ASSERT_TRUE(one);
  EXPECT_DOUBLE_EQ(one->배정, 120);
  EXPECT_DOUBLE_EQ(one->생산, 7);
  const auto none = a.규격("200001", "0001", "25-30-180", rig->day, &why);
  ASSERT_TRUE(none);
  EXPECT_DOUBLE_EQ(none->잔량, 0);
  EXPECT_TRUE(a.주문서("200001", "0002", rig->day, rig->day, &why)->isEmpty());
}

TEST_P(OfficeDay, ChangeStatusAndDeletionKeepToTheStationsCompany) {
  rig->customer("100001", "한빛건설(주)", "1");
  rig->schedule(3, "100001", 30);
  rig->ticket({1, 3, 6, 0, "0800"}, "100001");
  // Another company's schedule and ticket of the same date and number.
  rig->exec(handles::nhnd1, "UPDATE yejung SET 법인코드 = '079' WHERE date = ? AND code = 3", {rig->day});
  rig->ticket({2, 3, 6, 0, "0810"}, "100001", "079");
  예정쓰기 w(st().router, st().g);
  w.회사키비교(true);
  예정입력 in;
  in.거래처코드 = "100001";
  in.거래처명 = "새이름";
  in.현장코드 = "0002";
  in.현장명 = "새현장";
  in.규격코드 = "1300";
  in.규격명 = "25-30-180";
  in.예정량 = 40;
  // The schedule is not this company's: nothing is written, its tickets stay.
  쓰기결과 r = w.수정(rig->day, 3, std::nullopt, in, "1", std::nullopt, std::nullopt);
  EXPECT_TRUE(r.거절());
  EXPECT_EQ(rig->value("SELECT COUNT(*) FROM songjang WHERE saho = '새이름'").toInt(), 0);
  EXPECT_TRUE(w.상태변경(rig->day, 3, "2").거절());
  EXPECT_TRUE(w.송장과함께삭제(rig->day, 3).거절());

  rig->exec(handles::nhnd1, "UPDATE yejung SET 법인코드 = '095' WHERE date = ? AND code = 3", {rig->day});
  ASSERT_TRUE(w.수정(rig->day, 3, std::nullopt, in, "1", std::nullopt, std::nullopt).ok());
  EXPECT_EQ(rig->value("SELECT saho FROM songjang WHERE cono = 1").toString(), "새이름");
  EXPECT_EQ(rig->value("SELECT saho FROM songjang WHERE cono = 2").toString(), "거래처100001")
      << "the other company's ticket is not rewritten";
  // Deletion removes the schedule and its tickets, not the other company's.
  ASSERT_TRUE(w.송장과함께삭제(rig->day, 3).ok());
  EXPECT_EQ(rig->value("SELECT COUNT(*) FROM yejung").toInt(), 0);
  EXPECT_EQ(rig->value("SELECT COUNT(*) FROM songjang").toInt(), 1);
}

class MapBoxes final : public 예정입력상자 {
 public:
  QString 값(칸 b) const override { return v.count(b) ? v.at(b) : QString(); }
  void 넣기(칸 b, const QString& t) override { v[b] = t; }
  void 초점(칸) override {}
  std::map<칸, QString> v;
};

TEST_P(OfficeDay, GradeSearchGivesThePollBackAsItWas) {
  // By name "25-24-150" comes first, by code "1240".
  rig->mix("2524", "25-24-150");
  rig->mix("1240", "25-24-150(A)");
  ScriptedPickList picks;
  FakeConsole console;
  for (bool before : {true, false}) {
    console.poll = before;
    MapBoxes boxes;
    boxes.v[예정입력상자::칸::규격명] = "25-24";
    출하예정조회(st().router, picks, rig->dialogs, st().g, &console).규격조회(boxes, false, "zelk");
    EXPECT_EQ(boxes.v[예정입력상자::칸::규격코드], "1240") << "listed by code";
    EXPECT_EQ(console.poll, before);
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, OfficeDay, ::testing::ValuesIn(dbtest::kBackends));

// ------------------------------------------------------------ legacy day

TEST(OfficeLegacyDay, OrdersInTheOfficesScheduleShapeAndLoadsByCustomerSiteAndTime) {
  OfficeRig rig("sqlite", QDate(2015, 3, 8));
  ASSERT_TRUE(rig.ok) << rig.error.toStdString();
  QString error;
  ASSERT_TRUE(legacyfixture::open(rig.s->connections, rig.wf.root() + "/legacy", &error)) << error.toStdString();
  QSqlDatabase fb = rig.s->connections.database(handles::onhnd1);
  legacyfixture::day(fb);
  legacyfixture::exec(fb, "UPDATE r_suju SET GROUND = '  042-111  ' WHERE seq = '01'");
  LegacyShipments legacy(rig.s->connections);
  const auto orders = legacy.사무예정(rig.day, &error);
  ASSERT_TRUE(orders) << error.toStdString();
  ASSERT_EQ(orders->rowCount(), 2);
  const std::pair<const char*, QVariant> first[] = {
      {"code", 1},
      {"scode", "100001"},
      {"saho", "옛한빛건설"},
      {"hyun", "둔산 오피스텔"},
      {"bhap", "25-24-150"},
      {"ye", 30.0},
      {"ch", 18.0},
      {"jan", 12.0},
      {"nuge", 3},
      {"gol", "          "},
      {"simen", "          "},
      {"f_time", "0000"},
      {"spc_time", "     "},
      {"STA_TIME", "     "},
      {"hon", 0},
      {"jagup", "펌프카"},
      {"remk", "042-111"},
      {"chkman", ""},
      {"매출코드", "조합"},
  };
  for (const auto& [column, v] : first) EXPECT_EQ(orders->value(0, column), v) << column;
  EXPECT_TRUE(orders->value(0, "mg").isNull());
  // The list of one order's loads: running number as truck count, no running volume.
  const auto loads = legacy.사무예정별송장(rig.day, 1, &error);
  ASSERT_TRUE(loads);
  ASSERT_EQ(loads->rowCount(), 3);
  EXPECT_EQ(loads->value(0, "TIME").toString(), "0730");
  EXPECT_EQ(loads->value(2, "TIME").toString(), "1020");
  EXPECT_EQ(loads->value(2, "NUGE1").toInt(), 4);
  EXPECT_EQ(loads->value(0, "NUGE2").toDouble(), 0);
  EXPECT_EQ(loads->value(0, "DATE").toString(), "20150308");
}

TEST(OfficeLegacyDay, LegacyDayShowsOrdersInProgressWithOwnMonthFiguresAndNoEntry) {
  OfficeRig rig("sqlite", QDate(2015, 3, 8));
  ASSERT_TRUE(rig.ok) << rig.error.toStdString();
  ManualTimers timers;
  OfficeConsoleModel model(*rig.s, timers);
  model.로드();
  // Without the legacy connection the day cannot be read, and the line says so.
  model.시작();
  EXPECT_TRUE(model.상태글().startsWith(사무문구::옛자료없음)) << model.상태글().toStdString();
  QString error;
  ASSERT_TRUE(legacyfixture::open(rig.s->connections, rig.wf.root() + "/legacy", &error)) << error.toStdString();
  legacyfixture::day(rig.s->connections.database(handles::onhnd1));
  rig.customer("100001", "한빛건설(주)", "1");
  rig.customer("200001", "국방시설본부", "2");
  // Own tickets of the month, and one of the legacy day itself.
  rig.ticket({1, 1, 6, 0, "0800", "1", QDate(2015, 3, 2)}, "200001");
  rig.ticket({1, 1, 4, 0, "0800", "1", QDate(2015, 3, 8)}, "100001");
  model.tot_yejung();
  EXPECT_TRUE(model.상태글().isEmpty());
  EXPECT_TRUE(model.옛날자료());
  EXPECT_FALSE(model.입력보임());
  ASSERT_EQ(model.예정().rowCount(), 2);
  // The shipped total is the legacy loads' of known customers; the month's are own tickets.
  EXPECT_DOUBLE_EQ(model.합계().관수.출하, 6.0);
  EXPECT_DOUBLE_EQ(model.합계().민수.출하, 18.0 + 4.5);  // order 01, and the load of no order counts private
  EXPECT_DOUBLE_EQ(model.연월().관수금월, 6.0);
  EXPECT_DOUBLE_EQ(model.연월().민수금월, 4.0);
  EXPECT_EQ(model.송장목록().rowCount(), 3);
  EXPECT_EQ(model.송장목록().value(0, "누적량").toDouble(), 0);
  // A later day shows the entry again.
  rig.g().yydate = "2015.04.01";
  model.tot_yejung();
  EXPECT_FALSE(model.옛날자료());
  EXPECT_TRUE(model.입력보임());
}

}  // namespace
