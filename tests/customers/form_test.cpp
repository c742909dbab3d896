// `현장기초` driven as the operator drives it, on a sales database on each
// backend: registration under the class's next code, sites, a change that
// leaves the bookkeeping's columns alone, the address from the postal-code
// lookup, the refused duplicate, the delete with its questions, a code taken
// by another station meanwhile, and a delete that fails inside the database.
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "masters/customers/ui/customer_site_form.h"
#include "masters/customers/ui/zip_code_dialog.h"
#include "tests/customers/customers_rig.h"

namespace {

class RegistrationForm : public OnEachBackend {
 protected:
  void SetUp() override {
    OnEachBackend::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    rig.customer("1009  ", "기존건설", {{"d11_mgcode", "1"}});
    rig.customer("2001  ", "세종시청", {{"d11_mgcode", "2"}});
    rig.exec(handles::nhnd, "INSERT INTO pdmx150 (d15_code, d15_name) VALUES ('01', '김영업'), ('02', '박영업')");
    우편번호부 book(rig.local);
    QString why;
    ASSERT_TRUE(book.열기(&why)) << why.toStdString();
    ASSERT_TRUE(book.바꾸기({{"339-800", "세종특별자치시", "조치원읍", "신흥리", ""},
                             {"339-801", "세종특별자치시", "조치원읍", "원리", "1-100"}},
                            &why));
  }

  std::unique_ptr<CustomerSiteForm> open() {
    auto f = std::make_unique<CustomerSiteForm>(현장기초환경{g, rig.dialogs, rig.picks, rig.router, rig.local});
    f->show();
    return f;
  }
  QLineEdit* box(CustomerSiteForm& f, const char* name) { return f.findChild<QLineEdit*>(QString::fromUtf8(name)); }
  void press(CustomerSiteForm& f, const char* name) { f.findChild<QPushButton*>(QString::fromUtf8(name))->click(); }
  void tick(CustomerSiteForm& f, const char* name) {
    QTest::mouseClick(f.findChild<QCheckBox*>(QString::fromUtf8(name)), Qt::LeftButton);
  }
  QStringList codes(const QString& sql) {
    QStringList out;
    for (const auto& r : rig.rows(handles::nhnd, sql)) out << r.first().toString();
    return out;
  }

  Globals g = Globals::forDispatch(QDate(2026, 12, 21));
};

TEST_P(RegistrationForm, RegistersChangesAndDeletesACustomerWithItsSites) {
  auto form = open();
  CustomerSiteForm& f = *form;
  EXPECT_EQ(g.work, 0);                               // given back between the operator's actions
  EXPECT_EQ(box(f, "거래처코드")->text(), "1009  ");  // the first customer is shown

  // New customer of class 1: the code after "1009  ".
  box(f, "거래처코드")->setText("1");
  tick(f, "거래처신규입력");
  EXPECT_EQ(box(f, "거래처코드")->text(), "1010");
  EXPECT_EQ(box(f, "거래처명")->text(), "");
  box(f, "거래처명")->setText("세종건설(주)");
  box(f, "대표자명")->setText("이세종");
  box(f, "사업자번호")->setText("123-45-67890");
  box(f, "주민번호")->setText("800101-1234567");
  f.findChild<QComboBox*>("민관구분")->setCurrentIndex(0);

  // The address through the postal-code lookup; the form waits meanwhile.
  press(f, "우편번호검색");
  ZipCodeDialog* zip = f.zipDialog();
  ASSERT_NE(zip, nullptr);
  EXPECT_FALSE(f.isEnabled());
  EXPECT_FALSE(zip->findChild<QPushButton*>("확인")->isEnabled());  // nothing picked yet
  zip->findChild<QLineEdit*>("Text6")->setText("원리");
  zip->findChild<QPushButton*>("동명검색")->click();
  ASSERT_EQ(zip->list()->model()->rowCount(), 1);
  zip->list()->setCurrentIndex(zip->list()->model()->index(0, 0));
  auto* address = zip->findChild<QLineEdit*>("Text2");
  EXPECT_EQ(address->text(), "세종특별자치시 조치원읍 원리 1-100");
  address->setText(address->text() + " 12");
  zip->findChild<QPushButton*>("확인")->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(f.isEnabled());
  EXPECT_EQ(box(f, "주소")->text(), "세종특별자치시 조치원읍 원리 1-100 12");
  EXPECT_EQ(box(f, "우편번호")->text(), "339-801");

  rig.dialogs.shown.clear();
  press(f, "거래처등록");
  ASSERT_FALSE(rig.dialogs.shown.empty());
  EXPECT_EQ(rig.dialogs.shown[0].text, "1010[세종건설(주)] 를 입력 합니까?");
  EXPECT_EQ(rig.dialogs.shown[0].title, "삭제 확인");
  auto stored = rig.rows(handles::nhnd, "SELECT * FROM pdmx110 WHERE d11_code = '1010  '");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]["d11_cno"].toString(), "123-45-67890");
  EXPECT_EQ(stored[0]["d11_post"].toString(), "339-801");
  EXPECT_EQ(stored[0]["d11_관리번호"].toString(), "거래처별");
  EXPECT_EQ(stored[0]["d11_mgcode"].toString(), "1");
  EXPECT_EQ(box(f, "거래처코드")->text(), "1010  ");  // the new customer is the current row
  // The list masks the identity number; the box keeps it.
  const QModelIndex id = f.customerList()->model()->index(f.customerList()->currentIndex().row(), 13);
  EXPECT_EQ(id.data().toString(), "800101-*******");
  EXPECT_EQ(box(f, "주민번호")->text(), "800101-1234567");

  // Two sites under it.
  for (const char* name : {"1공구 현장", "2공구 현장"}) {
    tick(f, "현장신규입력");
    box(f, "현장명")->setText(QString::fromUtf8(name));
    press(f, "현장등록");
    tick(f, "현장신규입력");  // back off for the next one
  }
  EXPECT_EQ(codes("SELECT d16_code FROM pdmx165 WHERE RTRIM(d11_code) = '1010' ORDER BY d16_code"),
            QStringList({"0001", "0002"}));
  EXPECT_EQ(f.siteList()->model()->rowCount(), 2);
  EXPECT_EQ(rig.rows(handles::nhnd, "SELECT d16_post FROM pdmx165 WHERE d16_code = '0002'")[0]["d16_post"].toString(),
            "339-801");

  // A change writes the form's columns and nothing else.
  rig.exec(handles::nhnd,
           "UPDATE pdmx110 SET d15_code = '02', d11_email = 'x@y.kr', d11_결재조건 = '현금' "
           "WHERE d11_code = '1010  '");
  box(f, "대표자명")->setText("이대표");
  press(f, "거래처수정");
  stored = rig.rows(handles::nhnd, "SELECT * FROM pdmx110 WHERE d11_code = '1010  '");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]["d11_name"].toString(), "이대표");
  EXPECT_EQ(stored[0]["d11_post"].toString(), "339-801");
  EXPECT_EQ(stored[0]["d15_code"].toString(), "02");
  EXPECT_EQ(stored[0]["d11_email"].toString(), "x@y.kr");
  EXPECT_EQ(stored[0]["d11_결재조건"].toString(), "현금");

  // The same code again is refused.
  box(f, "거래처코드")->setText("1010");
  rig.dialogs.shown.clear();
  press(f, "거래처등록");
  EXPECT_EQ(rig.dialogs.texts(), QStringList({"기존 데이타가 있읍니다!"}));
  EXPECT_EQ(rig.count(handles::nhnd, "SELECT COUNT(*) FROM pdmx110"), 3);

  // A customer with tickets: both questions, sites gone, tickets kept.
  rig.ticket(7, "1010  ", "0001", 6.0);
  f.customerList()->setCurrentIndex(f.customerList()->model()->index(0, 0));
  f.customerList()->setCurrentIndex(f.customerList()->model()->index(1, 0));
  ASSERT_EQ(box(f, "거래처코드")->text(), "1010  ");
  rig.dialogs.shown.clear();
  press(f, "거래처삭제");
  ASSERT_EQ(rig.dialogs.texts(), QStringList({"1010[세종건설(주)] 를 삭제 합니까?\n(출하/판매/수금자료가있습니다!)",
                                              "1010[세종건설(주)] 를 삭제 합니까?\n(관련 현장도 모두 삭제 됩니다!)"}));
  EXPECT_EQ(codes("SELECT d11_code FROM pdmx110 ORDER BY d11_code"), QStringList({"1009  ", "2001  "}));
  EXPECT_EQ(rig.count(handles::nhnd, "SELECT COUNT(*) FROM pdmx165"), 0);
  EXPECT_EQ(rig.count(handles::nhnd1, "SELECT COUNT(*) FROM songjang"), 1);
  EXPECT_EQ(box(f, "거래처코드")->text(), "1009  ");  // the customer before it is current
}

TEST_P(RegistrationForm, ACodeTakenByAnotherStationIsComputedAgainAndAskedAgain) {
  auto form = open();
  CustomerSiteForm& f = *form;
  box(f, "거래처코드")->setText("1");
  tick(f, "거래처신규입력");
  ASSERT_EQ(box(f, "거래처코드")->text(), "1010");
  box(f, "거래처명")->setText("늦게 온 거래처");
  {
    QSqlDatabase other = rig.second("second_station");
    QSqlQuery q(other);
    ASSERT_TRUE(q.exec("INSERT INTO pdmx110 (d11_code, d11_cname) VALUES ('1010  ', '먼저 온 거래처')"));
  }
  QSqlDatabase::removeDatabase("second_station");
  rig.dialogs.shown.clear();
  press(f, "거래처등록");
  EXPECT_EQ(rig.dialogs.texts(),
            QStringList({"1010[늦게 온 거래처] 를 입력 합니까?", "1011[늦게 온 거래처] 를 입력 합니까?"}));
  EXPECT_EQ(
      rig.rows(handles::nhnd, "SELECT d11_cname FROM pdmx110 WHERE d11_code = '1011  '")[0]["d11_cname"].toString(),
      "늦게 온 거래처");
  EXPECT_EQ(
      rig.rows(handles::nhnd, "SELECT d11_cname FROM pdmx110 WHERE d11_code = '1010  '")[0]["d11_cname"].toString(),
      "먼저 온 거래처");

  // Answering No to the second question stores nothing.
  box(f, "거래처코드")->setText("1");
  tick(f, "거래처신규입력");  // off again: the box click runs the step either way
  ASSERT_EQ(box(f, "거래처코드")->text(), "1012");
  box(f, "거래처명")->setText("또 늦은 거래처");
  rig.exec(handles::nhnd, "INSERT INTO pdmx110 (d11_code, d11_cname) VALUES ('1012  ', '또 먼저')");
  rig.dialogs.answers = {DialogService::Answer::Yes, DialogService::Answer::No};
  press(f, "거래처등록");
  EXPECT_EQ(rig.count(handles::nhnd, "SELECT COUNT(*) FROM pdmx110 WHERE d11_cname = '또 늦은 거래처'"), 0);
}

TEST_P(RegistrationForm, AFailedDeleteIsReportedAndLeavesCustomerAndSites) {
  rig.site("1009  ", "0001", "현장 하나");
  rig.site("1009  ", "0002", "현장 둘");
  rig.refuseSiteDeletes();
  auto form = open();
  CustomerSiteForm& f = *form;
  ASSERT_EQ(f.siteList()->model()->rowCount(), 2);
  rig.dialogs.shown.clear();
  press(f, "거래처삭제");
  const QStringList texts = rig.dialogs.texts();
  ASSERT_EQ(texts.size(), 2);
  EXPECT_TRUE(texts[1].startsWith("삭제하지 못했습니다.")) << texts[1].toStdString();
  EXPECT_EQ(rig.count(handles::nhnd, "SELECT COUNT(*) FROM pdmx110 WHERE d11_code = '1009  '"), 1);
  EXPECT_EQ(rig.count(handles::nhnd, "SELECT COUNT(*) FROM pdmx165"), 2);
  EXPECT_EQ(f.siteList()->model()->rowCount(), 2);
}

// A name typed longer than its column is cut at the column's width as it is
// typed (on every backend alike), and a save the database refuses says why.
TEST_P(RegistrationForm, BoxesTakeWhatTheirColumnsHoldAndARefusedSaveSaysWhy) {
  auto form = open();
  CustomerSiteForm& f = *form;
  const struct {
    const char* box;
    int width;
  } boxes[] = {{"거래처명", 50}, {"대표자명", 30}, {"주소", 100}, {"현장명", 30}, {"현장위치", 60}};
  for (const auto& b : boxes) {
    QLineEdit* e = box(f, b.box);
    e->setFocus();
    e->selectAll();
    // What a Korean input method sends: committed syllables.
    QInputMethodEvent typed;
    typed.setCommitString(QString(200, QChar(u'가')));
    QCoreApplication::sendEvent(e, &typed);
    EXPECT_EQ(e->text().size(), b.width) << b.box;
  }
  box(f, "거래처코드")->setText("1");
  tick(f, "거래처신규입력");
  QLineEdit* name = box(f, "거래처명");
  name->setFocus();
  QInputMethodEvent typed;
  typed.setCommitString(QString(200, QChar(u'나')));
  QCoreApplication::sendEvent(name, &typed);
  f.findChild<QComboBox*>("민관구분")->setCurrentIndex(0);
  rig.dialogs.shown.clear();
  press(f, "거래처등록");
  auto stored = rig.rows(handles::nhnd, "SELECT d11_cname FROM pdmx110 WHERE d11_code = '1010  '");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]["d11_cname"].toString(), QString(50, QChar(u'나')));

  // A save refused inside the database: the message gives the reason.
  if (rig.backend == "postgres") {
    rig.exec(handles::nhnd,
             "CREATE FUNCTION refuse_customer() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'customer refused'; "
             "END $$ LANGUAGE plpgsql");
    rig.exec(handles::nhnd,
             "CREATE TRIGGER no_customer BEFORE INSERT ON pdmx110 FOR EACH ROW EXECUTE FUNCTION refuse_customer()");
  } else {
    rig.exec(handles::nhnd,
             "CREATE TRIGGER no_customer BEFORE INSERT ON pdmx110 BEGIN SELECT RAISE(ABORT, 'customer refused'); END");
  }
  box(f, "거래처코드")->setText("1");
  tick(f, "거래처신규입력");  // the box click runs the step either way
  box(f, "거래처명")->setText("거절될 거래처");
  f.findChild<QComboBox*>("민관구분")->setCurrentIndex(0);
  rig.dialogs.shown.clear();
  press(f, "거래처등록");
  const QStringList texts = rig.dialogs.texts();
  ASSERT_FALSE(texts.isEmpty());
  EXPECT_TRUE(texts.last().startsWith("입력 실패!\n")) << texts.last().toStdString();
  EXPECT_TRUE(texts.last().contains("customer refused")) << texts.last().toStdString();
  EXPECT_EQ(rig.count(handles::nhnd, "SELECT COUNT(*) FROM pdmx110 WHERE d11_cname = '거절될 거래처'"), 0);
}

ON_EACH_BACKEND(RegistrationForm);

}  // namespace
