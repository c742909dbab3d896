// The truck rules the forms share: the class texts with their inner blanks,
// the byte cuts of driver and mobile number in code page 949 (never inside a
// character), the width check before a write, and the list searches.
#include <gtest/gtest.h>

#include "app/core/text.h"
#include "masters/trucks/truck_list_logic.h"
#include "masters/trucks/truck_record.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

TEST(TruckClasses, TextsAndCodesBothWays) {
  EXPECT_EQ(trucks::구분항목(), QStringList({S("자  차"), S("관리차"), S("지입차"), S("용  차"), S("기  타")}));
  const std::pair<const char*, const char*> texts[] = {
      {"자  차", "1"}, {"관리차", "2"}, {"지입차", "3"},
      {"용  차", "4"}, {"기  타", "5"}, {"자차", "5"},  // without its blanks it is no class
      {"용 차", "5"},  {"", "5"},       {"덤프", "5"}};
  for (const auto& [text, code] : texts) EXPECT_EQ(trucks::구분코드(S(text)), S(code)) << text;
  const std::pair<const char*, const char*> codes[] = {{"1", "자  차"}, {"2", "관리차"}, {"3", "지입차"},
                                                       {"4", "용  차"}, {"5", "기  타"}, {"", "기  타"},
                                                       {"9", "기  타"}, {"A", "기  타"}, {" 2", "관리차"}};
  for (const auto& [code, text] : codes) EXPECT_EQ(trucks::구분명(S(code)), S(text)) << code;
}

TEST(TruckTexts, DriverAndPhoneCutInBytesNeverInsideACharacter) {
  struct Case {
    const char* typed;
    const char* master;  // first 10 bytes, trimmed first
    const char* older;   // exactly 8 bytes
  };
  const Case cases[] = {
      {"홍길동", "홍길동", "홍길동  "},               // 6 bytes: two blanks fill it
      {"  김철수  ", "김철수", "김철수  "},           // trimmed before the cut
      {"남궁민수영희", "남궁민수영", "남궁민수"},     // 12 bytes: 10 and 8
      {"A김철수B", "A김철수B", "A김철수B"},           // mixed, exactly 8 bytes
      {"AB김철수한", "AB김철수한", "AB김철수"},       // 10 bytes: 10 fit, 8 end on a boundary
      {"A김철수한", "A김철수한", "A김철수 "},         // 9 bytes: the older form leaves 한 out, a blank fills
      {"Kim Chul-su Lee", "Kim Chul-s", "Kim Chul"},  // plain Latin
      {"", "", "        "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const QString master = trucks::기사명10(S(c.typed));
    const QString older = trucks::기사명8(S(c.typed));
    EXPECT_EQ(master, S(c.master));
    EXPECT_LE(text::cp949Width(master), 10);
    EXPECT_EQ(older, S(c.older));
    EXPECT_EQ(text::cp949Width(older), 8);
  }
  EXPECT_EQ(trucks::휴대폰16(S(" 010-1234-5678 내선12 ")),
            S("010-1234-5678 내"));  // 14 bytes, 내 makes 16, 선 would make 18
  EXPECT_EQ(trucks::휴대폰16(S("010-1234-5678")), S("010-1234-5678"));
}

TEST(TruckTexts, AWriteWiderThanItsColumnIsNamed) {
  차량값 fits{S("1234"), S("용차"), S("남궁민수영"), S("0101234567890123"), S("충남12가 특수차량"), S("1")};
  EXPECT_EQ(trucks::너비초과(fits), QString());
  struct Case {
    void (*widen)(차량값&);
    const char* names;
  };
  const Case cases[] = {
      {[](차량값& v) { v.cno = S("가나다"); }, "차량번호"},
      {[](차량값& v) { v.belong = S("용차임시"); }, "차량소속"},
      {[](차량값& v) { v.name = S("남궁민수영희"); }, "기사명"},
      {[](차량값& v) { v.rem = S("충남12가 특수 장비차량"); }, "비고"},
  };
  for (const Case& c : cases) {
    차량값 v = fits;
    c.widen(v);
    EXPECT_TRUE(trucks::너비초과(v).startsWith(S(c.names))) << trucks::너비초과(v).toStdString();
  }
}

TEST(TruckSearches, EndsWithBeginsWithContainsInListOrder) {
  Cursor list(trucks::열());
  for (const char* cno : {"0034", "12", "1234", "2034", "3300"}) list.appendRecord({{S("cno"), S(cno)}});
  const char* names[] = {"김철수", "박민수", "이철수  ", "김민", "최수"};
  for (int r = 0; r < list.rowCount(); ++r) list.setValue(r, S("name"), S(names[r]));

  const std::pair<const char*, int> ends[] = {{"34", 0}, {"234", 2},  {"4", 0},  {"12", 1},
                                              {"", 0},   {" 34 ", 0}, {"00", 4}, {"99", -1}};
  for (const auto& [typed, row] : ends) EXPECT_EQ(trucks::끝번호(list, S(typed)), row) << typed;
  EXPECT_EQ(trucks::앞번호(list, S("12")), 1);  // "12" sorts before "1234"
  EXPECT_EQ(trucks::앞번호(list, S("123")), 2);
  EXPECT_EQ(trucks::같은번호(list, S("12")), 1);
  EXPECT_EQ(trucks::같은번호(list, S("123")), -1);
  EXPECT_EQ(trucks::이름시작(list, S("김")), 0);
  EXPECT_EQ(trucks::이름시작(list, S("철수")), -1);
  EXPECT_EQ(trucks::이름포함(list, S("철수")), 0);
  EXPECT_EQ(trucks::이름포함(list, S("민")), 1);
  EXPECT_EQ(trucks::이름포함(list, S("수")), 0);
  EXPECT_EQ(trucks::이름시작(list, S(" 이철 ")), 2);
}

TEST(TruckPick, NumberOfFourABlankAndTheDriver) {
  EXPECT_EQ(차량관리작업::선택결과(S("1234"), S("홍길동  ")), S("1234 홍길동"));
  EXPECT_EQ(차량관리작업::선택결과(S("12"), S("김철수")), S("12   김철수"));
  EXPECT_EQ(차량관리작업::선택결과(S("12  "), S("")), S("12   "));
}

}  // namespace
