/*
 * Runs the customer, sales person, site and mix pickers, the small code search and the delete
 * question without a screen, with scripted doubles standing in for the pick list and the message
 * boxes. A pick gathers rows from the database or from a cursor in the store, may show them in the
 * list, and leaves its result in the store under a fixed name such as Ger_Search, where the tests
 * read it back. The first group works on migrated SQLite files behind the router, the second on
 * cursors filled in memory. What the doubles recorded tells whether a list or a message appeared,
 * so tests with several picks clear those records in between where an older entry would mislead.
 */
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <functional>

#include "app/db/data_router.h"
#include "app/db/schema_migrator.h"
#include "app/startup/run_error.h"
#include "app/ui/controls/logic/gkey_chk.h"
#include "app/ui/controls/logic/pickers.h"
#include "tests/controls/qstring_print.h"
#include "tests/support/fixtures.h"
#include "tests/support/scripted_pick_list.h"
#include "tests/support/test_doubles.h"

namespace {

// The quality and sales databases of one station on SQLite, with the router.
class QualityRows : public ::testing::Test {
 protected:
  // Both databases are needed: the customer and sales person tables written here are in the
  // quality one, while look_sales reads pdmx150 from the sales one. A failed ASSERT ends the
  // set-up, and the test body is then not run.
  void SetUp() override {
    for (const QString& h : {handles::nhnd, handles::nhnd2}) {
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connections.qtName(h));
      db.setDatabaseName(wf.folder().path(h + ".sqlite"));
      ASSERT_TRUE(db.open());
      // The connection has to be registered under its handle first, because the migrators and the
      // inserts below fetch it back through connections.database.
      connections.add(h, db, SqlDialect(SqlDialect::Kind::SQLite));
    }
    QString err;
    ASSERT_TRUE(SchemaMigrator(connections.database(handles::nhnd2), SqlDialect()).migrate(DbRole::Quality, &err));
    ASSERT_TRUE(SchemaMigrator(connections.database(handles::nhnd), SqlDialect()).migrate(DbRole::Sales, &err));
    // code, site, customer, site name, contact, sales person, telephone, address
    const char* rows[][8] = {
        {"200001", "0002", "대한건설", "강남 아파트 현장", "010-1", "01", "02-111", "서울"},
        {"200001", "0001", "대한건설", "분당 50%할인 현장", "010-1", "01", "02-111", "성남"},
        {"100010", "0001", "민국산업", "공장_증축", "010-2", "02", "", "수원"},
        {"100010", "0003", "민국산업", "강남 빌딩", "010-2", "99", "031-3", "수원"},
        {"300005", "0001", "개인 김씨", "", "010-3", "01", "", ""},
        {"", "0001", "코드없음", "어딘가", "", "", "", ""},
        {"A1234", "0001", "에이1234상사", "창고", "", "01", "", ""},
    };
    for (const auto& r : rows) {
      QSqlQuery q(connections.database(handles::nhnd2));
      q.prepare("INSERT INTO 거래처정보 (업체코드, 현장코드, 거래처명, 현장명, 연락처, 영업담당, 전화번호, 주소) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
      for (const char* v : r) q.addBindValue(QString::fromUtf8(v));
      ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // Codes 01 and 02 get a name and 99, used by one customer row, gets none. The second name is
    // longer than the fifteen bytes the pick keeps.
    exec(handles::nhnd2, "INSERT INTO 담당자정보 (담당코드, 담당자) VALUES ('01', '김영업')");
    exec(handles::nhnd2, "INSERT INTO 담당자정보 (담당코드, 담당자) VALUES ('02', '박아주아주긴이름의영업사원')");
  }
  void exec(const QString& h, const QString& sql) {
    QSqlQuery q(connections.database(h));
    ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
  }
  // Looks the result up by name on every call, so a test sees what the store holds after the
  // latest pick and not a pointer taken before it.
  std::shared_ptr<Cursor> gerSearch() { return cursors.get("Ger_Search"); }
  // Reads by row index, which leaves the cursor's current row alone; a test can check a column and
  // then still ask which row was chosen.
  QStringList column(const Cursor& c, const QString& f) {
    QStringList out;
    for (int r = 0; r < c.rowCount(); ++r) out << c.value(r, f).toString();
    return out;
  }

  // The order of these members matters. The router takes references to the connections and
  // cursors, and the picker to the source, store, list and dialogs, so those must be constructed
  // first. Destruction runs backwards, so the folder goes after the connections whose files it
  // holds.
  TempWorkFolder wf;
  Connections connections;
  CursorStore cursors;
  DataRouter router{connections, cursors};
  RouterCustomerSource source{router};
  ScriptedPickList list;
  ScriptedDialogs dialogs;
  거래처선택 picker{source, cursors, list, dialogs};
};

// Seven rows are stored but six are listed, as the one with an empty customer code is left out.
// Within a customer the site name decides the order, not the site code: for 100010, site 0003 (강남
// 빌딩) comes before site 0001 (공장_증축).
TEST_F(QualityRows, GernameF2AndF5ListEveryCustomerRowByCodeAndSiteName) {
  for (int key : {keys::F2, keys::F5}) {
    list.shown.clear();
    picker.look_gername("", "", "", key, {3, 10}, "거래처명1");
    ASSERT_EQ(list.shown.size(), 1u);
    const Cursor& rows = *gerSearch();
    EXPECT_EQ(column(rows, "d11_Code"), QStringList({"100010", "100010", "200001", "200001", "300005", "A1234"}));
    EXPECT_EQ(column(rows, "d16_cName").mid(0, 2), QStringList({"강남 빌딩", "공장_증축"}));
    EXPECT_EQ(rows.columns(), QStringList({"d11_Code", "d11_cName", "d16_Code", "d16_cName", "D11_TEL", "영업담당",
                                           "담당자명"}));
  }
  const 목록모양& shape = list.shown.back();
  EXPECT_EQ(shape.제목, " > 거래처 자료  < ");
  EXPECT_EQ(shape.위, 9);
  EXPECT_EQ(shape.아래, 53);
  EXPECT_EQ(shape.왼쪽, 9);
  EXPECT_EQ(shape.오른쪽, 165);
  ASSERT_EQ(shape.열.size(), 7u);
  const std::pair<const char*, int> cols[] = {{" 거래처코드 ", 10}, {" 거래처명 ", 30}, {"코드", 5},     {" 현장명 ", 60},
                                              {" 영업담당 ", 5},    {" 담당자명 ", 10}, {" 전화번호 ", 20}};
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(shape.열[i].제목, QString::fromUtf8(cols[i].first));
    EXPECT_EQ(shape.열[i].폭, cols[i].second);
  }
}

// The row taken is the one that would head the list: the lowest customer code, 100010, and of its
// two sites the first by name.
TEST_F(QualityRows, GernameEnterOnAnEmptyBoxTakesTheFirstRowWithoutAList) {
  picker.look_gername("", "", "", keys::Enter, {}, "거래처명1");
  EXPECT_TRUE(list.shown.empty());
  EXPECT_EQ(gerSearch()->text("d11_Code"), "100010");
  EXPECT_EQ(gerSearch()->text("d16_cName"), "강남 빌딩");
}

// The last argument, the name of the calling box, decides which column typed text is compared
// with. The same word 강남 finds nothing among the customer names but two rows among the site names.
TEST_F(QualityRows, GernameMatchesCustomerNamesOnlyInACustomerNameBox) {
  picker.look_gername("", "", "강남", keys::Enter, {}, "거래처명1");
  EXPECT_EQ(list.shown.size(), 0u + 0);  // no customer is called 강남: message, no list
  EXPECT_EQ(dialogs.texts(), QStringList({"해당 거래처가 없습니다!"}));
  EXPECT_TRUE(gerSearch()->eof());

  picker.look_gername("", "", "강남", keys::Enter, {}, "Text4");  // another box: site names
  ASSERT_EQ(list.shown.size(), 1u);
  EXPECT_EQ(column(*gerSearch(), "d16_cName"), QStringList({"강남 빌딩", "강남 아파트 현장"}));

  // The scripted choice counts listed rows from zero. For 대한 the list holds 강남 아파트 현장 at 0 and 분당
  // 50%할인 현장 at 1, so 1 is the second site.
  list.picks = {1};
  picker.look_gername("", "", "대한", keys::Enter, {}, "거래처명1");
  EXPECT_EQ(gerSearch()->text("d16_cName"), "분당 50%할인 현장");  // the highlighted row is the choice
}

// Typed text is a code when its fifth character from the end is a digit, or its first character
// when it is shorter than five. In 200001 that is a 0, so it is a code; in A1234 it is the A, so
// it is a name. Codes are matched from their beginning, which is why 1000 finds 100010.
TEST_F(QualityRows, GernameTakesCodesByTheFifthCharacterFromTheEnd) {
  struct Case {
    const char* typed;
    QStringList codes;
  } cases[] = {
      {"200001", {"200001", "200001"}},    // six digits: that customer's sites
      {"1000", {"100010", "100010"}},      // four digits: shorter than five, first character a digit
      {"2 00001", {"200001", "200001"}},   // blanks stripped
  };
  for (const auto& c : cases) {
    picker.look_gername("", "", c.typed, keys::Enter, {}, "거래처명1");
    EXPECT_EQ(column(*gerSearch(), "d11_Code"), c.codes) << c.typed;
  }
  // A letter and four digits, or two letters and two digits, are names.
  EXPECT_FALSE(거래처선택::looksLikeCode("A1234"));
  EXPECT_FALSE(거래처선택::looksLikeCode("AB12"));
  EXPECT_TRUE(거래처선택::looksLikeCode("1234"));
  // The customer 에이1234상사 contains these digits, and so does its code A1234, yet neither is found:
  // 1234 counts as a code and must stand at the beginning. With 에이 in front, the fifth character
  // from the end is 이, so the same digits are searched as part of a name.
  picker.look_gername("", "", "1234", keys::Enter, {}, "거래처명1");
  EXPECT_TRUE(gerSearch()->eof());  // as a code, nothing begins with 1234
  picker.look_gername("", "", "에이1234", keys::Enter, {}, "거래처명1");
  EXPECT_EQ(column(*gerSearch(), "d11_Code"), QStringList({"A1234"}));
}

// The search text goes into a contains match, where an unescaped % would match every site name and
// an unescaped _ any name with at least one character. Exactly one stored site name holds each of
// the two signs.
TEST_F(QualityRows, TypedWildcardsMatchOnlyThemselves) {
  picker.look_gername("", "", "%", keys::Enter, {}, "Text4");
  EXPECT_EQ(column(*gerSearch(), "d16_cName"), QStringList({"분당 50%할인 현장"}));
  picker.look_gername("", "", "_", keys::Enter, {}, "Text4");
  EXPECT_EQ(column(*gerSearch(), "d16_cName"), QStringList({"공장_증축"}));
  dialogs.shown.clear();
  // As a wildcard the underscore would let this match 강남 빌딩 and 강남 아파트 현장; taken literally it
  // matches neither, so the message appears.
  picker.look_gername("", "", "강_", keys::Enter, {}, "Text4");
  EXPECT_TRUE(gerSearch()->eof());
  EXPECT_EQ(dialogs.texts(), QStringList({"해당 거래처가 없습니다!"}));
}

TEST_F(QualityRows, SalesPersonNameIsLookedUpAndCutToFifteen) {
  picker.look_gername("", "", "민국", keys::Enter, {}, "거래처명1");
  const Cursor& rows = *gerSearch();
  ASSERT_EQ(rows.rowCount(), 2);
  EXPECT_EQ(rows.value(0, "d16_cName").toString(), "강남 빌딩");
  // A sales person code without a name must not drop the customer row: the row stays and the name
  // is empty.
  EXPECT_EQ(rows.value(0, "담당자명").toString(), "");  // 99 has no row in 담당자정보
  // A syllable counts as two bytes here, so seven take 14 and an eighth would reach 16. It is left
  // out whole instead of being split.
  EXPECT_EQ(rows.value(1, "담당자명").toString(), "박아주아주긴이");  // 15 bytes: seven syllables
}

// The added row repeats the names of 200001/0002 under the codes 200009/0007. The list shows a
// pair of customer and site name once, so it has two rows for 대한, and the choice has to bring back
// one definite pair of codes.
TEST_F(QualityRows, CustomerNameInputDedupesPairsAndSkipsRowsWithoutASite) {
  exec(handles::nhnd2,
       "INSERT INTO 거래처정보 (업체코드, 현장코드, 거래처명, 현장명) VALUES ('200009', '0007', '대한건설', "
       "'강남 아파트 현장')");
  // The kind "ger" searches customer names, and the blank inside the typed text is ignored. An
  // empty optional means nothing was chosen, so it has to be tested before the codes are read.
  auto got = picker.거래처명입력("대 한", "ger");
  ASSERT_TRUE(got.has_value());
  const Cursor& shown = list.shownRows.back();
  EXPECT_EQ(column(shown, "d16_cname"), QStringList({"강남 아파트 현장", "분당 50%할인 현장"}));
  EXPECT_EQ(got->거래처코드, "200001");  // the pair held twice keeps its smallest codes
  EXPECT_EQ(got->현장코드, "0002");
  const 목록모양& shape = list.shown.back();
  EXPECT_EQ(shape.열.size(), 4u);
  EXPECT_EQ(shape.열[1].제목, " 거래처 명 ");
  EXPECT_EQ(shape.열[1].폭, 40);
  EXPECT_EQ(std::make_pair(shape.위, shape.오른쪽), std::make_pair(15, 120));
  // The pick also leaves the cursor imhyun_disp behind, with these two fields holding four and ten
  // blanks and not empty text.
  const Cursor& disp = *cursors.get("imhyun_disp");
  EXPECT_EQ(disp.text("d14_code"), "    ");
  EXPECT_EQ(disp.text("d14_name"), QString(10, ' '));

  // 개인 김씨 has no site name: left out.
  list.shown.clear();
  EXPECT_FALSE(picker.거래처명입력("김씨", "ger").has_value());
  EXPECT_TRUE(list.shown.empty());
  ASSERT_FALSE(dialogs.shown.empty());
  EXPECT_EQ(dialogs.shown.back().text, "찾는거래처가 없습니다!");
  EXPECT_EQ(dialogs.shown.back().title, "확인");
  EXPECT_EQ(dialogs.shown.back().icon, DialogService::Icon::Question);

  dialogs.shown.clear();
  // Empty text is answered with the message and no choice; it does not list every site.
  EXPECT_FALSE(picker.거래처명입력("", "hyun").has_value());
  EXPECT_EQ(dialogs.texts(), QStringList({"찾는거래처가 없습니다!"}));
  EXPECT_TRUE(picker.거래처명입력("증축", "hyun").has_value());  // other kinds: site names
}

// The given code sets where the highlight starts and does not shorten the list: 02 is the second
// person, row 1, and an empty code starts at row 0. The cursor "sales" then stands on the person
// accepted.
TEST_F(QualityRows, LookSalesStartsOnTheFirstCodeBeginningWithTheGiven) {
  exec(handles::nhnd, "INSERT INTO pdmx150 (d15_code, d15_name) VALUES ('01', '김영업')");
  exec(handles::nhnd, "INSERT INTO pdmx150 (d15_code, d15_name) VALUES ('02', '이영업')");
  ASSERT_TRUE(look_sales(router, list, "02", keys::Enter));
  EXPECT_EQ(list.startRows.back(), 1);
  EXPECT_EQ(list.shown.back().제목, ">  담 당 자 자료  <");
  EXPECT_EQ(cursors.get("sales")->text("d15_name"), "이영업");
  ASSERT_TRUE(look_sales(router, list, "", keys::F2));
  EXPECT_EQ(list.startRows.back(), 0);
}

// ---------------------------------------------------------------- local lists

Cursor customers() {
  // The stored order differs from the order by name, which is 가나토건, 대한건설, 민국산업. A pick that
  // skipped the sorting would therefore start on 200001 instead of 200002.
  Cursor c({"d11_code", "d11_cname", "d11_여신액"});
  c.appendRecord({{"d11_code", "200001"}, {"d11_cname", "대한건설"}, {"d11_여신액", 50000000}});
  c.appendRecord({{"d11_code", "100010"}, {"d11_cname", "민국산업"}, {"d11_여신액", 0}});
  c.appendRecord({{"d11_code", "200002"}, {"d11_cname", "가나토건"}, {"d11_여신액", 1200}});
  c.goTop();
  return c;
}

// Lists held in memory, reached through wrappers that know their cursor by its name in the store.
// The pickers sort and filter into a result cursor and then move the stored list to the chosen
// code, so both the result and the list are checked.
struct LocalLists : ::testing::Test {
  void SetUp() override {
    // The two customer lists are separate cursors with the same rows: look_ger moves im_ger, while
    // look_hyun moves ger.
    cursors.put("im_ger", customers());
    cursors.put("ger", customers());
    Cursor h({"d11_code", "d16_code", "d16_cname", "d15_code", "d16_15name", "d16_여신액"});
    h.appendRecord({{"d11_code", "200001"}, {"d16_code", "0001"}, {"d16_cname", "분당 현장"}, {"d15_code", "01"}});
    h.appendRecord({{"d11_code", "200001"}, {"d16_code", "0002"}, {"d16_cname", "강남 현장"}});
    h.appendRecord({{"d11_code", "100010"}, {"d16_code", "0001"}, {"d16_cname", "강남 현장"}});
    // No customer has the code 999999, so this site has nothing to join to and must stay out of
    // the site list although its name matches.
    h.appendRecord({{"d11_code", "999999"}, {"d16_code", "0001"}, {"d16_cname", "고아 현장"}});
    cursors.put("hyun", h);
    Cursor b({"d14_code", "d14_name", "honhwa", "d14_minsu0", "d14_minsu1", "d14_sang1", "d14_sang0", "d14_imsan0",
              "d14_goan1", "d14_goan0"});
    b.appendRecord({{"d14_code", "12"}, {"d14_name", "25-240-150"}, {"d14_minsu0", 61000}});
    b.appendRecord({{"d14_code", "3"}, {"d14_name", "25-210-120"}, {"d14_minsu0", 58000}});
    b.appendRecord({{"d14_code", "7"}, {"d14_name", "모르타르"}});
    cursors.put("im_baehap", b);
    // The pickers hold plain pointers to wrappers owned by the fixture. A test can swap in another
    // wrapper before it picks, as the one for failed refreshes does.
    pickers.im_ger = &imGer;
    pickers.ger = &ger;
    pickers.hyun = &hyun;
    pickers.im_baehap = &bhap;
  }
  CursorStore cursors;
  int refreshes = 0;
  // The refresh replaces the whole cursor, so the row an earlier pick left current is gone before
  // the next pick begins. The counter shows how often the source was read; the three wrappers
  // below have no refresh.
  커서목록 imGer{cursors, "im_ger", [this](Cursor& c, QString*) {
                     ++refreshes;
                     c = customers();
                     return true;
                   }};
  커서목록 ger{cursors, "ger"}, hyun{cursors, "hyun"}, bhap{cursors, "im_baehap"};
  ScriptedPickList list;
  로컬선택 pickers{cursors, list};
};

// Enter with a code that exists, or begins one, settles the pick silently; an unknown code or a
// typed name opens the list. The first row is by name, hence 200002 (가나토건) for the unknown 555. A
// class filters by the code's first character, so class 1 leaves just 100010.
TEST_F(LocalLists, LookGerShowRuleByKeyCodeAndName) {
  struct Case {
    const char *cls, *code, *name;
    int key;
    bool shown;
    const char* current;  // d11_Code of the result's current row
  } cases[] = {
      {"", "200002", "", keys::Enter, false, "200002"},  // existing code: no list, that customer
      {"", "1000", "", keys::Enter, false, "100010"},    // begins with: the first such row
      {"", "555", "", keys::Enter, true, "200002"},      // unknown code: whole list from its first row
      {"", "", "", keys::Enter, false, "200002"},        // neither: first row, no list
      {"", "", "건설", keys::Enter, true, "200001"},
      {"", "200002", "", keys::F2, true, "200002"},      // other keys always show, from the first row
      {"1", "", "", keys::F5, true, "100010"},           // class: first character of the code
  };
  // The shown lists are cleared for each case, so an empty record means this pick opened none. The
  // current row is compared by code because the result is sorted and the stored list is not.
  for (const auto& c : cases) {
    list.shown.clear();
    pickers.look_ger(c.cls, c.code, QString::fromUtf8(c.name), c.key);
    EXPECT_EQ(!list.shown.empty(), c.shown) << c.code << c.name;
    if (c.shown) EXPECT_EQ(list.startRows.back(), 0);
    EXPECT_EQ(cursors.get("Ger_Search")->text("d11_Code"), c.current) << c.code << c.name;
    EXPECT_EQ(cursors.get("im_ger")->text("d11_code"), c.current);  // the view follows the choice
  }
  EXPECT_EQ(refreshes, 7);  // refreshed from its source each time
  // Ordered by name; credit limit shown with its mask.
  EXPECT_EQ(list.shownRows.back().rowCount(), 1);
  pickers.look_ger("", "", "", keys::F2);
  EXPECT_EQ(list.shownRows.back().value(0, "d11_cName").toString(), "가나토건");
  EXPECT_EQ(list.shown.back().열[2].마스크, "999,999,999");
  EXPECT_EQ(maskedText(50000000, "999,999,999"), "50,000,000");
}

// A search without a match still opens the list, with no rows in it. Afterwards both the result
// and the stored list must be past their end; a row left current there would be read as the
// customer, site or mix just chosen.
TEST_F(LocalLists, AnEmptyListLeavesNoCurrentRowAnywhere) {
  pickers.look_ger("", "", "없는이름", keys::Enter);
  ASSERT_EQ(list.shown.size(), 1u);
  EXPECT_TRUE(cursors.get("Ger_Search")->eof());
  EXPECT_TRUE(cursors.get("Ger_Search")->text("d11_Code").isEmpty());
  EXPECT_TRUE(cursors.get("im_ger")->eof());  // no stale customer left current
  pickers.look_hyun("", "", "", "없는현장", keys::Enter);
  EXPECT_TRUE(cursors.get("Hyun_Search")->eof());
  EXPECT_TRUE(cursors.get("hyun")->eof());
  pickers.look_bhap("", "없는배합", keys::Enter);
  EXPECT_TRUE(cursors.get("Baehap_Search")->eof());
  EXPECT_TRUE(cursors.get("im_baehap")->eof());
}

// A list that cannot be read again stops the pick with the reason: no list of
// the rows read before, an empty result, and the view where it was.
TEST_F(LocalLists, AFailedRefreshStopsThePickInsteadOfListingOldRows) {
  // This refresh reports failure by returning false with a reason and leaves the cursor untouched,
  // so the old rows are still there to be listed by mistake.
  커서목록::Refresh broken = [](Cursor&, QString* e) {
    *e = "disk I/O error";
    return false;
  };
  커서목록 brokenGer{cursors, "im_ger", broken}, brokenBhap{cursors, "im_baehap", broken};
  pickers.im_ger = &brokenGer;
  pickers.im_baehap = &brokenBhap;
  struct Case {
    const char* view;
    const char* result;
    std::function<void()> pick;
  } cases[] = {
      {"im_ger", "Ger_Search", [&] { pickers.look_ger("", "", "", keys::F2); }},
      {"im_baehap", "Baehap_Search", [&] { pickers.look_bhap("", "", keys::F2); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    // Puts the list on its second row first, so that a move by the failed pick would show in the
    // position check below.
    cursors.get(c.view)->go(1);
    QString reason;
    // If the pick does not throw, the reason stays empty and the check on it fails, so no separate
    // check for the exception is needed.
    try {
      c.pick();
    } catch (const 실행오류& e) {
      reason = e.메시지;
    }
    EXPECT_TRUE(reason.contains("disk I/O error")) << reason.toStdString();
    EXPECT_TRUE(list.shown.empty());
    // The result is read through the store, so the pick must have put an empty cursor there before
    // it throws.
    EXPECT_EQ(cursors.get(c.result)->rowCount(), 0);
    EXPECT_EQ(cursors.get(c.view)->position(), 1);
  }
}

TEST_F(LocalLists, LookHyunJoinsSitesToCustomersAndMovesBothLists) {
  // Row 1 of the listed rows is 강남 현장 of 민국산업. That row is at position 2 in the stored site list,
  // since positions there count from zero and 분당 현장 comes first.
  list.picks = {1};
  pickers.look_hyun("", "", "", "강남", keys::Enter);
  const Cursor& shown = list.shownRows.back();
  ASSERT_EQ(shown.rowCount(), 2);  // the orphan site has no customer
  // Same site name: ordered by the customer's name.
  EXPECT_EQ(shown.value(0, "d11_cName").toString(), "대한건설");
  EXPECT_EQ(shown.value(1, "d11_cName").toString(), "민국산업");
  EXPECT_EQ(cursors.get("ger")->text("d11_code"), "100010");
  EXPECT_EQ(cursors.get("hyun")->position(), 2);
  EXPECT_EQ(list.shown.back().제목, " > 현 장 명 자료  < ");
  EXPECT_EQ(list.shown.back().열.size(), 7u);

  list.shown.clear();
  // Both codes are needed to name a site, because 0001 occurs under two customers. The pair 200001
  // and 0002 is the second stored row, position 1.
  pickers.look_hyun("", "200001", "0002", "", keys::Enter);  // code found: no list
  EXPECT_TRUE(list.shown.empty());
  EXPECT_EQ(cursors.get("hyun")->position(), 1);
  // The class is compared with the first character of the customer code: 2 keeps the two sites of
  // 200001 and drops 100010.
  pickers.look_hyun("2", "", "", "", keys::F2);
  EXPECT_EQ(list.shownRows.back().rowCount(), 2);
}

// Both names beginning with 25- match, and 25-210-120 sorts before 25-240-150. Code 3 therefore
// heads the list although it was stored second, and the stored list moves to it.
TEST_F(LocalLists, LookBhapOrdersByNameAndShowsNinePriceColumns) {
  pickers.look_bhap("", "25-", keys::Enter);
  const Cursor& shown = list.shownRows.back();
  ASSERT_EQ(shown.rowCount(), 2);
  EXPECT_EQ(shown.value(0, "d14_Code").toString(), "3");
  const 목록모양& shape = list.shown.back();
  ASSERT_EQ(shape.열.size(), 9u);
  EXPECT_EQ(shape.열[6].제목, " 관급(12) ");
  EXPECT_EQ(shape.열[8].제목, " 관급(12) ");
  EXPECT_EQ(std::make_tuple(shape.위, shape.아래, shape.왼쪽, shape.오른쪽), std::make_tuple(5, 45, 5, 100));
  EXPECT_EQ(cursors.get("im_baehap")->text("d14_code"), "3");
  list.shown.clear();
  // With Enter an existing code is taken without a list, as with customers, and the stored list
  // moves to its row.
  pickers.look_bhap("12", "", keys::Enter);
  EXPECT_TRUE(list.shown.empty());
  EXPECT_EQ(cursors.get("im_baehap")->text("d14_name"), "25-240-150");
}

// The search returns the code of the chosen row, not its position. For 현장 the matches by name are
// 강남 현장 (0001) and 판교 현장 (0003), so choice 1 gives 0003; 강북 does not contain the word.
TEST(Serch, ContainsOrderedByNameAndBlankForAnEmptyList) {
  Cursor sites({"d16_code", "d16_cname"});
  sites.appendRecord({{"d16_code", "0003"}, {"d16_cname", "판교 현장"}});
  sites.appendRecord({{"d16_code", "0001"}, {"d16_cname", "강남 현장"}});
  sites.appendRecord({{"d16_code", "0002"}, {"d16_cname", "강북"}});
  ScriptedPickList list;
  list.picks = {1};
  EXPECT_EQ(serch("현장", "d16_cname", sites, list, {10, 4}), "0003");
  EXPECT_EQ(list.shown.back().제목, " 검 색  결  과   ");
  EXPECT_EQ(std::make_tuple(list.shown.back().위, list.shown.back().아래, list.shown.back().왼쪽,
                            list.shown.back().오른쪽),
            std::make_tuple(3, 25, 24, 94));
  EXPECT_EQ(list.shown.back().열[0].제목, "코 드");
  EXPECT_EQ(list.shown.back().열[1].폭, 35);
  EXPECT_EQ(serch("", "d16_cname", sites, list, {}), "0001");  // all rows, first by name
  EXPECT_EQ(serch("없다", "d16_cname", sites, list, {}), "");
  // An empty code is the beginning of every code, yet it must select none: the cursor goes past
  // its end instead of to its first row.
  moveToCode(sites, "d16_code", "");
  EXPECT_TRUE(sites.eof());
  moveToCode(sites, "d16_code", "0002");
  EXPECT_EQ(sites.position(), 2);
  // Pixels become text cells in proportion to the window, on a grid of 80 columns and 25 rows: 400
  // of 800 gives 80 / 2 = 40, and 120 of 600 gives 25 / 5 = 5.
  EXPECT_EQ(textCell(400, 120, 800, 600).열, 40);
  EXPECT_EQ(textCell(400, 120, 800, 600).행, 5);
}

// ---------------------------------------------------------------- gkey_chk

struct MixForm : 배합폼 {
  // The form double counts the calls made to it and keeps the last code it was told to select.
  void 첫칸포커스() override { ++firstColumn; }
  QString 현재배합코드() const override { return current; }
  void 격자다시() override { ++rebuilt; }
  void 배합선택(const QString& c) override { selected = c; }
  void 격자포커스() override { ++gridFocus; }
  // The starting value "none" is no mix code, so a form that was never told to select anything can
  // be told apart from one given an empty code.
  QString current, selected = "none";
  int firstColumn = 0, rebuilt = 0, gridFocus = 0;
};

struct MixView : 배합뷰 {
  MixView() : rows({"제품코드", "규격"}) {
    for (const char* c : {"1", "3", "7"}) rows.appendRecord({{"제품코드", c}});
  }
  bool 새로읽기(QString*) override {
    ++refreshes;
    return true;
  }
  Cursor& 행() override { return rows; }
  // Notes the code and reports success but leaves the row in place. The rows stay 1, 3, 7
  // throughout, and a test reads the removal from this record.
  bool 지우기(const QString& code, QString*) override {
    removed << code;
    return true;
  }
  Cursor rows;
  QStringList removed;
  int refreshes = 0;
};

// The question is asked once whatever the key, and the answer alone decides about the deletion.
// After No nothing is removed, read again or selected, and the result is false.
TEST(GkeyChk, NoChangesNothingWhateverTheKeyYesRemovesAndStepsBack) {
  for (int key : {kKeyDelete, keys::Enter, keys::F2, kKeyInsert}) {
    MixForm form;
    MixView view;
    form.current = "3";
    ScriptedDialogs d;
    d.answers = {DialogService::Answer::No};
    EXPECT_FALSE(gkey_chk(key, 0, "BHAP", 1, form, view, d));
    EXPECT_TRUE(view.removed.isEmpty());
    EXPECT_EQ(view.refreshes, 0);
    EXPECT_EQ(form.selected, "none");
    // Insert sends the focus to the first column even though the answer is No; the other keys
    // leave it where it is.
    EXPECT_EQ(form.firstColumn, key == kKeyInsert ? 1 : 0);
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, "자료를 지움니까?");
    EXPECT_EQ(d.shown[0].title, "삭제");
    EXPECT_EQ(d.shown[0].icon, DialogService::Icon::Stop);
  }
  MixForm form;
  MixView view;
  form.current = "7";
  ScriptedDialogs d;
  // No answer is scripted here, and the double then lets the deletion go ahead. The code removed
  // is 7, the last row, so the selection steps back to the row before it, 3; the grid is then
  // rebuilt and given the focus, once each.
  EXPECT_TRUE(gkey_chk(kKeyDelete, 0, "BHAP", 1, form, view, d));
  EXPECT_EQ(view.removed, QStringList({"7"}));
  EXPECT_EQ(form.selected, "3");
  EXPECT_EQ(form.rebuilt, 1);
  EXPECT_EQ(form.gridFocus, 1);
}

}  // namespace
