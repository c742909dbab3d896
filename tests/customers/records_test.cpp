// The sales master as the registration form writes it: the form's columns
// only, checked transactions, keys tested inside them, and searches whose
// typed text is never a pattern.
#include "masters/customers/customer_records.h"
#include "tests/customers/customers_rig.h"

namespace {

// Googletest builds a new fixture for each test and backend, so every test starts with its own rig
// and ledger. The ledger is made from rig.router, which works because the base class with the rig
// is constructed before this member.
class CustomerRecords : public OnEachBackend {
 protected:
  거래처원장 ledger{rig.router};

  // The code goes in bare while d11_cno and d11_post carry trailing blanks. The tests can thus
  // tell the padding the ledger adds, "1010" to "1010  ", from blanks it has to leave as typed.
  거래처값 sample(const QString& code) {
    거래처값 v;
    v.d11_code = code;
    v.d11_cname = "한빛건설(주)";
    v.d11_cno = "123-45-6    ";
    v.d11_post = "339-  ";
    v.d11_jmno = "800101-1234567";
    v.d11_여신액 = 5000000;
    v.d11_cgubun = "2";
    v.d11_관리번호 = "현장별";
    v.d11_mgcode = "1";
    return v;
  }
};

TEST_P(CustomerRecords, ChangeWritesOnlyTheFormsColumnsAndInsertKeepsTheInputForm) {
  using R = 거래처원장::저장결과;
  QString why;
  ASSERT_EQ(ledger.거래처입력(sample("1010"), &why), R::저장됨) << why.toStdString();
  auto row = rig.rows(handles::nhnd, "SELECT * FROM pdmx110");
  ASSERT_EQ(row.size(), 1u);
  EXPECT_EQ(row[0]["d11_code"].toString(), "1010  ");  // the column's form: two blanks after the code
  EXPECT_EQ(row[0]["d11_cno"].toString(), "123-45-6    ");
  EXPECT_EQ(row[0]["d11_post"].toString(), "339-  ");
  // The bookkeeping's own columns, set behind the form's back.
  rig.exec(handles::nhnd,
           "UPDATE pdmx110 SET d15_code = '07', d15_name = '김영업', d11_email = 'a@b.kr', d11_부가세구분 = '과세', "
           "d11_sdate = ?, d11_결재조건 = '월말' WHERE d11_code = '1010  '",
           {QDateTime(QDate(2025, 3, 1), QTime(0, 0))});
  // The change starts from the bare "1010" although the row now holds "1010  ". A change of an
  // unknown code creates a row, so the single row found afterwards shows that the stored one was
  // matched and updated.
  거래처값 changed = sample("1010");
  changed.d11_cname = "한빛건설";
  changed.d11_cno = " 123-45-6    ";
  ASSERT_EQ(ledger.거래처수정(changed, &why), R::저장됨) << why.toStdString();
  row = rig.rows(handles::nhnd, "SELECT * FROM pdmx110");
  ASSERT_EQ(row.size(), 1u);
  EXPECT_EQ(row[0]["d11_cname"].toString(), "한빛건설");
  EXPECT_EQ(row[0]["d15_code"].toString(), "07");
  EXPECT_EQ(row[0]["d15_name"].toString(), "김영업");
  EXPECT_EQ(row[0]["d11_email"].toString(), "a@b.kr");
  EXPECT_EQ(row[0]["d11_부가세구분"].toString(), "과세");
  EXPECT_EQ(row[0]["d11_결재조건"].toString(), "월말");
  // Only the date part is compared, because the text of the time may differ from backend to
  // backend.
  EXPECT_TRUE(row[0]["d11_sdate"].toString().startsWith("2025-03-01")) << row[0]["d11_sdate"].toString().toStdString();
  // A change of a code no row has creates the customer.
  ASSERT_EQ(ledger.거래처수정(sample("3001"), &why), R::저장됨);
  EXPECT_EQ(rig.count(handles::nhnd, "SELECT COUNT(*) FROM pdmx110"), 2);
}

TEST_P(CustomerRecords, ATakenCodeIsReportedAsTakenWhateverItsBlanks) {
  using R = 거래처원장::저장결과;
  rig.customer("1010", "먼저 온 거래처");  // stored without the column's blanks
  QString why;
  // The stored key is "1010", while an entry is written as "1010  ". A test for the exact padded
  // key would miss it and file the customer twice.
  EXPECT_EQ(ledger.거래처입력(sample("1010"), &why), R::중복);
  // Another station's connection takes the next code between our test and insert.
  {
    QSqlDatabase other = rig.second("other_station");
    QSqlQuery q(other);
    ASSERT_TRUE(q.exec("INSERT INTO pdmx110 (d11_code, d11_cname) VALUES ('1011  ', '다른 PC')"));
  }
  // The braces above end the query and the connection handle first. Qt requires that no handle or
  // query still uses a connection when it is removed.
  QSqlDatabase::removeDatabase("other_station");
  EXPECT_EQ(ledger.거래처입력(sample("1011"), &why), R::중복);
  // The two rows are the seeded 1010 and the other station's 1011; neither refused entry left
  // anything behind.
  EXPECT_EQ(rig.count(handles::nhnd, "SELECT COUNT(*) FROM pdmx110"), 2);

  현장값 s;
  s.d11_code = "1010";
  s.d16_code = "0001";
  s.d16_cname = "현장";
  EXPECT_EQ(ledger.현장입력(s, &why), R::저장됨);
  EXPECT_EQ(ledger.현장입력(s, &why), R::중복);
  s.d11_code = "1011";
  EXPECT_EQ(ledger.현장입력(s, &why), R::저장됨);  // the site code is unique within its customer only
}

TEST_P(CustomerRecords, DeleteTakesTheSitesAlongAndLeavesTicketsSalesAndCollections) {
  rig.customer("1010  ", "한빛건설");
  rig.customer("1020  ", "대성건설");
  for (const char* s : {"0001", "0002"}) rig.site("1010  ", s, "현장");
  rig.site("1020  ", "0001", "남의 현장");
  rig.ticket(1, "1010  ", "0001", 6);
  rig.exec(handles::nhnd, "INSERT INTO pdmx310 (d11_code, d16_code, d31_amt) VALUES ('1010  ', '0001', 1000)");
  // The sales row was inserted by hand and no collection was, so the counts to expect are 1, 1 and
  // 0. The bare "1010" has to find rows stored under "1010  ".
  거래처원장::관련건수 n;
  QString why;
  ASSERT_TRUE(ledger.관련자료("1010", &n, &why)) << why.toStdString();
  EXPECT_EQ(n.출하, 1);
  EXPECT_EQ(n.판매, 1);
  EXPECT_EQ(n.수금, 0);
  ASSERT_TRUE(ledger.거래처삭제("1010", &why)) << why.toStdString();
  EXPECT_EQ(rig.count(handles::nhnd, "SELECT COUNT(*) FROM pdmx110"), 1);
  // The row left is site 0001 of customer 1020. It shares its site code with a deleted one, so a
  // delete by site code alone would have taken it too.
  EXPECT_EQ(rig.count(handles::nhnd, "SELECT COUNT(*) FROM pdmx165"), 1);
  EXPECT_EQ(rig.count(handles::nhnd1, "SELECT COUNT(*) FROM songjang"), 1);
  EXPECT_EQ(rig.count(handles::nhnd, "SELECT COUNT(*) FROM pdmx310"), 1);
}

TEST_P(CustomerRecords, AFailedSiteDeleteRemovesNothing) {
  rig.customer("1010  ", "한빛건설");
  rig.site("1010  ", "0001", "현장");
  rig.refuseSiteDeletes();
  QString why;
  // The customer row must survive as well: sites and customer go together or not at all, and the
  // reason from the database reaches the caller through why.
  EXPECT_FALSE(ledger.거래처삭제("1010", &why));
  EXPECT_TRUE(why.contains("site delete refused")) << why.toStdString();
  EXPECT_EQ(rig.count(handles::nhnd, "SELECT COUNT(*) FROM pdmx110"), 1);
  EXPECT_EQ(rig.count(handles::nhnd, "SELECT COUNT(*) FROM pdmx165"), 1);
}

TEST_P(CustomerRecords, TypedWildcardsMatchOnlyThemselves) {
  // The names come in pairs that only a literal search separates. Taken as a pattern, "0%" would
  // also find "500할인상사", and "A_B" would also find "AXB건설".
  rig.customer("1001  ", "50%할인상사");
  rig.customer("1002  ", "500할인상사");
  rig.customer("1003  ", "A_B건설");
  rig.customer("1004  ", "AXB건설");
  rig.site("1001  ", "0001", "공장_증축");
  rig.site("1002  ", "0001", "공장X증축");
  QString why;
  Cursor found;
  ASSERT_TRUE(ledger.거래처명검색("0%", &found, &why)) << why.toStdString();
  ASSERT_EQ(found.rowCount(), 1);
  EXPECT_EQ(found.value(0, "d11_code").toString(), "1001  ");
  ASSERT_TRUE(ledger.거래처명검색("A_B", &found, &why));
  ASSERT_EQ(found.rowCount(), 1);
  EXPECT_EQ(found.value(0, "d11_cname").toString(), "A_B건설");
  ASSERT_TRUE(ledger.거래처명검색("", &found, &why));  // an empty box lists everyone, by name
  EXPECT_EQ(found.rowCount(), 4);
  // As a wildcard, "_" stands for any one character and would return both sites instead of the one
  // with the underscore in its name.
  ASSERT_TRUE(ledger.현장명검색("_", &found, &why));
  ASSERT_EQ(found.rowCount(), 1);
  EXPECT_EQ(found.value(0, "d16_cname").toString(), "공장_증축");
  EXPECT_EQ(found.value(0, "d11_cname").toString(), "50%할인상사");
}

TEST_P(CustomerRecords, ListSortsByTheClickedColumnAndSitesJoinTheirCustomer) {
  rig.customer("1001  ", "나", {{"d11_name", "홍길동"}, {"d11_jmno", "800101-1234567"}});
  rig.customer("1002  ", "가", {{"d11_name", "김철수"}});
  rig.site("1001", "0002", "둘째");  // a site stored with the code without its blanks
  rig.site("1001  ", "0001", "첫째");
  rig.site("9999  ", "0001", "주인 없는 현장");
  QString why;
  Cursor list;
  for (int header = 1; header <= 15; ++header) EXPECT_FALSE(거래처원장::헤더정렬키(header).isEmpty()) << header;
  EXPECT_EQ(거래처원장::헤더정렬키(3), "d11_name");  // "대표자" sorts by the representative
  // Sorted by representative, 김철수 of customer 1002 comes first; sorted by code it would be 1001,
  // so the first row shows that the key took effect.
  ASSERT_TRUE(ledger.거래처목록(거래처원장::헤더정렬키(3), &list, &why)) << why.toStdString();
  EXPECT_EQ(list.value(0, "d11_name").toString(), "김철수");
  // If the text reached the statement, sorting by d11_cname would put "가" (1002) first. Row 0
  // being 1001 shows the fallback to the code.
  ASSERT_TRUE(ledger.거래처목록("d11_cname; DROP TABLE pdmx110", &list, &why));  // not a sort key: by code
  EXPECT_EQ(list.value(0, "d11_code").toString(), "1001  ");
  Cursor hview, disp;
  // The first cursor holds the site rows as they are, the second the same sites joined to their
  // customer. Both have to match codes without regard to blanks, or site 0002, stored under
  // "1001", would drop out.
  ASSERT_TRUE(ledger.현장목록("1001", &hview, &disp, &why)) << why.toStdString();
  EXPECT_EQ(hview.rowCount(), 2);
  ASSERT_EQ(disp.rowCount(), 2);
  // Site 0001 was inserted after 0002, so its first place comes from sorting by site code, not
  // from the order of entry.
  EXPECT_EQ(disp.value(0, "d16_cname").toString(), "첫째");
  EXPECT_EQ(disp.value(1, "d11_cname").toString(), "나");
  ASSERT_TRUE(ledger.현장목록("9999", &hview, &disp, &why));
  EXPECT_EQ(hview.rowCount(), 1);
  EXPECT_EQ(disp.rowCount(), 0);  // a site without its customer row is not listed
}

ON_EACH_BACKEND(CustomerRecords);

}  // namespace
