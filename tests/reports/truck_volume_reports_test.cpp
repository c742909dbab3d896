// The reports by truck, truck ticket detail, truck period, by mix, by day and
// by month against small sets of tickets, water-truck trips and trucks, on the
// embedded default and on PostgreSQL. The expected figures are worked out here
// from the rows themselves, by each report's own status rules.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <map>
#include <set>
#include <tuple>

#include "app/core/clock.h"
#include "app/local/local_tables.h"
#include "app/station.h"
#include "reports/forms/day_month_reports.h"
#include "reports/forms/mix_report.h"
#include "reports/forms/truck_detail_report.h"
#include "reports/forms/truck_period_report.h"
#include "reports/forms/truck_report.h"
#include "reports/forms/truck_times.h"
#include "reports/frame/chart_text.h"
#include "tests/reports/failing_source.h"
#include "tests/support/fixtures.h"
#include "tests/support/scripted_pick_list.h"
#include "tests/support/test_doubles.h"

namespace {

// Korean text appears in literals, field names and expected results, so it is decoded as UTF-8 in
// one place.
QString S(const char* s) { return QString::fromUtf8(s); }
QDate D(int y, int m, int d) { return QDate(y, m, d); }

struct Ticket {
  QDate date;
  int cono;
  const char* scode;
  const char* bcode;
  const char* bhap;
  const char* honhwa;
  double lube;
  int chek;
  const char* cont;
  const char* time;
  const char* cno;
  const char* name;
};

// Only the fields that the reports' figures depend on; insert() fills in one fixed customer, site
// and mix and numbers the trips itself.
struct Trip {
  QDate date;
  const char* time;
  const char* cno;
  const char* name;
  int chek;
};

// Truck 1001 has three counted tickets (statuses 0, 2 and 3), a return, a
// deletion earlier in the day than any load and a diverted ticket later than
// any; its water trip runs under another driver's name. Truck 1004 has only a
// return, 1005 only a diverted ticket. Mix 1180 is shipped under two names;
// "0150" and "150" are one mix. Two tickets lie on both sides of 31 December.
const std::vector<Ticket> kTickets{
    {D(2026, 3, 2), 1, "100001", "1180", "25-24-150", "AE감수제", 6.0, 0, "", "0830", "1001", "김기사"},
    {D(2026, 3, 2), 2, "200001", "1180", "25-24-150", "AE감수제", 6.5, 2, "", "1405", "1001", "김기사"},
    {D(2026, 3, 3), 1, "100001", "1210", "25-21-120", "고성능", 7.0, 3, "", "2405", "1001", "김기사"},
    {D(2026, 3, 2), 3, "200001", "1180", "25-24-150", "AE감수제", 5.0, 1, "회차", "0910", "1001", "김기사"},
    {D(2026, 3, 3), 2, "100001", "1180", "25-24-150", "AE감수제", 4.0, 1, "삭제", "0650", "1001", "김기사"},
    {D(2026, 3, 2), 4, "100001", "1180", "25-24-150", "AE감수제", 3.0, 5, "", "2510", "1001", "김기사"},
    {D(2026, 3, 2), 5, "200001", "1180", "25-24-150 신", "유동화제", 8.0, 0, "", "2505", "1002", "이기사"},
    {D(2026, 3, 3), 3, "100001", "0150", "18-18-80", "", 5.5, 0, "", "1000", "1003", "박기사"},
    {D(2026, 3, 3), 4, "100001", "150", "18-18-80", "", 4.5, 4, "", "1100", "1003", "박기사"},
    {D(2026, 3, 3), 5, "100001", "1210", "25-21-120", "고성능", 6.0, 1, "회차", "1200", "1004", "최기사"},
    {D(2026, 3, 3), 6, "200001", "1210", "25-21-120", "고성능", 2.0, 5, "", "1300", "1005", "정기사"},
    {D(2025, 12, 31), 1, "200001", "1180", "25-24-150", "AE감수제", 6.0, 0, "", "0900", "1001", "김기사"},
    {D(2026, 1, 1), 1, "100001", "1180", "25-24-150", "AE감수제", 5.0, 0, "", "0800", "1002", "이기사"},
};

// The trips of trucks 2001 and 2002 have statuses 1 and 5, and these trucks have no tickets, so
// they must not appear in a report at all.
const std::vector<Trip> kTrips{
    {D(2026, 3, 2), "0600", "1001", "박기사", 0},   {D(2026, 3, 3), "1500", "1002", "이기사", 0},
    {D(2026, 3, 3), "1600", "2001", "물차기사", 1}, {D(2026, 3, 3), "1700", "2002", "물차기사", 5},
    {D(2025, 12, 31), "1000", "1001", "김기사", 0},
};

// Both ends are included. With the end before the start no date passes, which is how the reversed
// period comes to expect an empty report.
bool in(const QDate& d, const QDate& from, const QDate& to) { return d >= from && d <= to; }
// Status 1 alone is not enough, since deletions carry it too.
bool returned(const Ticket& t) { return t.chek == 1 && S(t.cont) == "회차"; }

// Gives each test a station with freshly opened databases on the backend named by the parameter. A
// test inserts its rows, calls build() with a report, and reads the outcome through result().
// Members are constructed in the order they are declared, and that order matters: station takes
// wf, clock and dialogs, and shipping takes the station's router. frame comes after them and so is
// destroyed before them.
class TruckAndVolumeReports : public ::testing::TestWithParam<const char*> {
 protected:
  // The handles "nhnd" and "nhnd1" are the names under which exec() later finds the databases.
  // Only two customers are put on file, 100001 with class "1" and 200001 with class "2"; a ticket
  // of another customer tests the missing-customer case.
  void SetUp() override {
    REQUIRE_BACKEND(GetParam());
    QString error;
    ASSERT_TRUE(dbtest::openMigrated(station.connections, "nhnd", DbRole::Sales, GetParam(), wf.folder(), &error))
        << error.toStdString();
    ASSERT_TRUE(dbtest::openMigrated(station.connections, "nhnd1", DbRole::Shipping, GetParam(), wf.folder(), &error))
        << error.toStdString();
    ASSERT_TRUE(station.local.open(&error)) << error.toStdString();
    for (const auto& [code, name, mg] : {std::tuple{"100001", "민간건설", "1"}, std::tuple{"200001", "국방시설", "2"}})
      ASSERT_TRUE(exec("nhnd", "INSERT INTO pdmx110 (d11_code, d11_cname, d11_mgcode) VALUES (?, ?, ?)",
                       {S(code), S(name), S(mg)}));
  }

  // ASSERT macros cannot be used in a function that returns a value, so a failed statement is
  // recorded with ADD_FAILURE and reported as false. Callers wrap the call in ASSERT_TRUE to stop
  // there.
  bool exec(const char* handle, const char* sql, const QVariantList& values) {
    QSqlQuery q(station.connections.database(handle));
    q.prepare(S(sql));
    for (const QVariant& v : values) q.addBindValue(v);
    if (q.exec()) return true;
    ADD_FAILURE() << q.lastError().text().toStdString();
    return false;
  }

  // The values must follow the column list, where the third column is the literal 1 and takes no
  // value. Customer and site names are made from their codes, so no row in the customer table is
  // needed.
  bool insert(const Ticket& t, const char* hcode = "0001") {
    return exec(
        "nhnd1",
        "INSERT INTO songjang (date, cono, code, scode, saho, hcode, hyun, bcode, bhap, honhwa, time, cno, name, "
        "lube, chek, chek_cont) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {t.date, t.cono, S(t.scode), S("거래처") + S(t.scode), S(hcode), S("현장") + S(hcode), S(t.bcode), S(t.bhap),
         S(t.honhwa), S(t.time), S(t.cno), S(t.name), t.lube, t.chek, S(t.cont)});
  }
  // ++trips gives each trip a new number within the test; the counter starts at 0 again for the
  // next test because the fixture object is new.
  bool insert(const Trip& w) {
    return exec("nhnd1",
                "INSERT INTO wator (wdate, cono, wtime, cno, name, code, scode, saho, hcode, hyun, bcode, bhap, bno, "
                "chek) VALUES (?, ?, ?, ?, ?, 1, '100001', '민간건설', '0001', '현장', '1180', '25-24-150', '1', ?)",
                {w.date, ++trips, S(w.time), S(w.cno), S(w.name), w.chek});
  }
  bool insertCar(const char* cno, const char* name, const char* belong) {
    return exec("nhnd1", "INSERT INTO car (cno, name, belong) VALUES (?, ?, ?)", {S(cno), S(name), S(belong)});
  }
  // Must stay a void function, because ASSERT_TRUE leaves it with a bare return.
  void insertAll() {
    for (const Ticket& t : kTickets) ASSERT_TRUE(insert(t));
    for (const Trip& w : kTrips) ASSERT_TRUE(insert(w));
  }

  // Makes a new frame for each call and drops the one before it, then runs Load before Init. The
  // frame works on the caller's report object, so the report has to live as long as the frame is
  // used. Without a source the reads go to the shipping database; a test passes its own source to
  // make reads fail.
  bool build(일보& report, const QDate& from, const QDate& to, 출하자료원* source = nullptr) {
    frame = std::make_unique<일보틀>(station, source ? *source : shipping, report);
    frame->Load();
    return frame->Init(from, to);
  }
  // Looks the result up by the report's own cursor name. Fetch it again after another build
  // instead of keeping the old pointer.
  std::shared_ptr<Cursor> result(const 일보& report) { return station.cursors.get(report.결과이름()); }

  TempWorkFolder wf;
  // The clock stands still at 18:00 on 3 March 2026, the same day the station is started with, so
  // no result depends on the day the tests run.
  ManualClock clock{QDateTime(D(2026, 3, 3), QTime(18, 0))};
  ScriptedDialogs dialogs;
  Station station{wf.root(), Globals::forDispatch(D(2026, 3, 3)), clock, dialogs};
  RouterShippingSource shipping{station.router};
  std::unique_ptr<일보틀> frame;
  int trips = 0;  // the trips' numbers
};

struct Period {
  const char* what;
  QDate from, to;
};
// In the two days truck 1001 has its full mix of statuses; the single day leaves out the tickets
// of 2 March; the third period joins two years; the reversed one must build without error and give
// no lines.
const Period kPeriods[] = {
    {"two days", D(2026, 3, 2), D(2026, 3, 3)},
    {"one day", D(2026, 3, 3), D(2026, 3, 3)},
    {"past 31 December", D(2025, 12, 31), D(2026, 1, 1)},
    {"end before start", D(2026, 3, 3), D(2026, 3, 2)},
};

// First and last load differ only from hour 24 on. For 2405 the first load keeps "24:05", while
// the last load takes 24 hours off and shows "00:05". Hours below ten are padded with a blank ("
// 8:30"), but a wrapped hour is padded with a zero.
TEST(TruckTimes, FirstAndLastLoadTexts) {
  struct Case {
    int hhmm;
    const char* first;
    const char* last;
  };
  const Case cases[] = {{830, " 8:30", " 8:30"},  {1405, "14:05", "14:05"}, {2359, "23:59", "23:59"},
                        {2405, "24:05", "00:05"}, {2510, "25:10", "01:10"}, {2505, "25:05", "01:05"},
                        {5, " 0:05", " 0:05"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hhmm);
    EXPECT_EQ(차량시각::첫차(c.hhmm), S(c.first));
    EXPECT_EQ(차량시각::막차(c.hhmm), S(c.last));
  }
  // Blank, empty and non-numeric times must be skipped: read as 0 they would become the first load
  // instead of 0650. The last load is chosen by the raw number, so 2510 beats 1405 and only its
  // text wraps to "01:10".
  차량시각::범위 r;
  for (const char* t : {"1405", " ", "", "0650", "2510", "x"}) r.더하기(S(t));
  EXPECT_EQ(r.첫차글(), " 6:50");
  EXPECT_EQ(r.막차글(), "01:10");
  // A range that never received a time shows an empty text, not a time of zero.
  EXPECT_EQ(차량시각::범위{}.첫차글(), "");
}

// Works out one line per truck and driver. Over the two days truck 1001 with its ticket driver has
// 6.0 + 6.5 + 7.0 = 19.5 in 3 trips, 1 return and no water trips.
TEST_P(TruckAndVolumeReports, ByTruckCountsEachStatusAsItsRuleSays) {
  insertAll();
  for (const Period& p : kPeriods) {
    SCOPED_TRACE(p.what);
    // (cno, name) -> volume, trips, returns, water trips, first, last
    std::map<std::pair<QString, QString>, std::tuple<double, int, int, int, int, int>> expected;
    // Returns a reference into the map, so the callers add straight to the stored line.
    // try_emplace leaves an existing line as it is. The starting times 9999 and -1 give way to the
    // first real time, and a line is only made where a time follows.
    auto line = [&](const char* cno, const char* name) -> auto& {
      auto [it, fresh] = expected.try_emplace({S(cno), S(name)}, 0.0, 0, 0, 0, 9999, -1);
      return it->second;
    };
    auto time = [](auto& e, const char* t) {
      std::get<4>(e) = std::min(std::get<4>(e), S(t).toInt());
      std::get<5>(e) = std::max(std::get<5>(e), S(t).toInt());
    };
    // A ticket opens a line and moves its first and last time whatever its status is. Truck 1005,
    // with one diverted ticket, is therefore listed with volume 0 and no trips.
    for (const Ticket& t : kTickets) {
      if (!in(t.date, p.from, p.to)) continue;
      auto& e = line(t.cno, t.name);
      if (t.chek != 1 && t.chek != 5) std::get<0>(e) += t.lube, std::get<1>(e) += 1;
      if (returned(t)) std::get<2>(e) += 1;
      time(e, t.time);
    }
    // Water trips follow a stricter rule than tickets: one with status 1 or 5 neither opens a line
    // nor touches the times.
    for (const Trip& w : kTrips) {
      if (!in(w.date, p.from, p.to) || w.chek == 1 || w.chek == 5) continue;
      auto& e = line(w.cno, w.name);
      std::get<3>(e) += 1;
      time(e, w.time);
    }
    차량별출하일보 report;
    ASSERT_TRUE(build(report, p.from, p.to)) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(station.g.FINAME, "CAR_SON1");
    const auto rows = result(report);
    ASSERT_EQ(rows->columns(), report.결과열());
    // Fatal on purpose: the loop below moves the map iterator along with the rows and would run
    // past its end if the report had more lines.
    ASSERT_EQ(rows->rowCount(), int(expected.size()));
    // The map orders by truck number and then driver name, both as text, and the report's rows
    // must come in the same order.
    auto it = expected.begin();  // truck number, then driver name
    for (int r = 0; r < rows->rowCount(); ++r, ++it) {
      SCOPED_TRACE(r);
      EXPECT_EQ(rows->value(r, "cno").toString(), it->first.first);
      EXPECT_EQ(rows->value(r, "name").toString(), it->first.second);
      const auto& [volume, trips, returns, water, first, last] = it->second;
      EXPECT_DOUBLE_EQ(rows->value(r, "출하량").toDouble(), volume);
      EXPECT_EQ(rows->value(r, "회전수").toInt(), trips);
      EXPECT_EQ(rows->value(r, "회차수").toInt(), returns);
      EXPECT_EQ(rows->value(r, "물차수").toInt(), water);
      EXPECT_EQ(rows->value(r, "첫차").toString(), 차량시각::첫차(first));
      EXPECT_EQ(rows->value(r, "막차").toString(), 차량시각::막차(last));
    }
  }
  // The two days as the operator reads them: the deletion's time of day leads,
  // the diverted ticket after midnight ends; the water trip is a line of its own.
  차량별출하일보 report;
  ASSERT_TRUE(build(report, D(2026, 3, 2), D(2026, 3, 3)));
  const auto rows = result(report);
  // Written out by hand, so that a mistake shared by the report and the loop above would still
  // show. Truck 1002 joins both sources in one line: its water trip at 1500 is the first load and
  // its ticket at 2505 the last.
  const std::vector<std::tuple<QString, QString, QString, QString>> shown{
      {"1001", "김기사", " 6:50", "01:10"}, {"1001", "박기사", " 6:00", " 6:00"}, {"1002", "이기사", "15:00", "01:05"},
      {"1003", "박기사", "10:00", "11:00"}, {"1004", "최기사", "12:00", "12:00"}, {"1005", "정기사", "13:00", "13:00"}};
  ASSERT_EQ(rows->rowCount(), int(shown.size()));
  for (int r = 0; r < rows->rowCount(); ++r)
    EXPECT_EQ(std::make_tuple(rows->value(r, "cno").toString(), rows->value(r, "name").toString(),
                              rows->value(r, "첫차").toString(), rows->value(r, "막차").toString()),
              shown[size_t(r)]);
}

TEST_P(TruckAndVolumeReports, TruckPeriodFiguresAndTheirIdentities) {
  insertAll();
  for (const Period& p : kPeriods) {
    SCOPED_TRACE(p.what);
    struct Figures {
      double 출하량 = 0, 회차량 = 0, 총출하량 = 0, 삭제량 = 0;
      int 회전수 = 0, 회차수 = 0, 월회차 = 0, 총회전 = 0, 삭제수 = 0, 물차수 = 0;
    };
    std::map<std::pair<QString, QString>, Figures> expected;
    for (const Ticket& t : kTickets) {
      // The test for status 5 comes before the map is touched, since looking up a key with []
      // would already create a line.
      if (!in(t.date, p.from, p.to) || t.chek == 5) continue;
      Figures& f = expected[{S(t.cno), S(t.name)}];
      if (t.chek != 1) f.출하량 += t.lube, ++f.회전수;
      // 회차량 and 회차수 take in returns and deletions alike; only 월회차 below counts true returns.
      if (t.chek == 1) f.회차량 += t.lube, ++f.회차수;
      if (returned(t)) ++f.월회차;
      // The gross figures are the counted tickets plus the returns; deletions are left out of
      // them.
      if (t.chek != 1 || returned(t)) f.총출하량 += t.lube, ++f.총회전;
      if (t.chek == 1 && !returned(t)) f.삭제량 += t.lube, ++f.삭제수;
    }
    // A trip may open a line of its own: the water trip on truck 1001 under another driver gives a
    // line where only the water counts are not zero.
    for (const Trip& w : kTrips)
      if (in(w.date, p.from, p.to) && w.chek != 1 && w.chek != 5) ++expected[{S(w.cno), S(w.name)}].물차수;

    차량별월별출하일보 report;
    ASSERT_TRUE(build(report, p.from, p.to));
    EXPECT_EQ(station.g.FINAME, "GER_SONG");
    const auto rows = result(report);
    ASSERT_EQ(rows->columns(), report.결과열());
    ASSERT_EQ(rows->rowCount(), int(expected.size()));  // truck 1005 has only a diverted ticket: no line
    auto it = expected.begin();
    for (int r = 0; r < rows->rowCount(); ++r, ++it) {
      SCOPED_TRACE(r);
      // Reads volumes and counts alike as double; the counts are small whole numbers, so comparing
      // them exactly is sound.
      auto v = [&](const char* c) { return rows->value(r, c).toDouble(); };
      const Figures& f = it->second;
      EXPECT_EQ(rows->value(r, "cno").toString(), it->first.first);
      EXPECT_EQ(rows->value(r, "name").toString(), it->first.second);
      EXPECT_DOUBLE_EQ(v("출하량"), f.출하량);
      EXPECT_EQ(v("회전수"), f.회전수);
      EXPECT_DOUBLE_EQ(v("회차량"), f.회차량);
      EXPECT_EQ(v("회차수"), f.회차수);
      EXPECT_EQ(v("월_회차수"), f.월회차);
      EXPECT_DOUBLE_EQ(v("총출하량"), f.총출하량);
      EXPECT_EQ(v("총_회전수"), f.총회전);
      EXPECT_DOUBLE_EQ(v("삭제량"), f.삭제량);
      EXPECT_EQ(v("삭제수"), f.삭제수);
      EXPECT_EQ(v("물차수"), f.물차수);
      // The identities every line keeps.
      EXPECT_EQ(v("월_회전수"), v("총_회전수"));
      // The month columns hold the figures of the chosen period here, not of a calendar month.
      // With the values above the last two identities read 2 = 1 + 1 and 19.5 + 9.0 = 24.5 + 4.0.
      EXPECT_EQ(v("월_물차수"), v("물차수"));
      EXPECT_EQ(v("회차수"), v("월_회차수") + v("삭제수"));
      EXPECT_DOUBLE_EQ(v("출하량") + v("회차량"), v("총출하량") + v("삭제량"));
    }
    // The totals row adds every line of the totalled columns.
    const auto sums = 열합계(차량월별열표(), *rows);
    // A column outside the totals must give 0.0. The truck number is such a column, and it matters
    // there because "1001" would also add up as a number.
    for (size_t c = 0; c < 차량월별열표().size(); ++c) {
      double sum = 0;
      for (int r = 0; r < rows->rowCount(); ++r) sum += rows->value(r, 차량월별열표()[c].필드).toDouble();
      EXPECT_DOUBLE_EQ(sums[c], 차량월별열표()[c].합계() ? sum : 0.0) << c;
    }
  }
}

// The grid columns are derived from the table, so heading, field, picture and colour are checked
// on the derived columns and the totalling on the table itself. A column that is added or moved
// needs the same change in this list, whose order is the order on screen.
TEST(TruckPeriodColumns, OneTableGivesHeadingsFieldsPicturesAndColours) {
  const auto& table = 차량월별열표();
  ASSERT_EQ(table.size(), 14u);
  const std::vector<격자열> grid = 격자열로(table);
  const QColor green(0, 255, 128), yellow(255, 255, 128), grey(212, 208, 200), orange(255, 128, 0);
  const std::vector<std::tuple<const char*, const char*, const char*, QColor>> expected{
      {"차번호", "cno", "", green},
      {"기사명", "name", "", green},
      {"출하량", "출하량", "#,##0.00", yellow},
      {"회전수", "회전수", "0", yellow},
      {"회차량", "회차량", "#,##0.00", grey},
      {"회차수", "회차수", "0", grey},
      {"총출하량", "총출하량", "#,##0.00", yellow},
      {"총회전수", "총_회전수", "0", yellow},
      {"삭제량", "삭제량", "#,##0.00", grey},
      {"삭제수", "삭제수", "0", grey},
      {"월회전", "월_회전수", "0", orange},
      {"월회차", "월_회차수", "0", orange},
      {"일물차", "물차수", "0", yellow},
      {"월물차", "월_물차수", "0", orange}};
  for (size_t c = 0; c < expected.size(); ++c) {
    SCOPED_TRACE(c);
    const auto& [heading, field, picture, colour] = expected[c];
    EXPECT_EQ(grid[c].제목, S(heading));
    EXPECT_EQ(grid[c].필드, S(field));
    EXPECT_EQ(grid[c].숫자, S(picture));
    EXPECT_EQ(grid[c].머리색, colour);
    // The truck number and the driver, columns 0 and 1, have no total; the twelve figures after
    // them do.
    EXPECT_EQ(table[c].합계(), c >= 2);
  }
  EXPECT_EQ(table[12].합계마스크, "9999");  // the water columns total wider than they show
}

// Tickets 7 to 10 of 1 April each break one condition for being listed: a return, a diverted
// ticket, a volume of zero and a blank truck number. The other eight must appear. Their driver is
// "티켓기사" wherever the truck table has a name of its own, which shows where a listed name came
// from.
TEST_P(TruckAndVolumeReports, TruckDetailListsEveryTicketWithTheTruckTable) {
  ASSERT_TRUE(insertCar("12", "차12기사", "자차"));
  ASSERT_TRUE(insertCar("123", "차123기사", "용차"));
  ASSERT_TRUE(insertCar("1234", "차1234기사", "자차"));
  ASSERT_TRUE(insertCar("412", "차412기사", "자차"));
  ASSERT_TRUE(insertCar(" 77", "칠칠기사", "용차"));  // stored with a blank in front
  const std::vector<Ticket> tickets{
      // One truck at one time to one site on two days: two lines.
      {D(2026, 4, 1), 1, "100001", "1180", "25-24-150", "", 6.0, 0, "", "0800", "12", "티켓기사"},
      {D(2026, 4, 2), 1, "100001", "1180", "25-24-150", "", 6.5, 0, "", "0800", "12", "티켓기사"},
      {D(2026, 4, 2), 2, "100001", "1180", "25-24-150", "", 5.0, 0, "", "0700", "12", "티켓기사"},
      {D(2026, 4, 1), 2, "200001", "1210", "25-21-120", "", 7.0, 2, "", "0900", "123", "티켓기사"},
      {D(2026, 4, 1), 3, "200001", "1210", "25-21-120", "", 7.0, 0, "", "0930", "1234", "티켓기사"},
      {D(2026, 4, 1), 4, "200001", "1210", "25-21-120", "", 4.0, 0, "", "1000", "412", "티켓기사"},
      {D(2026, 4, 1), 5, "100001", "1180", "25-24-150", "", 3.0, 0, "", "1100", "555", "모르는기사"},  // not in car
      {D(2026, 4, 1), 6, "100001", "1180", "25-24-150", "", 6.0, 0, "", "1200", "77", "티켓기사"},
      {D(2026, 4, 1), 7, "100001", "1180", "25-24-150", "", 6.0, 1, "회차", "1300", "12", "티켓기사"},
      {D(2026, 4, 1), 8, "100001", "1180", "25-24-150", "", 6.0, 5, "", "1400", "12", "티켓기사"},
      {D(2026, 4, 1), 9, "100001", "1180", "25-24-150", "", 0.0, 0, "", "1500", "12", "티켓기사"},
      {D(2026, 4, 1), 10, "100001", "1180", "25-24-150", "", 6.0, 0, "", "1600", "", "무번기사"},
  };
  for (const Ticket& t : tickets) ASSERT_TRUE(insert(t));
  // A water trip at 06:00 would stand first among the lines of truck 12 if the report took it in;
  // no expected list has it.
  ASSERT_TRUE(insert(Trip{D(2026, 4, 1), "0600", "12", "티켓기사", 0}));

  struct Case {
    const char* filter;
    std::vector<std::tuple<QString, QString, QDate, int>> lines;  // belong, cno, date, ticket number
  };
  // The order is belong, truck number as text, time of day, then date; a truck not in the table
  // has an empty belong and stands first. The filter is trimmed and matches the start of the
  // number: "12" keeps 12, 123 and 1234 but not 412, and " 123 " still finds 123 and 1234.
  const Case cases[] = {
      {" ",
       {{"", "555", D(2026, 4, 1), 5},
        {"용차", "123", D(2026, 4, 1), 2},
        {"용차", "77", D(2026, 4, 1), 6},
        {"자차", "12", D(2026, 4, 2), 2},  // 07:00 before 08:00: the time of day leads
        {"자차", "12", D(2026, 4, 1), 1},
        {"자차", "12", D(2026, 4, 2), 1},
        {"자차", "1234", D(2026, 4, 1), 3},
        {"자차", "412", D(2026, 4, 1), 4}}},
      {"12",
       {{"용차", "123", D(2026, 4, 1), 2},
        {"자차", "12", D(2026, 4, 2), 2},
        {"자차", "12", D(2026, 4, 1), 1},
        {"자차", "12", D(2026, 4, 2), 1},
        {"자차", "1234", D(2026, 4, 1), 3}}},
      {" 123 ", {{"용차", "123", D(2026, 4, 1), 2}, {"자차", "1234", D(2026, 4, 1), 3}}},
      {"9", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    차량별출하상세일보 report;
    // The filter is set before the build, because the build already applies it to the list.
    report.검색차번호 = S(c.filter);
    ASSERT_TRUE(build(report, D(2026, 4, 1), D(2026, 4, 2)));
    EXPECT_EQ(station.g.FINAME, "GER_SONG");
    const auto rows = result(report);
    ASSERT_EQ(rows->columns(), report.결과열());
    std::vector<std::tuple<QString, QString, QDate, int>> got;
    // belong is trimmed, so blanks around the stored text do not matter for the comparison; the
    // truck number is compared as it comes.
    for (int r = 0; r < rows->rowCount(); ++r)
      got.emplace_back(rows->value(r, "belong").toString().trimmed(), rows->value(r, "cno").toString(),
                       rows->value(r, "date").toDate(), rows->value(r, "cono").toInt());
    EXPECT_EQ(got, c.lines);
  }
  // The driver comes from the truck table; an unknown truck keeps its ticket's.
  차량별출하상세일보 report;
  // No filter is set on this report, so the rows stand as in the first case above: row 0 is truck
  // 555, row 2 is truck 77 and row 3 is the 07:00 ticket of truck 12.
  ASSERT_TRUE(build(report, D(2026, 4, 1), D(2026, 4, 2)));
  auto rows = result(report);
  EXPECT_EQ(rows->value(0, "name").toString(), "모르는기사");
  // The table holds this number as " 77" and the ticket as "77"; the driver is found only if the
  // two are matched without the blank.
  EXPECT_EQ(rows->value(2, "name").toString(), "칠칠기사");
  EXPECT_DOUBLE_EQ(rows->value(3, "출하량").toDouble(), 5.0);
  EXPECT_DOUBLE_EQ(rows->value(3, "lube").toDouble(), 5.0);
  // "일자" shows month and day.
  const std::vector<격자열> grid = report.격자();
  ASSERT_EQ(grid[2].제목, "일자");
  // The column is computed from the result row and not stored: the ticket of 2 April gives
  // "04.02".
  EXPECT_EQ(grid[2].계산(*rows, 3).toString(), "04.02");
  // Every build reads the truck table again.
  ASSERT_TRUE(exec("nhnd1", "UPDATE car SET belong = ? WHERE cno = ?", {S("용차"), S("412")}));
  ASSERT_TRUE(insertCar("555", "새기사", "자차"));
  ASSERT_TRUE(build(report, D(2026, 4, 1), D(2026, 4, 2)));
  rows = result(report);
  std::map<QString, QString> belongOf;
  for (int r = 0; r < rows->rowCount(); ++r)
    belongOf[rows->value(r, "cno").toString()] = rows->value(r, "belong").toString().trimmed();
  EXPECT_EQ(belongOf["412"], "용차");
  EXPECT_EQ(belongOf["555"], "자차");
  // The five trucks from the start and the added 555.
  EXPECT_EQ(station.cursors.get("IM_CAR")->rowCount(), 6);
}

// The picker and the list match differently. The picker finds the text anywhere in the number, so
// "12" also offers 412; the list compares from the start of the number. Truck 77 is there as one
// that must never be offered.
TEST_P(TruckAndVolumeReports, TruckPickerMatchesWithinTheNumberAndTheListNarrowsToThePick) {
  for (const char* cno : {"12", "123", "1234", "412", "77"}) ASSERT_TRUE(insertCar(cno, cno, "자차"));
  // The counter gives the tickets their numbers 1 to 4, since they share one date.
  for (int i = 0; const char* cno : {"12", "123", "1234", "412"})
    ASSERT_TRUE(insert(Ticket{D(2026, 4, 1), ++i, "100001", "1180", "x", "", 6.0, 0, "", "0800", cno, "k"}));
  차량별출하상세일보 report;
  // The build has to come first: the picker is handed only the station's cursors and no source to
  // read from, so the trucks must already be loaded.
  ASSERT_TRUE(build(report, D(2026, 4, 1), D(2026, 4, 1)));
  ScriptedPickList picks;
  // pick is the index of the row taken from the offered ones; box is the text the picker returns
  // for the truck box.
  struct Case {
    const char* text;
    std::vector<QString> offered;
    int pick;
    const char* box;
  };
  // With "12" the pick 1 is the second offered row, 123. The text " 2 " is trimmed and occurs in
  // four numbers, of which pick 3 is 412. Blank text offers nothing rather than everything, and it
  // clears the box just as a text without a match does.
  const Case cases[] = {{"12", {"12", "123", "1234", "412"}, 1, "123"},
                        {" 2 ", {"12", "123", "1234", "412"}, 3, "412"},
                        {"  ", {}, 0, ""},
                        {"99", {}, 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Filled anew in each round, so that a round takes its own pick.
    picks.picks = {c.pick};
    EXPECT_EQ(차량선택창::차량(station.cursors, picks, S(c.text)), S(c.box));
    EXPECT_EQ(picks.shown.back().제목, " >차량 자료  < ");
    ASSERT_EQ(picks.shown.back().열.size(), 2u);
    EXPECT_EQ(picks.shown.back().열[0].제목, " 차번호");
    EXPECT_EQ(picks.shown.back().열[0].폭, 10);
    EXPECT_EQ(picks.shown.back().열[1].제목, " 이름 ");
    EXPECT_EQ(picks.shown.back().열[1].폭, 20);
    std::vector<QString> offered;
    for (int r = 0; r < picks.shownRows.back().rowCount(); ++r)
      offered.push_back(picks.shownRows.back().value(r, "cno").toString());
    EXPECT_EQ(offered, c.offered);
    // The offered rows are also left in this cursor, which must shrink to zero rows when nothing
    // matches instead of keeping the previous offer.
    EXPECT_EQ(station.cursors.get("TO_car송장")->rowCount(), int(c.offered.size()));
  }
  // The pick narrows the list at the next refresh of the grid alone.
  report.검색차번호 = "123";
  // Only the grid is refreshed, with no new build, so this also shows that the frame reads the
  // filter from the report at that moment. The match is again from the start of the number, which
  // is why 1234 stays beside 123.
  ASSERT_TRUE(frame->격자다시());
  const auto rows = result(report);
  std::set<QString> trucks;
  for (int r = 0; r < rows->rowCount(); ++r) trucks.insert(rows->value(r, "cno").toString());
  EXPECT_EQ(trucks, (std::set<QString>{"123", "1234"}));
}

TEST_P(TruckAndVolumeReports, AFailedTruckTableReadEmptiesTheList) {
  insertAll();
  차량별출하상세일보 report;
  // Reads of the build: customers, the period totals, the truck table.
  FailingSource failing(shipping, 3);
  EXPECT_FALSE(build(report, D(2026, 3, 2), D(2026, 3, 3), &failing));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, 일보틀::kReadFailed);
  // The cursor must exist and be empty: the days do hold tickets, so lines left over from a
  // half-finished build would show here.
  EXPECT_EQ(result(report)->rowCount(), 0);
  // The total has to agree with the empty list, so it may not keep a figure from the reads that
  // succeeded.
  EXPECT_EQ(station.g.D_총계1, 0);
}

// The text has two lines, first the names and then the volumes, both ended even when there are no
// items. A volume is right-aligned in seven places with two decimals: 12.5 becomes "  12.50",
// while 12345.678 needs eight places and is written in full as "12345.68".
TEST(ChartText, TabBeforeEachItemCrLfAfterEachLineVolumesInSevenPlaces) {
  struct Case {
    const char* what;
    std::vector<차트자료::항목> items;
    const char* text;
  };
  const Case cases[] = {
      {"an empty period", {}, "\r\n\r\n"},
      {"two rows", {{"25-24-150 ", 12.5}, {"18-18-80", 3}}, "\t25-24-150 \t18-18-80\r\n\t  12.50\t   3.00\r\n"},
      {"10,000 m3 and more widen", {{"A", 12345.678}, {"B", 9999.99}}, "\tA\tB\r\n\t12345.68\t9999.99\r\n"},
      {"a TAB in a name", {{"a\tb", 1}}, "\ta b\r\n\t   1.00\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString text = 차트자료::자료문(c.items);
    EXPECT_EQ(text, S(c.text));
    const auto back = 차트자료::읽기(text);
    ASSERT_EQ(back.size(), c.items.size());
    // Writing rounds to two decimals, so a value read back may differ by up to half a hundredth.
    for (size_t i = 0; i < back.size(); ++i) EXPECT_NEAR(back[i].값, c.items[i].값, 0.005);
  }
  // Width and decimals can be given by the caller: with 3 and 0 the volume 7 becomes "  7" and 12
  // becomes " 12".
  EXPECT_EQ(차트자료::자료문({{"12", 7}, {"1001", 12}}, 3, 0), "\t12\t1001\r\n\t  7\t 12\r\n");
}

// Over the two days there are three lines. Codes "0150" and "150" join to 5.5 + 4.5 = 10.0, and
// mix 1180 adds up to 6.0 + 6.5 + 8.0 = 20.5.
TEST_P(TruckAndVolumeReports, ByMixSumsPerCodeUnderTheLastTicketsNameAndFeedsTheChart) {
  insertAll();
  for (const Period& p : kPeriods) {
    SCOPED_TRACE(p.what);
    // mix code by value -> volume, and the name and admixture of its last counted ticket
    std::map<int, std::tuple<double, QString, QString, std::pair<QDate, int>>> expected;
    for (const Ticket& t : kTickets) {
      if (!in(t.date, p.from, p.to) || t.chek == 1 || t.chek == 5) continue;
      // The key is the code's number, not its text; this joins "0150" with "150" and puts the
      // lines in numeric order.
      auto& e = expected[S(t.bcode).toInt()];
      std::get<0>(e) += t.lube;
      const std::pair<QDate, int> when{t.date, S(t.time).toInt()};
      // The name and admixture follow the latest ticket by date and then time, whatever the order
      // of the rows. For mix 1180 the ticket at 2505 beats the one at 1405 on the same date. The
      // sum already added is carried over, because the whole entry is replaced.
      if (std::get<1>(e).isEmpty() || when > std::get<3>(e)) e = {std::get<0>(e), S(t.bhap), S(t.honhwa), when};
    }
    규격별출하일보 report;
    ASSERT_TRUE(build(report, p.from, p.to));
    EXPECT_EQ(station.g.FINAME, "TYPE_SONG");
    const auto rows = result(report);
    ASSERT_EQ(rows->columns(), report.결과열());
    ASSERT_EQ(rows->rowCount(), int(expected.size()));
    std::vector<차트자료::항목> chart;
    auto it = expected.begin();
    for (int r = 0; r < rows->rowCount(); ++r, ++it) {
      SCOPED_TRACE(r);
      // Compared as a number, since either spelling of the code may stand for the joined line.
      EXPECT_EQ(rows->value(r, "bcode").toString().toInt(), it->first);
      EXPECT_DOUBLE_EQ(rows->value(r, "출하량").toDouble(), std::get<0>(it->second));
      EXPECT_EQ(rows->value(r, "규격명").toString(), std::get<1>(it->second));
      EXPECT_EQ(rows->value(r, "혼화제").toString(), std::get<2>(it->second));
      // The chart takes the same names and volumes in the same order as the rows, so for an empty
      // period the expected text is two empty lines.
      chart.push_back({std::get<1>(it->second), std::get<0>(it->second)});
    }
    EXPECT_EQ(report.차트자료문(), 차트자료::자료문(chart));
  }
  // Over the two days mix 1180 went out under two names: one line, the later name.
  규격별출하일보 report;
  ASSERT_TRUE(build(report, D(2026, 3, 2), D(2026, 3, 3)));
  // The lines are 150, 1180 and 1210 in that order, so row 1 is the mix with two names.
  EXPECT_EQ(result(report)->value(1, "규격명").toString(), "25-24-150 신");
  EXPECT_EQ(result(report)->value(0, "bcode").toString().toInt(), 150);
  // The chart's look is the chart table's record, made with the default look when missing.
  EXPECT_EQ(station.local.table(localtables::graph2).count(), 1);
  ASSERT_NE(station.areas.byAlias("ZELK_GR2"), nullptr);
  EXPECT_EQ(station.areas.byAlias("ZELK_GR2")->number, 123);
  // Only the kind and the colour are changed. The next build must take both from the record, while
  // the title, which the update does not touch, stays as it was.
  ASSERT_TRUE(station.local.table(localtables::graph2).update(1, {{"종류", "가로막대"}, {"색", "#ff0000"}}));
  ASSERT_TRUE(build(report, D(2026, 3, 2), D(2026, 3, 3)));
  EXPECT_EQ(report.차트모양().종류, 차트설정::모양::가로막대);
  EXPECT_EQ(report.차트모양().색, QColor(255, 0, 0));
  EXPECT_EQ(report.차트모양().제목, "규격별 출하량");
}

// Public (class "2") and private volume per day or month of counted tickets.
std::map<QDate, std::pair<double, double>> countedByDay(const std::vector<Ticket>& tickets) {
  std::map<QDate, std::pair<double, double>> out;
  for (const Ticket& t : tickets)
    if (t.chek != 1 && t.chek != 5) (S(t.scode).startsWith('2') ? out[t.date].first : out[t.date].second) += t.lube;
  return out;
}

// 2 January has 7.25 public and 3.0 private; the return of 9.0 stays out, so its total is 10.25.
// Two January and February days share the text "02", so a report that grouped by the shown day
// would merge them.
TEST_P(TruckAndVolumeReports, ByDayOneLinePerShipmentDayAcrossMonthsAndAYearEnd) {
  const std::vector<Ticket> tickets{
      {D(2025, 12, 2), 1, "200001", "1180", "a", "", 6.0, 0, "", "0800", "1", "k"},
      {D(2025, 12, 31), 1, "100001", "1180", "a", "", 8.5, 0, "", "0800", "1", "k"},
      {D(2026, 1, 2), 1, "200001", "1180", "a", "", 7.25, 0, "", "0800", "1", "k"},
      {D(2026, 1, 2), 2, "100001", "1180", "a", "", 3.0, 3, "", "0900", "1", "k"},
      {D(2026, 1, 2), 3, "100001", "1180", "a", "", 9.0, 1, "회차", "1000", "1", "k"},
      {D(2026, 1, 3), 1, "100001", "1180", "a", "", 4.0, 5, "", "0800", "1", "k"},  // a day of diverted only
      {D(2026, 2, 2), 1, "100001", "1180", "a", "", 5.5, 0, "", "0800", "1", "k"},
      {D(2026, 2, 2), 2, "300001", "1180", "a", "", 2.0, 0, "", "0900", "1", "k"},  // a customer not on file
  };
  for (const Ticket& t : tickets) ASSERT_TRUE(insert(t));
  const auto byDay = countedByDay(tickets);
  for (const Period& p :
       {Period{"two months", D(2026, 1, 1), D(2026, 2, 28)}, Period{"past 31 December", D(2025, 12, 1), D(2026, 1, 31)},
        Period{"a day without counted tickets", D(2026, 1, 3), D(2026, 1, 3)}}) {
    SCOPED_TRACE(p.what);
    일자별출하일보 report;
    ASSERT_TRUE(build(report, p.from, p.to));
    EXPECT_EQ(station.g.FINAME, "GER_SONG");
    const auto rows = result(report);
    ASSERT_EQ(rows->columns(), report.결과열());
    std::vector<std::tuple<QString, double, double>> expected, got;
    // The map runs by full date, so in the period past 31 December the lines must read "02", "31",
    // "02" and not be sorted by their text. For 3 January the list is empty, as its only ticket is
    // diverted.
    for (const auto& [d, v] : byDay)
      if (in(d, p.from, p.to)) expected.emplace_back(d.toString("dd"), v.first, v.second);
    for (int r = 0; r < rows->rowCount(); ++r)
      got.emplace_back(rows->value(r, "일자").toString(), rows->value(r, "관수량").toDouble(),
                       rows->value(r, "민수량").toDouble());
    EXPECT_EQ(got, expected);
    // The grid adds the day's two figures; the printed line has it and its date.
    const std::vector<격자열> grid = report.격자();
    ASSERT_EQ(grid[3].제목, "합계량");
    // Comes from the frame that the last build made, so it belongs to this period.
    const PrintData print = frame->인쇄자료();
    for (int r = 0; r < rows->rowCount(); ++r) {
      const double sum = std::get<1>(expected[size_t(r)]) + std::get<2>(expected[size_t(r)]);
      EXPECT_DOUBLE_EQ(grid[3].계산(*rows, r).toDouble(), sum);
      EXPECT_DOUBLE_EQ(print.rows[size_t(r)].value("출하량").toDouble(), sum);
      // The printed line carries the full date, although only its day is compared here.
      EXPECT_EQ(print.rows[size_t(r)].value("date").toDate().toString("dd"), std::get<0>(expected[size_t(r)]));
    }
  }
}

// Expected for 2025, public and private: February 6.0 and 0, October 2.5 and 7.5, November 0 and
// 3.0, December 9.0 and 0. Months without a counted ticket, such as January, have no line.
TEST_P(TruckAndVolumeReports, ByMonthListsTheStartYearsMonthsInNumberOrder) {
  const std::vector<Ticket> tickets{
      {D(2025, 2, 10), 1, "200001", "1180", "a", "", 6.0, 0, "", "0800", "1", "k"},
      {D(2025, 10, 1), 1, "100001", "1180", "a", "", 7.5, 0, "", "0800", "1", "k"},
      {D(2025, 10, 31), 1, "200001", "1180", "a", "", 2.5, 2, "", "0800", "1", "k"},
      {D(2025, 11, 3), 1, "100001", "1180", "a", "", 8.0, 1, "회차", "0800", "1", "k"},
      {D(2025, 11, 4), 1, "100001", "1180", "a", "", 3.0, 0, "", "0800", "1", "k"},
      {D(2025, 12, 31), 1, "200001", "1180", "a", "", 9.0, 0, "", "0800", "1", "k"},
      {D(2025, 12, 31), 2, "100001", "1180", "a", "", 1.0, 5, "", "0800", "1", "k"},
      {D(2026, 1, 2), 1, "100001", "1180", "a", "", 4.0, 0, "", "0800", "1", "k"},  // the next year
  };
  for (const Ticket& t : tickets) ASSERT_TRUE(insert(t));
  // Keyed by the month as a number, because as text "10" would come before "2".
  std::map<int, std::pair<double, double>> byMonth;
  for (const auto& [d, v] : countedByDay(tickets))
    if (d.year() == 2025) byMonth[d.month()].first += v.first, byMonth[d.month()].second += v.second;
  // The end date plays no part: one day, the year, a period past 31 December.
  for (const Period& p : {Period{"one day", D(2025, 10, 5), D(2025, 10, 5)},
                          Period{"past 31 December", D(2025, 11, 1), D(2026, 1, 31)}}) {
    SCOPED_TRACE(p.what);
    월별출하내역일보 report;
    ASSERT_TRUE(build(report, p.from, p.to));
    EXPECT_EQ(station.g.FINAME, "GER_SONG");
    const auto rows = result(report);
    ASSERT_EQ(rows->columns(), report.결과열());
    std::vector<std::tuple<QString, double, double, double>> expected, got;
    for (const auto& [m, v] : byMonth) expected.emplace_back(QString::number(m), v.first, v.second, v.first + v.second);
    for (int r = 0; r < rows->rowCount(); ++r)
      got.emplace_back(rows->value(r, "월").toString(), rows->value(r, "관수량").toDouble(),
                       rows->value(r, "민수량").toDouble(), rows->value(r, "합계량").toDouble());
    EXPECT_EQ(got, expected);  // "2", "10", "11", "12"
    std::vector<std::tuple<QString, double, double, double>> stored;
    // The same lines must also be in the station's local table. Both periods run in one station,
    // so the second build has to replace the stored lines; if it added to them, eight records
    // would be found instead of four.
    for (const QVariantMap& m : station.local.table(localtables::월별출하내역).records())
      stored.emplace_back(m.value("월").toString().trimmed(), m.value("관수량").toDouble(),
                          m.value("민수량").toDouble(), m.value("합계량").toDouble());
    EXPECT_EQ(stored, expected);
  }
}

// Runs the TEST_P cases once per backend in the list. The plain TEST cases use no database and run
// once.
INSTANTIATE_TEST_SUITE_P(Backends, TruckAndVolumeReports, ::testing::ValuesIn(dbtest::kBackends));

}  // namespace
