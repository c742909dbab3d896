// The office's pushes into the legacy shipment database and the repair copy
// from its backup: the exact rows, the questions and messages, refusals that
// leave the legacy rows as they were, and repeats that change nothing.

#include <gtest/gtest.h>

#include "tests/legacy/legacy_rig.h"

using namespace legacyrig;

namespace {

// Box titles in the order shown, for tests in which the title tells which step failed.
QStringList titles(const ScriptedDialogs& d) {
  QStringList out;
  for (const auto& m : d.shown) out << m.title;
  return out;
}

// Makes the legacy database refuse one row, as a server refuses a statement.
void refuse(QSqlDatabase db, const char* table, const char* condition) {
  // The condition is what a row must meet to be accepted, so rows that fail it are refused. The
  // constraint has a fixed name, by which a test can drop it again, and a table can therefore
  // carry one refusal at a time.
  exec(db, QString("ALTER TABLE %1 ADD CONSTRAINT ck_test_refusal CHECK (%2)").arg(table, condition));
}

}  // namespace

TEST(LegacySchedulePush, WritesTheMarkedSchedulesWithAllColumns) {
  Rig r;
  ASSERT_TRUE(r.ok);
  r.legacyDay();
  // The same kind of rows a day earlier, to show that the delete is limited to the work date.
  r.legacyDay("2015-03-07");
  r.schedule({5, "한빛건설", "둔산 현장", "1240"});
  // The spaces around the mark are deliberate: the schedule must still be taken, while number 7
  // with the other mark is left out.
  r.schedule({6, "국방시설", "계룡대", "1210", " 조합 "});
  r.schedule({7, "일반거래처", "대전역", "1180", "일반"});
  r.pushes().예정읽기();

  // The date's legacy orders are replaced, the other dates stay.
  const QStringList rows = rowsOf(r.legacy(), "r_suju");
  // Two schedules written plus the untouched order of 7 March; the old order of 8 March is gone.
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[2].section('|', 1, 2), "2015-03-07|07");
  // All 31 columns in table order. Other tests pick columns by their index in this text, counted
  // from 0: 9 is the price, 16 the customer, 25 the V and 28 the NO that a single push writes as
  // OK.
  EXPECT_EQ(rows[0],
            "AA|2015-03-08|05|100001|0002|1240|보통|25mm|30|0|00:00|3|펌프/10시||0||한빛건설|둔산 현장|25-24-150|12|18|"
            "00:00|00:00|2|00:00|V|YES|레미콘|NO||0");
  EXPECT_EQ(rows[1].section('|', 2, 2), "06");
  // One message per row written, confirmed by the operator; no closing message.
  EXPECT_EQ(r.dialogs.texts(), QStringList({"한빛건설 1 둔산 현장 05", "국방시설 1 계룡대 06"}));
}

TEST(LegacySchedulePush, ADayWithoutMarkedSchedulesOnlyDeletes) {
  Rig r;
  ASSERT_TRUE(r.ok);
  r.legacyDay();
  // Not marked for the exchange, so the push finds nothing to write, yet the date's old order is
  // still removed and no message appears.
  r.schedule({5, "일반거래처", "대전역", "1180", "일반"});
  r.pushes().예정읽기();
  EXPECT_TRUE(rowsOf(r.legacy(), "r_suju").isEmpty());
  EXPECT_TRUE(r.dialogs.shown.empty());
}

TEST(LegacyTicketPush, WritesTheCountedTicketsWithFillers) {
  Rig r;
  ASSERT_TRUE(r.ok);
  r.legacyDay();
  // The arguments run ticket number, schedule, time, volume, truck, the truck's count and then the
  // status, mark and date where they differ from the defaults. Only tickets 12 and 13 pass every
  // filter.
  r.ticket(12, 5, "0930", 6, "1003", 1);
  r.ticket(13, 5, "1012", 5.5, "1004", 2);
  r.ticket(14, 5, "1040", 6, "1005", 3, 1);          // cancelled
  r.ticket(15, 5, "1055", 6, "1006", 4, 5);          // diverted: counted nowhere
  r.ticket(16, 5, "1100", 6, "1007", 5, 0, "일반");  // not exchanged
  r.ticket(17, 5, "1110", 6, "1008", 6, 0, "조합", QDate(2015, 3, 9));
  r.pushes().송장읽기();

  // 13:27:24.4 is 13.4568 hours: 68 seconds are written as 08.
  EXPECT_EQ(rowsOf(r.legacy(), "cholha"),
            QStringList({"05|1|2015-03-08|09:30:08|6|1003|1003|**|2015-03-08|0|012",
                         "05|1|2015-03-08|10:12:08|5.5|1004|1004|**|2015-03-08|0|013"}));
  EXPECT_EQ(r.dialogs.texts(),
            QStringList({"         1 ,recnum=         1", "         1 ,recnum=         2"}));
  // No other station holds the date, so the push never had to wait for a retry.
  EXPECT_EQ(r.waits, 0);
}

TEST(LegacyTicketPush, TheSecondsFillerMovesATenthOfASecondPerTicket) {
  Rig r;
  ASSERT_TRUE(r.ok);
  for (int n = 1; n <= 4; ++n) r.ticket(n, 5, "0930", 6, "1003", n);
  r.pushes().송장읽기();
  // 13:27:24.4, .5 and .6 are 13.4568 hours (08); 13:27:24.7 is 13.4569 (09).
  QStringList seconds;
  // Column 3 is the time and its last two characters are the seconds. The last two decimals of the
  // hour are used, less 60 when they exceed a minute: 68 gives 08 and 69 gives 09.
  for (const QString& row : rowsOf(r.legacy(), "cholha")) seconds << row.section('|', 3, 3).right(2);
  EXPECT_EQ(seconds, QStringList({"08", "08", "08", "09"}));
}

TEST(LegacyTicketPush, ADivertedTicketStaysOutSoTheLoadCountsOnce) {
  Rig r;
  ASSERT_TRUE(r.ok);
  // Truck 1006's load of 6 m³ went to schedule 6 instead: its first ticket
  // carries status 5, the load goes on under the ticket issued for schedule 6.
  r.ticket(1, 5, "0930", 6, "1003", 1);
  // Status 5 keeps this ticket out of the push, and ticket 3 carries the same load on.
  r.ticket(2, 5, "1000", 6, "1006", 2, 5);
  r.ticket(3, 6, "1010", 6, "1006", 1);
  r.pushes().송장읽기();
  const QVariant legacyVolume = one(r.legacy(), "SELECT SUM(o_outorder) FROM cholha WHERE o_date = '2015-03-08'");
  // COALESCE is needed because a null status compared with NOT IN yields null, and the ticket
  // would drop out of the sum.
  const QVariant ownVolume = one(r.own(), "SELECT SUM(LUBE) FROM songjang WHERE COALESCE(CHEK, 0) NOT IN (1, 5)");
  // Tickets 1 and 3 give 6 + 6 = 12; with the diverted ticket it would be 18.
  EXPECT_DOUBLE_EQ(legacyVolume.toDouble(), 12.0);
  EXPECT_DOUBLE_EQ(legacyVolume.toDouble(), ownVolume.toDouble());
  EXPECT_EQ(one(r.legacy(), "SELECT COUNT(*) FROM cholha WHERE o_ccode = '1006'").toInt(), 1);
}

TEST(LegacyPushes, FourDigitTicketNumbersKeepTheirLastThreeDigitsAndCollisionsAreNamed) {
  Rig r;
  ASSERT_TRUE(r.ok);
  r.schedule({5, "한빛건설", "둔산 현장", "1240"});
  r.ticket(234, 5, "0900", 6, "1001", 1);
  r.ticket(1234, 5, "0910", 6, "1002", 2);  // ends in 234 like ticket 234 of the same order
  r.ticket(1235, 5, "0920", 6, "1003", 3);
  r.ticket(2234, 6, "0930", 6, "1004", 1);  // 234 too, but of order 06
  r.pushes().송장읽기();
  QStringList keys;
  // Order, shortened number and truck. The truck shows which of two colliding tickets was written:
  // 1001 belongs to ticket 234, so 1234 is the one left out.
  for (const QString& row : rowsOf(r.legacy(), "cholha")) keys << row.section('|', 0, 0) + ' ' + row.section('|', 10, 10) + ' ' + row.section('|', 5, 5);
  EXPECT_EQ(keys, QStringList({"05 234 1001", "05 235 1003", "06 234 1004"}));
  ASSERT_FALSE(r.dialogs.shown.empty());
  const auto& last = r.dialogs.shown.back();
  EXPECT_EQ(last.title, "전송 확인");
  // The message names the ticket that was left out and also the one that already holds its number.
  // Ticket 1235 fits as 235 and is not mentioned.
  EXPECT_TRUE(last.text.startsWith("다음 송장은 Varo으로 보내지 못했습니다:\n송장번호 1234: ")) << last.text.toStdString();
  EXPECT_TRUE(last.text.contains("송장번호 234")) << last.text.toStdString();
  EXPECT_FALSE(last.text.contains("1235"));

  // The single-schedule push writes the truck count the same way.
  Rig single;
  ASSERT_TRUE(single.ok);
  single.schedule({5, "한빛건설", "둔산 현장", "1240"});
  single.ticket(11, 5, "0900", 6, "1001", 1);
  // Here the truck's count is the key and not the ticket number: 1000 is written as 000, and 1001
  // would be 001, which the first ticket already holds.
  single.ticket(12, 5, "0910", 6, "1002", 1000);
  single.ticket(13, 5, "0920", 6, "1003", 1001);  // 001 like the first load
  single.pushes().거래처별전송(5, "2015.03.08");
  QStringList counts;
  for (const QString& row : rowsOf(single.legacy(), "cholha")) counts << row.section('|', 10, 10);
  counts.sort();
  EXPECT_EQ(counts, QStringList({"000", "001"}));
  // A collision does not fail the push. The left-out ticket is reported in an earlier message, and
  // the closing one still comes last.
  EXPECT_EQ(single.dialogs.texts().last(), "예정/송장 전송 완료");
  EXPECT_TRUE(single.dialogs.texts().join('|').contains("송장번호 13 (차수 1001)"));
}

TEST(LegacyPushes, ThePartsConstantColumnsAreEmptyTextsNotNull) {
  Rig r;
  ASSERT_TRUE(r.ok);
  r.schedule({5, "한빛건설", "둔산 현장", "1240"});
  // This mark keeps schedule 6 out of the day's push, but the single push below writes it all the
  // same, so both ways of writing an order are covered.
  r.schedule({6, "국방시설", "계룡대", "1210", "일반"});
  r.pushes().예정읽기();
  r.pushes().거래처별전송(6, "2015.03.08");
  EXPECT_EQ(one(r.legacy(), "SELECT COUNT(*) FROM r_suju").toInt(), 2);
  EXPECT_EQ(one(r.legacy(), "SELECT COUNT(*) FROM r_suju WHERE ground IS NULL OR con IS NULL OR v_hon IS NULL").toInt(),
            0);
  // Firebird tells an empty text from NULL, and a comparison with NULL is not true, so a null in
  // one of the three columns would lower this count.
  EXPECT_EQ(one(r.legacy(), "SELECT COUNT(*) FROM r_suju WHERE ground = '' AND con = '' AND v_hon = ''").toInt(), 2);
}

TEST(LegacySinglePush, TakesThePriceOfTheMonthInAnyYearNewestFirst) {
  struct Case {
    // Date, price and tax mark of the rows in tax_mast. The push is for 8 March 2015. With two
    // March rows the 2015 one wins with 100; with only March 2014 and February 2015 the older
    // March row gives 90, even though its day is the 20th; without a March row the result is 0 and
    // V.
    std::vector<std::tuple<const char*, double, const char*>> prices;
    double danga;
    const char* vat;
  } cases[] = {
      {{{"2014-03-20", 90, "X"}, {"2015-03-01", 100, "Y"}, {"2015-02-27", 80, "Z"}}, 100, "Y"},
      {{{"2014-03-20", 90, "X"}, {"2015-02-27", 80, "Z"}}, 90, "X"},
      {{{"2015-02-27", 80, "Z"}}, 0, "V"},
      {{}, 0, "V"},
  };
  for (const Case& c : cases) {
    Rig r;
    ASSERT_TRUE(r.ok);
    for (const auto& [ilja, danga, vat] : c.prices)
      exec(r.legacy(), "INSERT INTO tax_mast VALUES ('1240', ?, ?, ?)", {ilja, danga, vat});
    // A March price for another mix, which must not be picked up, least of all in the cases where
    // 1240 has none.
    exec(r.legacy(), "INSERT INTO tax_mast VALUES ('1210', '2015-03-05', 55, 'Q')");
    r.schedule({5, "한빛건설", "둔산 현장", "1240", "일반"});
    r.ticket(12, 5, "0930", 6, "1003", 1);
    r.pushes().거래처별전송(5, "2015.03.08");
    const QStringList rows = rowsOf(r.legacy(), "r_suju");
    ASSERT_EQ(rows.size(), 1);
    // Index 9 is the price, 25 the tax mark and 28 the column that a single push sets to OK.
    EXPECT_EQ(rows[0].section('|', 9, 9).toDouble(), c.danga) << rows[0].toStdString();
    EXPECT_EQ(rows[0].section('|', 25, 25), c.vat);
    EXPECT_EQ(rows[0].section('|', 28, 28), "OK");
  }
}

TEST(LegacySinglePush, WritesOneScheduleAndItsCountedTickets) {
  Rig r;
  ASSERT_TRUE(r.ok);
  r.legacyDay();
  LegacyShipments legacy(r.conns);
  // Another order's load of the date stays.
  ASSERT_TRUE(legacy.출하추가({"06", "1", "2015-03-08", "08:00:00", 6.0, "9", "9", "**", "2015-03-08", 0, "001"}));
  r.schedule({5, "한빛건설", "둔산 현장", "1240", "일반"});
  // Schedule 6 and its ticket 15 must stay out, as only number 5 is asked for, although this
  // schedule would go out with the day's push.
  r.schedule({6, "국방시설", "계룡대", "1210"});
  r.ticket(12, 5, "0930", 6, "1003", 1);
  r.ticket(13, 5, "1012", 5.5, "1004", 2, 5);  // diverted: left out
  r.ticket(14, 5, "1040", 6, "1005", 3);
  r.ticket(15, 6, "1050", 6, "1006", 1);
  r.pushes().거래처별전송(5, "2015-03-08");

  // 13:27:24.4 is 13.4568 hours; times the random 0.5 that is 6.7 -> 07.
  const QStringList loads = rowsOf(r.legacy(), "cholha");
  // The last column is the truck's count here, so tickets 12 and 14 give 001 and 003. The loads of
  // orders 06 and 07 on the same date are kept, because only order 05 is replaced.
  EXPECT_EQ(loads, QStringList({"05|1|2015-03-08|09:30:07|6|1003|1003|**|2015-03-08|0|001",
                                "05|1|2015-03-08|10:40:07|6|1005|1005|**|2015-03-08|0|003",
                                "06|1|2015-03-08|08:00:00|6|9|9|**|2015-03-08|0|001",
                                "07|2|2015-03-08|08:00:00|0|||||0|001"}));
  const QStringList orders = rowsOf(r.legacy(), "r_suju");
  ASSERT_EQ(orders.size(), 2);  // the legacy order 07 and schedule 5
  EXPECT_EQ(orders[0].section('|', 2, 2), "05");
  // Unlike the day's pushes, this one asks for no confirmation per row.
  EXPECT_EQ(r.dialogs.texts(), QStringList({"예정/송장 전송 완료"}));
}

TEST(LegacySinglePush, WithoutCountedTicketsWritesTheOrderAndKeepsTheLoads) {
  Rig r;
  ASSERT_TRUE(r.ok);
  LegacyShipments legacy(r.conns);
  ASSERT_TRUE(legacy.출하추가({"05", "1", "2015-03-08", "08:00:00", 6.0, "9", "9", "**", "2015-03-08", 0, "001"}));
  r.schedule({5, "한빛건설", "둔산 현장", "1240"});
  // Cancelled, so the schedule has no ticket that counts.
  r.ticket(12, 5, "0930", 6, "1003", 1, 1);
  r.pushes().거래처별전송(5, "2015-03-08");
  // The order is written although there is no load to send, and the loads already there are not
  // deleted for want of new ones.
  EXPECT_EQ(rowsOf(r.legacy(), "r_suju").size(), 1);
  EXPECT_EQ(rowsOf(r.legacy(), "cholha"),
            QStringList({"05|1|2015-03-08|08:00:00|6|9|9|**|2015-03-08|0|001"}));
  EXPECT_EQ(r.dialogs.texts(), QStringList({"전송할 송장이 없습니다"}));

  // A schedule number the console does not show: nothing is written.
  r.dialogs.shown.clear();
  r.pushes().거래처별전송(8, "2015-03-08");
  EXPECT_EQ(r.dialogs.texts(), QStringList({"전송할 예정이 없습니다"}));
  // Still the one order from the first call.
  EXPECT_EQ(rowsOf(r.legacy(), "r_suju").size(), 1);
}

// ------------------------------------------------- refusals and repeats

namespace {

// The three ways of pushing, so that a test can run the same check on each through run.
enum class Push { Schedules, Tickets, Single };

struct PushCase {
  Push push;
  const char* table;      // where the refusal is made
  const char* condition;  // rows that fail it are refused
  const char* title;      // the error box's title
};

// Ticket numbers and truck counts both run from 1 to 3. The tickets push writes the number and the
// single push the count, so '002' is the second load in either case.
void dayOfRig(Rig& r) {
  r.legacyDay();
  r.schedule({5, "한빛건설", "둔산 현장", "1240"});
  r.schedule({6, "국방시설", "계룡대", "1210"});
  r.ticket(1, 5, "0930", 6, "1003", 1);
  r.ticket(2, 5, "1012", 5.5, "1004", 2);
  r.ticket(3, 5, "1040", 6, "1005", 3);
}

// Takes a sender from the rig for each call and runs exactly one push on it; the single push is
// for schedule 5.
void run(Rig& r, Push p) {
  레거시송신 pushes = r.pushes();
  if (p == Push::Schedules) pushes.예정읽기();
  if (p == Push::Tickets) pushes.송장읽기();
  if (p == Push::Single) pushes.거래처별전송(5, "2015-03-08");
}

}  // namespace

TEST(LegacyPushes, ARefusedInsertLeavesTheLegacyRowsAsTheyWere) {
  // Each condition lets the legacy rows and, for the day's pushes, a first new row through, so the
  // failure comes once the old rows are deleted. The single push writes two tables and is refused
  // once in each.
  const PushCase cases[] = {
      {Push::Schedules, "r_suju", "seq <> '06'", "Error def."},
      {Push::Tickets, "cholha", "o_count <> '002'", "Error def."},
      {Push::Single, "cholha", "o_count <> '002'", "(송장전송)Error def."},
      {Push::Single, "r_suju", "v_okno <> 'OK'", "(예정전송)Error def."},
  };
  for (const PushCase& c : cases) {
    Rig r;
    ASSERT_TRUE(r.ok);
    dayOfRig(r);
    refuse(r.legacy(), c.table, c.condition);
    // Taken after the constraint is in place and before the push. Both tables are compared in
    // every case, so a refused load must also bring back the order, and the other way round.
    const QStringList orders = rowsOf(r.legacy(), "r_suju"), loads = rowsOf(r.legacy(), "cholha");
    run(r, c.push);
    EXPECT_EQ(rowsOf(r.legacy(), "r_suju"), orders) << c.condition;
    EXPECT_EQ(rowsOf(r.legacy(), "cholha"), loads) << c.condition;
    ASSERT_FALSE(r.dialogs.shown.empty());
    EXPECT_EQ(r.dialogs.shown.back().title, c.title);
    EXPECT_EQ(r.dialogs.shown.back().icon, DialogService::Icon::Stop);
    // The closing message must not follow a refusal.
    EXPECT_FALSE(r.dialogs.texts().contains("예정/송장 전송 완료"));
  }
}

TEST(LegacyPushes, OrderNumbersThatDoNotFitAreRefusedBeforeAnythingIsWritten) {
  // (Four-digit ticket numbers are written by their last three digits.)
  const struct {
    // Order numbers have two digits in the legacy tables, 5 being written as 05, so 123 and 100 do
    // not fit.
    Push push;
    int code, cono;
  } cases[] = {{Push::Schedules, 123, 1}, {Push::Tickets, 100, 1}};
  for (const auto& c : cases) {
    Rig r;
    ASSERT_TRUE(r.ok);
    r.legacyDay();
    r.schedule({c.code, "한빛건설", "둔산 현장", "1240"});
    r.ticket(c.cono, c.code, "0930", 6, "1003", 1);
    const QStringList orders = rowsOf(r.legacy(), "r_suju"), loads = rowsOf(r.legacy(), "cholha");
    run(r, c.push);
    EXPECT_EQ(rowsOf(r.legacy(), "r_suju"), orders);
    EXPECT_EQ(rowsOf(r.legacy(), "cholha"), loads);
    // A single box and unchanged rows: the push ends at the number that does not fit.
    ASSERT_EQ(r.dialogs.shown.size(), 1u) << c.code << " " << c.cono;
    EXPECT_TRUE(r.dialogs.shown[0].title.endsWith("Error def."));
  }
}

TEST(LegacyPushes, PushingADayTwiceGivesTheRowsOfOnePush) {
  for (Push p : {Push::Schedules, Push::Tickets, Push::Single}) {
    Rig r;
    ASSERT_TRUE(r.ok);
    dayOfRig(r);
    run(r, p);
    const QStringList orders = rowsOf(r.legacy(), "r_suju");
    QStringList loads = rowsOf(r.legacy(), "cholha");
    // The second push must replace the rows of the first instead of adding to them.
    run(r, p);
    EXPECT_EQ(rowsOf(r.legacy(), "r_suju"), orders);
    // The ticket times carry their seconds filler, which the clock sets.
    EXPECT_EQ(rowsOf(r.legacy(), "cholha"), loads);
  }
}

TEST(LegacyPushes, AClosedLegacyConnectionShowsTheBoxAtTheFirstStatement) {
  Rig r;
  ASSERT_TRUE(r.ok);
  r.schedule({5, "한빛건설", "둔산 현장", "1240"});
  r.ticket(1, 5, "0930", 6, "1003", 1);
  // The handle is gone before any push starts, so the first statement on it fails.
  r.conns.close(handles::onhnd1);
  for (Push p : {Push::Schedules, Push::Tickets, Push::Single}) {
    r.dialogs.shown.clear();
    run(r, p);
    // One box for each push: after the first failure no further statement is tried and no closing
    // message appears.
    ASSERT_EQ(r.dialogs.shown.size(), 1u);
    EXPECT_TRUE(r.dialogs.shown[0].title.endsWith("Error def."));
  }
}

TEST(LegacyPushes, APushOnALegacyDateLeavesTheLegacyRowsAsTheyWere) {
  for (Push p : {Push::Schedules, Push::Tickets, Push::Single}) {
    Rig r;
    ASSERT_TRUE(r.ok);
    // The work date lies on or before the cut-over date: the console shows the
    // legacy orders as its day, and the legacy rows are that day's only record.
    r.g.최초사용일자 = QDate(2015, 3, 8);
    dayOfRig(r);
    const QStringList orders = rowsOf(r.legacy(), "r_suju"), loads = rowsOf(r.legacy(), "cholha");
    // Without rows to lose, the comparison after the push would prove nothing.
    ASSERT_FALSE(loads.isEmpty());
    run(r, p);
    EXPECT_EQ(rowsOf(r.legacy(), "r_suju"), orders);
    EXPECT_EQ(rowsOf(r.legacy(), "cholha"), loads);
    // The notice is the only message, so the push stops before any question or error box.
    ASSERT_EQ(r.dialogs.shown.size(), 1u);
    EXPECT_EQ(r.dialogs.shown[0].text, "최초사용일자(2015.03.08) 이전 자료는 조회만 됩니다.");
    EXPECT_EQ(r.dialogs.shown[0].icon, DialogService::Icon::Exclamation);
  }
}

TEST(LegacyPushes, AViewOnlyStationWritesNothing) {
  Rig r;
  ASSERT_TRUE(r.ok);
  dayOfRig(r);
  r.g.조회용 = "Y";
  const QStringList orders = rowsOf(r.legacy(), "r_suju");
  run(r, Push::Schedules);
  run(r, Push::Single);
  EXPECT_EQ(rowsOf(r.legacy(), "r_suju"), orders);
  // One notice for each of the two pushes and nothing after it.
  EXPECT_EQ(r.dialogs.texts(), QStringList({"여기서는 조회만 됩니다", "여기서는 조회만 됩니다"}));
}

// ------------------------------------------------- repair copy

namespace {

// A backup copy with orders and loads inside and outside the fixed range.
QString backupFile(Rig& r, bool withLoads = true) {
  // Built through connections of its own, so the rig has no backup handle open until the copy asks
  // for one.
  const QString path = r.wf.root() + "/backup/varo.fdb";
  Connections b;
  QString err;
  EXPECT_TRUE(fbtest::openLegacy(b, handles::onhnd1b, path, &err)) << err.toStdString();
  LegacyShipments backup(b, handles::onhnd1b);
  for (const char* ilja : {"2015-02-18", "2015-03-11", "2015-03-12"}) {
    QVariantList order;
    // One value for each of the 31 columns, null unless set below.
    for (int i = 0; i < 31; ++i) order << QVariant();
    order[0] = "AA";
    order[1] = ilja;
    order[2] = "01";
    // Set so that the test can show it is not carried over: the copied order has 0 here.
    order[14] = 7.5;  // dist
    order[16] = QString("백업거래처 ") + ilja;
    EXPECT_TRUE(backup.주문추가(order));
  }
  if (withLoads) {
    // Each value that the copy must change differs here from what it writes: plant 2 and 3 become
    // 1, the blanks and RR become **, and the first date, 18 February, is replaced by the second,
    // 19 February. The load of 12 March lies outside the range.
    EXPECT_TRUE(backup.출하추가({"01", "2", "2015-02-18", "07:00:01", 6.0, "11", "11", "  ", "2015-02-19", 0, "001"}));
    EXPECT_TRUE(backup.출하추가({"01", "3", "2015-03-01", "07:10:02", 5.0, "12", "12", "RR", "2015-03-01", 0.5, "002"}));
    EXPECT_TRUE(backup.출하추가({"01", "1", "2015-03-12", "07:20:03", 6.0, "13", "13", "**", "2015-03-12", 0, "003"}));
  }
  // Closed before the path is returned, so the copy under test attaches the file afresh.
  b.closeAll();
  return path;
}

// Two dates inside the range and one after it. The backup has no order for 5 March, so that order
// must disappear, while the one of 12 March must survive.
void legacyRange(Rig& r) {
  r.legacyDay("2015-02-18");
  r.legacyDay("2015-03-05");
  r.legacyDay("2015-03-12");
}

}  // namespace

TEST(LegacyRepairCopy, RestoresTheFixedRangeFromTheBackup) {
  Rig r;
  ASSERT_TRUE(r.ok);
  legacyRange(r);
  const QString path = backupFile(r);
  // Called by the copy itself when it needs the backup, which registers the database under the
  // backup handle of the rig's connections.
  r.openBackup = [&](QString* why) { return fbtest::attachLegacy(r.conns, handles::onhnd1b, path, why); };
  r.pushes().Varo전송();

  const QStringList orders = rowsOf(r.legacy(), "r_suju");
  // Two orders from the backup and the kept one of 12 March.
  ASSERT_EQ(orders.size(), 3);
  EXPECT_EQ(orders[2].section('|', 1, 1), "2015-03-12");  // outside the range
  EXPECT_EQ(orders[2].section('|', 16, 16), "옛거래처");
  EXPECT_EQ(orders[0].section('|', 0, 2), "AA|2015-02-18|01");
  EXPECT_EQ(orders[0].section('|', 16, 16), "백업거래처 2015-02-18");
  EXPECT_EQ(orders[0].section('|', 14, 14), "0");  // dist
  EXPECT_EQ(orders[1].section('|', 16, 16), "백업거래처 2015-03-11");
  // Plant 1 and the second date for both dates, whatever the backup holds.
  EXPECT_EQ(rowsOf(r.legacy(), "cholha"),
            QStringList({"01|1|2015-02-19|07:00:01|6|11|11|**|2015-02-19|0|001",
                         "01|1|2015-03-01|07:10:02|5|12|12|**|2015-03-01|0.5|002",
                         "07|2|2015-03-12|08:00:00|0|||||0|001"}));
  // The copied rows are shown in two lists, two rows in each, and no message box appears.
  ASSERT_EQ(r.browse.shown.size(), 2u);
  EXPECT_EQ(r.browse.shownRows[0].rowCount(), 2);
  EXPECT_EQ(r.browse.shownRows[1].rowCount(), 2);
  EXPECT_TRUE(r.dialogs.shown.empty());
  // The backup copy served this copy only.
  EXPECT_FALSE(r.conns.isOpen(handles::onhnd1b));
}

TEST(LegacyRepairCopy, AMissingOrEmptyBackupLeavesTheLegacyRows) {
  Rig r;
  ASSERT_TRUE(r.ok);
  legacyRange(r);
  const QStringList orders = rowsOf(r.legacy(), "r_suju"), loads = rowsOf(r.legacy(), "cholha");

  // The first failure: the backup cannot be opened at all.
  r.openBackup = [](QString* why) {
    *why = "no such database";
    return false;
  };
  r.pushes().Varo전송();
  ASSERT_EQ(r.dialogs.shown.size(), 1u);
  EXPECT_EQ(r.dialogs.shown[0].text, "오리지널 레미콘백업 DB에 연결할 수 없습니다.");
  EXPECT_EQ(r.dialogs.shown[0].title, "Server Connect Error");
  EXPECT_EQ(r.dialogs.shown[0].icon, DialogService::Icon::Stop);

  // The second: the backup opens and has orders but no loads. That counts as no data, so the
  // legacy orders must not be replaced either.
  const QString path = backupFile(r, false);
  r.openBackup = [&](QString* why) { return fbtest::attachLegacy(r.conns, handles::onhnd1b, path, why); };
  r.dialogs.shown.clear();
  r.pushes().Varo전송();
  EXPECT_EQ(r.dialogs.texts(), QStringList({"데이터가없습니다"}));
  // Compared with the rows read before the first attempt, so this covers both failures.
  EXPECT_EQ(rowsOf(r.legacy(), "r_suju"), orders);
  EXPECT_EQ(rowsOf(r.legacy(), "cholha"), loads);
  EXPECT_FALSE(r.conns.isOpen(handles::onhnd1b));
}

TEST(LegacyRepairCopy, ARefusedRowLeavesTheRangeAsItWas) {
  for (const char* table : {"r_suju", "cholha"}) {
    Rig r;
    ASSERT_TRUE(r.ok);
    legacyRange(r);
    const QString path = backupFile(r);
    r.openBackup = [&](QString* why) { return fbtest::attachLegacy(r.conns, handles::onhnd1b, path, why); };
    // Each condition refuses the second row copied from the backup, the order of 11 March or the
    // load 002, so the range has been deleted and one row written when the failure comes.
    refuse(r.legacy(), table, QString(table) == "r_suju" ? "ilja <> '2015-03-11'" : "o_count <> '002'");
    const QStringList orders = rowsOf(r.legacy(), "r_suju"), loads = rowsOf(r.legacy(), "cholha");
    r.pushes().Varo전송();
    // Both tables are checked whichever one refused, so a refused load must undo the orders copied
    // before it.
    EXPECT_EQ(rowsOf(r.legacy(), "r_suju"), orders);
    EXPECT_EQ(rowsOf(r.legacy(), "cholha"), loads);
    EXPECT_EQ(titles(r.dialogs), QStringList({QString(table) == "r_suju" ? "(예정)Error def." : "(송장전송)Error def."}));
    // Pushed again once the refusal is gone, the copy is the same as a first one.
    exec(r.legacy(), QString("ALTER TABLE %1 DROP CONSTRAINT ck_test_refusal").arg(table));
    r.pushes().Varo전송();
    const QStringList once = rowsOf(r.legacy(), "cholha");
    r.pushes().Varo전송();
    EXPECT_EQ(rowsOf(r.legacy(), "cholha"), once);
    // Two loads from the backup and the one of 12 March outside the range, with nothing doubled by
    // the repeat.
    EXPECT_EQ(once.size(), 3);
  }
}
