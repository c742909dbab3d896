// The registration form's steps without its widgets: what a row change fills,
// the checks before a save, the searches and the delivered-sites list.
#include "masters/customers/registration_logic.h"

#include "app/ui/controls/logic/pickers.h"
#include "tests/customers/customers_rig.h"

namespace {

using A = DialogService::Answer;

// Runs the steps object directly against real tables, with scripted dialogs and pick lists in
// place of windows. Tests fill the public box values, call a step, then read the boxes, the
// messages and the rows. Two customers are seeded, and only the first has sites.
class RegistrationSteps : public OnEachBackend {
 protected:
  void SetUp() override {
    OnEachBackend::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it must be
    // checked here before seeding a rig that may not be usable.
    if (IsSkipped() || HasFatalFailure()) return;
    rig.customer("1001  ", "가나건설",
                 {{"d11_post", "339-800"},
                  {"d11_여신액", 3000000},
                  {"d11_cgubun", "2"},
                  {"d11_mgcode", "1"},
                  {"d11_name", "홍길동"},
                  {"d11_관리번호", "현장별"}});
    // This customer has blanks, a zero and an unknown class where the first has values, so a box
    // not refreshed on a row change would still show the first customer's data.
    rig.customer(
        "1002  ", "다라산업",
        {{"d11_post", ""}, {"d11_여신액", 0}, {"d11_cgubun", "7"}, {"d11_mgcode", ""}, {"d11_name", "김철수"}});
    rig.site("1001  ", "0001", "가나 1공구");
    rig.site("1001  ", "0002", "가나 물류센터");
    // This customer exists only among the customer-site rows, not in pdmx110, so the master still
    // counts two customers and two sites.
    rig.pair("200005", "0001", "거래처정보의 고객", "다른 현장");
    // Opening comes last because it loads the lists and shows the first customer; rows seeded
    // later would be absent from the loaded lists.
    steps.열기();
  }
  // Returns the messages since the last call and forgets them, so each expectation covers one step
  // only. Calling it without using the result just discards earlier messages.
  QStringList shown() {
    QStringList t = rig.dialogs.texts();
    rig.dialogs.shown.clear();
    return t;
  }

  // Members are initialised in the order declared: finder needs source, and steps needs g, ledger
  // and finder, so steps stays last. The steps work on this same g, which is how tests read
  // order_key and switch settings.
  Globals g = Globals::forDispatch(QDate(2026, 12, 21));
  거래처원장 ledger{rig.router};
  RouterCustomerSource source{rig.router};
  거래처선택 finder{source, rig.cursors, rig.picks, rig.dialogs};
  현장기초작업 steps{{g, rig.dialogs, rig.picks, ledger, finder, rig.cursors}};
};

TEST_P(RegistrationSteps, ARowChangeShowsThatCustomersPostalCodeCreditAndClass) {
  ASSERT_EQ(steps.거래처목록().rowCount(), 2);
  EXPECT_EQ(steps.거래처.우편번호, "339-800");
  EXPECT_EQ(steps.거래처.여신액, "3000000");
  EXPECT_EQ(steps.거래처.구분코드, "2");
  EXPECT_EQ(steps.거래처.민관, "1");
  EXPECT_EQ(steps.현장목록().rowCount(), 2);
  EXPECT_EQ(steps.현장.거래처코드1, "1001  ");
  steps.거래처행변경(1);
  EXPECT_EQ(steps.거래처.우편번호, "");
  EXPECT_EQ(steps.거래처.여신액, "0");
  EXPECT_EQ(steps.거래처.구분코드, "7");  // an unknown class is kept as it is, not replaced
  EXPECT_EQ(steps.거래처.민관, "");       // a blank mark is no choice
  EXPECT_EQ(steps.현장목록().rowCount(), 0);
  // The row index passed in counts from 0 while now_recno_1 counts from 1, so row 1 becomes record
  // 2.
  EXPECT_EQ(g.now_recno_1, 2);

  // Without a choice the change is refused; with one it is written.
  steps.거래처수정();
  EXPECT_EQ(shown(), QStringList({"민수 또는 관수를 선택 하세요!"}));
  EXPECT_EQ(rig.rows(handles::nhnd, "SELECT d11_mgcode FROM pdmx110 WHERE d11_code = '1002  '")[0]["d11_mgcode"], "");
  steps.거래처.민관 = "1";
  // No answer is scripted, and the question then counts as yes, so the row is written.
  steps.거래처수정();
  EXPECT_EQ(shown(), QStringList({"1002[다라산업] 를 수정 합니까?"}));
  const auto row =
      rig.rows(handles::nhnd, "SELECT d11_mgcode, d11_cgubun, d11_관리번호 FROM pdmx110 WHERE d11_code = '1002  '");
  EXPECT_EQ(row[0]["d11_mgcode"], "1");
  EXPECT_EQ(row[0]["d11_cgubun"], "7");
  EXPECT_EQ(row[0]["d11_관리번호"], "");  // a change writes the box trimmed, even empty
}

TEST_P(RegistrationSteps, EachHeaderSortsByItsOwnColumn) {
  steps.헤더클릭(3);  // "대표자"
  EXPECT_EQ(g.order_key, "d11_name");
  EXPECT_EQ(steps.거래처목록().value(0, "d11_name").toString(), "김철수");
  EXPECT_EQ(steps.거래처.거래처코드, "1001  ");  // the boxes stay with the customer shown
  // There is no sort key for this header, so the click leaves the previous order in force.
  steps.헤더클릭(99);
  EXPECT_EQ(g.order_key, "d11_name");
}

TEST_P(RegistrationSteps, TheSiteIsFiledOnlyWhenBothHalvesNameTheSameCustomer) {
  // The site half's own lookup over the customer-site rows picks another customer.
  steps.현장.거래처명1 = "거래처정보";
  // The typed text matches "거래처정보의 고객" of the seeded pair. Only the site half moves to 200005; the
  // customer half stays on 1001, which sets up the mismatch refused below.
  steps.현장거래처찾기(keys::Enter);
  EXPECT_EQ(steps.현장.거래처코드1, "200005");
  steps.현장.현장코드 = "0003";
  steps.현장.현장명 = "새 현장";
  shown();
  steps.현장등록();
  EXPECT_EQ(shown(), QStringList({현장기초작업::k거래처다름}));
  EXPECT_EQ(rig.count(handles::nhnd, "SELECT COUNT(*) FROM pdmx165"), 2);

  // Back on the customer's own code: the empty site class takes the customer's.
  steps.현장.거래처코드1 = steps.거래처.거래처코드;
  steps.현장등록();
  EXPECT_EQ(shown(), QStringList({"0003[새 현장] 를 입력 합니까?"}));
  EXPECT_EQ(rig.rows(handles::nhnd, "SELECT 현장구분 FROM pdmx165 WHERE d16_code = '0003'")[0]["현장구분"], "현장별");
  steps.현장.현장코드 = "0003";
  steps.현장.현장명 = "새 현장";
  // Registering filled an empty class from the customer, but a change writes the box as it stands,
  // so the same empty box now clears the stored "현장별".
  steps.현장.현장구분1 = "";
  steps.현장수정();
  EXPECT_EQ(rig.rows(handles::nhnd, "SELECT 현장구분 FROM pdmx165 WHERE d16_code = '0003'")[0]["현장구분"], "");
}

TEST_P(RegistrationSteps, MessagesOfTheChecksAndSearches) {
  // The cases run in order on one steps object, and box values carry over from one to the next.
  // Those that depend on a loaded customer therefore start with a row change; keep that when
  // adding or moving a case.
  struct Case {
    const char* what;
    std::function<void()> act;
    QStringList texts;
  } cases[] = {
      {"new entry without a class",
       [&] {
         steps.거래처.거래처코드 = " ";
         steps.거래처신규입력();
       },
       {"구분코드를 입력하세요!!"}},
      {"save without a name",
       [&] {
         steps.거래처.거래처코드 = "1003";
         steps.거래처.거래처명 = " ";
         steps.거래처등록();
       },
       {"거래처명을 입력 하세요!"}},
      {"site save without a site code",
       [&] {
         steps.거래처행변경(0);
         steps.현장.현장코드 = "";
         steps.현장등록();
       },
       {"현장코드를 입력 하세요!"}},
      {"a loaded site code again",
       [&] {
         steps.거래처행변경(0);
         // Site 0001 is already in the loaded list, so the entry is turned down before any
         // question is asked.
         steps.현장.현장코드 = "0001";
         steps.현장등록();
       },
       {"기존 데이타가 있읍니다!"}},
      {"representative search with an empty box",
       [&] {
         steps.거래처.대표자검색 = "";
         steps.대표자검색();
       },
       {"해당 데이타가 없읍니다!"}},
      {"customer name search found nothing",
       [&] {
         steps.거래처.거래처명 = "없는이름";
         steps.거래처명검색();
       },
       {"해당거래처명이 없읍니다!"}},
      {"site name search found nothing",
       [&] {
         steps.현장.현장명 = "없는현장";
         steps.현장명검색();
       },
       {"해당현장명이 없읍니다!"}},
      {"site half lookup without a customer",
       [&] {
         steps.현장.거래처명1 = "없는거래처";
         steps.현장거래처찾기(keys::Enter);
       },
       {"해당 거래처가 없습니다!", "거래처 등록을 먼저 하세요!"}},
      {"delivered sites without tickets",
       [&] {
         steps.거래처.거래처코드 = "1002";
         steps.출하현장조회();
       },
       {"해당 거래처 출하량이 없읍니다!"}},
      {"site delete question",
       [&] {
         // The question is answered No, so site 0002 must still be there when the rows are counted
         // after the loop.
         rig.dialogs.answers = {A::No};
         steps.현장.거래처코드1 = "1001";
         steps.현장.현장코드 = "0002";
         steps.현장삭제();
       },
       {"1001:0002를 삭제 합니까?"}},
  };
  for (Case& c : cases) {
    shown();
    c.act();
    EXPECT_EQ(shown(), c.texts) << c.what;
  }
  EXPECT_EQ(rig.count(handles::nhnd, "SELECT COUNT(*) FROM pdmx165"), 2);
  EXPECT_EQ(rig.count(handles::nhnd, "SELECT COUNT(*) FROM pdmx110"), 2);
}

TEST_P(RegistrationSteps, AViewOnlyStationWritesNothing) {
  g.조회용 = "Y";
  for (auto step : {&현장기초작업::거래처등록, &현장기초작업::거래처수정, &현장기초작업::거래처삭제,
                    &현장기초작업::현장등록, &현장기초작업::현장수정, &현장기초작업::현장삭제}) {
    // The boxes are filled again in each round, so the refusal comes from the view-only setting
    // and not from a check for an empty box. A single message also means that no question
    // followed.
    steps.거래처.거래처코드 = "1009";
    steps.거래처.거래처명 = "새 거래처";
    steps.현장.현장코드 = "0009";
    steps.현장.현장명 = "새 현장";
    (steps.*step)();
    EXPECT_EQ(shown(), QStringList({"여기서는 조회만 할 수 있습니다!!"}));
  }
  EXPECT_EQ(rig.count(handles::nhnd, "SELECT COUNT(*) FROM pdmx110"), 2);
  EXPECT_EQ(rig.count(handles::nhnd, "SELECT COUNT(*) FROM pdmx165"), 2);
}

TEST_P(RegistrationSteps, SearchesOfTheServerAndOfTheLoadedLists) {
  // An empty name box on the server lists every customer.
  steps.거래처.거래처명 = "";
  // Picks count from 0: of the two customers listed by name, 1 selects the second, 다라산업, with code
  // 1002.
  rig.picks.picks = {1};
  steps.거래처명검색();
  ASSERT_EQ(rig.picks.shown.size(), 1u);
  EXPECT_EQ(rig.picks.shown[0].제목, ">  거래처 자료  <");
  EXPECT_EQ(rig.picks.shownRows[0].rowCount(), 2);
  EXPECT_EQ(steps.거래처.거래처코드, "1002  ");
  // The site search of the loaded list upper-cases the typed text.
  steps.거래처행변경(0);
  rig.exec(handles::nhnd, "UPDATE pdmx165 SET d16_cname = 'ABC 현장' WHERE d16_code = '0002'");
  // The rename went straight to the table, so the row change is repeated to reload the site list
  // that the next search works on.
  steps.거래처행변경(0);
  // The search has to trim and upper-case " abc " to "ABC" before it can match "ABC 현장".
  steps.현장.현장검색 = " abc ";
  steps.현장검색();
  ASSERT_EQ(rig.picks.shown.size(), 2u);
  EXPECT_EQ(rig.picks.shown[1].제목, " > 현장 자료  < ");
  EXPECT_EQ(steps.현장.현장코드, "0002");
  EXPECT_EQ(steps.현장행(), 1);
  // The site name search on the server brings its customer into the customer half.
  steps.거래처행변경(1);
  // Customer 1002 is shown at this point, so the 1001 expected below can only come from the site
  // that was found.
  steps.현장.현장명 = "1공구";
  steps.현장명검색();
  EXPECT_EQ(rig.picks.shown.back().제목, ">  현 장 명 자료  <");
  EXPECT_EQ(steps.거래처.거래처코드, "1001  ");
}

TEST_P(RegistrationSteps, DeliveredSitesCountEveryStatus) {
  rig.ticket(1, "1001  ", "0001", 6.0, 0, QDate(2026, 12, 20));
  rig.ticket(2, "1001  ", "0001", 6.0, 1, QDate(2026, 12, 21));  // cancelled
  rig.ticket(3, "1001  ", "0002", 3.5, 5, QDate(2026, 12, 19));  // diverted
  rig.ticket(4, "1002  ", "0001", 9.0);
  steps.거래처행변경(0);
  steps.출하현장조회();
  ASSERT_EQ(rig.picks.shownRows.size(), 1u);
  const Cursor& list = rig.picks.shownRows[0];
  // Customer 1002 also has a ticket for a site 0001; counting it in would make that site's total
  // 21.00 instead of 12.00.
  ASSERT_EQ(list.rowCount(), 2);
  EXPECT_EQ(list.value(0, "hcode").toString(), "0002");  // ordered by date first
  EXPECT_EQ(list.value(0, "lube").toString(), "3.50");
  // Site 0001 adds the cancelled 6.0 to the normal 6.0, giving 12.00; the diverted 3.5 likewise
  // counts for site 0002.
  EXPECT_EQ(list.value(1, "lube").toString(), "12.00");
  EXPECT_EQ(rig.picks.shown[0].열.size(), 8u);
}

ON_EACH_BACKEND(RegistrationSteps);

}  // namespace
