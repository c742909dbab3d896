// READ_DAY: a past date's tickets of plant 1 into VANPAN from the shipping
// database, or from the sales system's transfer tables for dates on or before
// the cut-over, on SQLite and the PostgreSQL test server.
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include "app/db/schema_admin.h"
#include "app/db/server_connector.h"
#include "app/update/profile_strings.h"
#include "process/control/day_tickets.h"
#include "process/tools/past_day_reader.h"
#include "tests/process/process_rig.h"

namespace {

using process::PastDay;

// Runs its tests once per backend. The cut-over date set here decides the source: 5 and 6 March
// 2015 go to the shipping database, 27 February and 1 March to the transfer tables.
class PastDayReader : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // Must come before the rig is made, because the rig already works on the backend named by the
    // parameter.
    REQUIRE_BACKEND(GetParam());
    rig = std::make_unique<ProcessRig>(QString::fromLatin1(GetParam()));
    ASSERT_TRUE(rig->error.isEmpty()) << rig->error.toStdString();
    rig->station->g.최초사용일자 = QDate(2015, 3, 1);
  }
  // Tickets of 5 March 2015 (after the cut-over).
  void shippedDay() {
    rig->ticket(1, " 930", "1901", 1.50);                             // mortar in range: +0.01
    rig->ticket(2, "0940", "1901", 1.40);                             // below the range
    rig->ticket(3, "1005", "1901", 7.00);                             // above it
    rig->ticket(4, "1010", "1903", 3.00, 0, 0, "3");                  // plant 3 is plant 1's second mixer
    rig->ticket(5, "1015", "1903", 2.50);                             // below 1903's range
    rig->ticket(6, "1020", "1240", 6.00, 0, 0, "2");                  // plant 2: not this plant's
    rig->ticket(7, "1030", "1240", 6.00, 0, 5);                       // diverted: read, not written
    rig->ticket(8, "1040", "1240", 6.00, 0, 1);                       // cancelled: not read
    rig->ticket(9, "1050", "1902", 6.50, 0, 0, "1", "2002");          // upper bound is inside
  }
  std::unique_ptr<ProcessRig> rig;
};

// One ticket over the limit gives an error that names the date and the count, and no rows at all
// rather than a cut-off day.
TEST_P(PastDayReader, ADayBeyondWhatTheDayFileHoldsIsNotRead) {
  rig->manyTickets(process::kDayFileMax + 1);
  const PastDay d = process::readPastDay(*rig->station, QDate(2015, 3, 5), "1", "7");
  EXPECT_TRUE(d.rows.empty());
  EXPECT_EQ(d.error, process::tooManyTickets(QDate(2015, 3, 5), process::kDayFileMax + 1));
}

TEST_P(PastDayReader, KeepsThisPlantsTicketsWithMortarAdditions) {
  shippedDay();
  Station& s = *rig->station;
  s.g.qrn_work = 0;  // the console shows a legacy day; the reader must leave it so
  const PastDay d = process::readPastDay(s, QDate(2015, 3, 5), "1", "7");
  ASSERT_TRUE(d.error.isEmpty()) << d.error.toStdString();
  ASSERT_EQ(d.rows.size(), 6u);
  struct Expected {
    const char* time;
    const char* code;
    double lube;
  };
  // In range, 1901 gains 0.01, 1902 gains 0.02 and 1903 gains 0.03, so 6.50 of 1902 becomes 6.52.
  // The time " 930" comes back padded as "0930".
  const Expected expected[] = {{"0930", "1901", 1.51}, {"0940", "1901", 1.40}, {"1005", "1901", 7.00},
                               {"1010", "1903", 3.03}, {"1015", "1903", 2.50}, {"1050", "1902", 6.52}};
  for (size_t i = 0; i < d.rows.size(); ++i) {
    const QVariantMap& r = d.rows[i];
    // Rows are numbered afresh without gaps: ticket 9 becomes number 6 because three tickets
    // before it were dropped.
    EXPECT_EQ(r.value("no").toInt(), int(i) + 1);
    EXPECT_EQ(r.value("time").toString(), QString::fromLatin1(expected[i].time));
    EXPECT_EQ(r.value("bcode").toString(), QString::fromLatin1(expected[i].code));
    EXPECT_EQ(r.value("sno").toString(), QString::fromLatin1(expected[i].code));
    EXPECT_DOUBLE_EQ(r.value("lube").toDouble(), expected[i].lube) << i;
    EXPECT_EQ(r.value("bno").toString(), QStringLiteral("1"));  // plant 3 written as 1
    EXPECT_EQ(r.value("msx").toString(), QStringLiteral("7"));  // the band table's series
    EXPECT_EQ(r.value("date").toDate(), QDate(2015, 3, 5));
  }
  // The total is taken after the additions: 21.96 here, where the six tickets as shipped add up to
  // 21.90.
  EXPECT_DOUBLE_EQ(d.total, 1.51 + 1.40 + 7.00 + 3.03 + 2.50 + 6.52);
  EXPECT_EQ(s.g.qrn_work, 0);
  // The reader's working cursor must be gone afterwards, just as the console's source flag must be
  // unchanged.
  EXPECT_FALSE(s.cursors.has("read_day_vanto"));
}

// The tickets lie on 5 March, so the 6th is empty. An empty day sets the none flag and leaves the
// error empty, which keeps it apart from a failed read.
TEST_P(PastDayReader, ADayWithoutTicketsSaysNone) {
  shippedDay();
  const PastDay d = process::readPastDay(*rig->station, QDate(2015, 3, 6), "1", "1");
  EXPECT_TRUE(d.error.isEmpty());
  EXPECT_TRUE(d.none);
  EXPECT_TRUE(d.rows.empty());
}

// The date equals the cut-over date, which still counts as early. No salesystem section has been
// written in this test, so the read stops with the message instead of falling back to the shipping
// tickets.
TEST_P(PastDayReader, EarlyDateWithoutTransferDatabaseSaysSo) {
  shippedDay();
  const PastDay d = process::readPastDay(*rig->station, QDate(2015, 3, 1), "1", "1");
  EXPECT_EQ(d.error, process::kTransferNotConfigured);
  EXPECT_TRUE(d.rows.empty());
}

// The order matters: write the settings, create the tables, read once to open the connection,
// insert the rows through it, then read again for the result.
TEST_P(PastDayReader, EarlyDateReadsTheTransferTables) {
  const QString backend = QString::fromLatin1(GetParam());
  ProfileStrings ini(rig->wf.folder().path("connections.ini"));
  if (dbtest::isPostgres(backend)) {
    // Splits at the first equals sign only, so a value that itself contains one is kept whole.
    for (const QString& line : pgtest::sectionBody(dbtest::driverOf(backend)).split('\n', Qt::SkipEmptyParts))
      ini.write("salesystem", line.section('=', 0, 0), line.section('=', 1));
    // Written after the copied settings so that the test's own new database is the one that
    // counts.
    ini.write("salesystem", "database", pgtest::createDatabase("t_readday"));
  } else {
    ini.write("salesystem", "driver", "QSQLITE");
    ini.write("salesystem", "database", "sales_system.sqlite");
  }
  schemaadmin::Options o;
  o.workFolder = rig->wf.root();
  o.standIns = true;
  o.roles = {DbRole::SalesSystem};
  QtDatabaseOpener opener;
  const auto m = schemaadmin::migrate(o, opener);
  ASSERT_TRUE(m.ok) << m.error.toStdString();

  // The first read opens nhnd4 from the settings; the rows go in through it.
  process::readPastDay(*rig->station, QDate(2015, 2, 27), "1", "1");
  ASSERT_TRUE(rig->station->connections.isOpen(handles::nhnd4));
  QSqlDatabase db = rig->station->connections.database(handles::nhnd4);
  // Values are bound by position, so each list must follow the column order of its INSERT.
  auto exec = [&](const QString& sql, const QVariantList& v) {
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& x : v) q.addBindValue(x);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
  };
  const QDate day(2015, 2, 27);
  const QString ws = QStringLiteral(
      "INSERT INTO worksheet (work_date, work_cnt, cust_cd, cust_reg, cust_name, site_cd, site_name, prod_cd, "
      "prod_reg, prod_name) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  // An invoice carries no customer name and no product; those come from the worksheet with the
  // same date and work_cnt. Invoice 001 with work_cnt 01 therefore gets product 1901 and the
  // customer of the first worksheet.
  exec(ws, {day, "01", "C-1", "1000", "한빛건설", "0001", "한빛아파트", "P-1", "1901", "25024015"});
  exec(ws, {day, "02", "C-2", "2000", "세종산업", "0002", "세종공장", "P-2", "1240", "25024015"});
  const QString inv = QStringLiteral(
      "INSERT INTO invoice (work_date, work_cnt, invoice_cnt, invoice_time, site_cd, invoice_qty, pannel_no, "
      "truck_cd) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
  exec(inv, {day, "01", "001", QDateTime(day, QTime(9, 5)), "0001", 1.5, "1", "1001"});
  exec(inv, {day, "02", "002", QDateTime(day, QTime(13, 40)), "0002", 6.0, "2", "1002"});  // plant 2
  exec(inv, {day, "02", "003", QDateTime(day, QTime(14, 10)), "0002", 6.0, "3", "1003"});  // plant 3

  // Set to the opposite of the value used in the shipping test, so that both values are shown to
  // survive a read.
  rig->station->g.qrn_work = 1;
  const PastDay d = process::readPastDay(*rig->station, day, "1", "1");
  ASSERT_TRUE(d.error.isEmpty()) << d.error.toStdString();
  // Of three invoices the one with pannel_no 2 is dropped. Plant 3's is kept and written as plant
  // 1, as with shipping tickets.
  ASSERT_EQ(d.rows.size(), 2u);
  EXPECT_EQ(d.rows[0].value("time").toString(), QStringLiteral("0905"));
  EXPECT_EQ(d.rows[0].value("bcode").toString(), QStringLiteral("1901"));
  // The mortar addition applies to this source too: 1.5 of product 1901 becomes 1.51.
  EXPECT_DOUBLE_EQ(d.rows[0].value("lube").toDouble(), 1.51);
  EXPECT_EQ(d.rows[0].value("bhap").toString(), QStringLiteral("25-024-015"));
  EXPECT_EQ(d.rows[0].value("saho").toString(), QStringLiteral("한빛건설"));
  // The customer code is taken from cust_reg, 1000, and not from cust_cd, C-1.
  EXPECT_EQ(d.rows[0].value("scode").toString(), QStringLiteral("1000"));
  EXPECT_EQ(d.rows[0].value("hyun").toString(), QStringLiteral("한빛아파트"));
  EXPECT_EQ(d.rows[1].value("time").toString(), QStringLiteral("1410"));
  EXPECT_EQ(d.rows[1].value("bno").toString(), QStringLiteral("1"));
  EXPECT_EQ(d.rows[1].value("cno").toString(), QStringLiteral("1003"));
  EXPECT_EQ(rig->station->g.qrn_work, 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, PastDayReader, ::testing::ValuesIn(dbtest::kBackends));

// Pairs of values on either side of a limit: 1901 gains nothing at 1.49 and 0.01 at 1.50, still
// gains at 6.50 and no longer at 6.51. Code 1240 has no addition, and a leading blank in the code
// does not prevent one.
TEST(MortarAddition, BoundsAreIncluded) {
  struct Case {
    const char* code;
    double lube, expected;
  };
  const Case cases[] = {{"1901", 1.49, 1.49}, {"1901", 1.50, 1.51}, {"1901", 6.50, 6.51}, {"1901", 6.51, 6.51},
                        {"1902", 1.99, 1.99}, {"1902", 2.00, 2.02}, {"1903", 2.99, 2.99}, {"1903", 3.00, 3.03},
                        {"1903", 6.50, 6.53}, {"1240", 3.00, 3.00}, {" 1901", 2.00, 2.01}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(process::withMortarAddition(c.code, c.lube), c.expected) << c.code << " " << c.lube;
}

// The copy differs from its source in the time; 9999 sorts behind every real time of day.
TEST(AddedCopy, KeepsTheNumberAndTakesTime9999) {
  const QVariantMap copy = process::addedCopy({{"no", 7}, {"time", "1020"}, {"bcode", "1240"}});
  EXPECT_EQ(copy.value("no").toInt(), 7);
  EXPECT_EQ(copy.value("time").toString(), QStringLiteral("9999"));
  EXPECT_EQ(copy.value("bcode").toString(), QStringLiteral("1240"));
}

}  // namespace
