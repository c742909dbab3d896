// The three code rules of the customer and site masters, with their edge
// cases and the refusal of a serial that no longer fits. The sales master's
// rules run against the server tables on each backend.
#include "masters/customers/customer_codes.h"
#include "masters/customers/customer_records.h"
#include "tests/customers/customers_rig.h"

namespace cc = customercodes;

namespace {

// One row of the customer-code table. The test stores the codes, asks for the next one of the
// typed class and compares it with next, where an empty string means a refusal is expected.
struct CustomerCase {
  const char* what;
  std::vector<const char*> stored;
  const char* typed;  // the class as typed into the code box
  const char* next;   // empty: refused
};

// The digits after the class letter count as the serial, so "100005" is serial 5 and gives 1006,
// while "112345" is above 999 and is refused. Which code counts as highest is decided as text:
// "1009  " beats "100005" at the fourth character.
const CustomerCase kCustomerCases[] = {
    {"a class without customers starts at 001", {"2005  "}, "1", "1001"},
    {"the serial after 009 with two blanks in the column", {"1009  ", "2001  "}, "1", "1010"},
    {"a code stored without its blanks counts the same", {"1009"}, "1", "1010"},
    {"a lower-case class is upper-cased", {"A005  "}, "a", "A006"},
    {"a legacy six-character code reads by its leading digits", {"100005"}, "1", "1006"},
    {"the highest in text order wins over a longer legacy code", {"100005", "1009  "}, "1", "1010"},
    {"blanks after the class read as 0", {"3     "}, "3", "3001"},
    {"serial 998 gives 999", {"1998  "}, "1", "1999"},
    {"past 999 the class is full", {"1999  "}, "1", ""},
    {"a legacy serial above 999 is refused too", {"112345"}, "1", ""},
};

class CustomerCodeRule : public OnEachBackend {};

TEST_P(CustomerCodeRule, NextCodeReadFromTheServer) {
  // One ledger serves all the cases, so each answer has to come from the table as it stands at
  // that call.
  거래처원장 ledger(rig.router);
  for (const CustomerCase& c : kCustomerCases) {
    // Codes left by the previous case would count too: a leftover 1999 would fill class 1 for the
    // cases after it.
    rig.exec(handles::nhnd, "DELETE FROM pdmx110");
    for (const char* code : c.stored) rig.customer(QString::fromUtf8(code), "거래처");
    const auto got = ledger.다음거래처코드(cc::구분문자(QString::fromUtf8(c.typed)));
    // An empty string's first character is the terminating zero, so this tests for an expected
    // code.
    if (*c.next) {
      EXPECT_TRUE(got.ok()) << c.what << ": " << got.오류.toStdString();
      EXPECT_EQ(got.코드.toStdString(), c.next) << c.what;
    } else {
      EXPECT_FALSE(got.ok()) << c.what << " gave " << got.코드.toStdString();
      EXPECT_TRUE(got.오류.contains("999")) << got.오류.toStdString();
    }
  }
}

// 0009 is stored before 0002 and still gives 0010, so the highest code counts and not the last one
// put in. Customer 1002's 0050 must not raise the code of 1001.
TEST_P(CustomerCodeRule, NextSiteCodeCountsOnlyTheCustomersSites) {
  거래처원장 ledger(rig.router);
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> sites;  // customer, site
    const char* customer;
    const char* next;
  } cases[] = {
      {"a customer without sites starts at 0001", {{"1001  ", "0050"}}, "1002", "0001"},
      {"after 0009 comes 0010", {{"1001  ", "0009"}, {"1001  ", "0002"}, {"1002  ", "0050"}}, "1001", "0010"},
      {"the typed code without blanks finds the stored one", {{"1001  ", "0003"}}, "1001  ", "0004"},
      {"past 9999 the customer is full", {{"1001  ", "9999"}}, "1001", ""},
  };
  for (const Case& c : cases) {
    rig.exec(handles::nhnd, "DELETE FROM pdmx165");
    for (const auto& [customer, site] : c.sites) rig.site(customer, site, "현장");
    const auto got = ledger.다음현장코드(QString::fromUtf8(c.customer));
    if (*c.next) {
      EXPECT_EQ(got.코드.toStdString(), c.next) << c.what;
    } else {
      EXPECT_FALSE(got.ok()) << c.what;
      EXPECT_TRUE(got.오류.contains("9999")) << got.오류.toStdString();
    }
  }
}

ON_EACH_BACKEND(CustomerCodeRule);

// The picker's rule works on a list of codes and needs no database. The serial has five digits
// here: of "10001", "10099" and "100010" only the last has six characters, so 00010 leads to
// "100011".
TEST(CustomerPickerCodeRule, SixCharacterCodesOfTheClassOnly) {
  struct Case {
    const char* what;
    QStringList view;
    const char* digit;
    const char* next;
  } cases[] = {
      {"no six-character code yet: 00002 first", {"4001", "10001"}, "4", "400002"},
      {"five-character codes never count", {"10001", "10099", "100010"}, "1", "100011"},
      {"after 00041 comes 00042", {"200041", "100050"}, "2", "200042"},
      {"blanks around a code are no characters", {" 300007 "}, "3", "300008"},
      {"past 99999 the class is full", {"199999"}, "1", ""},
  };
  for (const Case& c : cases) {
    const auto got = cc::선택거래처코드(c.view, QString::fromUtf8(c.digit));
    // A refusal has to show both ways: ok() is false and the code is empty.
    EXPECT_EQ(got.ok(), *c.next != 0) << c.what;
    EXPECT_EQ(got.코드.toStdString(), c.next) << c.what;
  }
}

// A customer missing from the view starts at 0000 here, while the ledger's rule starts at 0001.
// The short "1000" agrees with "100001" in its four characters but not with "200001", so 0003 is
// the highest and 0004 follows.
TEST(CustomerPickerCodeRule, SitesFromZeroAndAgreeingAsFarAsTheShorterCode) {
  const std::vector<cc::코드쌍> view{{"100001", "0000"}, {"100001", "0003"}, {"200001", "0007"}};
  EXPECT_EQ(cc::선택현장코드(view, "100001").코드, "0004");
  EXPECT_EQ(cc::선택현장코드(view, "300001").코드, "0000");  // a new customer's first site
  EXPECT_EQ(cc::선택현장코드(view, "1000").코드, "0004");    // agrees as far as the shorter reaches
  EXPECT_FALSE(cc::선택현장코드({{"100001", "9999"}}, "100001").ok());
}

// This rule adds one to the whole number of the highest code and keeps that code's width: 100041
// gives 100042, and "1009" gives "1010" because 9 beats 0 at the fourth character.
TEST(SitePickerCodeRule, NumberPlusOneAtTheCodesWidth) {
  EXPECT_EQ(cc::현장선택거래처코드({}, "2").코드, "20001");  // five characters for a class without codes
  EXPECT_EQ(cc::현장선택거래처코드({"100041", "100009", "200001"}, "1").코드, "100042");
  EXPECT_EQ(cc::현장선택거래처코드({"100041", "1009"}, "1").코드, "1010");  // the highest in text order
  EXPECT_EQ(cc::현장선택거래처코드({"1009  "}, "1").코드, "1010");
  EXPECT_FALSE(cc::현장선택거래처코드({"19999"}, "1").ok());  // would need a sixth digit
  // Three spellings of customer 100001 hold 0003, 0009 and 0010, so the next site is 0011. The
  // 0500 belongs to 100002 and must not count.
  const std::vector<cc::코드쌍> sites{
      {"100001", "0003"}, {"100001  ", "0009"}, {"0100001", "0010"}, {"100002", "0500"}};
  // Customers are matched by their numeric value, so "0100001" is 100001 too.
  EXPECT_EQ(cc::현장선택현장코드(sites, "100001").코드, "0011");
  EXPECT_EQ(cc::현장선택현장코드(sites, "100003").코드, "0001");
  EXPECT_EQ(cc::현장선택현장코드(sites, "").코드, "0001");
}

TEST(ClassBox, NormalisedByTheFirstClassWord) {
  // A known class word brings its own digit, other text such as "7" stays as typed, and an empty
  // box becomes 민수:1.
  const std::pair<const char*, const char*> cases[] = {
      {"", "민수:1"},       {"관수", "관수:2"},      {"개인 고객", "개인:3"},
      {"수의:4", "수의:4"}, {"민수 관수", "민수:1"}, {"7", "7"},
  };
  for (const auto& [typed, item] : cases)
    EXPECT_EQ(cc::구분항목(QString::fromUtf8(typed)).toStdString(), item) << typed;
  // The digit is taken from behind the colon; text without a colon comes back in upper case.
  EXPECT_EQ(cc::구분숫자("관수:2"), "2");
  EXPECT_EQ(cc::구분숫자("x"), "X");
}

}  // namespace
