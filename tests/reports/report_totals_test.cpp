// The frame's period totals and the four reports' rows against the fixture, on
// the embedded default and on PostgreSQL: every figure the tests expect is
// computed here from the fixture rows.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlQuery>
#include <map>
#include <set>
#include <tuple>

#include "app/core/clock.h"
#include "app/local/local_tables.h"
#include "app/station.h"
#include "reports/forms/customer_report.h"
#include "reports/forms/schedule_report.h"
#include "reports/forms/ticket_list_report.h"
#include "reports/forms/ticket_time_report.h"
#include "tests/reports/failing_source.h"
#include "tests/reports/shipment_fixture.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"

namespace {

using fixture::D;
using fixture::S;

// Volumes split into public and private. Both start at zero, so a day first touched through the
// map's operator[] in the totals test begins as an empty sum.
struct Expected {
  double pub = 0, priv = 0;
  double total() const { return pub + priv; }
};

// Each TEST_P below runs once per backend name. Every run gets its own folder, databases and
// station, so the globals, log and local tables one test leaves behind don't reach the next.
class ReportsOnBackend : public ::testing::TestWithParam<const char*> {
 protected:
  // The order matters: both databases must be open and migrated before the fixture rows go in, and
  // the local tables before a build fills them. A failed assertion or a skip here also keeps the
  // test body from running.
  void SetUp() override {
    // The parameter is a const char*, so it's wrapped in a QString to compare the text; a bare ==
    // would compare pointers.
    if (QString(GetParam()) == "postgres" && !pgtest::available()) GTEST_SKIP() << "PostgreSQL test server not set";
    QString error;
    ASSERT_TRUE(dbtest::openMigrated(station.connections, "nhnd", DbRole::Sales, GetParam(), wf.folder(), &error))
        << error.toStdString();
    ASSERT_TRUE(dbtest::openMigrated(station.connections, "nhnd1", DbRole::Shipping, GetParam(), wf.folder(), &error))
        << error.toStdString();
    ASSERT_TRUE(fixture::insert(station.connections, &error)) << error.toStdString();
    ASSERT_TRUE(station.local.open(&error)) << error.toStdString();
    // A fixed name, so logText() can read the same file back. Its folder is made here, before the
    // first build has anything to log.
    station.log.setFileName("SEDBF\\SE260131.TXT");
    station.folder.ensureFolder("SEDBF");
  }

  // One build of a report through the frame, as its form does it.
  bool build(일보& report, const QDate& from, const QDate& to, 출하자료원* source = nullptr) {
    // The frame lives only for this call. What the tests check afterwards comes from the station
    // (globals, local tables, cursors) or from the report object. Without a source argument the
    // reads go to the station's own databases.
    일보틀 frame(station, source ? *source : shipping, report);
    frame.Load();
    return frame.Init(from, to);
  }

  // Ask after the build: the result's name can depend on the period. The customer report uses
  // "거래처별출하" for one day and "거래처별출하1" for a range.
  std::shared_ptr<Cursor> result(const 일보& report) { return station.cursors.get(report.결과이름()); }

  // Reads the whole file each time, so counts taken from it add up over all builds of one test.
  QString logText() {
    QFile f(station.folder.path("SEDBF\\SE260131.TXT"));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
  }

  TempWorkFolder wf;
  ManualClock clock{QDateTime(D(2026, 1, 31), QTime(18, 0))};
  ScriptedDialogs dialogs;
  // Members are built in the order declared and destroyed in reverse. The station takes wf, clock
  // and dialogs, and the source below takes the station's router, so these lines can't be
  // reordered freely.
  Station station{wf.root(), Globals::forDispatch(D(2026, 1, 31)), clock, dialogs};
  RouterShippingSource shipping{station.router};
};

TEST_P(ReportsOnBackend, PeriodAndMonthTotalsAndDayTableFollowTheCountedTickets) {
  struct Case {
    const char* what;
    QDate from, to;
  };
  // The cases pull the period, the month and the year apart. From 30 December to 2 January, the
  // period spans both years, while the month sum and the day table stay in 2025. With the end
  // before the start, the period is empty, but the month sum still covers 1 and 2 January.
  const Case cases[] = {
      {"across 31 December", D(2025, 12, 30), D(2026, 1, 2)},
      {"across a month end", D(2026, 1, 31), D(2026, 2, 1)},
      {"one day", D(2026, 1, 31), D(2026, 1, 31)},
      {"end before start", D(2026, 1, 31), D(2026, 1, 2)},
      {"a month without tickets", D(2026, 3, 1), D(2026, 3, 31)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Expected period, month;
    std::map<QDate, Expected> days;
    for (const auto& t : fixture::tickets()) {
      if (!fixture::counted(t.chek)) continue;
      // Class "2" is public; any other class falls to private, so a counted ticket always lands in
      // exactly one of the two sums.
      const bool pub = fixture::mgOf(S(t.scode)) == "2";
      auto add = [&](Expected& e) { (pub ? e.pub : e.priv) += t.lube; };
      if (t.date >= c.from && t.date <= c.to) add(period);
      // The day table covers the whole year of the start date and ignores both ends of the period:
      // for the single day 31 January 2026, a counted ticket of 1 February 2026 would still get
      // its day.
      if (t.date.year() == c.from.year()) add(days[t.date]);
      // The month sum runs from the first of the start date's month, not from the start date, up
      // to the end date or the month's end. For 31 January to 1 February it takes 1 to 31 January
      // and leaves February out.
      if (t.date.year() == c.from.year() && t.date.month() == c.from.month() && t.date <= c.to) add(month);
    }
    송장시간별일보 report;
    ASSERT_TRUE(build(report, c.from, c.to)) << dialogs.texts().join("|").toStdString();
    const Globals& g = station.g;
    EXPECT_DOUBLE_EQ(g.D_관수량, period.pub);
    EXPECT_DOUBLE_EQ(g.D_민수량, period.priv);
    EXPECT_DOUBLE_EQ(g.D_총계1, period.total());
    EXPECT_DOUBLE_EQ(g.M_관수량, month.pub);
    EXPECT_DOUBLE_EQ(g.M_민수량, month.priv);
    EXPECT_DOUBLE_EQ(g.M_총계1, month.total());
    EXPECT_EQ(g.start_date1, c.from);
    EXPECT_EQ(g.end_date1, c.to);

    const auto stored = station.local.table(localtables::month1).records();
    // Must stop the test on a mismatch, because the loop below steps the map iterator once per
    // stored row and would run past its end. The map is sorted by date, so the stored rows have to
    // be in date order too, one for each day.
    ASSERT_EQ(stored.size(), days.size());
    auto it = days.begin();
    for (const QVariantMap& r : stored) {
      EXPECT_EQ(r.value("date").toDate(), it->first);
      EXPECT_EQ(r.value("월").toInt(), it->first.month());
      EXPECT_DOUBLE_EQ(r.value("관수량").toDouble(), it->second.pub);
      EXPECT_DOUBLE_EQ(r.value("민수량").toDouble(), it->second.priv);
      ++it;
    }
    const auto summary = station.local.table(localtables::월집계).records();
    // A month without volume leaves the summary table empty rather than holding a row of zeros.
    if (month.total() == 0) {
      EXPECT_TRUE(summary.empty());
    } else {
      ASSERT_EQ(summary.size(), 1u);
      EXPECT_EQ(summary[0].value("월").toInt(), c.from.month());
      EXPECT_DOUBLE_EQ(summary[0].value("관수량").toDouble(), month.pub);
      EXPECT_DOUBLE_EQ(summary[0].value("민수량").toDouble(), month.priv);
    }
  }
  // Checked after all the cases, so a reversed period or an empty month must also build without a
  // message.
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
}

TEST_P(ReportsOnBackend, MissingCustomersCountAsPrivateAndAreLoggedOncePerBuild) {
  송장시간별일보 report;
  ASSERT_TRUE(build(report, D(2026, 1, 31), D(2026, 1, 31)));
  // The ticket of the missing customer is listed and counted as private.
  const auto rows = result(report);
  int listed = 0;
  for (int r = 0; r < rows->rowCount(); ++r) listed += rows->value(r, "scode").toString() == fixture::kMissing;
  EXPECT_EQ(listed, 1);
  EXPECT_EQ(logText().count(fixture::kMissing), 1);
  // The same report object is built again. The count going from 1 to 2 shows that the once-only
  // rule starts afresh with each build.
  ASSERT_TRUE(build(report, D(2026, 1, 31), D(2026, 1, 31)));
  EXPECT_EQ(logText().count(fixture::kMissing), 2);
}

TEST_P(ReportsOnBackend, TicketTimeListHoldsCountedTicketsByNumberAlone) {
  const QDate from = D(2025, 12, 30), to = D(2026, 1, 2);
  std::vector<std::tuple<int, QDate, double, QString>> expected;
  for (const auto& t : fixture::tickets())
    if (fixture::counted(t.chek) && t.date >= from && t.date <= to)
      expected.emplace_back(t.cono, t.date, t.lube, S(t.scode));
  // Number first, then date: ticket 1 of 2 January comes before ticket 2 of 30 December. The
  // stable sort keeps fixture order where both are equal. The rows are compared by position below,
  // so the report has to give this same order.
  std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
    return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
  });
  송장시간별일보 report;
  ASSERT_TRUE(build(report, from, to));
  EXPECT_EQ(station.g.FINAME, "송장일보");
  const auto rows = result(report);
  ASSERT_EQ(rows->columns(), report.결과열());
  ASSERT_EQ(rows->rowCount(), int(expected.size()));
  for (int r = 0; r < rows->rowCount(); ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(rows->value(r, "CONO").toInt(), std::get<0>(expected[size_t(r)]));
    EXPECT_DOUBLE_EQ(rows->value(r, "Lube").toDouble(), std::get<2>(expected[size_t(r)]));
    EXPECT_DOUBLE_EQ(rows->value(r, "출하량").toDouble(), std::get<2>(expected[size_t(r)]));
    EXPECT_EQ(rows->value(r, "scode").toString(), std::get<3>(expected[size_t(r)]));
  }
}

TEST_P(ReportsOnBackend, TicketIssueListHasEveryCountedTicketAndWaterTripOnce) {
  const QDate from = D(2026, 1, 31), to = D(2026, 2, 1);
  // The code filter is a prefix: empty takes everyone, "2" a whole class, "10" the codes that
  // begin with those two digits.
  for (const char* filter : {"", "2", "10"}) {
    SCOPED_TRACE(filter);
    // A multiset, so two tickets with equal values must both appear and a doubled row is caught.
    // It ignores row order, which the loop below checks by itself.
    std::multiset<std::tuple<QString, int, double, QString>> expected;
    for (const auto& t : fixture::tickets())
      if (fixture::counted(t.chek) && t.date >= from && t.date <= to && S(t.scode).startsWith(S(filter)))
        expected.emplace(S(t.scode), t.cono, t.lube, S(t.bcode));
    for (const auto& w : fixture::trips())
      if (fixture::counted(w.chek) && w.date >= from && w.date <= to && S(w.scode).startsWith(S(filter)))
        expected.emplace(S(w.scode), 9999, 0.0, S("물차"));
    송장발행내역일보 report;
    report.거래처코드 = S(filter);
    ASSERT_TRUE(build(report, from, to));
    EXPECT_EQ(station.g.FINAME, "SANGSE_SONG");
    const auto rows = result(report);
    std::multiset<std::tuple<QString, int, double, QString>> got;
    for (int r = 0; r < rows->rowCount(); ++r) {
      got.emplace(rows->value(r, "SCODE").toString(), rows->value(r, "CONO").toInt(), rows->value(r, "Lube").toDouble(),
                  rows->value(r, "BCODE").toString());
      if (rows->value(r, "CONO").toInt() == 9999) {
        EXPECT_EQ(rows->value(r, "규격명").toString(), "물차");
        EXPECT_DOUBLE_EQ(rows->value(r, "출하량").toDouble(), 0.0);
        EXPECT_FALSE(rows->value(r, "CNO").toString().isEmpty());
      }
      if (r > 0) {  // class first, then schedule number
        const QString a = rows->value(r - 1, "SCODE").toString().left(1),
                      b = rows->value(r, "SCODE").toString().left(1);
        EXPECT_LE(a, b);
        if (a == b) {
          EXPECT_LE(rows->value(r - 1, "code").toInt(), rows->value(r, "code").toInt());
        }
      }
    }
    EXPECT_EQ(got, expected);
  }
}

// Expected rows of the customer report: key -> volume, tickets, water trips.
using CustomerRows = std::map<QString, std::tuple<double, int, int>>;

// Works out the expected rows from the fixture. For one day the schedule line number leads the
// key, so two lines for the same customer, site and product stay apart; over a range it is dropped
// and they fold into one row.
CustomerRows customerRows(const QDate& from, const QDate& to) {
  const bool day = from == to;
  auto key = [&](int code, const char* s, const char* h, const char* b) {
    return (day ? QString::number(code) + "|" : QString()) + S(s) + "|" + S(h) + "|" + S(b);
  };
  CustomerRows out;
  for (const auto& t : fixture::tickets())
    if (fixture::counted(t.chek) && t.date >= from && t.date <= to) {
      auto& e = out[key(t.code, t.scode, t.hcode, t.bcode)];
      std::get<0>(e) += t.lube;
      std::get<1>(e) += 1;
    }
  // Trips join the row their tickets made if the key matches. A line with trips but no tickets
  // gets a row of its own, with zero volume and zero tickets.
  for (const auto& w : fixture::trips())
    if (fixture::counted(w.chek) && w.date >= from && w.date <= to)
      std::get<2>(out[key(w.code, w.scode, w.hcode, w.bcode)]) += 1;
  return out;
}

TEST_P(ReportsOnBackend, CustomerReportSumsByLineForADayAndByCustomerCodeOverARange) {
  struct Case {
    const char* what;
    QDate from, to;
    const char* layout;
    const char* resultName;
  };
  const Case cases[] = {
      {"one day: per schedule line", D(2026, 1, 31), D(2026, 1, 31), "ger_song", "거래처별출하"},
      {"across 31 December: per customer code", D(2025, 12, 30), D(2026, 1, 2), "ger_son1", "거래처별출하1"},
      {"across a month end", D(2026, 1, 31), D(2026, 2, 1), "ger_son1", "거래처별출하1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    거래처별출하일보 report;
    ASSERT_TRUE(build(report, c.from, c.to));
    EXPECT_EQ(report.인쇄양식(), c.layout);
    EXPECT_EQ(report.결과이름(), c.resultName);
    const auto rows = result(report);
    CustomerRows got;
    for (int r = 0; r < rows->rowCount(); ++r) {
      const QString k = (c.from == c.to ? QString::number(rows->value(r, "code").toInt()) + "|" : QString()) +
                        rows->value(r, "scode").toString() + "|" + rows->value(r, "hCode").toString() + "|" +
                        rows->value(r, "bCode").toString();
      // Checked before the assignment, which would otherwise overwrite a repeated key and hide the
      // duplicate from the final comparison.
      EXPECT_EQ(got.count(k), 0u) << k.toStdString();
      got[k] = {rows->value(r, "출하량").toDouble(), rows->value(r, "차대수").toInt(),
                rows->value(r, "물차수").toInt()};
      if (r > 0) {
        EXPECT_LE(rows->value(r - 1, "mgGubun").toString(), rows->value(r, "mgGubun").toString());
      }
      EXPECT_EQ(rows->value(r, "mgGubun").toString(), rows->value(r, "scode").toString().left(1));
    }
    EXPECT_EQ(got, customerRows(c.from, c.to));
  }
}

TEST_P(ReportsOnBackend, TwoCustomersOfOneNameStayApartOverARange) {
  거래처별출하일보 report;
  ASSERT_TRUE(build(report, D(2025, 12, 30), D(2026, 1, 31)));
  const auto rows = result(report);
  // Collects the codes behind one shared name. Grouping by name would merge the two customers and
  // leave one code here.
  std::set<QString> codes;
  for (int r = 0; r < rows->rowCount(); ++r)
    if (rows->value(r, "거래처").toString() == "동명건설") codes.insert(rows->value(r, "scode").toString());
  EXPECT_EQ(codes, (std::set<QString>{"100001", "100002"}));
}

TEST_P(ReportsOnBackend, ScheduleReportListsTheDayOrOneCustomersSiteOverThePeriod) {
  출하예정현황일보 report;
  ASSERT_TRUE(build(report, D(2026, 1, 31), D(2026, 2, 1)));  // the end plays no part in the day view
  EXPECT_EQ(station.g.FINAME, "yejung");
  EXPECT_EQ(report.인쇄양식(), "yejung");
  auto rows = result(report);
  std::vector<int> codes;
  for (int r = 0; r < rows->rowCount(); ++r) {
    codes.push_back(rows->value(r, "code").toInt());
    EXPECT_EQ(rows->value(r, "mggubun").toString(), fixture::mgOf(rows->value(r, "scode").toString()));
  }
  EXPECT_EQ(codes, (std::vector<int>{1, 2, 3, 4, 5}));  // the missing customer's line 4 included
  EXPECT_EQ(rows->value(3, "scode").toString(), fixture::kMissing);
  EXPECT_DOUBLE_EQ(rows->value(2, "ye").toDouble(), 40.0);

  // With the customer ticked, the same two dates now act as a real period: one row for each day at
  // site 0001, in date order, on the other layout. The last box stays empty and doesn't hinder the
  // match.
  report.거래처선택 = true;
  report.상자 = {"200001", "국방시설본부", "0001", ""};
  ASSERT_TRUE(build(report, D(2026, 1, 31), D(2026, 2, 1)));
  EXPECT_EQ(report.인쇄양식(), "yejung1");
  rows = result(report);
  ASSERT_EQ(rows->rowCount(), 2);
  EXPECT_EQ(rows->value(0, "date").toDate(), D(2026, 1, 31));
  EXPECT_EQ(rows->value(1, "date").toDate(), D(2026, 2, 1));
  EXPECT_EQ(rows->value(0, "mggubun").toString(), "2");

  report.상자 = {};  // ticked without a customer: lines with empty codes only, normally none
  ASSERT_TRUE(build(report, D(2026, 1, 31), D(2026, 2, 1)));
  EXPECT_EQ(result(report)->rowCount(), 0);
}

TEST_P(ReportsOnBackend, AFailedReadEmptiesResultAndTotalsWithOneMessage) {
  // Reads of a customer report build: customers, the day sums, the ticket
  // sums, the water-trip sums.
  for (int failAt : {1, 2, 4}) {
    // The later the failure, the more has already been read: at 4 the customers, day sums and
    // ticket sums are in, and none of it may remain in the result or the totals.
    SCOPED_TRACE(failAt);
    거래처별출하일보 report;
    // A good build first, so the zeros checked later prove that old figures were cleared and not
    // merely never filled. Both builds cover a single day, so they share one result name.
    ASSERT_TRUE(build(report, D(2026, 1, 31), D(2026, 1, 31)));
    ASSERT_GT(result(report)->rowCount(), 0);
    ASSERT_GT(station.g.D_총계1, 0);
    dialogs.shown.clear();

    FailingSource failing(shipping, failAt);
    EXPECT_FALSE(build(report, D(2025, 12, 30), D(2025, 12, 30), &failing));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, 일보틀::kReadFailed);
    EXPECT_EQ(result(report)->rowCount(), 0);
    for (double v : {station.g.D_관수량, station.g.D_민수량, station.g.D_총계1, station.g.M_관수량, station.g.M_민수량,
                     station.g.M_총계1})
      EXPECT_EQ(v, 0);
    // The local tables must be emptied along with the globals, or the day and month figures of the
    // earlier build would remain beside a blank result.
    EXPECT_EQ(station.local.table(localtables::month1).count(), 0);
    EXPECT_EQ(station.local.table(localtables::월집계).count(), 0);
    // The operator sees the fixed message; the cause reported by the source goes to the log.
    EXPECT_TRUE(logText().contains("connection lost"));
    dialogs.shown.clear();
  }
}

TEST_P(ReportsOnBackend, CustomerSearchMatchesWildcardsOnlyAsThemselves) {
  // The added name holds both wildcard characters. Taken as a pattern, "%" would match every
  // customer; taken literally, it finds this one alone.
  QSqlQuery q(station.connections.database("nhnd"));
  q.prepare("INSERT INTO pdmx110 (d11_code, d11_cname, d11_mgcode) VALUES (?, ?, ?)");
  q.addBindValue("500001");
  q.addBindValue("백%산업_건설");
  q.addBindValue("1");
  ASSERT_TRUE(q.exec());
  struct Case {
    const char* text;
    std::set<QString> codes;
  };
  // "_" sits in the middle of the added name, so the search has to look beyond the beginning. The
  // text with a quote must be handled as plain text: the search succeeds and finds nobody.
  const Case cases[] = {{"%", {"500001"}}, {"_", {"500001"}}, {"동명", {"100001", "100002"}}, {"x'; --", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Cursor found;
    QString error;
    ASSERT_TRUE(shipping.거래처검색(S(c.text), &found, &error)) << error.toStdString();
    std::set<QString> codes;
    for (int r = 0; r < found.rowCount(); ++r) codes.insert(found.value(r, "d11_code").toString());
    EXPECT_EQ(codes, c.codes);
  }
}

// These strings reach openMigrated() as the backend to open, and SetUp() compares against
// "postgres" to decide on skipping, so the spelling has to agree in both places.
INSTANTIATE_TEST_SUITE_P(Backends, ReportsOnBackend, ::testing::Values("sqlite", "postgres"));

}  // namespace
