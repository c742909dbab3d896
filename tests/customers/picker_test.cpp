// The customer picker `ger` and the site picker `hyun` without their widgets:
// the lists, the code steps, the adds and refusals, the column editors that
// save a site at once, and what each hands back to whom.
#include <QFileInfo>

#include "app/local/local_tables.h"
#include "app/ui/controls/logic/pickers.h"
#include "masters/customers/customer_picker_logic.h"
#include "masters/customers/site_picker_logic.h"
#include "tests/customers/customers_rig.h"

namespace {

using A = DialogService::Answer;

// Common ground for both pickers. The members are built over the router before SetUp opens the
// databases, so data can be read only from inside a test or after the base SetUp. The finder
// shares the rig's dialogs, so its messages land in the same list as the picker's.
class PickerFixture : public OnEachBackend {
 protected:
  void SetUp() override {
    OnEachBackend::SetUp();
    // A skip or a fatal failure in the base SetUp returns from that function only. Without this
    // check the rows below would go to databases that were never opened.
    if (IsSkipped() || HasFatalFailure()) return;
    // The tests rely on these four rows. By name they run 가람상사, 나라건설 0000, 나라건설 0003, 다온시청, so row
    // 2 is site 0003 and row 3 is 200041. "10009" is the five-character code that the customer
    // picker's code step must pass over.
    rig.pair("100010", "0000", "나라건설", "본사");
    rig.pair("100010", "0003", "나라건설", "세종 현장");
    rig.pair("10009", "0001", "가람상사", "오래된 코드");
    rig.pair("200041", "0000", "다온시청", "청사");
    QString why;
    // The hand-back during a corrected issue is read from this local table.
    ASSERT_TRUE(rig.local.create(*localtables::find(localtables::song3_prt), &why)) << why.toStdString();
    g.ch_zelk = "ZELK";
  }
  // Returns the messages since the last call and clears them, so each check sees only what its own
  // step showed.
  QStringList shown() {
    QStringList t = rig.dialogs.texts();
    rig.dialogs.shown.clear();
    return t;
  }
  // Makes inserts fail inside the database, past the checks the code makes itself. Call it once
  // per database: the function and trigger names are fixed, and creating them again would fail.
  void refuseInserts(const QString& handle, const QString& table) {
    if (rig.backend == "postgres") {
      rig.exec(handle,
               "CREATE FUNCTION refuse_insert() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
               "LANGUAGE plpgsql");
      rig.exec(handle,
               "CREATE TRIGGER no_insert BEFORE INSERT ON " + table + " FOR EACH ROW EXECUTE FUNCTION refuse_insert()");
    } else {
      rig.exec(handle,
               "CREATE TRIGGER no_insert BEFORE INSERT ON " + table + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
  }

  Globals g = Globals::forOffice(QDate(2026, 12, 21));
  FakeConsole console;
  거래처정보자료 view{rig.router};
  현장자료 sites{rig.router};
  거래처원장 ledger{rig.router};
  RouterCustomerSource source{rig.router};
  거래처선택 finder{source, rig.cursors, rig.picks, rig.dialogs};
};

class CustomerPicker : public PickerFixture {
 protected:
  // The picker sees later changes to g, so a test may set HEAD after opening it. The caller
  // receives the choice during a corrected issue and may be left out elsewhere.
  거래처관리작업 picker(선택받는곳 caller = {}) {
    return 거래처관리작업({g, rig.dialogs, view, rig.local, finder, rig.cursors, &console, std::move(caller)});
  }
};

TEST_P(CustomerPicker, ListsByNameAddsUnderTheClassCodeAndRefusesDuplicates) {
  // HEAD 10 is the list-and-add mode: leaving hands nothing over but must still reset HEAD and
  // isediting.
  g.HEAD = 10;
  g.isediting = true;
  auto p = picker();
  ASSERT_TRUE(p.열기());
  EXPECT_FALSE(console.enabled);
  EXPECT_EQ(p.제목(), "거래처 관리");
  ASSERT_EQ(p.목록().rowCount(), 4);
  EXPECT_EQ(p.목록().value(0, "d11_cname").toString(), "가람상사");
  EXPECT_EQ(p.목록().value(1, "d16_code").toString(), "0000");  // then by site code
  EXPECT_EQ(p.상자.거래처코드, "");
  EXPECT_EQ(p.상자.거래처명, QString(30, ' '));  // the name box starts as 30 blanks

  // A new customer: not found by name, so the class step gives its code and
  // the first site code of a new customer.
  p.상자.구분코드 = "민수";
  p.상자.거래처명 = "새봄건설";
  // The name is not found, so the same key press goes on to the class step. That completes 민수 to
  // 민수:1 and takes 100010 plus one.
  p.이름찾기(keys::Enter);
  EXPECT_EQ(shown(), QStringList({"해당 거래처가 없습니다!", "구분코드를 확인 하세요!"}));
  EXPECT_EQ(p.상자.구분코드, "민수:1");
  EXPECT_EQ(p.상자.거래처코드, "100011");  // five-character codes never count
  EXPECT_EQ(p.상자.현장코드, "0000");
  EXPECT_EQ(p.상자.거래처명, "새봄건설");
  p.상자.거래처명 = "새봄건설주식회사 세종특별자치시 지점 본부 영업소";  // 35 characters and more
  p.상자.현장명 = " 조치원 현장 ";
  p.추가();
  EXPECT_TRUE(shown().isEmpty());
  const auto added = rig.rows(handles::nhnd2, "SELECT * FROM 거래처정보 WHERE 업체코드 = '100011'");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0]["거래처명"].toString(), QString("새봄건설주식회사 세종특별자치시 지점 본부 영업소").left(30));
  EXPECT_EQ(added[0]["현장명"].toString(), "조치원 현장");
  EXPECT_EQ(added[0]["현장코드"].toString(), "0000");
  EXPECT_EQ(p.목록().rowCount(), 5);
  // The add moves the current row to the new pair, and the duplicate checks below start from
  // there.
  EXPECT_EQ(p.목록().text("d11_code"), "100011");  // the new row is current

  // The same pair again, and a blank site code while the view holds rows.
  p.추가();
  p.상자.현장코드 = "";
  p.추가();
  EXPECT_EQ(shown(), QStringList({"중복된 코드 입니다!", "중복된 코드 입니다!"}));
  EXPECT_EQ(rig.count(handles::nhnd2, "SELECT COUNT(*) FROM 거래처정보"), 5);

  // Neither the refused delete nor the list key's question may remove a row on the server; the
  // count after them proves it.
  p.삭제();
  p.목록키();
  EXPECT_EQ(shown(), QStringList({"출하에서는 거래처를 삭제 할 수 없읍니다!", "자료를 지움니까?"}));
  EXPECT_EQ(rig.count(handles::nhnd2, "SELECT COUNT(*) FROM 거래처정보"), 5);

  EXPECT_EQ(p.나가기(), 넘긴곳::없음);
  EXPECT_EQ(g.HEAD, 0);
  EXPECT_FALSE(g.isediting);
  // The console, switched off by 열기, is checked for its return only after 닫힘.
  p.닫힘();
  EXPECT_TRUE(console.enabled);
}

TEST_P(CustomerPicker, ARefusedInsertKeepsTheBoxesAndTheList) {
  auto p = picker();
  ASSERT_TRUE(p.열기());
  // The trigger goes in after SetUp has stored its rows. Code 300001 is free, so the add gets past
  // the duplicate check and fails in the database.
  refuseInserts(handles::nhnd2, "거래처정보");
  p.상자.거래처코드 = "300001";
  p.상자.현장코드 = "0000";
  p.상자.거래처명 = "거부될 거래처";
  p.추가();
  EXPECT_EQ(shown(), QStringList({"다시입력 하세요!"}));
  EXPECT_EQ(p.상자.거래처명, "거부될 거래처");
  EXPECT_EQ(p.목록().rowCount(), 4);
}

TEST_P(CustomerPicker, SearchesOrdersAndTheListCopy) {
  auto p = picker();
  ASSERT_TRUE(p.열기());
  // As text "10009" follows "100010", since 9 beats 1 at the fifth character. The order is 100010
  // twice, 10009, 200041.
  p.정렬(1);                                                     // by code
  EXPECT_EQ(p.목록().value(2, "d11_code").toString(), "10009");  // text order
  EXPECT_EQ(p.목록().value(3, "d11_code").toString(), "200041");
  // The blanks around the number are dropped, and 0041 is found inside 200041.
  p.상자.찾는번호 = " 0041 ";
  p.번호찾기();
  EXPECT_EQ(p.현재행(), 3);
  EXPECT_EQ(p.상자.거래처명, "다온시청");
  p.상자.찾는현장 = "세종";
  p.현장찾기();
  EXPECT_EQ(p.목록().text("d16_cname"), "세종 현장");
  // Typing into the list changes the list copy only: the hand-back takes it.
  p.목록고침(p.현재행(), 4, "고친 현장명");
  // The server keeps the old site name while the hand-back below carries the edited one.
  EXPECT_EQ(rig.count(handles::nhnd2, "SELECT COUNT(*) FROM 거래처정보 WHERE 현장명 = '고친 현장명'"), 0);
  EXPECT_EQ(rig.local.table(localtables::ma_ger).count(), 4);
  g.HEAD = 5;
  EXPECT_EQ(p.나가기(), 넘긴곳::예정입력판);
  EXPECT_EQ(console.entry.현장명, "고친 현장명");
  EXPECT_EQ(console.entry.거래처코드, "100010");
  EXPECT_EQ(g.HEAD, 0);
  // Found nowhere: no current row, and a hand-back of empty values.
  p.상자.찾는거래처 = "없는 이름";
  p.거래처찾기();
  EXPECT_EQ(p.현재행(), -1);
  // Leaving has set HEAD back to 0, so it is set again for the second hand-back.
  g.HEAD = 5;
  // A planted old value shows that the empty hand-back overwrites the field and does not skip it.
  console.entry.거래처코드 = "전에 있던 값";
  p.나가기();
  EXPECT_EQ(console.entry.거래처코드, "");
}

TEST_P(CustomerPicker, HandBackByModeAndStation) {
  // Station word, HEAD and 수정발행 together choose the receiver. CHUL with HEAD 0 gives the schedule
  // line, but 수정발행 1 turns the same pair to the ticket buffer, and the word "LAN " gets nothing
  // even with HEAD 5.
  struct Case {
    const char* what;
    const char* zelk;
    int head;
    int 수정발행;
    넘긴곳 where;
  } cases[] = {
      {"list-and-add hands nothing back", "ZELK", 10, 0, 넘긴곳::없음},
      {"schedule line on the dispatch station", "CHUL", 0, 0, 넘긴곳::예정라인},
      {"no schedule line on the office station", "ZELK", 0, 0, 넘긴곳::없음},
      {"schedule panel on either station", "ZELK", 5, 0, 넘긴곳::예정입력판},
      {"the ticket editor's buffer during a corrected issue", "CHUL", 0, 1, 넘긴곳::송장버퍼},
      {"another station word", "LAN ", 5, 0, 넘긴곳::없음},
  };
  for (const Case& c : cases) {
    g.ch_zelk = c.zelk;
    g.HEAD = c.head;
    g.수정발행 = c.수정발행;
    // Declared before the picker because the callback writes into it by reference.
    선택결과 edited;
    console.entry = OrderEntry{};
    // 비고 is no part of the choice, so it must survive every hand-back.
    console.entry.비고 = "남는 값";
    console.enabled = true;
    auto p = picker({[&](const 선택결과& r) { edited = r; }});
    ASSERT_TRUE(p.열기());
    EXPECT_EQ(console.enabled, c.수정발행 == 1) << c.what;  // an issue in progress keeps the console
    // Row 3 in name order is 다온시청, code 200041, site 청사.
    p.행변경(3);
    EXPECT_EQ(p.나가기(), c.where) << c.what;
    p.닫힘();
    EXPECT_TRUE(console.enabled) << c.what;
    const bool toConsole = c.where == 넘긴곳::예정라인 || c.where == 넘긴곳::예정입력판;
    EXPECT_EQ(console.entry.거래처코드, toConsole ? "200041" : "") << c.what;
    EXPECT_EQ(console.entry.비고, "남는 값") << c.what;
    if (c.where == 넘긴곳::송장버퍼) {
      EXPECT_EQ(edited.현장명, "청사");
      // The choice reaches the ticket editor twice, through the callback and in the local buffer
      // row.
      const QVariantMap buffer = rig.local.table(localtables::song3_prt).first();
      EXPECT_EQ(buffer.value("scode").toString(), "200041");
      EXPECT_EQ(buffer.value("hyun").toString(), "청사");
    }
  }
}

TEST_P(CustomerPicker, DeleteMarksShowInThisListOnly) {
  auto p = picker();
  ASSERT_TRUE(p.열기());
  // A copy taken before the double clicks shows that the marks are switched in the picker and
  // leave the shared 조회용 alone.
  const Globals before = g;
  EXPECT_FALSE(p.삭제표시());
  p.제목더블클릭();
  EXPECT_TRUE(p.삭제표시());
  EXPECT_TRUE(p.목록().hasColumn("삭제"));
  p.제목더블클릭();
  EXPECT_FALSE(p.삭제표시());
  EXPECT_EQ(g.조회용, before.조회용);
}

// Parameterised tests run only for an instantiated suite, so each derived fixture needs its own
// line.
ON_EACH_BACKEND(CustomerPicker);

class SitePicker : public PickerFixture {
 protected:
  void SetUp() override {
    PickerFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Only two of the four pairs get a site in the sales database. 10009 with 0001 has none, which
    // the tests use for blank staff columns and for a save that must be refused.
    rig.site("100010", "0003", "세종 현장");
    rig.site("200041", "0000", "청사");
    rig.exec(handles::nhnd, "INSERT INTO pdmx150 (d15_code, d15_name) VALUES ('01', '김영업'), ('02', '박영업')");
    rig.exec(handles::nhnd, "UPDATE pdmx165 SET d15_code = '01', d16_15name = '김영업' WHERE d16_code = '0003'");
    g.ch_zelk = "CHUL";
  }
  현장관리작업 picker() {
    return 현장관리작업(
        {g, rig.dialogs, rig.picks, view, sites, ledger, finder, local, rig.cursors, rig.wf.folder(), &console});
  }
  // Has to stay above local, whose initialiser stores its address; members are built in the order
  // they are declared.
  커서목록 imGer{rig.cursors, "im_ger", [this](Cursor& c, QString* why) { return view.읽기(&c, why); }};
  로컬선택 local = [this] {
    // The built object is returned by value, but its pointer leads to the fixture's own imGer and
    // stays valid as long as the fixture.
    로컬선택 l(rig.cursors, rig.picks);
    l.im_ger = &imGer;
    return l;
  }();
};

TEST_P(SitePicker, ListCodeStepsAndTheAdd) {
  auto p = picker();
  ASSERT_TRUE(p.열기());
  // The file exists from opening to 닫힘; the end of the test checks that it is gone.
  EXPECT_TRUE(QFileInfo::exists(rig.wf.folder().path("HYUN.$$$")));
  ASSERT_EQ(p.목록().rowCount(), 4);
  // Each row shows the staff of the site its codes address.
  EXPECT_EQ(p.목록().value(2, "d16_code").toString(), "0003");
  EXPECT_EQ(p.목록().value(2, "d16_15name").toString(), "김영업");
  // This row's codes address no site, so its staff code is three blanks.
  EXPECT_EQ(p.목록().value(0, "d15_code").toString(), "   ");

  p.상자.구분코드 = "수의";
  p.구분코드확인();
  EXPECT_EQ(p.상자.거래처코드, "40001");  // a class without codes: five characters
  p.상자.거래처명 = "없는 거래처";
  p.이름찾기(keys::Enter);
  EXPECT_EQ(shown(), QStringList({"해당 거래처가 없습니다!", "구분코드를 확인 하세요!"}));
  // A new customer's first site is 0001 here, while the customer picker starts it at 0000.
  EXPECT_EQ(p.상자.현장코드, "0001");

  p.상자.현장명 = "   ";
  p.추가();
  EXPECT_EQ(shown(), QStringList({"현장명을 입력 하십시요!!"}));
  // By the customer's name: its code, and its next site code.
  p.상자.거래처코드 = "";
  p.상자.거래처명 = "나라건설";
  // The typed 0003 is already taken. With the customer code empty, the add finds 100010 by name
  // and computes 0004 itself.
  p.상자.현장코드 = "0003";
  p.상자.현장명 = "오송 현장";
  p.추가();
  EXPECT_TRUE(shown().isEmpty());
  // One add has to reach both databases, the site in sales and the pair in quality.
  EXPECT_EQ(
      rig.count(handles::nhnd, "SELECT COUNT(*) FROM pdmx165 WHERE RTRIM(d11_code) = '100010' AND d16_code = '0004'"),
      1);
  EXPECT_EQ(
      rig.count(handles::nhnd2, "SELECT COUNT(*) FROM 거래처정보 WHERE 업체코드 = '100010' AND 현장코드 = '0004'"), 1);
  EXPECT_EQ(p.목록().rowCount(), 5);
  p.상자.현장코드 = "0004";
  p.상자.거래처코드 = "100010";
  p.추가();
  EXPECT_EQ(shown(), QStringList({"이미 등록된 코드입니다"}));
  // Two sites from SetUp and the one added make three, so the blank name and the repeated code
  // stored nothing.
  EXPECT_EQ(rig.count(handles::nhnd, "SELECT COUNT(*) FROM pdmx165"), 3);

  g.HEAD = 5;
  p.행변경(2);
  EXPECT_EQ(p.나가기(), 넘긴곳::예정입력판);
  EXPECT_EQ(console.entry.현장코드, "0003");
  EXPECT_EQ(console.entry.현장명, "세종 현장");
  p.닫힘();
  EXPECT_FALSE(QFileInfo::exists(rig.wf.folder().path("HYUN.$$$")));
}

TEST_P(SitePicker, ColumnEditorsSaveTheAddressedSiteAtOnce) {
  auto p = picker();
  ASSERT_TRUE(p.열기());
  // Staff by a typed code, then by the staff pick list.
  p.담당열(2, 현장관리작업::kLeave, "02");
  // Only the code 02 was typed; the staff name is looked up and saved with it.
  EXPECT_EQ(rig.rows(handles::nhnd, "SELECT d16_15name FROM pdmx165 WHERE d16_code = '0003'")[0]["d16_15name"],
            "박영업");
  // The scripted choice must be set before F2 opens the list; index 0 is staff 01.
  rig.picks.picks = {0};
  p.담당열(2, keys::F2, "");
  ASSERT_EQ(rig.picks.shown.size(), 1u);
  EXPECT_EQ(rig.picks.shown[0].제목, " > 담당자 목록  < ");
  EXPECT_EQ(rig.rows(handles::nhnd, "SELECT d15_code FROM pdmx165 WHERE d16_code = '0003'")[0]["d15_code"], "01");
  // Another customer by its code: the site moves to it.
  p.거래처열(2, keys::Enter, "200041");
  // Site 0003 joins the 0000 that 200041 already had, which makes two.
  EXPECT_EQ(rig.count(handles::nhnd, "SELECT COUNT(*) FROM pdmx165 WHERE RTRIM(d11_code) = '200041'"), 2);
  // A row whose codes address no site saves nothing.
  const int stale = [&] {
    // The row is looked up by its code, so the check does not depend on where the move above left
    // it.
    for (int r = 0; r < p.목록().rowCount(); ++r)
      if (p.목록().value(r, "d11_code").toString() == "10009") return r;
    return -1;
  }();
  // A missing row would pass -1 to the column editor, so the test stops here.
  ASSERT_GE(stale, 0);
  shown();
  p.담당열(stale, 현장관리작업::kLeave, "01");
  EXPECT_EQ(shown(), QStringList({현장관리작업::k현장없음}));
}

ON_EACH_BACKEND(SitePicker);

}  // namespace
