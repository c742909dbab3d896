// The master work tables in the local store, the registration `거래처등록`
// behind the button bar, and the older customer-site save: what is kept after
// a restart, what a failed commit leaves, and changes in place.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "app/local/local_tables.h"
#include "app/ui/classlib/customer_register.h"
#include "app/ui/classlib/local_work_table.h"
#include "tests/customers/customers_rig.h"
#include "tools/classlib_demo/master_demo_forms.h"

namespace {

// Makes every insert into a work table of the MADBF folder fail, as a full
// disk or a locked file would.
void refuseLocalInserts(LocalStore& store, const QString& path) {
  // SQLite wants the schema in front of the trigger name and a bare table name after ON, so
  // "schema"."table" is split at its first dot. This relies on the schema name containing no dot.
  const QString qualified = store.qualified(path);  // "schema"."table"
  const QString schema = qualified.section('.', 0, 0), table = qualified.section('.', 1);
  QSqlQuery q(store.db());
  // ABORT undoes the statement that fired the trigger, and its message becomes the error text,
  // which is why a test can look for "disk full". A failed ASSERT here leaves only this helper,
  // not the calling test.
  ASSERT_TRUE(q.exec("CREATE TRIGGER " + schema + ".no_insert BEFORE INSERT ON " + table +
                     " BEGIN SELECT RAISE(ABORT, 'disk full'); END"))
      << q.lastError().text().toStdString();
}

TEST(LocalWorkTable, PendingUntilCommitKeptAfterARestartAndRevertedOnFailure) {
  TempWorkFolder wf;
  QString why;
  {
    // The inner scope closes the store, so opening a second one on the same folder below stands
    // for a restart: whatever it sees must have come from disk.
    LocalStore store(wf.folder());
    ASSERT_TRUE(store.open(&why));
    로컬작업테이블 t(store, localtables::work_careng);
    ASSERT_TRUE(t.open(&why)) << why.toStdString();
    EXPECT_EQ(t.recordCount(), 0);
    EXPECT_EQ(t.append({{"CNO", "1001"}, {"name", "김기사"}}), 1);
    // A field the table does not have is no obstacle: the row is still appended and committed, and
    // its name is read back after the restart.
    t.append({{"cno", "1002"}, {"name", "이기사"}, {"없는필드", "x"}});
    EXPECT_EQ(store.table(localtables::work_careng).count(), 0);  // nothing written before the commit
    ASSERT_TRUE(t.commit(&why)) << why.toStdString();
    // Removal and change are visible in memory at once although neither is committed. The revert
    // then brings row 1 back and clears the remark, returning to the last commit rather than to an
    // empty table.
    t.remove(1);
    t.set(2, {{"rem", "야간"}});
    EXPECT_EQ(t.visible(), std::vector<int>({2}));
    t.revert();
    EXPECT_EQ(t.visible(), std::vector<int>({1, 2}));
    EXPECT_EQ(t.text(2, "rem"), "");
    // This time the removal is committed, so that the reopened table can show how a deleted row is
    // kept.
    t.remove(1);
    ASSERT_TRUE(t.commit(&why));
  }
  LocalStore store(wf.folder());
  ASSERT_TRUE(store.open(&why));
  로컬작업테이블 t(store, localtables::work_careng);
  ASSERT_TRUE(t.open(&why));
  // The count includes the deleted row, so it is 2 while visible() holds only row 2. Row numbers
  // therefore stay valid across deletions and restarts.
  EXPECT_EQ(t.recordCount(), 2);
  EXPECT_TRUE(t.isDeleted(1));  // a deleted row keeps its number and stays hidden
  EXPECT_EQ(t.visible(), std::vector<int>({2}));
  EXPECT_EQ(t.text(2, "name"), "이기사");
  refuseLocalInserts(store, localtables::work_careng);
  // The commit mixes a change of an existing row with an append. The trigger is there to refuse
  // the insert, yet the change has to be taken back with it.
  t.set(2, {{"rem", "주간"}});
  t.append({{"cno", "1003"}});
  EXPECT_FALSE(t.commit(&why));
  EXPECT_TRUE(why.contains("disk full")) << why.toStdString();
  EXPECT_EQ(t.recordCount(), 2);  // the pending changes are undone ...
  EXPECT_EQ(t.text(2, "rem"), "");
  EXPECT_EQ(store.table(localtables::work_careng).record(2).value("rem").toString(),
            "");  // ... and nothing was written
}

// A hosting form as the registration sees it.
class BoxHost final : public 호스트폼 {
 public:
  // The name is handed in because the registration acts by the form it runs on, so one class can
  // play the customer, site, driver and truck forms.
  explicit BoxHost(QString name) : name_(std::move(name)) {}
  QString formName() const override { return name_; }
  // A box exists only if a test has put it into the map, so the keys a test sets decide which
  // members the registration finds on the form.
  bool has(const QString& m) const override { return values.contains(m); }
  QString value(const QString& m) const override { return values.value(m); }
  void setValue(const QString& m, const QString& v) override { values[m] = v; }
  void validate(const QString&) override {}
  void press(const QString&) override {}
  QStringList membersContaining(const QString&) const override { return {}; }
  // Public so that tests can fill the boxes and read back what the registration wrote into them,
  // such as the next free number.
  QMap<QString, QString> values;

 private:
  QString name_;
};

// Keeps the five work tables on one store in a temporary folder. Nothing is shared between rigs,
// so numbering starts from empty tables.
struct RegisterRig {
  RegisterRig() {
    QString why;
    // EXPECT is used because googletest's ASSERT macros return from the function, which a
    // constructor does not allow.
    EXPECT_TRUE(store.open(&why));
    for (로컬작업테이블* t : {&ger, &hyun, &iwol, &careng, &car}) EXPECT_TRUE(t->open(&why)) << why.toStdString();
  }
  // The keys are the kinds that the tests pass when they run a registration. The pointers lead to
  // this rig's own members, so the rig has to outlive every use of the map.
  std::map<QString, 작업테이블*> tables() {
    return {{"ger", &ger}, {"hyun", &hyun}, {"iwol", &iwol}, {"careng", &careng}, {"car", &car}};
  }
  // Declaration order matters: the store needs the folder and the tables need the store.
  // Destruction runs the other way, so the tables go before the store and the folder goes last.
  TempWorkFolder wf;
  LocalStore store{wf.folder()};
  로컬작업테이블 ger{store, localtables::work_ger}, hyun{store, localtables::work_hyun},
      iwol{store, localtables::work_iwol}, careng{store, localtables::work_careng}, car{store, localtables::work_car};
  ScriptedDialogs dialogs;
};

TEST(CustomerRegister, EachKindByTheFormItRunsOn) {
  RegisterRig r;
  using R = 거래처등록기::결과;
  QString why;
  BoxHost customerForm("GER");
  거래처등록기 onCustomers(customerForm, r.dialogs, r.tables());
  customerForm.values = {{"거래처코드", "100001"}, {"거래처명", "한빛건설"}};
  EXPECT_EQ(onCustomers.실행("ger", &why), R::등록됨);
  customerForm.values["거래처코드"] = " 100001 ";  // the number is taken: the next one
  customerForm.values["거래처명"] = "대성건설";
  EXPECT_EQ(onCustomers.실행("ger", &why), R::등록됨);
  EXPECT_EQ(customerForm.values["거래처코드"], "100002");
  customerForm.values["거래처코드"] = "  ";
  // A code of blanks only counts as empty: the run stops with a message instead of taking the next
  // number.
  EXPECT_EQ(onCustomers.실행("ger", &why), R::멈춤);
  EXPECT_EQ(r.dialogs.texts(), QStringList({"거래처코드가 공란입니다!"}));

  BoxHost siteForm("hyun");
  // The same kind "ger" now runs on the site form. The customer form moved the taken 100001 on to
  // 100002; here the number is kept and the existing row is overwritten.
  거래처등록기 onSites(siteForm, r.dialogs, r.tables());
  siteForm.values = {{"거래처코드", "100001"},
                     {"거래처명", "한빛건설"},
                     {"여신금액", "1,500,000"},
                     {"대표자명", "김한빛"},
                     {"첫거래일", "2026.03.02"},
                     {"거래처전화번호", "044-1"},
                     {"현장코드", "1"},
                     {"현장명", "1공구"},
                     {"정상", "0"},
                     {"보류", "1"},
                     {"왕복거리", "12.5"}};
  EXPECT_EQ(onSites.실행("ger", &why), R::등록됨);  // an existing customer is brought up to date
  // The site goes in as "1", exactly as typed. The later "0001" is still recognised as the same
  // number, so codes are compared by value, and the next one is written with four digits as
  // "0002".
  EXPECT_EQ(onSites.실행("hyun", &why), R::등록됨) << why.toStdString();
  siteForm.values["현장코드"] = "0001";  // the same site number again: the customer's next one
  siteForm.values["현장명"] = "2공구";
  EXPECT_EQ(onSites.실행("hyun", &why), R::등록됨);
  EXPECT_EQ(siteForm.values["현장코드"], "0002");
  // Still only 100001 and 100002: the run from the site form updated the first and added no third
  // customer.
  ASSERT_EQ(r.ger.visible().size(), 2u);
  EXPECT_EQ(r.ger.text(1, "d11_name"), "김한빛");
  // Amounts are read with their thousands separators, so "1,500,000" becomes 1500000; the dotted
  // date below becomes a real date in the same way.
  EXPECT_EQ(r.ger.number(1, "d11_여신액"), 1500000);
  EXPECT_EQ(r.ger.row(1).value("d11_sdate").toDate(), QDate(2026, 3, 2));
  ASSERT_EQ(r.hyun.visible().size(), 2u);
  EXPECT_EQ(r.hyun.text(1, "d16_code"), "1");
  EXPECT_EQ(r.hyun.text(2, "d16_code"), "0002");
  // The boxes held "0" for 정상 and "1" for 보류. What is stored is the name of the chosen box, not
  // its flag.
  EXPECT_EQ(r.hyun.text(2, "d16_g"), "보류");
  EXPECT_EQ(r.hyun.number(2, "d16_kiro"), 12.5);
  // Each registered site also gets a row in iwol, and the second one carries the credit amount
  // from the form.
  EXPECT_EQ(r.iwol.visible().size(), 2u);
  EXPECT_EQ(r.iwol.number(2, "d_amt000"), 1500000);
  siteForm.values["거래처코드"] = "";
  r.dialogs.shown.clear();
  EXPECT_EQ(onSites.실행("hyun", &why), R::멈춤);  // a site is never filed without its customer
  EXPECT_EQ(r.hyun.visible().size(), 2u);

  BoxHost driverForm("careng"), truckForm("car");
  거래처등록기 onDrivers(driverForm, r.dialogs, r.tables()), onTrucks(truckForm, r.dialogs, r.tables());
  driverForm.values = {{"기사코드", "7"}, {"기사명", "박기사"}};
  truckForm.values = {{"차량코드", "0012"}, {"차량명", "25톤"}, {"운반비", "35,000"}};
  EXPECT_EQ(onDrivers.실행("careng", &why), R::등록됨);
  EXPECT_EQ(onDrivers.실행("careng", &why), R::등록됨);  // an existing number changes nothing
  EXPECT_EQ(onTrucks.실행("car", &why), R::등록됨);
  // "12" and "0012" are the same truck number, so this run reports success and adds no second row.
  truckForm.values["차량코드"] = "12";
  EXPECT_EQ(onTrucks.실행("car", &why), R::등록됨);
  EXPECT_EQ(r.careng.visible().size(), 1u);
  ASSERT_EQ(r.car.visible().size(), 1u);
  EXPECT_EQ(r.car.number(1, "d13_amt"), 35000);
  r.dialogs.shown.clear();
  driverForm.values["기사코드"] = "";
  truckForm.values["차량코드"] = "";
  EXPECT_EQ(onDrivers.실행("careng", &why), R::멈춤);
  EXPECT_EQ(onTrucks.실행("car", &why), R::멈춤);
  EXPECT_EQ(r.dialogs.texts(), QStringList({"기사코드가 없읍니다!", "차량코드가 없읍니다!"}));
}

class DemoSiteMaster : public ::testing::Test {
 protected:
  // Each key must be the object name of a line edit on the form. findChild returns null for a name
  // it does not find, and the call on it would crash the test.
  void fill(DemoWorkTableForm& f, const QMap<QString, QString>& boxes) {
    for (auto it = boxes.begin(); it != boxes.end(); ++it) f.findChild<QLineEdit*>(it.key())->setText(it.value());
  }
  // Saves through the button bar, as an operator does, so the path from the button to the tables
  // is tested too.
  void save(DemoWorkTableForm& f) { f.bar->findChild<QPushButton*>("작업")->click(); }
  TempWorkFolder wf;
  Globals g = Globals::forDispatch(QDate(2026, 12, 21));
  ScriptedDialogs dialogs;
  ManualClock clock{QDateTime(QDate(2026, 12, 21), QTime(9, 0))};
};

TEST_F(DemoSiteMaster, TheBarSavesACustomerAndASiteKeptAfterARestart) {
  const QMap<QString, QString> boxes{{"거래처코드", "300001"}, {"거래처명", "미래산업개발"}, {"현장코드", "0001"},
                                     {"현장명", "천안 공장"},  {"여신금액", "2000000"},      {"담당자명", "김영업"}};
  {
    // Form and store both live in this inner scope, and the form, declared later, is destroyed
    // first. The folder belongs to the fixture and survives for the second store.
    LocalStore store(wf.folder());
    QString why;
    ASSERT_TRUE(store.open(&why));
    DemoWorkTableForm form(DemoWorkTableForm::Kind::Site, g, dialogs, clock, store);
    ASSERT_TRUE(form.openError.isEmpty()) << form.openError.toStdString();
    fill(form, boxes);
    save(form);
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(form.grid1->rowCount(), 1);
  }
  LocalStore store(wf.folder());
  QString why;
  ASSERT_TRUE(store.open(&why));
  DemoWorkTableForm again(DemoWorkTableForm::Kind::Site, g, dialogs, clock, store);
  ASSERT_EQ(again.grid1->rowCount(), 1);
  EXPECT_EQ(again.grid1->item(0, 2)->text(), "천안 공장");
  // One press of the button filled three tables: the site shown in the grid, its customer in ger
  // and one row in iwol.
  EXPECT_EQ(again.ger.visible().size(), 1u);
  EXPECT_EQ(again.ger.text(1, "d11_cname"), "미래산업개발");
  EXPECT_EQ(again.iwol.visible().size(), 1u);
}

TEST_F(DemoSiteMaster, AFailedCommitKeepsTheBoxesAndTheTables) {
  LocalStore store(wf.folder());
  QString why;
  ASSERT_TRUE(store.open(&why));
  DemoWorkTableForm form(DemoWorkTableForm::Kind::Site, g, dialogs, clock, store);
  // The trigger is set once the form has opened its tables, and only on the site table, so opening
  // succeeds and the failure comes in the middle of the save.
  refuseLocalInserts(store, localtables::work_hyun);
  const QMap<QString, QString> boxes{
      {"거래처코드", "300001"}, {"거래처명", "미래산업개발"}, {"현장코드", "0001"}, {"현장명", "천안 공장"}};
  fill(form, boxes);
  save(form);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.startsWith("자료를 저장하지 못했습니다.")) << dialogs.shown[0].text.toStdString();
  // The typed values have to stay in the boxes so that the operator can save again without typing
  // them anew.
  for (auto it = boxes.begin(); it != boxes.end(); ++it)
    EXPECT_EQ(form.findChild<QLineEdit*>(it.key())->text(), it.value());
  EXPECT_EQ(store.table(localtables::work_hyun).count(), 0);
  // The row must be gone from the table in memory too; otherwise a later commit could still write
  // a site that was reported as not saved.
  EXPECT_EQ(form.hyun.recordCount(), 0);
}

// Adds nothing to the base; the separate name lets these tests be started for every backend as a
// suite of their own.
class CustomerSiteEntry : public OnEachBackend {};

TEST_P(CustomerSiteEntry, ChecksAskAndChangesTheRowInPlace) {
  rig.pair("100001", "0001", "한빛건설", "1공구");
  // Gives the row a last sale and a representative that the test never types into the form, to
  // show below that saving writes the whole row and blanks them.
  rig.exec(handles::nhnd2, "UPDATE 거래처정보 SET 최종매출 = '20261130', 대표자 = '김한빛'");
  Globals g = Globals::forDispatch(QDate(2026, 12, 21));
  DemoCustomerSiteEntryForm form(g, rig.dialogs, rig.router);
  auto set = [&](const char* box, const char* v) {
    form.findChild<QLineEdit*>(QString::fromUtf8(box))->setText(QString::fromUtf8(v));
  };
  auto choose = [&](const char* o) { form.findChild<QRadioButton*>(QString::fromUtf8(o))->setChecked(true); };
  set("거래처코드", "100001");
  set("현장코드", "0001");
  set("거래처명", "한빛건설(주)");
  set("현장명", "1공구");
  // Each save stops at the first missing choice, so making one more choice before each of the four
  // saves brings up the four messages in their fixed order.
  form.save();
  choose("개인");
  form.save();
  choose("보류");
  form.save();
  choose("계약유");
  form.save();
  EXPECT_EQ(rig.dialogs.texts(), QStringList({"민수 또는 관수를 선택 하세요!", "거래상태를 선택 하세요!",
                                              "계약유무를 선택 하세요!", "보증인유무를 선택 하세요!"}));
  choose("보유");
  rig.dialogs.shown.clear();
  // With No, the question is shown but the row keeps its old name. The scripted answer serves this
  // one question, and the next save goes through as Yes.
  rig.dialogs.answers = {DialogService::Answer::No};
  form.save();
  EXPECT_EQ(rig.dialogs.texts(), QStringList({"업체코드:100001,현장코드:0001을 수정 합니까?"}));
  EXPECT_EQ(rig.dialogs.shown[0].title, "수정 확인");
  EXPECT_EQ(rig.rows(handles::nhnd2, "SELECT 거래처명 FROM 거래처정보")[0]["거래처명"], "한빛건설");
  form.save();  // Yes: the row is changed where it stands
  auto row = rig.rows(handles::nhnd2, "SELECT * FROM 거래처정보");
  ASSERT_EQ(row.size(), 1u);
  EXPECT_EQ(row[0]["거래처명"], "한빛건설(주)");
  EXPECT_EQ(row[0]["업체구분"], "1");  // an individual customer counts as private
  EXPECT_EQ(row[0]["거래상태"], "2");
  EXPECT_EQ(row[0]["계약구분"], "1");
  EXPECT_EQ(row[0]["보증유무"], "1");
  // Trimmed before comparing, because a backend may return an emptied column filled with blanks.
  EXPECT_EQ(row[0]["최종매출"].toString().trimmed(), "");
  EXPECT_EQ(row[0]["대표자"], "");  // a whole row from the form's boxes
  // A refused write keeps the old row.
  set("거래처명", "이 이름은 서른 자를 넘어 거래처명 칸에 들어가지 않는 아주 긴 이름입니다");
  // A PostgreSQL trigger needs a function created beforehand, while SQLite carries the body in the
  // trigger itself. There the first statement is only a SELECT 1 that changes nothing.
  rig.exec(handles::nhnd2,
           rig.backend == "postgres"
               ? "CREATE FUNCTION refuse_update() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; "
                 "END $$ LANGUAGE plpgsql"
               : "SELECT 1");
  // SQLite does not enforce a declared column length, so the long name alone would not be refused
  // there. The trigger makes the update fail on both backends.
  rig.exec(handles::nhnd2,
           rig.backend == "postgres"
               ? "CREATE TRIGGER no_update BEFORE UPDATE ON 거래처정보 FOR EACH ROW EXECUTE FUNCTION refuse_update()"
               : "CREATE TRIGGER no_update BEFORE UPDATE ON 거래처정보 BEGIN SELECT RAISE(ABORT, 'refused'); END");
  rig.dialogs.shown.clear();
  form.save();
  // Two dialogs are expected: the question, answered Yes, and then the failure message, which is
  // why index 1 is checked.
  ASSERT_EQ(rig.dialogs.shown.size(), 2u);
  EXPECT_TRUE(rig.dialogs.shown[1].text.startsWith("자료를 저장하지 못했습니다."))
      << rig.dialogs.shown[1].text.toStdString();
  row = rig.rows(handles::nhnd2, "SELECT * FROM 거래처정보");
  ASSERT_EQ(row.size(), 1u);
  // The name from the last successful save must still be there, in one single row: the refused
  // save neither changed it nor added another.
  EXPECT_EQ(row[0]["거래처명"], "한빛건설(주)");
}

ON_EACH_BACKEND(CustomerSiteEntry);

}  // namespace
