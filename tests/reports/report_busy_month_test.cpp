// The reports whose reads share the period with the frame's totals, and the
// totals themselves, beside plain SQL over the busy-month fixture, on the
// embedded default and on PostgreSQL through ODBC and through Qt's own driver:
// for a whole month, one heavy day, two days, and a period across a month end.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <map>
#include <set>

#include "app/core/clock.h"
#include "app/local/local_tables.h"
#include "app/station.h"
#include "reports/forms/customer_report.h"
#include "reports/forms/day_month_reports.h"
#include "reports/forms/schedule_report.h"
#include "reports/forms/ticket_list_report.h"
#include "reports/forms/ticket_time_report.h"
#include "tests/support/busy_month_fixture.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"

namespace {

// Half of 0.01: sums added in a different order or by the database may differ in the last bits,
// but must agree to two decimals.
constexpr double kCent = 0.005;

struct Period {
  const char* what;
  QDate from, to;
};
// Both ends belong to the period. The single day makes some reports group differently, and the
// last period has its start month and its end in different months.
const Period kPeriods[] = {
    {"the month", QDate(2026, 3, 1), QDate(2026, 3, 31)},
    {"the heavy day", busymonth::kHeavyDay, busymonth::kHeavyDay},
    {"two days", QDate(2026, 3, 2), QDate(2026, 3, 3)},
    {"across a month end", QDate(2026, 2, 27), QDate(2026, 3, 3)},
};

// A driver may return a date column as a date or as text. For text the first ten characters are
// the ISO date, so "2026-03-02 00:00:00" gives 2 March.
QDate dateOf(const QVariant& v) {
  return v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// Goes behind a WHERE condition, hence the leading AND. The COALESCE matters: NULL NOT IN (1, 5)
// is not true, so tickets with an empty chek would drop out without it.
const char* kCounted = " AND COALESCE(chek, 0) NOT IN (1, 5)";

// Every test runs once per backend. The fixture fills the two databases, sales and shipping, and a
// station works on them; the expected values come from direct SQL on the same data.
class BusyMonthReports : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    REQUIRE_BACKEND(GetParam());
    QString error;
    ASSERT_TRUE(dbtest::openMigrated(station.connections, "nhnd", DbRole::Sales, GetParam(), wf.folder(), &error))
        << error.toStdString();
    ASSERT_TRUE(dbtest::openMigrated(station.connections, "nhnd1", DbRole::Shipping, GetParam(), wf.folder(), &error))
        << error.toStdString();
    // The filling writes to both databases, so both must have been opened and migrated first.
    ASSERT_TRUE(busymonth::fill(station.connections.database("nhnd"), ship(), &error)) << error.toStdString();
    ASSERT_TRUE(station.local.open(&error)) << error.toStdString();
    station.log.setFileName("SEDBF\\SE260331.TXT");
    station.folder.ensureFolder("SEDBF");
    for (const busymonth::Customer& c : busymonth::customers()) mg[c.code] = c.mg;
    // Without an entry the lookup gives an empty class, which is not "2", so tickets of this
    // customer are expected on the private side.
    mg.remove("999001");
  }

  QSqlDatabase ship() { return station.connections.database("nhnd1"); }
  std::vector<QVariantList> select(const QString& sql, const QVariantList& binds) {
    return busymonth::select(ship(), sql, binds);
  }

  // Runs a report the way the frame does, Load and then Init with the period, checks the frame's
  // totals and returns the result stored under the report's name. Every report built here
  // therefore checks the totals too.
  std::shared_ptr<Cursor> build(일보& report, const Period& p) {
    일보틀 frame(station, shipping, report);
    frame.Load();
    // An EXPECT is needed because the function returns a value; the ASSERT macros work only in
    // functions returning void.
    EXPECT_TRUE(frame.Init(p.from, p.to)) << dialogs.texts().join("|").toStdString();
    expectTotals(p);
    return station.cursors.get(report.결과이름());
  }

  // The frame's period and month totals and its day table, from the counted
  // tickets of the start year and the rest of the period.
  void expectTotals(const Period& p) {
    // The read covers the whole start year, and goes on to the end of the period should that lie
    // in the next year.
    const QDate yearStart(p.from.year(), 1, 1), yearEnd(p.from.year(), 12, 31);
    double pub = 0, priv = 0, monthPub = 0, monthPriv = 0;
    std::set<QDate> yearDays;
    for (const QVariantList& r : select(QString("SELECT date, scode, lube FROM songjang WHERE date >= ? AND date <= ?") +
                                            kCounted,
                                        {yearStart, std::max(yearEnd, p.to)})) {
      const QDate d = dateOf(r[0]);
      // Class "2" is public; any other class, or none, counts as private.
      const bool isPublic = mg.value(r[1].toString()) == "2";
      const double lube = r[2].toDouble();
      if (d >= p.from && d <= p.to) (isPublic ? pub : priv) += lube;
      // The month totals belong to the month of the start date and stop at the end of the period.
      // For 2 to 3 March they cover 1 to 3 March; for 27 February to 3 March they cover all of
      // February and nothing of March.
      if (d.year() == p.from.year() && d.month() == p.from.month() && d <= p.to)
        (isPublic ? monthPub : monthPriv) += lube;
      // The day table does not depend on the period's length: it is expected to hold one row for
      // each day of the start year with a counted ticket.
      if (d <= yearEnd) yearDays.insert(d);
    }
    const Globals& g = station.g;
    EXPECT_NEAR(g.D_관수량, pub, kCent);
    EXPECT_NEAR(g.D_민수량, priv, kCent);
    EXPECT_NEAR(g.M_관수량, monthPub, kCent);
    EXPECT_NEAR(g.M_민수량, monthPriv, kCent);
    EXPECT_EQ(station.local.table(localtables::month1).count(), int(yearDays.size()));
  }

  TempWorkFolder wf;
  // The clock stands at the last day of the test month, so no result depends on the day the tests
  // run.
  ManualClock clock{QDateTime(QDate(2026, 3, 31), QTime(18, 0))};
  ScriptedDialogs dialogs;
  // The station takes the clock and the dialogs, and the shipping source takes the station's
  // router, so these members must stay in this order.
  Station station{wf.root(), Globals::forDispatch(QDate(2026, 3, 31)), clock, dialogs};
  RouterShippingSource shipping{station.router};
  QHash<QString, QString> mg;  // customer code -> class of the customer table
};

// The backend's name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Backends, BusyMonthReports, ::testing::ValuesIn(dbtest::kBackends),
                         [](const auto& info) { return std::string(info.param); });

// The expected rows are built from two grouped queries, tickets and water trips, joined on the
// same key. A key may occur in either or in both.
TEST_P(BusyMonthReports, ByCustomerMatchesTheGroupedSql) {
  for (const Period& p : kPeriods) {
    SCOPED_TRACE(p.what);
    // For a single day the line code is part of the key, so a customer's mix appears once per
    // line; over a longer period the lines are added together.
    const bool day = p.from == p.to;
    const QString keys = day ? "code, scode, hcode, bcode" : "scode, hcode, bcode";
    struct Row {
      QString saho, hyun, bhap;
      double lube = 0;
      int tickets = 0, trips = 0;
      QDate first;
    };
    std::map<QString, Row> want;
    // Values are trimmed before joining, so padding of a column cannot split a group. A one-day
    // key has the form code|scode|hcode|bcode|.
    auto keyOf = [&](const QVariantList& r) {
      QString k;
      for (int i = 0; i < (day ? 4 : 3); ++i) k += r[i].toString().trimmed() + "|";
      return k;
    };
    // Index of the first column after the keys. For tickets names + 3 is the volume, + 4 the
    // ticket count and + 5 the first date; the trip query has no volume, so its count is at + 3
    // and its date at + 4.
    const int names = day ? 4 : 3;
    for (const QVariantList& r :
         select("SELECT " + keys + ", MAX(saho), MAX(hyun), MAX(bhap), SUM(lube), COUNT(*), MIN(date) FROM songjang " +
                    "WHERE date >= ? AND date <= ?" + kCounted + " GROUP BY " + keys,
                {p.from, p.to}))
      want[keyOf(r)] = {r[names].toString(),   r[names + 1].toString(), r[names + 2].toString(),
                        r[names + 3].toDouble(), r[names + 4].toInt(),  0, dateOf(r[names + 5])};
    for (const QVariantList& r :
         select("SELECT " + keys + ", MAX(saho), MAX(hyun), MAX(bhap), COUNT(*), MIN(wdate) FROM wator " +
                    "WHERE wdate >= ? AND wdate <= ?" + kCounted + " GROUP BY " + keys,
                {p.from, p.to})) {
      // If tickets already made the row, the trips only add their count and perhaps an earlier
      // date. Otherwise a new row appears with volume and ticket count zero.
      auto [it, fresh] = want.try_emplace(keyOf(r));
      Row& row = it->second;
      // Names come from the trips only where no ticket supplied them.
      if (fresh) {
        row.saho = r[names].toString();
        row.hyun = r[names + 1].toString();
        row.bhap = r[names + 2].toString();
      }
      row.trips = r[names + 3].toInt();
      const QDate d = dateOf(r[names + 4]);
      // The date is the earliest of tickets and trips: tickets from 3 March and a trip on 2 March
      // give 2 March.
      if (!row.first.isValid() || d < row.first) row.first = d;
    }
    거래처별출하일보 report;
    const auto rows = build(report, p);
    ASSERT_EQ(rows->rowCount(), int(want.size()));
    for (int r = 0; r < rows->rowCount(); ++r) {
      // The line code goes through a number here, so its text must match what the query gave in
      // keyOf. Rows are found by key, and their order is not checked.
      QString k = day ? QString::number(rows->value(r, "code").toInt()) + "|" : QString();
      for (const char* c : {"scode", "hCode", "bCode"}) k += rows->value(r, c).toString().trimmed() + "|";
      SCOPED_TRACE(k.toStdString());
      // Checked before the access below, since operator[] on the map would add an empty row for an
      // unknown key.
      ASSERT_TRUE(want.count(k));
      const Row& w = want[k];
      EXPECT_EQ(rows->value(r, "거래처").toString(), w.saho);
      EXPECT_EQ(rows->value(r, "현장명").toString(), w.hyun);
      EXPECT_EQ(rows->value(r, "규격명").toString(), w.bhap);
      EXPECT_NEAR(rows->value(r, "출하량").toDouble(), w.lube, kCent);
      EXPECT_EQ(rows->value(r, "차대수").toInt(), w.tickets);
      EXPECT_EQ(rows->value(r, "물차수").toInt(), w.trips);
      if (!day) {
        EXPECT_EQ(dateOf(rows->value(r, "date")), w.first);
      }
    }
  }
}

// Nothing is grouped: each counted ticket is one row, and the rows are compared by position. The
// date is the second sort key because a ticket number can occur on several days of a period.
TEST_P(BusyMonthReports, TicketTimeListIsTheCountedTicketsByNumberThenDate) {
  for (const Period& p : kPeriods) {
    SCOPED_TRACE(p.what);
    const auto want = select(QString("SELECT cono, scode, lube, code, saho, time FROM songjang WHERE date >= ? AND "
                                     "date <= ?") +
                                 kCounted + " ORDER BY cono, date",
                             {p.from, p.to});
    송장시간별일보 report;
    const auto rows = build(report, p);
    // The column list is compared with its order, not just its names.
    ASSERT_EQ(rows->columns(), report.결과열());
    ASSERT_EQ(rows->rowCount(), int(want.size()));
    for (int r = 0; r < rows->rowCount(); ++r) {
      const QVariantList& w = want[size_t(r)];
      SCOPED_TRACE(r);
      EXPECT_EQ(rows->value(r, "CONO").toInt(), w[0].toInt());
      EXPECT_EQ(rows->value(r, "scode").toString(), w[1].toString());
      EXPECT_NEAR(rows->value(r, "Lube").toDouble(), w[2].toDouble(), kCent);
      // The volume appears under two names, Lube and 출하량, and both must carry the ticket's value.
      EXPECT_NEAR(rows->value(r, "출하량").toDouble(), w[2].toDouble(), kCent);
      EXPECT_EQ(rows->value(r, "code").toInt(), w[3].toInt());
      EXPECT_EQ(rows->value(r, "거래처").toString(), w[4].toString());
      EXPECT_EQ(rows->value(r, "TIME").toString(), w[5].toString());
    }
  }
}

// Tickets and water trips form one list here, so the expected rows are read from both tables and
// sorted together before the comparison.
TEST_P(BusyMonthReports, TicketIssueListIsTheTicketsAndTripsInClassLineAndNumberOrder) {
  for (const Period& p : kPeriods) {
    SCOPED_TRACE(p.what);
    struct Row {
      QString cls, scode, saho, hyun, bcode;
      int code, cono;
      QDate date;
      double lube;
    };
    std::vector<Row> want;
    // The first character of the trimmed customer code is the class that leads the sort order.
    for (const QVariantList& r : select(QString("SELECT scode, saho, hyun, bcode, code, cono, date, lube FROM songjang "
                                                "WHERE date >= ? AND date <= ?") +
                                            kCounted,
                                        {p.from, p.to}))
      want.push_back({r[0].toString().trimmed().left(1), r[0].toString(), r[1].toString(), r[2].toString(),
                      r[3].toString(), r[4].toInt(), r[5].toInt(), dateOf(r[6]), r[7].toDouble()});
    // A trip has no mix, number or volume of its own in this list: it shows 물차 as the mix code,
    // 9999 as the number and 0 as the volume.
    for (const QVariantList& r : select(QString("SELECT scode, saho, hyun, code, wdate FROM wator WHERE wdate >= ? AND "
                                                "wdate <= ?") +
                                            kCounted,
                                        {p.from, p.to}))
      want.push_back({r[0].toString().trimmed().left(1), r[0].toString(), r[1].toString(), r[2].toString(), "물차",
                      r[3].toInt(), 9999, dateOf(r[4]), 0.0});
    // Sorting here with QString::compare goes by character value, so the expected order is the
    // same for each backend whatever its collation.
    std::stable_sort(want.begin(), want.end(), [](const Row& a, const Row& b) {
      if (int c = QString::compare(a.cls, b.cls)) return c < 0;
      if (a.code != b.code) return a.code < b.code;
      if (int c = QString::compare(a.saho, b.saho)) return c < 0;
      if (int c = QString::compare(a.hyun, b.hyun)) return c < 0;
      // The mix code comes before the number, so 물차 stands after codes that begin with a digit,
      // and 9999 decides only between rows with the same mix code.
      if (int c = QString::compare(a.bcode, b.bcode)) return c < 0;
      if (a.cono != b.cono) return a.cono < b.cono;
      return a.date < b.date;
    });
    송장발행내역일보 report;
    const auto rows = build(report, p);
    ASSERT_EQ(rows->columns(), report.결과열());
    ASSERT_EQ(rows->rowCount(), int(want.size()));
    for (int r = 0; r < rows->rowCount(); ++r) {
      const Row& w = want[size_t(r)];
      SCOPED_TRACE(r);
      EXPECT_EQ(rows->value(r, "CONO").toInt(), w.cono);
      EXPECT_EQ(rows->value(r, "code").toInt(), w.code);
      EXPECT_EQ(rows->value(r, "SCODE").toString(), w.scode);
      EXPECT_EQ(rows->value(r, "거래처").toString(), w.saho);
      EXPECT_EQ(rows->value(r, "BCODE").toString(), w.bcode);
      EXPECT_NEAR(rows->value(r, "Lube").toDouble(), w.lube, kCent);
    }
  }
}

// One pass over the year's tickets gives the expected values of two reports; the schedule is
// compared with its own table. The station is kept for all the periods, so the row counts also
// show that nothing of the previous result remains.
TEST_P(BusyMonthReports, ByDayByMonthAndScheduledShipmentsMatchTheSql) {
  for (const Period& p : kPeriods) {
    SCOPED_TRACE(p.what);
    std::map<QDate, std::pair<double, double>> byDay;
    std::map<int, std::pair<double, double>> byMonth;
    for (const QVariantList& r : select(QString("SELECT date, scode, lube FROM songjang WHERE date >= ? AND date <= ?") +
                                            kCounted,
                                        {QDate(p.from.year(), 1, 1), QDate(p.from.year(), 12, 31)})) {
      const QDate d = dateOf(r[0]);
      // The first sum is the public volume, the second the private one, with customers of no known
      // class on the private side.
      auto add = [&](std::pair<double, double>& e) {
        (mg.value(r[1].toString()) == "2" ? e.first : e.second) += r[2].toDouble();
      };
      // The month report covers the whole start year, whatever the period; only the day sums are
      // limited to it.
      add(byMonth[d.month()]);
      if (d >= p.from && d <= p.to) add(byDay[d]);
    }
    일자별출하일보 days;
    const auto dayRows = build(days, p);
    ASSERT_EQ(dayRows->rowCount(), int(byDay.size()));
    int r = 0;
    // The map runs in date order, so row r is the r-th day with shipments. Across the month end 27
    // February comes before 1 March, although its label 27 is the greater number.
    for (const auto& [d, sums] : byDay) {
      // The label is the day of the month alone, filled to two digits: 3 March gives 03.
      EXPECT_EQ(dayRows->value(r, "일자").toString(), QString("%1").arg(d.day(), 2, 10, QChar('0')));
      EXPECT_NEAR(dayRows->value(r, "관수량").toDouble(), sums.first, kCent);
      EXPECT_NEAR(dayRows->value(r, "민수량").toDouble(), sums.second, kCent);
      ++r;
    }
    월별출하내역일보 months;
    const auto monthRows = build(months, p);
    ASSERT_EQ(monthRows->rowCount(), int(byMonth.size()));
    r = 0;
    for (const auto& [m, sums] : byMonth) {
      // Unlike the day, the month is written without a leading zero.
      EXPECT_EQ(monthRows->value(r, "월").toString(), QString::number(m));
      EXPECT_NEAR(monthRows->value(r, "합계량").toDouble(), sums.first + sums.second, kCent);
      ++r;
    }
    출하예정현황일보 schedules;
    const auto lines = build(schedules, p);
    // The schedule report shows the start date only, even for a longer period, in the order of the
    // line code.
    const auto want = select("SELECT code, ye FROM yejung WHERE date = ? ORDER BY code", {p.from});
    ASSERT_EQ(lines->rowCount(), int(want.size()));
    for (r = 0; r < lines->rowCount(); ++r) {
      EXPECT_EQ(lines->value(r, "code").toInt(), want[size_t(r)][0].toInt());
      EXPECT_NEAR(lines->value(r, "ye").toDouble(), want[size_t(r)][1].toDouble(), kCent);
    }
  }
  // None of the builds, over all periods, may have shown the operator a message.
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
}

}  // namespace
