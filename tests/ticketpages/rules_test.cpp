// The rules of the ticket pages that need no database: the printed mix name,
// the ticket-form box, the grid's masks, the correction's box checks, the
// panel's unit price and public-order cap, and the sales transfer's groups.
#include <gtest/gtest.h>

#include "dispatch/ticketpages/grid_masks.h"
#include "dispatch/ticketpages/manual_ticket_buffer.h"
#include "dispatch/ticketpages/sales_transfer.h"
#include "dispatch/ticketpages/schedule_panel.h"
#include "dispatch/ticketpages/ticket_correction.h"

namespace {

// The rule looks at the last part after a hyphen and adds a zero when it is two digits below 30:
// 25-240-15 becomes 25-240-150. One digit, three digits and letters stay as they are, and blanks
// at either end are dropped. A name without a hyphen is itself the last part, so 25 becomes 250.
TEST(ManualTicketRules, MixNameGetsAThreeDigitSlump) {
  const std::pair<const char*, const char*> cases[] = {{"25-240-15", "25-240-150"},
                                                       {"25-240-8", "25-240-8"},
                                                       {"25-240-150", "25-240-150"},
                                                       {"25-240-12   ", "25-240-120"},
                                                       {"25", "250"},
                                                       {"25-240", "25-240"},
                                                       {"  19-210-18", "19-210-180"},
                                                       {"", ""},
                                                       {"25-24-15", "25-24-150"},
                                                       // Two digits below 30 are centimetres; from 30 on millimetres.
                                                       {"25-18-8", "25-18-8"},
                                                       {"25-18-12", "25-18-120"},
                                                       {"25-18-18", "25-18-180"},
                                                       {"25-21-21", "25-21-210"},
                                                       {"25-24-25", "25-24-250"},
                                                       {"25-18-80", "25-18-80"},
                                                       {"25-21-120", "25-21-120"},
                                                       {"25-24-150", "25-24-150"},
                                                       {"25-27-180", "25-27-180"},
                                                       {"25-30-210", "25-30-210"},
                                                       {"25-24-29", "25-24-290"},
                                                       {"25-24-30", "25-24-30"},
                                                       {"25-24-SL", "25-24-SL"}};
  for (const auto& [in, out] : cases)
    EXPECT_EQ(수동송장::규격명정리(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

// An empty or blank box counts as 0, the own form. Other entries become 1, so 5 and 9 do not stay
// as separate forms.
TEST(ManualTicketRules, TicketFormBoxIsOwnFormOnlyForZero) {
  const std::pair<const char*, int> cases[] = {{"0", 0}, {"", 0}, {" ", 0}, {"1", 1}, {"5", 1}, {"9", 1}};
  for (const auto& [typed, prt] : cases) EXPECT_EQ(수동송장::양식값(QString::fromUtf8(typed)), prt) << typed;
  EXPECT_EQ(수동송장::양식이름(0), "자사송장");
  EXPECT_EQ(수동송장::양식이름(1), "타사송장");
}

// The mask puts separators in by position: 1240 under 9-999 gives 1-240. A value that already has
// them comes out unchanged and not doubled. The trailing X places may stay unfilled, and an empty
// value gives an empty text without a stray hyphen.
TEST(TicketGridRules, MasksShowSeparatorsOnce) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"1240", "9-999", "1-240"},
      {"1-240", "9-999", "1-240"},
      {"25240150", "99-999-99XXX", "25-240-150"},
      {"25-240-15KS", "99-999-99XXX", "25-240-15KS"},
      {"100001", "999999", "100001"},
      {"1002  ", "9999", "1002"},
      {"", "9-999", ""},
  };
  for (const auto& [value, mask, shown] : cases)
    EXPECT_EQ(송장격자::마스크(QString::fromUtf8(value), QString::fromUtf8(mask)), QString::fromUtf8(shown)) << value;
}

TEST(TicketCorrectionRules, BoxesAreCheckedBeforeAnythingIsWritten) {
  // Builds a fresh, complete input on each call, so a bad case differs from a valid one in a
  // single box and its refusal can have no other cause.
  auto valid = [] {
    송장수정입력 in;
    in.송장번호 = "12";
    in.예정번호 = "3";
    in.출하량 = "6.00";
    in.출하누계 = "18.00";
    in.시간 = "0745";
    in.대수 = "3";
    return in;
  };
  // An empty result means accepted; otherwise the text is the message to show. Without this check
  // the cases below would pass even if all input were refused.
  EXPECT_EQ(송장수정::검사(valid()), QString());
  struct Case {
    const char* what;
    std::function<void(송장수정입력&)> change;
  };
  // Several cases sit just past a limit: hour 48 after 47, minute 60 after 59, schedule numbers 0
  // and 100, and a load of 1000. A third decimal is refused and not rounded, and a total with a
  // thousands comma is not read as a number.
  const Case bad[] = {
      {"time with a colon", [](auto& in) { in.시간 = "7:45"; }},
      {"three-digit time", [](auto& in) { in.시간 = "745"; }},
      {"hour 48", [](auto& in) { in.시간 = "4800"; }},
      {"minute 60", [](auto& in) { in.시간 = "0760"; }},
      {"load text", [](auto& in) { in.출하량 = "six"; }},
      {"load too large", [](auto& in) { in.출하량 = "1000"; }},
      {"load three decimals", [](auto& in) { in.출하량 = "6.125"; }},
      {"total text", [](auto& in) { in.출하누계 = "1,800"; }},
      {"truck count", [](auto& in) { in.대수 = "3대"; }},
      {"schedule 0", [](auto& in) { in.예정번호 = "0"; }},
      {"schedule 100", [](auto& in) { in.예정번호 = "100"; }},
      {"no ticket number", [](auto& in) { in.송장번호 = ""; }},
  };
  for (const Case& c : bad) {
    송장수정입력 in = valid();
    c.change(in);
    EXPECT_FALSE(송장수정::검사(in).isEmpty()) << c.what;
  }
  // Hours run past midnight for a night's loads.
  for (const char* t : {"0000", "2359", "2410", "4759"}) EXPECT_TRUE(송장수정::시간형식(QString::fromUtf8(t))) << t;
}

// The price times the rate over 100 is cut down, not rounded, to the unit: 1 for single won, 2 for
// tens, 3 for hundreds, 4 for thousands. So 67500 at 95 gives 64125, 64120, 64100 and 64000, and
// 99999 at 33 drops its fraction to 32999.
TEST(SchedulePanelRules, UnitPriceIsCutDownToTheChosenUnit) {
  const std::tuple<long long, long long, int, long long> cases[] = {
      {67500, 95, 1, 64125},  {67500, 95, 2, 64120}, {67500, 95, 3, 64100}, {67500, 95, 4, 64000},
      {67500, 100, 1, 67500}, {99999, 33, 1, 32999}, {67500, 0, 1, 0},      {0, 95, 1, 0},
  };
  for (const auto& [price, rate, unit, applied] : cases)
    EXPECT_EQ(예정판::적용단가(price, rate, unit), applied) << price << " " << rate << " " << unit;
  // The unit is taken from the number that starts the list entry; an empty entry falls back to 1,
  // which keeps single won.
  EXPECT_EQ(예정판::단위값("3.백단위"), 3);
  EXPECT_EQ(예정판::단위값(""), 1);
}

// Guards the integer arithmetic. In doubles, 1100 times 0.69 comes out just under 759 and cutting
// it down would give 758; multiplying first and then dividing by 100 gives 759 exactly.
TEST(SchedulePanelRules, UnitPriceStaysExactWhereFloatingPointWouldDropAWon) {
  const std::tuple<long long, long long, int, long long> cases[] = {
      {65000, 95, 1, 61750}, {65000, 95, 3, 61700}, {65000, 95, 4, 61000}, {65000, 0, 3, 0}, {1100, 69, 1, 759},
  };
  for (const auto& [price, rate, unit, applied] : cases)
    EXPECT_EQ(예정판::적용단가(price, rate, unit), applied) << price << " " << rate << " " << unit;
}

// Today's loads are part of the total and must be taken out again: 70 less 20 was shipped before
// today, and 100 less 50 leaves 50.
TEST(SchedulePanelRules, CapIsTheAllotmentLessWhatWentBeforeToday) {
  예정판::배정 b;
  b.배정량 = 100;
  b.전체출하 = 70;
  b.금일출하 = 20;  // today's loads do not reduce the cap
  EXPECT_DOUBLE_EQ(b.상한(), 50);
  // The shipped line shows the 50 from before today and not the total of 70, so the three upper
  // figures add up; today's 20 stands on its own line.
  EXPECT_EQ(예정판::배정문구(b),
            "배 정 량 :=    100.00\n출 하 량 :=     50.00\n최대잔량 :=     "
            "50.00\n\n금일 출하량 :=     20.00");
  b.배정량 = 0;  // an order the sheets do not hold
  // 0 less the 50 already shipped would be negative, so the cap stops at 0.
  EXPECT_DOUBLE_EQ(b.상한(), 0);
  EXPECT_EQ(예정판::초과문구(12.6),
            "주문량이 잔량을 초과 합니다.\n\n예정량을 "
            "[ 13 ㎥ ] 이하로 하여야 합니다.");
  EXPECT_EQ(예정판::도서비고("1"), "염화 물량 : 0.10 ㎏/㎥이하 공  기  량 : 4.5±1.5 %");
  // Without the island setting the remark is 50 blanks, not an empty text.
  EXPECT_EQ(예정판::도서비고("0"), QString(50, u' '));
}

// Tickets are grouped by schedule and the groups come out in schedule order, although the rows
// arrive mixed. Marks 0 and 2 count, 1 and 5 do not, so schedule 1 sums 4.5 and 1.25 to 5.75 and
// schedule 3 has no group at all.
TEST(SalesTransferRules, GroupsAreTheCountedTicketsOfEachSchedule) {
  Cursor t(QStringList{"cono", "code", "chek", "lube", "scode", "saho", "hcode", "hyun", "bcode", "bhap", "remk"});
  // The values must follow the column order given to the cursor above, as appendRow takes them by
  // position.
  auto add = [&t](int cono, int code, int chek, double lube, const char* saho) {
    t.appendRow(
        {cono, code, chek, lube, "100001", QString::fromUtf8(saho), "0001", "현장", "1240", "25-240-150", "비고"});
  };
  add(5, 2, 0, 6.0, "둘째 마지막");
  add(1, 2, 0, 6.0, "둘째 처음");
  add(7, 2, 1, 6.0, "취소");  // cancelled: not counted, gives no text
  add(2, 1, 0, 4.5, "첫째");
  add(3, 3, 5, 6.0, "회차뿐");      // a schedule with no counted ticket gets no rows
  add(4, 1, 2, 1.25, "첫째 재발");  // reissued tickets count
  const auto groups = 영업전송::묶기(t);
  // Fatal, because the lines below index into the groups.
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].code, 1);
  EXPECT_DOUBLE_EQ(groups[0].수량, 5.75);
  EXPECT_EQ(groups[0].saho, "첫째 재발");
  EXPECT_EQ(groups[1].code, 2);
  EXPECT_DOUBLE_EQ(groups[1].수량, 12.0);
  // The texts come from the counted ticket with the highest number, not from the last row: ticket
  // 5 was added before ticket 1, and the later ticket 7 is cancelled.
  EXPECT_EQ(groups[1].saho, "둘째 마지막");
  // The product name is the mix name without its hyphens; the slump is not extended here, so
  // 19-210-18 gives 1921018.
  EXPECT_EQ(영업전송::제품명("25-240-150"), "25240150");
  EXPECT_EQ(영업전송::제품명("19-210-18"), "1921018");
  EXPECT_EQ(영업전송::제품명("25-24-150"), "2524150");
}

}  // namespace
