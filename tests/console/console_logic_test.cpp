// The console's rules that need no database: customer classes and plants,
// rates, the checksum digits, the page choices and the views built from a
// day's tickets.
#include <gtest/gtest.h>

#include "dispatch/console/page_rules.h"
#include "plant/plant_frames.h"
#include "shipments/day_totals.h"
#include "shipments/summary_views.h"

namespace {

using namespace 일집계;

// The first character decides the class. Blank, empty and a leading 0 count as 민수 just like 1,
// while digits without a class and letters give 없음, even for a code of a single character.
TEST(DayRules, CustomerClassByFirstCharacter) {
  const std::pair<const char*, 구분> cases[] = {
      {"200001", 구분::관수}, {"100001", 구분::민수}, {"0A0001", 구분::민수}, {" 12345", 구분::민수},
      {"", 구분::민수},       {"300001", 구분::개인}, {"400001", 구분::수의}, {"500001", 구분::없음},
      {"700001", 구분::없음}, {"A00001", 구분::없음}, {"9", 구분::없음},
  };
  for (const auto& [code, want] : cases) EXPECT_EQ(고객구분(QString::fromUtf8(code)), want) << code;
}

// The two functions answer differently for the same ticket. The totals bar has boxes for "1" and
// "2" only and gets 0 for anything else. The class totals must put each ticket somewhere: "1" and
// "3" go to plant 1, the rest to plant 2. A ticket of "3" is thus in no box but in the class
// totals.
TEST(DayRules, PlantOfATicketForTheBarAndForTheClassTotals) {
  struct Case {
    const char* bno;
    int box, classPlant;
  };
  const Case cases[] = {{"1", 1, 1}, {"2", 2, 2}, {"3", 0, 1}, {"4", 0, 2}, {"0", 0, 2}, {" ", 0, 2}, {"", 0, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(상자호기(c.bno), c.box) << c.bno;
    EXPECT_EQ(구분호기(c.bno), c.classPlant) << c.bno;
  }
}

// Without a positive planned volume there is nothing to divide by, and the rate is 0 and not an
// error. Ordinary values are percentages: 1 of 8 is 12.5, and 35.01 of 103 is 33.99, shown as
// 34.0.
TEST(DayRules, RateToOneDecimalHalvesAwayFromZero) {
  struct Case {
    double shipped, planned, rate;
  };
  // 4.51 of 20 is 22.55 %: a plain round of the double (22.549999...) would give 22.5.
  const Case cases[] = {{4.51, 20, 22.6}, {1, 8, 12.5}, {2, 3, 66.7}, {35.01, 103, 34.0},
                        {5, 0, 0},        {5, -2, 0},   {0, 10, 0},   {0.05, 1000, 0.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(출하율(c.shipped, c.planned), c.rate) << c.shipped << "/" << c.planned;
}

// Without a digit count the text has at least two digits and grows as needed, also to an odd
// length: 256 gives "100". With a count it is padded or cut from the left, so 74565, which is
// 12345 in hex, gives "45" for 2. Counts above 8 are treated as 8, and zero or a negative count
// gives an empty text.
TEST(Checksum, DectohexWidthRules) {
  struct Case {
    unsigned long long n;
    int digits;  // -1: without a digit count
    const char* hex;
  };
  const Case cases[] = {{0, -1, "00"},
                        {255, -1, "FF"},
                        {256, -1, "100"},
                        {4095, -1, "FFF"},
                        {4096, -1, "1000"},
                        {5045, -1, "13B5"},
                        {65535, -1, "FFFF"},
                        {65536, -1, "10000"},
                        {16777216, -1, "1000000"},
                        {4294967295ULL, -1, "FFFFFFFF"},
                        {255, 4, "00FF"},
                        {74565, 2, "45"},
                        {74565, 12, "00012345"},
                        {74565, 8, "00012345"},
                        {255, 0, ""},
                        {255, -3, ""}};
  for (const Case& c : cases) {
    // -1 is only the table's marker for calling without a count and is never passed on. Negative
    // counts are covered by the row with -3.
    const QString got = c.digits == -1 ? plantframe::dectohex(c.n) : plantframe::dectohex(c.n, c.digits);
    EXPECT_EQ(got, QString::fromLatin1(c.hex)) << c.n << " " << c.digits;
  }
}

// --------------------------------------------------------------- page rules

using namespace 콘솔페이지;

// Frames are numbered from 1. The order matters, because a page is later addressed by its position
// in these lists.
TEST(PageRules, CaptionsOfTheThreeFrames) {
  EXPECT_EQ(제목들(1), QStringList({"출하현황", "예정관리", "송장수동발행", "송장관리", "물차현황", "차량별출하현황"}));
  EXPECT_EQ(제목들(2), QStringList({"차량별출하현황", "송장설정", "지정사항"}));
  EXPECT_EQ(제목들(3), QStringList({"출하설정", "총출하현황", "세부출하현황"}));
  // Only one flag is set at the start, matching the page frame 1 opens on.
  EXPECT_EQ(시작플래그().names(), QStringList({"예정관리"}));
}

// Frame 1 sets a single flag and decides about poll and reloads, apart from its last page, which
// changes nothing. Frames 2 and 3 set fixed groups of flags and leave the poll and the loaded data
// alone.
TEST(PageRules, WhatChoosingEachPageDoes) {
  using 폴 = 선택효과::폴;
  struct Case {
    int frame, page;
    QStringList flags;  // empty with changes false: flags stay
    bool changes;
    폴 poll;
    const char* reloads;  // t tot_yejung, c chart, s schedules, k tickets, w water, m manual page
  };
  const Case cases[] = {
      {1, 1, {"출하현황"}, true, 폴::켬, "tc"},
      {1, 2, {"예정관리"}, true, 폴::끔, "s"},
      {1, 3, {"송장수동발행"}, true, 폴::끔, "m"},
      {1, 4, {"송장관리"}, true, 폴::끔, "k"},
      {1, 5, {"물차현황"}, true, 폴::끔, "w"},
      {1, 6, {}, false, 폴::그대로, ""},
      {2, 1, {"물차현황", "차량별출하현황"}, true, 폴::그대로, ""},
      {2, 2, {"물차현황", "차량별출하현황", "송장설정"}, true, 폴::그대로, ""},
      {2, 3, {"물차현황", "차량별출하현황", "지정사항"}, true, 폴::그대로, ""},
      {3, 1, {"물차현황", "지정사항", "출하설정"}, true, 폴::그대로, ""},
      {3, 2, {"물차현황", "출하설정", "총출하현황"}, true, 폴::그대로, ""},
      {3, 3, {"물차현황", "출하설정", "세부출하현황"}, true, 폴::그대로, ""},
  };
  for (const Case& c : cases) {
    // Failures are labelled frame/page, such as "2/3", since the checks below are shared by all
    // rows.
    SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.frame).arg(c.page).toStdString());
    const 선택효과 e = 선택({c.frame, c.page});
    EXPECT_EQ(e.플래그변경, c.changes);
    // The flags mean something only if the choice changes them. For page 6 of frame 1 the caller
    // has to keep the old ones.
    if (c.changes) {
      EXPECT_EQ(e.flags.names(), c.flags);
    }
    EXPECT_EQ(e.poll, c.poll);
    // The letters are added in the fixed order t, c, s, k, w, m, so the table must list them that
    // way: "tc" matches and "ct" would not.
    QString reloads;
    if (e.전체재조회) reloads += u't';
    if (e.차트) reloads += u'c';
    if (e.예정목록) reloads += u's';
    if (e.송장목록) reloads += u'k';
    if (e.물차목록) reloads += u'w';
    if (e.수동송장) reloads += u'm';
    EXPECT_EQ(reloads, QString::fromLatin1(c.reloads));
  }
}

// -------------------------------------------------------------------- views

// Tickets in the ticket shape's columns the views read.
Cursor tickets(std::initializer_list<QVariantList> rows) {
  // Values are matched to columns by position alone. In the rows below the load is the tenth
  // value, the status the thirteenth and the plant the last; a value left out would shift the ones
  // after it.
  Cursor c(QStringList{"cono", "code", "scode", "saho", "hyun", "bhap", "time", "cno", "name", "lube", "nuge1", "nuge2",
                       "chek", "bno"});
  for (const QVariantList& r : rows) c.appendRow(r);
  return c;
}

TEST(Views, ScheduleTicketsAreNumberedAndSummedFromTheList) {
  // Stored counters that lag behind; a deleted ticket; times out of order.
  const Cursor t = tickets({{4, 1, "100001", "A", "S", "B", "0930", "1003", "박", 5.0, 9, 99.0, 0, "1"},
                            {2, 1, "100001", "A", "S", "B", "0710", "1001", "김", 6.0, 9, 99.0, 0, "1"},
                            {3, 1, "100001", "A", "S", "B", "0800", "1002", "이", 6.0, 9, 99.0, 1, "2"},
                            {5, 1, "100001", "A", "S", "B", "0815", "1004", "최", 0.5, 9, 99.0, 5, "3"},
                            {6, 1, "100001", "A", "S", "B", "0820", "1005", "정", 3.0, 9, 99.0, 2, "3"}});
  // The "3" is the schedule's progress code and puts "타설" into each row. The last argument
  // switches to the legacy form checked further down.
  const 요약::목록 own = 요약::예정별송장(t, "3", false);
  ASSERT_EQ(own.rows.rowCount(), 3);
  EXPECT_EQ(own.current, 0);
  const std::vector<std::tuple<int, QString, QString, double, double>> want{
      {1, "1001", "07:10", 6.0, 6.0}, {2, "1005", "08:20", 3.0, 9.0}, {3, "1003", "09:30", 5.0, 14.0}};
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(own.rows.value(r, "대수").toInt(), std::get<0>(want[size_t(r)]));
    EXPECT_EQ(own.rows.value(r, "차번호").toString(), std::get<1>(want[size_t(r)]));
    EXPECT_EQ(own.rows.value(r, "시간").toString(), std::get<2>(want[size_t(r)]));
    EXPECT_DOUBLE_EQ(own.rows.value(r, "누적량").toDouble(), std::get<4>(want[size_t(r)]));
    EXPECT_EQ(own.rows.value(r, "상태").toString(), "타설");
  }
  // Legacy loads keep their order, show the time without ":", no driver and no progress word.
  const 요약::목록 legacy = 요약::예정별송장(t, "3", true);
  // The first row is ticket 4 of 09:30, because it was first in the input. Sorted by time it would
  // have been the ticket of 07:10.
  EXPECT_EQ(legacy.rows.value(0, "시간").toString(), "0930");
  EXPECT_EQ(legacy.rows.value(0, "name").toString(), "  ");
  EXPECT_EQ(legacy.rows.value(0, "상태").toString(), "");
  // A blank progress code reads the same as "6", so a schedule without one still gets a word.
  EXPECT_EQ(요약::진행("6"), "공장");
  EXPECT_EQ(요약::진행(" "), "공장");
  EXPECT_EQ(요약::진행("5"), "귀환");
}

TEST(Views, TicketsOfOneTruckByPrefixWithTheLatestRowsInView) {
  Cursor t = tickets({});
  // Makes times from 0800 to 0840 in steps of five minutes, alternating between trucks 1234 and
  // 1201. The first ticket has a load of 0 and the ninth is deleted, so rows, trips and volume
  // each come out with a different count.
  for (int i = 0; i < 9; ++i)
    t.appendRow({i + 1, 1, "1", "거래처", "현장", "B", QStringLiteral("%1").arg(800 + i * 5, 4, 10, QChar('0')),
                 i % 2 ? QStringLiteral("1201") : QStringLiteral("1234"), "기사", i == 0 ? 0.0 : 6.0, i + 1, 0.0,
                 i == 8 ? 1 : 0, "1"});
  t.appendRow({20, 1, "1", "거래처", "현장", "B", "0900", "5012", "기사", 6.0, 1, 0.0, 0, "1"});
  // The leading blank in the box is ignored, so this searches for trucks beginning with 12.
  const 요약::차량별 v = 요약::차량별출하현황1(t, " 12");
  // Nine tickets of trucks beginning with 12, one of them deleted: eight rows.
  ASSERT_EQ(v.list.rows.rowCount(), 8);
  EXPECT_EQ(v.list.current, 8 - 6);  // five above the last
  EXPECT_EQ(v.탕수, 7);              // the load of 0 m3 is listed but is no trip
  // Seven trips of 6.0 make 42.0. The zero load adds a row but neither a trip nor volume.
  EXPECT_DOUBLE_EQ(v.총량, 42.0);
  EXPECT_EQ(v.탕수글(), "총 7 회");
  EXPECT_EQ(v.list.rows.value(0, "시간").toString(), "08:00");
  // An empty box lists every counted ticket; a short list starts on its first row.
  EXPECT_EQ(요약::차량별출하현황1(t, "").list.rows.rowCount(), 9);
  // One row minus six would be negative, so the current row is held at 0.
  EXPECT_EQ(요약::차량별출하현황1(t, "5012").list.current, 0);
  EXPECT_TRUE(요약::차량별출하현황1(t, "77").list.rows.isEmpty());
}

// Unlike the other ticket lists, this one keeps deleted tickets and those with status 5. The sort
// key comes as a text.
TEST(Views, HourlyListShowsEveryStatusInTheChosenOrder) {
  const Cursor t = tickets({{3, 2, "1", "나", "S", "B", "0900", "1002", "이", 3.0, 1, 0.0, 1, "2"},
                            {1, 1, "1", "가", "S", "B", "0800", "1001", "김", 6.0, 1, 0.0, 0, "1"},
                            {2, 3, "1", "다", "S", "B", "0700", "2001", "박", 12.0, 1, 0.0, 5, "1"}});
  auto order = [&](const QString& prefix, const QString& key) {
    QList<int> out;
    const 요약::목록 l = 요약::시간별출하(t, prefix, key);
    for (int r = 0; r < l.rows.rowCount(); ++r) out << l.rows.value(r, "cono").toInt();
    // Checked on each call: the list opens on its last row, whatever the order.
    EXPECT_EQ(l.current, l.rows.rowCount() - 1);
    return out;
  };
  EXPECT_EQ(order("", "cono"), QList<int>({1, 2, 3}));
  EXPECT_EQ(order("", "time"), QList<int>({2, 1, 3}));
  // As text, 12 would come before 3 and 6, so the load has to be compared by value.
  EXPECT_EQ(order("", "lube"), QList<int>({3, 1, 2}));  // 3 < 6 < 12 as numbers
  EXPECT_EQ(order("", "saho"), QList<int>({1, 3, 2}));
  // A key that is not a known column falls back to the ticket number, so its text has no effect on
  // the order.
  EXPECT_EQ(order("", "drop table"), QList<int>({1, 2, 3}));
  EXPECT_EQ(order("100", "cono"), QList<int>({1, 3}));
}

// Only status 1 is hidden. Ticket 3 with status 5 stays, although the list of a schedule's tickets
// leaves it out. The newest ticket comes first.
TEST(Views, NewestListHidesOnlyDeletedTickets) {
  const Cursor t = tickets({{1, 1, "1", "a", "s", "b", "0800", "1001", "김", 6.0, 1, 0.0, 0, "1"},
                            {2, 1, "1", "a", "s", "b", "0810", "1001", "김", 6.0, 1, 0.0, 1, "1"},
                            {3, 1, "1", "a", "s", "b", "0820", "1001", "김", 6.0, 1, 0.0, 5, "1"}});
  const Cursor n = 요약::최근송장(t);
  ASSERT_EQ(n.rowCount(), 2);
  EXPECT_EQ(n.value(0, "cono").toInt(), 3);
  EXPECT_EQ(n.value(1, "cono").toInt(), 1);
  EXPECT_EQ(n.value(0, "시간").toString(), "08:20");
}

// Trips are counted per truck without deleted tickets: of the three tickets of 1001 two remain. A
// reissued ticket, status 2, counts as a trip.
TEST(Views, ChartDataText) {
  const Cursor t = tickets({{1, 1, "1", "a", "s", "b", "0800", "1001", "김", 6.0, 1, 0.0, 0, "1"},
                            {2, 1, "1", "a", "s", "b", "0810", "0123", "이", 6.0, 1, 0.0, 2, "1"},
                            {3, 1, "1", "a", "s", "b", "0820", "1001", "김", 6.0, 1, 0.0, 1, "1"},
                            {4, 1, "1", "a", "s", "b", "0830", "1001", "김", 6.0, 1, 0.0, 0, "2"}});
  const auto trips = 요약::차량별출하(t);
  ASSERT_EQ(trips.size(), 2u);
  EXPECT_EQ(trips[0].cno, "0123");
  EXPECT_EQ(trips[1].회전수, 2);
  // Each entry is led by a tab, so the first cell of both lines is empty. The counts are padded to
  // three characters, and both lines end with CR LF.
  EXPECT_EQ(요약::차트자료(trips), "\t0123\t1001\r\n\t  1\t  2\r\n");
  // Without trucks both line ends remain, so the text still has its two lines.
  EXPECT_EQ(요약::차트자료({}), "\r\n\r\n");
}

// A truck appears only if it is on the own list and has a counted ticket today. 3001 fails the
// first condition and 4001 the second. The result is ordered by truck number, not by the order of
// the own list.
TEST(Views, OwnTrucksTripsWithTheMonthByNumericTruckNumber) {
  const Cursor t = tickets({{1, 1, "1", "a", "첫현장", "b", "0800", "0123", "김", 6.0, 1, 0.0, 0, "1"},
                            {2, 2, "1", "a", "마지막현장", "b", "1010", "0123", "김", 6.0, 1, 0.0, 0, "1"},
                            {3, 3, "1", "a", "지운현장", "b", "1200", "0123", "김", 6.0, 1, 0.0, 1, "1"},
                            {4, 1, "1", "a", "현장", "b", "0900", "2001", "이", 6.0, 1, 0.0, 0, "1"},
                            {5, 1, "1", "a", "현장", "b", "0900", "3001", "박", 6.0, 1, 0.0, 0, "1"}});
  Cursor own(QStringList{"cno", "name", "gubun"});
  own.appendRow({"2001", "이", "1"});
  own.appendRow({"0123", "김", "1"});
  own.appendRow({"4001", "최", "1"});  // no counted ticket today
  // 3001 is hired (gubun other than 1): not among the own trucks.
  const Cursor out = 요약::자차운행내역(t, own, {{"123", 17}, {"3001", 4}});
  ASSERT_EQ(out.rowCount(), 2);
  EXPECT_EQ(out.value(0, "cno").toString(), "0123");
  EXPECT_EQ(out.value(0, "회전").toInt(), 2);
  // The site is that of the last counted ticket, at 10:10. The ticket of 12:00 is deleted and may
  // supply neither the site nor a third trip.
  EXPECT_EQ(out.value(0, "운행현장").toString(), "마지막현장");
  // The month figures are keyed "123" while the truck is "0123", so the two are matched as
  // numbers. A truck without a month figure, such as 2001, gets 0.
  EXPECT_EQ(out.value(0, "월회전").toInt(), 17);
  EXPECT_EQ(out.value(1, "cno").toString(), "2001");
  EXPECT_EQ(out.value(1, "월회전").toInt(), 0);
}

// Rows are added by class for the year and for the month of the working day. The 99 of code 700001
// has no class and must stay out of both totals and of the month lines.
TEST(Views, MonthAndYearTotalsWithTheMonthLines) {
  const QDate work(2026, 3, 14);
  const std::vector<요약::일자별량> rows{{QDate(2026, 1, 5), "200001", 10.0},
                                         {QDate(2026, 1, 5), " 100001", 5.5},
                                         {QDate(2026, 3, 2), "400001", 6.0},
                                         {QDate(2026, 3, 14), "300001", 4.25},
                                         {QDate(2026, 3, 14), "700001", 99}};
  const 요약::년현황결과 y = 요약::년현황(rows, work);
  // The lines run from January to the working month, so February appears with 0.00 although it has
  // no rows. March is 6.00 + 4.25 = 10.25; the amounts are nine characters wide and each line ends
  // in a bare CR.
  EXPECT_EQ(y.월별, "1월:    15.50\r2월:     0.00\r3월:    10.25\r");
  // The totals are arrays indexed by the value of the class, so a change to the order of 구분 moves
  // the figures with it.
  EXPECT_DOUBLE_EQ(y.금년[size_t(구분::관수)], 10.0);
  EXPECT_DOUBLE_EQ(y.금년[size_t(구분::민수)], 5.5);  // class after the leading blank
  EXPECT_DOUBLE_EQ(y.당월[size_t(구분::수의)], 6.0);
  EXPECT_DOUBLE_EQ(y.당월[size_t(구분::개인)], 4.25);
  EXPECT_DOUBLE_EQ(y.당월계, 10.25);
  // 15.50 from January and 10.25 from March; the total includes the current month.
  EXPECT_DOUBLE_EQ(y.금년계, 25.75);
  ASSERT_EQ(y.month1.rowCount(), 3);
  EXPECT_EQ(y.month1.value(2, "월").toString(), "03");
  EXPECT_DOUBLE_EQ(y.month1.value(2, "개인량").toDouble(), 4.25);
}

// The truck number goes before the time. 1001 comes first although it drove last, at 11:00, and
// the two trips of 2001 are then put in order, 09:00 before 10:00.
TEST(Views, WaterTripsByTruckAndTime) {
  Cursor w(QStringList{"cono", "wTime", "cno", "name", "saho", "hyun"});
  w.appendRow({1, "10:00", "2001", "b", "s", "h"});
  w.appendRow({2, "09:00", "2001", "b", "s", "h"});
  w.appendRow({3, "11:00", "1001", "a", "s", "h"});
  const 요약::목록 l = 요약::물차(w);
  EXPECT_EQ(l.rows.value(0, "cono").toInt(), 3);
  EXPECT_EQ(l.rows.value(1, "cono").toInt(), 2);
  EXPECT_EQ(l.current, 0);
}

}  // namespace
