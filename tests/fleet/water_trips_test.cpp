// Water-truck trips: the number of a new trip (one above the day's highest,
// drawn again when another station took it meanwhile), the registration's
// rules (driver by the truck's numeric value, the truck as typed, the time
// box or the clock, the schedule line's customer), and a delete that is
// refused or finds nothing being told.
#include "fleet/water/water_trips.h"

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include "fleet/water/water_registration.h"
#include "tests/console/console_rig.h"

namespace {

class WaterTrips : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    REQUIRE_BACKEND(GetParam());
    rig = std::make_unique<ConsoleRig>(QString::fromLatin1(GetParam()), QDate(2026, 3, 10));
    ASSERT_TRUE(rig->ok) << rig->error.toStdString();
    store = std::make_unique<물차기록>(rig->s->router);
  }
  물차행 trip(const char* cno, const QDate& day = {}) {
    물차행 t;
    t.wdate = day.isValid() ? day : rig->day;
    t.cno = QString::fromUtf8(cno);
    t.wTime = "0930";
    return t;
  }
  QList<int> numbers(const QDate& day) {
    QList<int> out;
    QSqlQuery q(rig->s->connections.database(handles::nhnd1));
    q.prepare("SELECT cono FROM wator WHERE wdate = ? ORDER BY cono");
    q.addBindValue(day);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    while (q.next()) out << q.value(0).toInt();
    return out;
  }
  std::unique_ptr<ConsoleRig> rig;
  std::unique_ptr<물차기록> store;
};

INSTANTIATE_TEST_SUITE_P(Backends, WaterTrips, ::testing::ValuesIn(dbtest::kBackends),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(WaterTrips, NumbersFollowTheHighestOfTheDay) {
  // The first trip of a day is 1; each date counts on its own.
  EXPECT_EQ(store->등록(trip("1001")).cono, 1);
  EXPECT_EQ(store->등록(trip("1001")).cono, 2);  // twice in a row: consecutive numbers
  EXPECT_EQ(store->등록(trip("1002", rig->day.addDays(1))).cono, 1);
  EXPECT_EQ(store->등록(trip("1003")).cono, 3);
  // With 1, 2 and 3 stored and 2 deleted the next is 4; with the highest
  // deleted, its number is the day's next again.
  ASSERT_TRUE(store->삭제(rig->day, 2).ok);
  EXPECT_EQ(store->등록(trip("1004")).cono, 4);
  ASSERT_TRUE(store->삭제(rig->day, 4).ok);
  EXPECT_EQ(store->등록(trip("1005")).cono, 4);
  EXPECT_EQ(numbers(rig->day), QList<int>({1, 3, 4}));
  EXPECT_EQ(rig->scalar("SELECT chek FROM wator WHERE wdate = ? AND cono = 4", {rig->day}).toInt(), 0);
  EXPECT_EQ(rig->scalar("SELECT bno FROM wator WHERE wdate = ? AND cono = 4", {rig->day}).toString(), "1");
}

TEST_P(WaterTrips, ANumberTakenByAnotherStationIsDrawnAgain) {
  // On the embedded database a second writer waits for this transaction: no
  // other station can store between the draw and the insert there.
  if (std::string(GetParam()) == "sqlite") GTEST_SKIP() << "one writer at a time on SQLite";
  store->등록(trip("1001"));
  // Another station stores trip 2 after this one drew 2 and before it stores it.
  QSqlDatabase other = QSqlDatabase::cloneDatabase(rig->s->connections.database(handles::nhnd1), "other_station");
  ASSERT_TRUE(other.open()) << other.lastError().text().toStdString();
  int collisions = 0;
  store->afterDraw = [&](const QDate& d, int cono) {
    if (collisions++ > 0) return;
    QSqlQuery q(other);
    q.prepare("INSERT INTO wator (wdate, cono, cno, name, wTime, chek) VALUES (?, ?, '2002', '다른기사', '0931', 0)");
    q.addBindValue(d);
    q.addBindValue(cono);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
  };
  const 물차기록::결과 r = store->등록(trip("1001"));
  EXPECT_TRUE(r.ok) << r.오류.toStdString();
  EXPECT_EQ(r.cono, 3);
  EXPECT_EQ(collisions, 2);
  EXPECT_EQ(numbers(rig->day), QList<int>({1, 2, 3}));
  // Each number names one trip: a delete by the pair removes only that trip.
  ASSERT_TRUE(store->삭제(rig->day, 2).ok);
  EXPECT_EQ(rig->scalar("SELECT cno FROM wator WHERE wdate = ? AND cono = 3", {rig->day}).toString(), "1001");
  other.close();
}

TEST_P(WaterTrips, ADeleteThatFindsNothingIsTold) {
  store->등록(trip("1001"));
  const 물차기록::결과 none = store->삭제(rig->day, 7);
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.행수, 0);
  EXPECT_EQ(numbers(rig->day), QList<int>({1}));
}

TEST(WaterTripsSqlite, ADeleteTheDatabaseRefusesIsToldAndKeepsTheTrip) {
  ConsoleRig rig;
  ASSERT_TRUE(rig.ok) << rig.error.toStdString();
  물차기록 store(rig.s->router);
  물차행 t;
  t.wdate = rig.day;
  t.cno = "1001";
  ASSERT_TRUE(store.등록(t).ok);
  QSqlQuery q(rig.s->connections.database(handles::nhnd1));
  ASSERT_TRUE(q.exec("CREATE TRIGGER keep_wator BEFORE DELETE ON wator BEGIN SELECT RAISE(ABORT, 'kept'); END"));
  const 물차기록::결과 r = store.삭제(rig.day, 1);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.오류.contains("kept")) << r.오류.toStdString();
  EXPECT_EQ(rig.scalar("SELECT COUNT(*) FROM wator").toInt(), 1);
}

// ------------------------------------------------------------- registration

struct RegistrationRig {
  RegistrationRig() : store(rig.s->router), reg(store, rig.g(), rig.dialogs, rig.clock) {
    schedules = Cursor(QStringList{"code", "scode", "saho", "hcode", "hyun", "bcode", "bhap"});
    schedules.appendRow({3, "200001", "세종시청", "0007", "세종 청사", "1240", "25-24-150"});
    trips = {{"0012", "김영이", "자차"}, {"12", "다른행", ""}, {"0034", "박삼사", "용차"}};
    rig.g().yydate = "2026.04.14";
    rig.clock.set(QDateTime(QDate(2026, 4, 14), QTime(9, 7, 33)));
  }
  QVariant stored(const char* column, int cono = 1) {
    return rig.scalar(QStringLiteral("SELECT %1 FROM wator WHERE wdate = ? AND cono = ?").arg(column),
                      {QDate(2026, 4, 14), cono});
  }
  ConsoleRig rig;
  물차기록 store;
  물차등록 reg;
  Cursor schedules;
  std::vector<차량일운행::행> trips;
};

TEST(WaterRegistration, StoresTheTruckAsTypedWithTheDriverOfItsNumberAndTheScheduleLine) {
  RegistrationRig r;
  ASSERT_TRUE(r.rig.ok) << r.rig.error.toStdString();
  bool refilled = false;
  ASSERT_TRUE(r.reg.실행({"12", "3", ""}, r.trips, r.schedules, [&] {
    refilled = true;
    // The list is refilled before the closing message.
    EXPECT_EQ(r.rig.dialogs.shown.size(), 1u);
  }));
  EXPECT_TRUE(refilled);
  ASSERT_EQ(r.rig.dialogs.shown.size(), 2u);
  EXPECT_EQ(r.rig.dialogs.shown[0].text, "12차량을 물차로 등록 합니다.");
  EXPECT_EQ(r.rig.dialogs.shown[0].title, "아니오 예");
  EXPECT_EQ(r.rig.dialogs.shown[1].text, "12호 차량을 물차로 등록하였습니다.");
  EXPECT_EQ(r.stored("cno").toString(), "12");       // as typed
  EXPECT_EQ(r.stored("name").toString(), "김영이");  // the driver of 0012, the first row of that value
  EXPECT_EQ(r.stored("wTime").toString(), "0907");   // the clock, hours first
  EXPECT_EQ(r.stored("code").toInt(), 3);
  EXPECT_EQ(r.stored("scode").toString(), "200001");
  EXPECT_EQ(r.stored("hyun").toString(), "세종 청사");
  EXPECT_EQ(r.stored("bhap").toString(), "25-24-150");
  EXPECT_EQ(r.stored("bno").toString(), "1");
}

TEST(WaterRegistration, TimeScheduleAndTruckCases) {
  struct Case {
    const char* truck;
    const char* schedule;
    const char* time;
    const char* wTime;
    const char* name;
    const char* saho;
  };
  const Case cases[] = {
      {"0034", "3", "-", "-", "박삼사", "세종시청"},     // a typed time is kept as typed
      {"34", "9", " 1412 ", "1412", "박삼사", ""},       // no such schedule: empty customer
      {"5555", "3", "123456", "12345", "", "세종시청"},  // a truck not in the table: no driver
      {"A1", "3", "", "0907", "", "세종시청"},           // no number value: only its own text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.truck);
    RegistrationRig r;
    ASSERT_TRUE(r.rig.ok);
    ASSERT_TRUE(r.reg.실행({c.truck, c.schedule, c.time}, r.trips, r.schedules));
    EXPECT_EQ(r.stored("wTime").toString(), QString::fromUtf8(c.wTime));
    EXPECT_EQ(r.stored("name").toString(), QString::fromUtf8(c.name));
    EXPECT_EQ(r.stored("saho").toString(), QString::fromUtf8(c.saho));
  }
}

TEST(WaterRegistration, AWorkDateOtherThanTodayStoresUnderTheWorkDate) {
  RegistrationRig r;
  ASSERT_TRUE(r.rig.ok);
  r.rig.g().yydate = "2026.04.10";
  ASSERT_TRUE(r.reg.실행({"0012", "3", ""}, r.trips, r.schedules));
  EXPECT_EQ(r.rig.scalar("SELECT wTime FROM wator WHERE wdate = ?", {QDate(2026, 4, 10)}).toString(), "0907");
  EXPECT_EQ(r.rig.scalar("SELECT COUNT(*) FROM wator WHERE wdate = ?", {QDate(2026, 4, 14)}).toInt(), 0);
}

TEST(WaterRegistration, NothingIsStoredWithoutATruckOnNoOrOnAViewOnlyStation) {
  struct Case {
    const char* what;
    const char* truck;
    bool answerNo;
    bool viewOnly;
    QStringList texts;
  };
  const Case cases[] = {
      {"blank truck", "  ", false, false, {"차량번호를 입력하시기 바랍니다."}},
      {"No", "0012", true, false, {"0012차량을 물차로 등록 합니다."}},
      {"view-only, refused before the question", "0012", false, true, {"여기서는 조회만 됩니다"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RegistrationRig r;
    ASSERT_TRUE(r.rig.ok);
    if (c.answerNo) r.rig.dialogs.answers = {DialogService::Answer::No};
    if (c.viewOnly) r.rig.g().조회용 = "Y";
    EXPECT_FALSE(r.reg.실행({c.truck, "3", ""}, r.trips, r.schedules));
    EXPECT_EQ(r.rig.dialogs.texts(), c.texts);
    EXPECT_EQ(r.rig.scalar("SELECT COUNT(*) FROM wator").toInt(), 0);
  }
}

}  // namespace
