// Kinds, next codes, the range rule, the button bars and the entry containers.
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/core/clock.h"
#include "app/ui/classlib/button_bars.h"
#include "app/ui/classlib/entry_containers.h"
#include "app/ui/classlib/master_kinds.h"
#include "app/ui/classlib/print_dialog_logic.h"
#include "tests/classlib/fakes.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"

namespace {

using masterkind::코드결과;

TEST(MasterKinds, FinameIsRecognisedByItsLeadingWordInOrder) {
  // CARENG also begins with CAR, so the longer word has to win, while CAR2 still falls to CAR.
  // Case matters: "ger" has no kind.
  const std::pair<const char*, 자료종류> cases[] = {
      {"GER", 자료종류::GER},       {"GERHYUN", 자료종류::GER},     {"HYUN", 자료종류::HYUN},
      {"CARENG", 자료종류::CARENG}, {"CAR", 자료종류::CAR},         {"CAR2", 자료종류::CAR},
      {"BAEHAP", 자료종류::BAEHAP}, {"SALES", 자료종류::SALES},     {"Car_Amt1", 자료종류::급지가격},
      {"급지가격", 자료종류::급지가격}, {"통장관리", 자료종류::통장관리}, {"차량관리", 자료종류::차량관리},
      {"ger", 자료종류::없음},       {"", 자료종류::없음}};
  for (const auto& [f, k] : cases) EXPECT_EQ(masterkind::of(QString::fromUtf8(f)), k) << f;
  // of() gives GER for both names, so this is the call that tells the customer-and-site list from
  // the plain customer list.
  EXPECT_TRUE(masterkind::isGerHyun(QStringLiteral("GERHYUN")));
  EXPECT_FALSE(masterkind::isGerHyun(QStringLiteral("GER")));
}

TEST(MasterKinds, NextCodesKeepTheWidthAndRefuseToGrowPastIt) {
  QString c;
  // The highest code counts, not the last one: 09 gives 10, where the last row's 03 would give 04.
  // The width comes from the codes themselves, so 007 below gives 008, and an empty list falls
  // back to two digits.
  EXPECT_EQ(masterkind::nextCode({"01", "09", "03"}, true, &c), 코드결과::Ok);
  EXPECT_EQ(c, QStringLiteral("10"));
  EXPECT_EQ(masterkind::nextCode({"005", "007"}, true, &c), 코드결과::Ok);
  EXPECT_EQ(c, QStringLiteral("008"));
  EXPECT_EQ(masterkind::nextCode({}, true, &c), 코드결과::Ok);
  EXPECT_EQ(c, QStringLiteral("01"));
  EXPECT_EQ(masterkind::nextCode({"05"}, false, &c), 코드결과::Ok);  // positioned past the last row
  EXPECT_EQ(c, QStringLiteral("01"));
  c = QStringLiteral("unchanged");
  // 99 + 1 needs three digits in a two-digit column. The result says so and the output string is
  // left alone, so a caller must look at the result before using the code.
  EXPECT_EQ(masterkind::nextCode({"98", "99"}, true, &c), 코드결과::자리넘침);
  EXPECT_EQ(c, QStringLiteral("unchanged"));
  // nextPadded starts from one given code and takes the width from the caller instead of from a
  // list. A null code counts as zero, so width 3 gives 001.
  EXPECT_EQ(masterkind::nextPadded(QStringLiteral("0007"), 4, &c), 코드결과::Ok);
  EXPECT_EQ(c, QStringLiteral("0008"));
  EXPECT_EQ(masterkind::nextPadded(QString(), 3, &c), 코드결과::Ok);
  EXPECT_EQ(c, QStringLiteral("001"));
  EXPECT_EQ(masterkind::nextPadded(QStringLiteral("9999"), 4, &c), 코드결과::자리넘침);
  // Codes are compared by value, so leading zeros do not count.
  EXPECT_TRUE(masterkind::sameCode(QStringLiteral("12"), QStringLiteral("0012")));
  EXPECT_FALSE(masterkind::sameCode(QStringLiteral("12"), QStringLiteral("0013")));
}

TEST(RangeRule, BoundsAreComparedAsPrefixes) {
  // Only as many characters of the code count as the bound has. With an end of 2, 299999 is judged
  // by its 2 and passes, while 300001 is judged by its 3 and fails. An empty bound is open, blanks
  // around the code are ignored, and a code shorter than the start, such as 1 against 100001,
  // sorts before it and fails.
  struct Case {
    const char *code, *start, *end;
    bool pass;
  } cases[] = {
      {"100001", "1", "1", true},  {"199999", "1", "1", true},     {"200001", "1", "1", false},
      {"200001", "1", "2", true},  {"299999", "", "2", true},      {"300001", "", "2", false},
      {"000001", "", "", true},    {"100001", "100002", "", false}, {"100003", "100002", "", true},
      {" 100001 ", "100001", "100001", true}, {"1", "100001", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(masterkind::inRange(QString::fromLatin1(c.code), QString::fromLatin1(c.start), QString::fromLatin1(c.end)), c.pass)
        << c.code << " [" << c.start << ".." << c.end << "]";
  // Customer and site: each part of the bounds tests its own code.
  EXPECT_TRUE(masterkind::inGerHyunRange("100001", "0001", "1000010001", "1000010003"));
  // A bound is six customer digits followed by four site digits, so 1000010003 means site 0003 of
  // customer 100001. Both ends are inside the range. The last case fails on its customer, although
  // site 0002 lies between the two site bounds.
  EXPECT_TRUE(masterkind::inGerHyunRange("100001", "0003", "1000010001", "1000010003"));
  EXPECT_FALSE(masterkind::inGerHyunRange("100001", "0004", "1000010001", "1000010003"));
  EXPECT_FALSE(masterkind::inGerHyunRange("100002", "0002", "1000010001", "1000010003"));
}

// ---- button bars -----------------------------------------------------------

QVariantMap row(std::initializer_list<std::pair<const char*, QVariant>> v) {
  // Field names go through fromUtf8 because some are Korean. A name given twice keeps its last
  // value, since insert replaces.
  QVariantMap m;
  for (const auto& [k, x] : v) m.insert(QString::fromUtf8(k), x);
  return m;
}

// Everything a button bar touches lives here, and each test gets a new fixture. The bars work on
// these same objects, so a test can change the globals, the boxes or a table after building the
// bar and the next press sees the change.
struct BarFixture : ::testing::Test {
  Globals g;
  ScriptedDialogs dialogs;
  ManualClock clock{QDateTime(QDate(2026, 12, 21), QTime(9, 0))};
  FakeHost host{QStringLiteral("GER"),
                {"거래처코드", "거래처명", "현장코드", "현장명", "text28", "text29", "담당자코드", "담당자명", "start", "end"}};
  메모리작업테이블 ger, hyun, iwol, k31, k32, baehap, sales, bank, careng;
  std::vector<QString> registered;
  bool registerFails = false;

  버튼바환경 env() {
    버튼바환경 e{g, dialogs, host, clock, {}, {}, {}, {}, {}, {}};
    // The map holds the addresses of the members. Assigning a new table to a member, as the tests
    // do between presses, replaces its rows but keeps its address, so a bar that already exists
    // works on the new rows.
    e.tables = {{"ger", &ger}, {"hyun", &hyun}, {"iwol", &iwol}, {"k31", &k31}, {"k32", &k32},
                {"baehap", &baehap}, {"sales", &sales}, {"통장관리", &bank}, {"careng", &careng}};
    // Stands in for the customer registration: it notes each call, and when registerFails is set
    // it fills in the error and returns false. It writes through the error pointer unchecked, so
    // the bar has to pass a real one.
    e.거래처등록 = [this](const QString& what, QString* error) {
      registered.push_back(what);
      if (registerFails) *error = QStringLiteral("ger: 잠겨 있습니다");
      return !registerFails;
    };
    e.결재난대화상자 = [this](const QString& key) { registered.push_back(QStringLiteral("결재:") + key); };
    e.인쇄대화상자 = [this] { registered.push_back(QStringLiteral("인쇄대화상자")); };
    // Gives the highest code of a class, so class 2 yields 200017. The older bar's customer copy
    // at the end of its test counts on from this value.
    e.최대거래처코드 = [](const QString& cls) { return cls + QStringLiteral("00017"); };
    return e;
  }
};

TEST_F(BarFixture, MixSavePadsTheCodeAndRefusesADuplicate) {
  g.FINAME = QStringLiteral("BAEHAP");
  입력버튼 bar(env());
  host.values["text28"] = QStringLiteral("7");
  host.values["text29"] = QStringLiteral("25-240-15");
  bar.작업();  // empty table: the code is 0001 whatever was typed
  ASSERT_EQ(baehap.committedRows().size(), 1u);
  EXPECT_EQ(baehap.committedRows()[0]["d14_code"].toString(), QStringLiteral("0001"));
  EXPECT_EQ(baehap.committedRows()[0]["s_date"].toString(), QStringLiteral("2026.12.21"));

  bar.작업();  // now a row is current: 7 -> 0007
  ASSERT_EQ(baehap.committedRows().size(), 2u);
  EXPECT_EQ(baehap.committedRows()[1]["d14_code"].toString(), QStringLiteral("0007"));
  // The saved row becomes the current one, and now_recno follows it as a position counted from 1.
  EXPECT_EQ(baehap.text(baehap.current(), "d14_code"), QStringLiteral("0007"));
  EXPECT_EQ(g.now_recno, 2);

  host.values["text28"] = QStringLiteral("12340007");  // a longer text keeps its last four
  bar.작업();
  // The last four digits of 12340007 are 0007, which the second save already stored. Comparing the
  // whole list of messages also proves that the two saves before it showed none.
  EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("동일코드가 있읍니다!")});
  EXPECT_EQ(baehap.committedRows().size(), 2u);
}

TEST_F(BarFixture, StaffSaveUsesTwoDigits) {
  g.FINAME = QStringLiteral("SALES");
  sales = 메모리작업테이블({row({{"d15_code", "01"}, {"d15_name", "김영업"}})});
  입력버튼 bar(env());
  host.values["담당자코드"] = QStringLiteral(" 3");
  host.values["담당자명"] = QStringLiteral(" 이 담당 ");
  bar.작업();
  ASSERT_EQ(sales.committedRows().size(), 2u);
  // The typed " 3" is trimmed and then padded to the two digits of a staff code. In the name the
  // inner blank goes as well as the outer ones.
  EXPECT_EQ(sales.committedRows()[1]["d15_code"].toString(), QStringLiteral("03"));
  EXPECT_EQ(sales.committedRows()[1]["d15_name"].toString(), QStringLiteral("이담당"));
}

TEST_F(BarFixture, BankCodesCountOnAndStopAtTheirWidth) {
  g.FINAME = QStringLiteral("통장관리");
  bank = 메모리작업테이블({row({{"은행코드", "07"}}), row({{"은행코드", "09"}})});
  입력버튼 bar(env());
  bar.작업();
  // The boxes play no part in this code: the highest one, 09, is counted on to 10.
  EXPECT_EQ(bank.committedRows().back()["은행코드"].toString(), QStringLiteral("10"));
  bank = 메모리작업테이블({row({{"은행코드", "99"}})});
  bar.작업();
  // 99 has no two-digit successor, so the press adds no row and shows one message.
  EXPECT_EQ(bank.committedRows().size(), 1u);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("코드가 2자리를 넘어 다음 코드를 만들 수 없습니다!"));
}

TEST_F(BarFixture, AFailedCommitIsReportedAndTheFormKeepsItsBoxes) {
  g.FINAME = QStringLiteral("BAEHAP");
  baehap = 메모리작업테이블({row({{"d14_code", "0001"}, {"d14_name", "A"}})});
  baehap.failNextCommit = true;
  입력버튼 bar(env());
  host.values["text28"] = QStringLiteral("12");
  host.values["text29"] = QStringLiteral("새 배합");
  // A row is current here, so the typed 12 is free to become 0012 and the save gets as far as the
  // commit, which is the step under test.
  g.now_recno = 1;
  bar.작업();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("자료를 저장하지 못했습니다.")));
  EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("디스크에 쓸 수 없습니다")));
  EXPECT_EQ(baehap.recordCount(), 1);  // the pending row is undone
  EXPECT_EQ(host.values["text28"], QStringLiteral("12"));
  EXPECT_EQ(host.values["text29"], QStringLiteral("새 배합"));
  // A refresh would mean the form was treated as saved. Its absence, with both boxes unchanged,
  // lets the user press again without retyping.
  EXPECT_FALSE(host.log.contains(QStringLiteral("refresh")));

  // A failed customer registration is reported as well.
  g.FINAME = QStringLiteral("GER");
  registerFails = true;
  입력버튼 gerBar(env());
  gerBar.작업();
  EXPECT_TRUE(dialogs.shown.back().text.contains(QStringLiteral("잠겨 있습니다")));
  // The customer grid is touched only after a registration that worked, so a failed one must leave
  // no grid entry in the log.
  EXPECT_FALSE(host.log.contains(QStringLiteral("grid:grid1")));
}

TEST_F(BarFixture, ViewOnlyStationsCannotWriteButCanPrintAndLeave) {
  g.조회용 = QStringLiteral("Y");
  g.FINAME = QStringLiteral("BAEHAP");
  입력버튼 bar(env());
  host.values["text28"] = QStringLiteral("5");
  bar.작업();
  bar.Command1();
  bar.결제();
  EXPECT_EQ(bar.정리(), 0);
  // Four calls write or delete, namely 작업, Command1, 결제 and 정리, and each one is turned away with
  // the same message before it reaches a table.
  EXPECT_EQ(dialogs.texts().count(QStringLiteral("여기서는 조회만 할 수 있습니다!!")), 4);
  EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("확인"));
  EXPECT_EQ(baehap.recordCount(), 0);
  bar.인쇄();
  bar.종료();
  EXPECT_TRUE(host.log.contains(QStringLiteral("close")));
  // Still four, so neither printing nor closing was turned away.
  EXPECT_EQ(dialogs.shown.size(), 4u);
}

TEST_F(BarFixture, CustomerDeleteIsRefusedByTheFirstNonZeroTotal) {
  g.FINAME = QStringLiteral("GER");
  ger = 메모리작업테이블({row({{"d11_code", "100001"}}), row({{"d11_code", "100002"}})});
  // The customer has both a sales total and a collection total. Only the sales message appears,
  // which shows that k31 is looked at first and ends the check.
  k31 = 메모리작업테이블({row({{"d11_code", "100001"}, {"d31_amt", 5000}})});
  k32 = 메모리작업테이블({row({{"d11_code", "100001"}, {"d32_amt", 100}})});
  입력버튼 bar(env());
  host.values["거래처코드"] = QStringLiteral("100001");
  EXPECT_EQ(bar.정리(), 0);
  EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("판매액이 있는것은 삭제가 안됩니다!")});
  k31 = 메모리작업테이블();
  // Sales are gone, but collections and a carried-over amount both stand. The collection message
  // comes, so k32 is asked before iwol. Once k32 is emptied as well, the carried-over amount alone
  // still refuses the delete.
  iwol = 메모리작업테이블({row({{"D11_CODE", "100001"}, {"D_AMT000", 10}})});
  EXPECT_EQ(bar.정리(), 0);
  EXPECT_EQ(dialogs.texts().back(), QStringLiteral("수금액이 있는것은 삭제가 안됩니다!"));
  k32 = 메모리작업테이블();
  EXPECT_EQ(bar.정리(), 0);
  EXPECT_EQ(dialogs.texts().back(), QStringLiteral("이월액이 있는것은 삭제가 안됩니다!"));
  iwol = 메모리작업테이블();
  // The question comes only when all three totals are clear. The refusals above were plain
  // messages that used no answer.
  dialogs.answers = {DialogService::Answer::Yes};
  EXPECT_EQ(bar.정리(), 1);
  EXPECT_EQ(dialogs.texts().back(), QStringLiteral("[100001] 자료를 삭제 합니다. 진행할까요 ?"));
  EXPECT_EQ(dialogs.shown.back().title, QStringLiteral("레코드삭제"));
  ASSERT_EQ(ger.committedRows().size(), 1u);
  EXPECT_EQ(g.now_recno, 1);
}

TEST_F(BarFixture, SiteDeleteAsksForEachTotalWithItsDate) {
  g.FINAME = QStringLiteral("HYUN");
  hyun = 메모리작업테이블({row({{"d11_code", "100001"}, {"d16_code", "0001"}}), row({{"d11_code", "100001"}, {"d16_code", "0002"}})});
  // Two sales rows for the same site, so that the message has to choose a date: it names the later
  // one, 2026.12.01.
  k31 = 메모리작업테이블({row({{"d11_code", "100001"}, {"d16_code", "0002"}, {"d31_amt", 10}, {"d31_date", "2026.11.03"}}),
                        row({{"d11_code", "100001"}, {"d16_code", "0002"}, {"d31_amt", 20}, {"d31_date", "2026.12.01"}})});
  iwol = 메모리작업테이블({row({{"D11_CODE", "100001"}, {"D16_CODE", "0002"}, {"D_AMT000", 5}})});
  입력버튼 bar(env());
  host.values["거래처코드"] = QStringLiteral("100001");
  host.values["현장코드"] = QStringLiteral("2");
  // A site's totals do not forbid the delete as a customer's do; each one asks instead. Yes passes
  // the sales question and No stops at the carried-over one, so the final confirmation is never
  // reached and only two dialogs are shown.
  dialogs.answers = {DialogService::Answer::Yes, DialogService::Answer::No};
  EXPECT_EQ(bar.정리(), 0);
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("2026.12.01일자 판매액이 있는것은 삭제가 안됩니다!\n그래도 삭제 하시겠습니까?"));
  EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("종료 확인"));
  EXPECT_EQ(dialogs.shown[1].text, QStringLiteral("이월 금액이 있는것은 삭제가 안됩니다!\n그래도 삭제 하시겠습니까?"));
  EXPECT_EQ(hyun.committedRows().size(), 2u);

  // One Yes for the sales total, one for the carried-over amount and one for the delete itself.
  dialogs.answers = {DialogService::Answer::Yes, DialogService::Answer::Yes, DialogService::Answer::Yes};
  EXPECT_EQ(bar.정리(), 1);
  // The question repeats the box as typed, 2, while the row it removes is stored as 0002.
  EXPECT_EQ(dialogs.shown.back().text, QStringLiteral("[100001  2] 자료를 삭제 합니다. 진행할까요 ?"));
  ASSERT_EQ(hyun.committedRows().size(), 1u);
  EXPECT_EQ(hyun.committedRows()[0]["d16_code"].toString(), QStringLiteral("0001"));
}

TEST_F(BarFixture, DeleteRepositionsOnTheRowAbove) {
  g.FINAME = QStringLiteral("CARENG");
  std::vector<QVariantMap> rows;
  for (int i = 1; i <= 6; ++i) rows.push_back(row({{"cno", QString::number(i).rightJustified(3, u'0')}}));
  careng = 메모리작업테이블(rows);
  입력버튼 bar(env());
  // The position is kept twice, in the table and in now_recno. The test sets both, and the bar has
  // to move both together after the delete.
  careng.go(5);
  g.now_recno = 5;
  // No answer is scripted and the delete still goes ahead, so the test dialogs' default reply lets
  // the question pass. A test that wants a refusal has to script No, as further down.
  EXPECT_EQ(bar.정리(), 1);
  EXPECT_EQ(dialogs.texts().back(), QStringLiteral("[005] 자료를 삭제 합니다. 진행할까요 ?"));
  EXPECT_EQ(careng.current(), 4);
  EXPECT_EQ(g.now_recno, 4);
  careng.go(1);
  g.now_recno = 1;
  EXPECT_EQ(bar.정리(), 1);
  // Nothing stands above row 1, so the position drops to 0 instead of moving to the row that took
  // its place.
  EXPECT_EQ(careng.current(), 0);  // no row current
  EXPECT_EQ(careng.committedRows().size(), 4u);
  dialogs.answers = {DialogService::Answer::No};
  careng.go(2);
  g.now_recno = 2;
  EXPECT_EQ(bar.정리(), 0);
  EXPECT_EQ(careng.committedRows().size(), 4u);
  // Customer-and-site lists and truck management offer no delete.
  for (const char* f : {"GERHYUN", "차량관리"}) {
    g.FINAME = QString::fromUtf8(f);
    // The dialog list grows through the whole test, so only a comparison with the count before the
    // call shows that these kinds return 0 without asking.
    const size_t before = dialogs.shown.size();
    EXPECT_EQ(bar.정리(), 0);
    EXPECT_EQ(dialogs.shown.size(), before);
  }
}

TEST_F(BarFixture, ModifyWritesTheBoxesIntoTheRowWithTheNumericCode) {
  g.FINAME = QStringLiteral("GERHYUN");  // acts as for customers
  ger = 메모리작업테이블({row({{"d11_code", "100001"}, {"d11_cname", "old"}, {"D11_TEL", ""}})});
  // Eight digits against a stored six: the row is found only because the codes are compared by
  // value. Compared as text they would differ and nothing would be written.
  host.values["거래처코드"] = QStringLiteral("00100001");
  host.values["거래처명"] = QStringLiteral("새이름");
  host.values["전화번호"] = QStringLiteral("02-123");
  입력버튼 bar(env());
  bar.Command1();
  ASSERT_EQ(ger.committedRows().size(), 1u);
  EXPECT_EQ(ger.committedRows()[0]["d11_cname"].toString(), QStringLiteral("새이름"));
  EXPECT_EQ(ger.committedRows()[0]["D11_TEL"].toString(), QStringLiteral("02-123"));
  host.values["거래처코드"] = QStringLiteral("100009");  // not found: nothing written
  host.values["거래처명"] = QStringLiteral("없음");
  bar.Command1();
  EXPECT_EQ(ger.committedRows()[0]["d11_cname"].toString(), QStringLiteral("새이름"));
}

TEST_F(BarFixture, OlderBarAddsCopiesUnderTheNextCode) {
  g.FINAME = QStringLiteral("CARENG");
  env();
  auto e = env();
  // A_NAME is the key of the table in the map from env(), while FINAME gives the kind. The two
  // have to agree, so each part of this test sets both before it builds its bar.
  e.A_NAME = QStringLiteral("careng");
  pic_입력버튼 bar(e);
  careng = 메모리작업테이블();
  careng.go(0);
  bar.입력();  // empty: a blank row, then its copy with code 001
  ASSERT_EQ(careng.committedRows().size(), 2u);
  EXPECT_EQ(careng.committedRows()[1]["d12_code"].toString(), QStringLiteral("001"));
  EXPECT_EQ(dialogs.texts().back(), QStringLiteral("현재 자료를 복사합니다. 진행할까요 ?"));

  g.FINAME = QStringLiteral("BAEHAP");
  e.A_NAME = QStringLiteral("baehap");
  pic_입력버튼 mixBar(e);
  baehap = 메모리작업테이블({row({{"d14_code", "0007"}, {"d14_name", "A"}}), row({{"d14_code", "0009"}, {"d14_name", "B"}})});
  // The copy takes its fields from the row named B and its code from the highest one plus one,
  // padded to four digits: 0009 becomes 0010.
  mixBar.입력();
  ASSERT_EQ(baehap.committedRows().size(), 3u);
  EXPECT_EQ(baehap.committedRows()[2]["d14_code"].toString(), QStringLiteral("0010"));
  EXPECT_EQ(baehap.committedRows()[2]["d14_name"].toString(), QStringLiteral("B"));
  EXPECT_EQ(g.now_recno, 3);

  baehap = 메모리작업테이블({row({{"d14_code", "9999"}})});
  mixBar.입력();
  // The next code is refused before a row is added, so no half-made copy stays behind.
  EXPECT_EQ(baehap.committedRows().size(), 1u);
  EXPECT_EQ(dialogs.texts().back(), QStringLiteral("코드가 4자리를 넘어 다음 코드를 만들 수 없습니다!"));

  g.FINAME = QStringLiteral("GER");
  e.A_NAME = QStringLiteral("ger");
  pic_입력버튼 gerBar(e);
  ger = 메모리작업테이블();
  ger.go(0);
  gerBar.입력();  // no customers yet: the three class seeds
  ASSERT_EQ(ger.committedRows().size(), 3u);
  EXPECT_EQ(ger.committedRows()[2]["D11_CODE"].toString(), QStringLiteral("300001"));
  // The current row decides only the class. The table holds nothing but the three seeds, so the
  // number 200017 can come only from the 최대거래처코드 callback.
  ger.go(2);
  gerBar.입력();  // class 2: the sales master's highest 200017 + 1
  EXPECT_EQ(ger.committedRows().back()["D11_CODE"].toString(), QStringLiteral("200018"));
}

TEST_F(BarFixture, OlderBarDeleteIsCommittedAndAFailureReported) {
  g.FINAME = QStringLiteral("CAR");
  auto e = env();
  e.A_NAME = QStringLiteral("careng");
  pic_입력버튼 bar(e);
  careng = 메모리작업테이블({row({{"d12_code", "001"}}), row({{"d12_code", "002"}})});
  careng.go(2);
  EXPECT_EQ(bar.삭제(), 1);
  EXPECT_EQ(careng.committedRows().size(), 1u);
  // The delete is committed at once, by a single commit, and does not wait for a later save.
  EXPECT_EQ(careng.commits, 1);
  careng.go(1);
  careng.failNextCommit = true;
  // The return value tells the caller whether the row is gone: 0 after a failed commit, just as
  // after a No, and the row shows again in the list.
  EXPECT_EQ(bar.삭제(), 0);
  EXPECT_TRUE(dialogs.texts().back().contains(QStringLiteral("디스크에 쓸 수 없습니다")));
  EXPECT_EQ(careng.visible().size(), 1u);  // still there
  dialogs.answers = {DialogService::Answer::No};
  EXPECT_EQ(bar.삭제(), 0);

  host.values["start"] = QStringLiteral("1");
  host.values["end"] = QStringLiteral("2");
  bar.인쇄();
  // The range reaches the print dialog through these two globals, which the dialog logic reads
  // when it picks its rows. They have to be set before the dialog opens.
  EXPECT_EQ(g.S_CODE, QStringLiteral("1"));
  EXPECT_EQ(g.L_CODE, QStringLiteral("2"));
  EXPECT_EQ(registered.back(), QStringLiteral("인쇄대화상자"));
}

// ---- entry containers --------------------------------------------------------

struct ContainerFixture : ::testing::Test {
  Globals g;
  FakePicks picks;
  FakeHost host{QStringLiteral("민수주문서"),
                {"거래처코드", "거래처명", "현장코드", "현장명", "배합코드", "배합명", "민관", "순번", "적용일자", "정상단가",
                 "단가", "msg"}};
  std::vector<std::pair<QString, QDate>> docs;

  컨테이너환경 env() {
    컨테이너환경 e{host, picks, g, {}, {}};
    // Makes an order number from the class, the date as yyMMdd and 001, so class 2 on 2026-12-21
    // gives 2261221001. Each call is noted, which lets a test prove that no number was made.
    e.make_docu = [this](const QString& cls, const QDate& d) {
      docs.push_back({cls, d});
      return cls + d.toString(QStringLiteral("yyMMdd")) + QStringLiteral("001");
    };
    return e;
  }
};

TEST_F(ContainerFixture, CustomerCodeLookupFillsTheBoxesAndAppliesTheClass) {
  거래처현장 c(env());
  c.key(QStringLiteral("거래처코드"), 조회키::Enter);  // empty box: nothing
  EXPECT_TRUE(picks.calls.empty());
  host.values["민관"] = QStringLiteral("1");
  host.values["거래처코드"] = QStringLiteral(" 2000 ");
  host.values["현장코드"] = QStringLiteral("0009");
  // The box holds class 1, but the customer picked is 200001. 민관 has to follow the first digit of
  // the picked code and become 2.
  picks.customer = row({{"d11_code", "200001"}, {"d11_cname", "세종시청"}});
  c.key(QStringLiteral("거래처코드"), 조회키::Enter);
  ASSERT_EQ(picks.calls.size(), 1u);
  EXPECT_EQ(picks.calls[0].classFilter, QStringLiteral("1"));
  EXPECT_EQ(picks.calls[0].code, QStringLiteral("2000"));
  EXPECT_EQ(host.values["거래처코드"], QStringLiteral("200001"));
  EXPECT_EQ(host.values["거래처명"], QStringLiteral("세종시청"));
  EXPECT_EQ(host.values["현장코드"], QString());  // no site of another customer stays
  EXPECT_EQ(host.values["민관"], QStringLiteral("2"));
  EXPECT_TRUE(host.log.contains(QStringLiteral("valid:민관")));
  EXPECT_EQ(host.values["순번"], QString());  // the customer lookup makes no order number

  // Leaving the code box runs the lookup again and keeps the code.
  c.left(QStringLiteral("거래처코드"));
  EXPECT_EQ(picks.calls.size(), 2u);
  EXPECT_EQ(picks.calls[1].code, QStringLiteral("200001"));
  // Leaving the box also puts the code into the shared globals.
  EXPECT_EQ(g.s_11CODE, QStringLiteral("200001"));

  // A blank class digit leaves 민관, its validation still runs; an empty list empties the boxes.
  host.log.clear();
  picks.customer.reset();
  c.key(QStringLiteral("거래처코드"), 조회키::F2);
  EXPECT_EQ(host.values["거래처코드"], QString());
  EXPECT_EQ(host.values["민관"], QStringLiteral("2"));
  // The first lookup had already logged this validation, so the check means something only because
  // the log was cleared before this key.
  EXPECT_TRUE(host.log.contains(QStringLiteral("valid:민관")));
}

TEST_F(ContainerFixture, NameBoxesSearchOnlyWithoutACode) {
  거래처현장 c(env());
  host.values["거래처코드"] = QStringLiteral("100001");
  host.values["거래처명"] = QStringLiteral("대한");
  c.key(QStringLiteral("거래처명"), 조회키::Enter);
  EXPECT_TRUE(picks.calls.empty());
  // Typing a name drops the code that belonged to the old name. Without that the box would stay
  // blocked, because Enter searches by name only while the code is empty.
  c.typed(QStringLiteral("거래처명"));
  EXPECT_EQ(host.values["거래처코드"], QString());
  picks.customer = row({{"d11_code", "100001"}, {"d11_cname", "대한건설"}, {"d15_code", "03"}, {"d16_15name", "김영업"}});
  c.key(QStringLiteral("거래처명"), 조회키::Enter);
  ASSERT_EQ(picks.calls.size(), 1u);
  EXPECT_EQ(picks.calls[0].name, QStringLiteral("대한"));
  EXPECT_EQ(host.values["거래처명"], QStringLiteral("대한건설"));

  // Site name: empty box with a customer searches that customer's sites.
  picks.site = row({{"d11_code", "100001"}, {"d11_cname", "대한건설"}, {"d16_code", "0002"}, {"d16_cname", "반곡동"}});
  c.key(QStringLiteral("현장명"), 조회키::Enter);
  ASSERT_EQ(picks.calls.size(), 2u);
  EXPECT_EQ(picks.calls[1].customer, QStringLiteral("100001"));
  EXPECT_EQ(picks.calls[1].name, QString());
  EXPECT_EQ(host.values["현장코드"], QStringLiteral("0002"));
  // With a site code the site-name Enter does nothing; typing clears the code first.
  c.key(QStringLiteral("현장명"), 조회키::Enter);
  EXPECT_EQ(picks.calls.size(), 2u);
  c.typed(QStringLiteral("현장명"));
  EXPECT_EQ(host.values["현장코드"], QString());
  // A site code typed without a customer searches every customer's sites.
  c.typed(QStringLiteral("현장코드"));
  EXPECT_EQ(host.values["거래처코드"], QString());
  // An empty site list leaves the boxes as they are.
  picks.site.reset();
  host.values["현장코드"] = QStringLiteral("7");
  c.key(QStringLiteral("현장코드"), 조회키::Enter);
  // This differs from the customer lookup, where an empty list empties the boxes: here the typed 7
  // stays.
  EXPECT_EQ(host.values["현장코드"], QStringLiteral("7"));
}

TEST_F(ContainerFixture, StaffLedgerAndCollectionStepsAfterACustomerNamePick) {
  FakeHost ledger(QStringLiteral("수금등록"), {"거래처코드", "거래처명", "현장코드", "현장명", "txt담당자코드", "담당자명1",
                                              "조회", "배합", "배합.배합코드", "배합.배합명"});
  컨테이너환경 e = env();
  // make_docu is left unset, so no order number can come out of this form.
  거래처현장 c({ledger, picks, g, {}, {}});
  ledger.values["거래처명"] = QStringLiteral("시청");
  picks.customer = row({{"d11_code", "200003"}, {"d11_cname", "세종시청"}, {"d16_code", "0001"}, {"d16_cname", "청사"},
                        {"d15_code", "07"}, {"d16_15name", "박담당"}});
  picks.sheet = row({{"d14_code", "0012"}, {"d14_name", "25-240-15"}});
  c.key(QStringLiteral("거래처명"), 조회키::Enter);
  EXPECT_EQ(ledger.values["txt담당자코드"], QStringLiteral("07"));
  EXPECT_EQ(ledger.values["담당자명1"], QStringLiteral("박담당"));
  // The customer pick leads on to a second lookup, for the order sheet, made with the code just
  // picked. The mix boxes are filled from that sheet.
  EXPECT_EQ(picks.calls.back().kind, QStringLiteral("k18a"));
  EXPECT_EQ(picks.calls.back().customer, QStringLiteral("200003"));
  EXPECT_EQ(ledger.values["배합.배합코드"], QStringLiteral("0012"));
  EXPECT_FALSE(ledger.log.contains(QStringLiteral("press:조회")));
  // No order sheet: the mix boxes empty.
  picks.sheet.reset();
  ledger.values["거래처명"] = QStringLiteral("시청");
  // The first pick filled the code box, and a name search runs only while it is empty. Without
  // this line Enter would do nothing and the old mix would stay.
  ledger.values["거래처코드"].clear();
  c.key(QStringLiteral("거래처명"), 조회키::Enter);
  EXPECT_EQ(ledger.values["배합.배합코드"], QString());
}

TEST_F(ContainerFixture, MixLookupSetsPriceAndOrderNumber) {
  배합 m(env());
  host.values["민관"] = QStringLiteral("2");
  host.values["적용일자"] = QStringLiteral("2026.12.21");
  picks.mix = row({{"d14_code", "0001"}, {"d14_name", "25-210-12"}, {"d14_goan0", "61000"}, {"d14_minsu0", "68000"}});
  m.key(QStringLiteral("배합코드"), 조회키::Enter);  // an empty code box searches too
  ASSERT_EQ(picks.calls.size(), 1u);
  EXPECT_EQ(host.values["배합코드"], QStringLiteral("0001"));
  // Class 2 takes the price in d14_goan0, 61000, and not d14_minsu0, 68000. Both price boxes
  // receive it.
  EXPECT_EQ(host.values["정상단가"], QStringLiteral("61000"));
  EXPECT_EQ(host.values["단가"], QStringLiteral("61000"));
  EXPECT_EQ(host.values["순번"], QStringLiteral("2261221001"));
  ASSERT_EQ(docs.size(), 1u);
  // The number is made for the date in the 적용일자 box, read from its text, and not for today.
  EXPECT_EQ(docs[0].second, QDate(2026, 12, 21));

  // Private class without a price class: prices stay; editing: no new number.
  host.values["민관"] = QStringLiteral("1");
  // A value that neither price field holds, so any write to the box would show.
  host.values["단가"] = QStringLiteral("1");
  host.values["정상단가"] = QStringLiteral("1");
  g.수정 = 1;
  m.key(QStringLiteral("배합코드"), 조회키::F2);
  EXPECT_EQ(host.values["단가"], QStringLiteral("1"));
  EXPECT_EQ(docs.size(), 1u);

  // With a price class the private price is set and the form recomputes.
  host.values["단가구분"] = QString();
  // The two boxes are empty, yet adding them is what changes the outcome: the form now counts as
  // having a price class, and class 1 gets 68000.
  host.values["적용율"] = QString();
  m.key(QStringLiteral("배합코드"), 조회키::F5);
  EXPECT_EQ(host.values["단가"], QStringLiteral("68000"));
  EXPECT_TRUE(host.log.contains(QStringLiteral("valid:단가구분")));
  EXPECT_TRUE(host.log.contains(QStringLiteral("valid:적용율")));

  // Name box: nothing while a code stands; typing clears the code.
  m.key(QStringLiteral("배합명"), 조회키::Enter);
  // The three calls are the Enter, F2 and F5 presses above; Enter in the name box added none.
  EXPECT_EQ(picks.calls.size(), 3u);
  m.typed(QStringLiteral("배합명"));
  EXPECT_EQ(host.values["배합코드"], QString());
}

TEST_F(ContainerFixture, PriceCalculationFormTakesThePriceOfTheCustomersClass) {
  FakeHost calc(QStringLiteral("단가계산"), {"배합코드", "배합명", "단가", "text1"});
  배합 m({calc, picks, g, {}, {}});
  picks.mix = row({{"d14_code", "0001"}, {"d14_name", "25-210-12"}, {"d14_goan0", "61000"}, {"d14_minsu0", "68000"}});
  // This form has no 민관 box, so the class is the first digit of the customer code in text1, read
  // past the leading blank: 2 gives 61000, and 1 further down gives 68000.
  calc.values["text1"] = QStringLiteral(" 200001");
  calc.values["배합명"] = QStringLiteral("210");
  m.key(QStringLiteral("배합명"), 조회키::Enter);
  EXPECT_EQ(calc.values["단가"], QStringLiteral("61000"));
  calc.values["text1"] = QStringLiteral("100001");
  // The first pick filled the code, which would keep the name box from searching again.
  calc.values["배합코드"].clear();
  m.key(QStringLiteral("배합명"), 조회키::Enter);
  EXPECT_EQ(calc.values["단가"], QStringLiteral("68000"));
}

// ---- print dialog ----------------------------------------------------------

class NoRunner final : public CommandRunner {
 public:
  // Reports failure for whatever it is asked to run, so the print below cannot owe its success to
  // a command.
  int run(const QString&, const QStringList&, QString*) override { return -1; }
};

TEST(PrintDialogLogic, PrintsTheRowsInRangeWithTheLayoutOfFiname) {
  Globals g;
  ScriptedDialogs dialogs;
  NoRunner runner;
  QTemporaryDir dir;
  PrintSettings s;
  s.pdfFolder = dir.path();
  LayoutPrinter printer(LayoutFolder::at(QStringLiteral(CHULHA_PRINT_FOLDER)), s, runner);
  메모리작업테이블 ger({row({{"D11_CODE", "100001"}}), row({{"D11_CODE", "100002"}}), row({{"D11_CODE", "200001"}}),
                       row({{"D11_CODE", "300001"}})});
  인쇄대화상자로직 d(g, printer, dialogs, [&] { return static_cast<작업테이블*>(&ger); });
  g.FINAME = QStringLiteral("GER");
  g.S_CODE = QStringLiteral("1");
  g.L_CODE = QStringLiteral("2");
  // Start 1 and end 2 let in 100001, 100002 and 200001; only 300001 falls outside. With the start
  // cleared and the end at 1, the two class 1 customers remain.
  EXPECT_EQ(d.rows().size(), 3u);
  g.S_CODE.clear();
  g.L_CODE = QStringLiteral("1");
  EXPECT_EQ(d.rows().size(), 2u);
  EXPECT_TRUE(d.인쇄());
  // The list's own PDF, named after the list.
  ASSERT_EQ(printedPdfs(s.pdfFolder).size(), 1);
  EXPECT_TRUE(QFileInfo(lastPdf(s.pdfFolder)).fileName().startsWith(QStringLiteral("GER-")));
  auto plan = d.미리보기();
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->pages.size(), 1u);

  g.FINAME = QStringLiteral("통장관리");
  // A kind without a printable list is turned away quietly: printing and preview both return
  // nothing, and no dialog opens.
  EXPECT_FALSE(d.hasList());
  EXPECT_FALSE(d.인쇄());
  EXPECT_FALSE(d.미리보기());
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST(PrintRange, EndBeforeStartIsShownAndBothValuesStay) {
  Globals g;
  g.s_page = 9;
  g.a_pri = 7;
  ScriptedDialogs dialogs;
  인쇄범위로직 r(g, dialogs);
  // Building the logic clears the old start page, so a range from an earlier print cannot carry
  // over.
  EXPECT_EQ(g.s_page, 0);
  EXPECT_EQ(g.a_pri, 7);  // not set until an option is clicked
  r.시작쪽(QStringLiteral("5"));
  r.끝쪽(QStringLiteral("3"));
  EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("인쇄범위 확인하세요!!!")});
  // The message only warns. The reversed range 5 to 3 stays in the globals, so code that reads
  // them cannot assume that start comes before end.
  EXPECT_EQ(g.s_page, 5);
  EXPECT_EQ(g.e_page, 3);
  // The choice is passed on in a_pri: 0 prints the page range, 1 prints everything.
  r.일부인쇄();
  EXPECT_EQ(g.a_pri, 0);
  r.모두인쇄();
  EXPECT_EQ(g.a_pri, 1);
}

}  // namespace
