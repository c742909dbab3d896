// The sales transfer against a database of the sales system's shape (made
// as the administrator's stand-in migration makes it), on the embedded
// default and on PostgreSQL: its connection from the installation settings,
// the day's rows, a second run, and a failure half-way that leaves the rows
// of the previous transfer as they were.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "app/db/schema_admin.h"
#include "app/db/server_connector.h"
#include "dispatch/ticketpages/sales_transfer.h"
#include "tests/console/console_rig.h"

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Each test starts with one day of tickets in the console's own database and a separate sales
// database beside it. The parameter is the backend's name, which picks the console database and
// the kind of sales database alike.
class SalesTransfer : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    REQUIRE_BACKEND(GetParam());
    rig = std::make_unique<ConsoleRig>(S(GetParam()));
    ASSERT_TRUE(rig->ok) << rig->error.toStdString();
    pg = dbtest::isPostgres(S(GetParam()));
    // This section has to be in connections.ini before migrate and 연결 run: migrate is given the
    // work folder and no connection details, so the settings there must already name the sales
    // database.
    QString section = S("[salesystem]\n");
    if (pg) {
      section += pgtest::sectionBody(dbtest::driverOf(S(GetParam())));
      section += S("database=") + pgtest::createDatabase(S("t_salesystem")) + u'\n';
    } else {
      section += S("driver=QSQLITE\ndatabase=sales_system.sqlite\n");
    }
    rig->wf.write("connections.ini", section.toUtf8());
    // The sales system's tables, as "maintainer migrate --role sales_system
    // --stand-ins" makes them.
    schemaadmin::Options o;
    o.workFolder = rig->wf.root();
    o.standIns = true;
    o.roles = {DbRole::SalesSystem};
    QtDatabaseOpener opener;
    const auto out = schemaadmin::migrate(o, opener);
    // The size is checked before roles[0] is read, and the failure text guards the empty list too,
    // so a migration that stops early is reported instead of reading past the end.
    ASSERT_TRUE(out.ok && out.roles.size() == 1 && out.roles[0].ok)
        << out.error.toStdString() << (out.roles.empty() ? "" : out.roles[0].message.toStdString());

    rig->g().yydate = S("2026.04.14");
    QString message;
    // Connecting here, ahead of any transfer, opens the handle that sales() and rows() use to seed
    // and read the sales tables.
    ASSERT_TRUE(영업전송::연결(*rig->s, &message)) << message.toStdString();
    // The one registered customer has cust_reg 1000. Schedules with scode 200001 and 300001
    // therefore find no customer, and their worksheets are expected with an empty cust_cd.
    sales(
        "INSERT INTO customer (cust_cd, cust_reg, cust_name) VALUES "
        "('C-0001', '1000', '한빛')");
    sales(
        "INSERT INTO products (prod_cd, prod_reg, prod_name) VALUES "
        "('P-1240', '1240', '25-24-150')");
    using T = ConsoleRig::T;
    auto t = [&](int cono, int code, double lube, int chek, const char* scode = "100001") {
      T x;
      x.cono = cono;
      x.code = code;
      x.lube = lube;
      x.chek = chek;
      x.scode = S(scode);
      rig->ticket(x);
    };
    // Loads are summed per schedule: schedule 1 gives 6.0 + 5.5 = 11.5, schedule 3 gives 6.0 and
    // schedule 4 gives 3.0.
    t(1, 1, 6.0, 0);
    t(2, 1, 5.5, 0);
    t(3, 2, 6.0, 1);  // cancelled: schedule 2 sends nothing
    t(4, 3, 6.0, 0, "200001");
    t(5, 4, 3.0, 0, "300001");
    // Status 5 is not counted, so this load stays out of schedule 3, which would otherwise come to
    // 8.
    t(6, 3, 2.0, 5);
    for (const char* bcode : {"1240"})
      rig->scalar(S("UPDATE songjang SET bcode = ?, bhap = '25-24-150', remk = "
                    "'타설 오후' WHERE date = ?"),
                  {S(bcode), rig->day});
  }

  // An ASSERT in a helper returns from the helper alone. The test that called it runs on with the
  // failure recorded.
  void sales(const char* sql) {
    QSqlQuery q(rig->s->connections.database(handles::nhnd4));
    ASSERT_TRUE(q.exec(S(sql))) << sql << ": " << q.lastError().text().toStdString();
  }
  // Gives each row as its cells joined by "|", in a form that is the same on both backends.
  // Columns whose name ends in "qty" pass through a double, so 6.00 and 6 both read "6"; the other
  // cells lose their padding. A query that fails records a failure and yields an empty list.
  QStringList rows(const char* sql) {
    QStringList out;
    QSqlQuery q(rig->s->connections.database(handles::nhnd4));
    EXPECT_TRUE(q.exec(S(sql))) << q.lastError().text().toStdString();
    while (q.next()) {
      QStringList cells;
      for (int i = 0; i < q.record().count(); ++i)
        cells << (q.record().fieldName(i).endsWith(S("qty")) ? QString::number(q.value(i).toDouble())
                                                             : q.value(i).toString().trimmed());
      out << cells.join(u'|');
    }
    return out;
  }

  std::unique_ptr<ConsoleRig> rig;
  bool pg = false;
};

TEST_P(SalesTransfer, SendsOneWorksheetAndOneInvoicePerScheduleAndReplacesTheDay) {
  // Count 09 belongs to no schedule of the day, so this row can disappear only if the transfer
  // clears the day first. The row of the 13th shows that the clearing keeps to its date.
  sales(
      "INSERT INTO worksheet (work_date, work_cnt, cust_reg) VALUES "
      "('2026-04-14', '09', 'old')");
  sales(
      "INSERT INTO worksheet (work_date, work_cnt, cust_reg) VALUES "
      "('2026-04-13', '01', 'keep')");
  ASSERT_TRUE(영업전송::전송(*rig->s)) << rig->dialogs.texts().join("|").toStdString();
  EXPECT_EQ(rig->dialogs.texts(), QStringList({"영업으로 데이타 전송할까요?", "전송완료"}));
  // work_cnt is the schedule number in two digits, hence no 02. The scode 100001 splits into
  // customer 1000 and site 0001, the mix name loses its hyphens, and the ticket's remark arrives
  // as bnote.
  EXPECT_EQ(rows("SELECT work_cnt, cust_cd, cust_reg, site_cd, prod_cd, "
                 "prod_reg, prod_name, work_qty, bnote, "
                 "invoice_qty FROM worksheet WHERE work_date = '2026-04-14' "
                 "ORDER BY work_cnt"),
            QStringList({"01|C-0001|1000|0001|P-1240|1240|2524150|11.5|타설 오후|11.5",
                         "03||2000|0001|P-1240|1240|2524150|6|타설 오후|6",
                         "04||3000|0001|P-1240|1240|2524150|3|타설 오후|3"}));
  // invoice_cnt runs on without gaps, 001 to 003, while work_cnt jumps from 01 to 03.
  EXPECT_EQ(rows("SELECT work_cnt, invoice_cnt, truck_cd, pannel_no, "
                 "resolve_no, charge_nm, cement_no, invoice_qty "
                 "FROM invoice ORDER BY invoice_cnt"),
            QStringList({"01|001|0001|1|1|출하실|1|11.5", "03|002|0001|1|1|출하실|1|6", "04|003|0001|1|1|출하실|1|3"}));
  // Another day's rows stay; a second run leaves one set for the day.
  ASSERT_TRUE(영업전송::전송(*rig->s));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM worksheet WHERE work_date = '2026-04-14'"), QStringList({"3"}));
  EXPECT_EQ(rows("SELECT COUNT(*) FROM invoice"), QStringList({"3"}));
  EXPECT_EQ(rows("SELECT cust_reg FROM worksheet WHERE work_date = '2026-04-13'"), QStringList({"keep"}));
}

TEST_P(SalesTransfer, AFailureHalfWayLeavesThePreviousTransferAsItWas) {
  ASSERT_TRUE(영업전송::전송(*rig->s));
  const QStringList before = rows("SELECT work_cnt, work_qty FROM worksheet ORDER BY work_cnt");
  // A load corrected since, and the sales system refusing the third invoice.
  rig->scalar(S("UPDATE songjang SET lube = 1.0 WHERE date = ? AND cono = 5"), {rig->day});
  // The first transfer already stored an invoice 003. NOT VALID lets PostgreSQL accept the
  // constraint despite that row and still check new ones; the SQLite trigger looks at inserts
  // alone anyway.
  if (pg)
    sales(
        "ALTER TABLE invoice ADD CONSTRAINT no_third CHECK (invoice_cnt <> "
        "'003') NOT VALID");
  else
    sales(
        "CREATE TRIGGER no_third BEFORE INSERT ON invoice WHEN "
        "NEW.invoice_cnt = '003' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  rig->dialogs.shown.clear();
  EXPECT_FALSE(영업전송::전송(*rig->s));
  EXPECT_TRUE(rig->dialogs.texts().last().startsWith("송장등록실패")) << rig->dialogs.texts().last().toStdString();
  // Schedule 4 now adds up to 1 instead of 3, so a worksheet kept from the failed run would show
  // here even though the number of rows is the same.
  EXPECT_EQ(rows("SELECT work_cnt, work_qty FROM worksheet ORDER BY work_cnt"), before);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM invoice"), QStringList({"3"}));
}

TEST_P(SalesTransfer, RefusedDaysAndStationsSendNothing) {
  rig->g().yydate = S("2014.07.06");
  EXPECT_FALSE(영업전송::전송(*rig->s));
  EXPECT_EQ(rig->dialogs.texts().last(), "2014 년 7월 7일 이전데이타는 전송안됩니다");
  rig->g().yydate = S("2026.04.14");
  rig->g().조회용 = "Y";
  EXPECT_FALSE(영업전송::전송(*rig->s));
  EXPECT_EQ(rig->dialogs.texts().last(), "여기서는 조회만 됩니다");
  // The view-only mark is taken back first, since otherwise the next call would be refused for
  // that reason and the question would not be reached.
  rig->g().조회용 = "N";
  rig->dialogs.answers = {DialogService::Answer::No};
  EXPECT_FALSE(영업전송::전송(*rig->s));
  // One count at the end covers all three attempts, because the fixture puts nothing into
  // worksheet.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM worksheet"), QStringList({"0"}));
}

INSTANTIATE_TEST_SUITE_P(Backends, SalesTransfer, ::testing::ValuesIn(dbtest::kBackends));

TEST(SalesTransferSettings, WithoutItsSectionTheTransferSaysSoAndSendsNothing) {
  ConsoleRig rig;
  ASSERT_TRUE(rig.ok) << rig.error.toStdString();
  rig.g().yydate = S("2026.04.14");
  EXPECT_FALSE(영업전송::전송(*rig.s));
  EXPECT_TRUE(rig.dialogs.texts().last().contains("[salesystem]"));
  EXPECT_FALSE(rig.s->connections.isOpen(handles::nhnd4));
  // A section whose server is not there: the connection is refused before
  // anything.
  rig.wf.write("connections.ini",
               "[salesystem]\ndriver=QODBC\nodbc_driver=PostgreSQL "
               "Unicode\nserver=127.0.0.1\nport=1\n"
               "database=x\nuser=u\npassword=secret\n");
  // The same session tries again after the file has changed, so this also shows that the first
  // refusal is not remembered and the settings are read anew.
  EXPECT_FALSE(영업전송::전송(*rig.s));
  EXPECT_TRUE(rig.dialogs.texts().last().startsWith("영업 시스템 데이타베이스에 연결할 수 없습니다."));
  EXPECT_FALSE(rig.dialogs.texts().join("|").contains("secret"));
}

}  // namespace
