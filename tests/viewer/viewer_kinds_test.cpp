// The general report viewer's totals and kinds against the fixture of
// viewer_fixture.h, on the embedded default and on PostgreSQL. Expected
// figures are worked out here from the fixture rows by each figure's rule.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/core/clock.h"
#include "app/core/dates.h"
#include "app/local/local_tables.h"
#include "app/print/layout_folder.h"
#include "app/station.h"
#include "reports/viewer/general_viewer.h"
#include "tests/reports/failing_source.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"
#include "tests/support/xlsx_reader.h"
#include "tests/viewer/viewer_fixture.h"

namespace {

using namespace viewerfix;
namespace K = 보기종류;

// A named period; the name goes into the trace, so a failure in a loop tells which period it
// belongs to.
struct Period {
  const char* what;
  QDate from, to;
};

// Takes the place of preview and printer. Both calls keep a copy of the page plan and report
// success, so a test can tell which way a print went and how often.
class RecordingOutput final : public 일보출력 {
 public:
  bool 미리보기(const PagePlan& p, QString*) override {
    previews.push_back(p);
    return true;
  }
  bool 인쇄(const PagePlan& p, QString*) override {
    printed.push_back(p);
    return true;
  }
  std::vector<PagePlan> previews, printed;
};

// Runs each test once per backend on a freshly filled station. Tests call open() for a period,
// then kind() for a view, and compare the rows with sums made from the fixture vectors.
class GeneralViewer : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    REQUIRE_BACKEND(GetParam());
    QString error;
    // The order matters: the tables must exist before the rows go in, and the layouts must be in
    // place before a test prints.
    ASSERT_TRUE(dbtest::openMigrated(station.connections, "nhnd1", DbRole::Shipping, GetParam(), wf.folder(), &error))
        << error.toStdString();
    ASSERT_TRUE(station.local.open(&error)) << error.toStdString();
    ASSERT_TRUE(insert(station.connections, "nhnd1", &error)) << error.toStdString();
    ASSERT_TRUE(LayoutFolder(station.folder).installMissing(CHULHA_PRINT_FOLDER, &error)) << error.toStdString();
    station.g.yydate = "2015.05.20";
  }

  // Builds a new viewer each time, so nothing held by the old one reaches the next period; the
  // station's globals do carry over. Without a source the real shipping source is used, and a test
  // can pass a failing one instead.
  bool open(const QDate& from, const QDate& to, 출하자료원* source = nullptr) {
    viewer = std::make_unique<일반일보틀>(station, source ? *source : shipping);
    viewer->Load();
    return viewer->합계계산(from, to);
  }
  // The rows belong to the current viewer, so the tests finish reading them before they ask for
  // another kind or open another period.
  const Cursor& kind(int n) {
    EXPECT_TRUE(viewer->dis_grid(n)) << n;
    return *viewer->결과();
  }
  // The row whose fields have these values; -1 when none.
  static int find(const Cursor& c, const std::vector<std::pair<const char*, QVariant>>& where) {
    for (int r = 0; r < c.rowCount(); ++r) {
      bool all = true;
      // Both sides are compared as text, so the number 5 matches whether the column comes back as
      // a number or as a string, and a date matches a date.
      for (const auto& [col, v] : where) all = all && c.value(r, S(col)).toString() == v.toString();
      if (all) return r;
    }
    return -1;
  }

  // The order of these members counts: the station is built from the folder, clock and dialogs,
  // the source from the station's router, and the viewer, declared last, goes first on teardown.
  TempWorkFolder wf;
  ManualClock clock{QDateTime(D(2015, 5, 20), QTime(18, 0))};
  ScriptedDialogs dialogs;
  Station station{wf.root(), Globals::forOffice(D(2015, 5, 20)), clock, dialogs};
  RouterShippingSource shipping{station.router};
  std::unique_ptr<일반일보틀> viewer;
};

// Load() sets only the dates here; kind 51 is checked after the totals have been computed.
TEST_P(GeneralViewer, OpensOnTheWorkDateWithKind51) {
  viewer = std::make_unique<일반일보틀>(station, shipping);
  viewer->Load();
  EXPECT_EQ(viewer->시작일(), D(2015, 5, 20));
  EXPECT_EQ(viewer->끝일(), D(2015, 5, 20));
  EXPECT_TRUE(station.g.ExcelFileName.isEmpty());
  ASSERT_TRUE(viewer->합계계산(viewer->시작일(), viewer->끝일()));
  EXPECT_EQ(viewer->종류(), 51);
  EXPECT_EQ(station.g.prt_chk, 51);
  EXPECT_EQ(station.g.FINAME, "ger_SONG_a5");
  EXPECT_EQ(station.g.start_date1, D(2015, 5, 20));
  EXPECT_EQ(station.g.end_date1, D(2015, 5, 20));
  // 20 May 2015 is a Wednesday.
  EXPECT_EQ(station.g.D_요일, "수");
  EXPECT_TRUE(dialogs.shown.empty());
  // Quit asks first, Yes the default.
  dialogs.answers = {DialogService::Answer::No, DialogService::Answer::Yes};
  // Scripted answers are used in order, so the first call meets No and the second Yes.
  EXPECT_FALSE(viewer->종료확인());
  EXPECT_TRUE(viewer->종료확인());
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].text, " 일보 확인을 종료하시겠습니까?");
  EXPECT_EQ(dialogs.shown[0].title, "일보 인쇄");
  EXPECT_EQ(dialogs.shown[0].defaultButton, DialogService::Answer::Yes);
}

TEST_P(GeneralViewer, TotalsCountThePeriodAndTheWholeStartMonthByCodeClass) {
  // The cases pull period and month apart. From 25 May to 3 June the period holds June days that
  // the month leaves out. With the end before the start the period sums are 0, yet the month still
  // gives 22 public and 39 other.
  const Period periods[] = {
      {"the work date", D(2015, 5, 20), D(2015, 5, 20)},
      {"across the month's end", D(2015, 5, 25), D(2015, 6, 3)},
      {"a Sunday", D(2015, 5, 31), D(2015, 5, 31)},
      {"end before start", D(2015, 5, 20), D(2015, 5, 10)},
  };
  for (const Period& p : periods) {
    SCOPED_TRACE(p.what);
    ASSERT_TRUE(open(p.from, p.to));
    double pub = 0, priv = 0, mpub = 0, mpriv = 0;
    // One month on and one day back gives the last day for any month length: 1 May, 1 June, 31
    // May.
    const QDate first(p.from.year(), p.from.month(), 1), last = first.addMonths(1).addDays(-1);
    for (const Ticket& t : tickets()) {
      if (!counted(t.chek)) continue;
      if (t.date >= p.from && t.date <= p.to) (publicClass(t.scode) ? pub : priv) += t.lube;
      if (t.date >= first && t.date <= last) (publicClass(t.scode) ? mpub : mpriv) += t.lube;
    }
    int water = 0, mwater = 0;
    for (const Trip& w : trips()) {
      // Totals take water trips of plant 1 only, unlike the grouped kinds further down.
      if (!counted(w.chek) || S(w.bno) != "1") continue;
      water += w.date >= p.from && w.date <= p.to;
      mwater += w.date >= first && w.date <= last;
    }
    const 보기합계& t = viewer->합계();
    EXPECT_DOUBLE_EQ(t.기간관급, pub);
    EXPECT_DOUBLE_EQ(t.기간사급, priv);
    EXPECT_DOUBLE_EQ(t.월관급, mpub);
    EXPECT_DOUBLE_EQ(t.월사급, mpriv);
    EXPECT_EQ(t.기간물차, water);
    EXPECT_EQ(t.월물차, mwater);
    // The layout figures: "사급:" is the period's total less its public part.
    EXPECT_DOUBLE_EQ(station.g.LUBE_TOTAL, pub + priv);
    EXPECT_DOUBLE_EQ(station.g.GA_TOTAL, pub);
    EXPECT_DOUBLE_EQ(station.g.LUBE_TOTAL - station.g.GA_TOTAL, priv);
    // Mind the order: TMG1 is the month's private volume and TMG2 the public one, 39 and 22 for
    // the work date.
    EXPECT_DOUBLE_EQ(station.g.TMG1, mpriv);
    EXPECT_DOUBLE_EQ(station.g.TMG2, mpub);
  }
  // Spot values, so that a rule shared by test and code cannot hide a fault:
  // 20 May has 7 + 3.5 + 6.5 public (a class-4 code among them) and
  // 6 + 8 + 2 private; the return, the deletion and the diversion count nowhere.
  ASSERT_TRUE(open(D(2015, 5, 20), D(2015, 5, 20)));
  EXPECT_DOUBLE_EQ(viewer->합계().기간관급, 17.0);
  EXPECT_DOUBLE_EQ(viewer->합계().기간사급, 16.0);
  EXPECT_EQ(viewer->합계().기간물차, 1) << "plant 2 and statuses 1 and 5 are left out";
  // The trips of 20 and 22 May; the one of 1 June belongs to another month.
  EXPECT_EQ(viewer->합계().월물차, 2);
  // 25 May to 3 June: the June days count as well.
  ASSERT_TRUE(open(D(2015, 5, 25), D(2015, 6, 3)));
  EXPECT_DOUBLE_EQ(viewer->합계().기간총계(), 6.0 + 5.0 + 4.0 + 2.0);
  // This one is the trip of 1 June, inside the period although outside the start month.
  EXPECT_EQ(viewer->합계().기간물차, 1);
  EXPECT_EQ(station.g.D_요일, "월");
  // The end date has its own weekday: 3 June 2015 is a Wednesday, while the start is a Monday.
  EXPECT_EQ(station.g.D_요일1, "수");
  ASSERT_TRUE(open(D(2015, 5, 31), D(2015, 5, 31)));
  EXPECT_EQ(station.g.D_요일, "일");
}

// Rebuilds the grouping by hand and compares every group with the viewer's row, for a single day,
// for days with two schedule numbers in one group, and across a month's end.
TEST_P(GeneralViewer, CustomerKindsGroupBySiteAndMixKeepingTheSmallestScheduleNumber) {
  const Period periods[] = {{"one day", D(2015, 5, 20), D(2015, 5, 20)},
                            {"ten days", D(2015, 5, 1), D(2015, 5, 10)},
                            {"across the month's end", D(2015, 5, 25), D(2015, 6, 3)}};
  for (const Period& p : periods) {
    SCOPED_TRACE(p.what);
    ASSERT_TRUE(open(p.from, p.to));
    // The code starts far above any schedule number in the fixture, so the first row that joins
    // the group sets it and later ones can only lower it.
    struct Expect {
      double volume = 0;
      int tickets = 0, water = 0, code = 1 << 30;
    };
    std::map<QString, Expect> expected;
    for (const Ticket& t : tickets())
      if (counted(t.chek) && t.date >= p.from && t.date <= p.to) {
        // The key leaves out the schedule number, so tickets of different schedules fall into one
        // row. On 20 May this gives four groups, and water trips add a fifth.
        Expect& e = expected[S(t.scode) + "/" + S(t.hcode) + "/" + S(t.bcode)];
        e.volume += t.lube, ++e.tickets, e.code = std::min(e.code, t.code);
      }
    for (const Trip& w : trips())
      if (counted(w.chek) && w.date >= p.from && w.date <= p.to) {
        // Looking up a key that is not there creates it with volume 0, which is how a site with
        // water trips alone enters the list. Trips of both plants count here, so the plant 2 trip
        // of 20 May is added to site 200001.
        Expect& e = expected[S(w.scode) + "/" + S(w.hcode) + "/" + S(w.bcode)];
        ++e.water, e.code = std::min(e.code, w.code);
      }
    // Both kinds must give the same rows; they differ in the layout key.
    for (int k : {1, 51}) {
      const Cursor& c = kind(k);
      EXPECT_EQ(station.g.FINAME, k == 1 ? "ger_SONG" : "ger_SONG_a5");
      ASSERT_EQ(c.rowCount(), int(expected.size())) << k;
      for (const auto& [key, e] : expected) {
        // The slash is free to use as a separator because no fixture code contains one.
        const QStringList parts = key.split('/');
        const int r = find(c, {{"scode", parts[0]}, {"hcode", parts[1]}, {"bcode", parts[2]}});
        ASSERT_GE(r, 0) << key.toStdString();
        EXPECT_DOUBLE_EQ(c.value(r, "출하량").toDouble(), e.volume) << key.toStdString();
        EXPECT_EQ(c.value(r, "차대수").toInt(), e.tickets) << key.toStdString();
        EXPECT_EQ(c.value(r, "물차수").toInt(), e.water) << key.toStdString();
        EXPECT_EQ(c.value(r, "code").toInt(), e.code) << key.toStdString();
        // The class is the first digit of the customer code.
        EXPECT_EQ(c.value(r, "mgGubun").toString(), parts[0].left(1));
        EXPECT_EQ(c.value(r, "saho").toString(), saho(parts[0]));
      }
      // Equal neighbours are allowed, since two groups may share a schedule number. Starting at 1
      // skips the loop for an empty or one-row result.
      for (int r = 1; r < c.rowCount(); ++r)
        EXPECT_LE(c.value(r - 1, "code").toInt(), c.value(r, "code").toInt()) << "by schedule number";
    }
  }
  // Schedule numbers 3 (1 May) and 2 (10 May) of one site and mix: the row keeps 2.
  ASSERT_TRUE(open(D(2015, 5, 1), D(2015, 5, 10)));
  const Cursor& c = kind(51);
  ASSERT_EQ(c.rowCount(), 1);
  EXPECT_EQ(c.value(0, "code").toInt(), 2);
  EXPECT_DOUBLE_EQ(c.value(0, "출하량").toDouble(), 11.0);
  // 20 May: the site with water trips only is listed with no volume.
  ASSERT_TRUE(open(D(2015, 5, 20), D(2015, 5, 20)));
  const Cursor& day = kind(51);
  const int w = find(day, {{"scode", "100001"}, {"hcode", "0009"}});
  ASSERT_GE(w, 0);
  EXPECT_DOUBLE_EQ(day.value(w, "출하량").toDouble(), 0);
  EXPECT_EQ(day.value(w, "물차수").toInt(), 1);
}

// Here the schedule number is part of the group, in contrast to the customer kinds, where one row
// may cover several schedules.
TEST_P(GeneralViewer, ScheduleKindFromTicketsKeepsTheScheduleNumberAsKey) {
  ASSERT_TRUE(open(D(2015, 5, 20), D(2015, 5, 20)));
  const Cursor& c = kind(3);
  EXPECT_EQ(station.g.FINAME, "INSU_SONG");
  int tickets20 = 0;
  for (const Ticket& t : tickets()) tickets20 += counted(t.chek) && t.date == D(2015, 5, 20);
  // Six tickets count on 20 May: 1, 2, 4, 6, 8 and 9.
  EXPECT_EQ(station.g.CNT1_TOTAL, tickets20);
  // Schedules 5 and 6 of 100001/0001/1180 and 300001 stay apart; 1 holds 7 + 6.5.
  const int s1 = find(c, {{"code", 1}, {"scode", "200001"}});
  ASSERT_GE(s1, 0);
  EXPECT_DOUBLE_EQ(c.value(s1, "출하량").toDouble(), 13.5);
  EXPECT_EQ(c.value(s1, "차대수").toInt(), 2);
  EXPECT_EQ(c.value(s1, "물차수").toInt(), 1) << "the plant-2 trip of schedule 1";
  const int s5 = find(c, {{"code", 5}, {"scode", "100001"}});
  ASSERT_GE(s5, 0);
  // Tickets 1 and 8 of schedule 5: 6 + 2. Ticket 7 of the same schedule is a deletion and adds
  // nothing.
  EXPECT_DOUBLE_EQ(c.value(s5, "출하량").toDouble(), 8.0);
  // The site with water trips only keeps its own schedule number.
  EXPECT_GE(find(c, {{"code", 7}, {"hcode", "0009"}}), 0);
}

// Four groupings of the same tickets, each opened on the period that shows its own rule for where
// rows start and end.
TEST_P(GeneralViewer, MixHourDayAndMonthKinds) {
  // By mix, 20 May: no water rows, and the chart carries the same figures.
  ASSERT_TRUE(open(D(2015, 5, 20), D(2015, 5, 20)));
  const Cursor& mix = kind(4);
  ASSERT_EQ(mix.rowCount(), 3);
  // 1180 holds 6 + 8 + 2, 1210 holds 7 + 6.5 and 1240 holds 3.5. The mix code sets the order of
  // the rows.
  const std::pair<const char*, double> mixes[] = {{"1180", 16.0}, {"1210", 13.5}, {"1240", 3.5}};
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(mix.value(r, "bcode").toString(), mixes[r].first);
    EXPECT_DOUBLE_EQ(mix.value(r, "출하량").toDouble(), mixes[r].second);
    EXPECT_EQ(mix.value(r, "honhwa").toString(), "AE감수제");
  }
  ASSERT_EQ(viewer->보기().차트항목.size(), 3u);
  EXPECT_EQ(viewer->보기().차트항목[1].이름, bhap("1210"));
  EXPECT_EQ(viewer->보기().그림, K::차트::규격);

  // By hour: "25" after "23".
  const Cursor& hours = kind(10);
  // Hours 06, 10 and 11 must be absent, since their tickets are the deletion, the return and the
  // diversion. Hour "25" is kept as written instead of turning into "01", so it stays last.
  QStringList order;
  for (int r = 0; r < hours.rowCount(); ++r) order << hours.value(r, "time1").toString();
  EXPECT_EQ(order, QStringList({"07", "08", "14", "15", "23", "25"}));
  EXPECT_DOUBLE_EQ(hours.value(5, "출하량").toDouble(), 3.5);
  EXPECT_DOUBLE_EQ(hours.value(1, "출하량").toDouble(), 6.0);

  // By day, 10 to 20 May: twenty rows from the 1st with a running sum.
  struct DayCase {
    const char* what;
    QDate from, to;
    int rows;
  };
  // Into June there are 31 rows for May and 3 for June, 34 in all.
  for (const DayCase& dc : {DayCase{"within May", D(2015, 5, 10), D(2015, 5, 20), 20},
                            DayCase{"into June", D(2015, 5, 25), D(2015, 6, 3), 34}}) {
    SCOPED_TRACE(dc.what);
    ASSERT_TRUE(open(dc.from, dc.to));
    const Cursor& days = kind(11);
    ASSERT_EQ(days.rowCount(), dc.rows);
    double running = 0;
    for (int r = 0; r < days.rowCount(); ++r) {
      // Rows run from the first of the start month without gaps, even though the period starts
      // later, so the row index gives the date and a day without tickets still has a row of zeros.
      const QDate d = D(2015, 5, 1).addDays(r);
      EXPECT_EQ(days.value(r, "date").toDate(), d);
      double pub = 0, priv = 0;
      for (const Ticket& t : tickets())
        if (counted(t.chek) && t.date == d) (publicClass(t.scode) ? pub : priv) += t.lube;
      // The sum starts at the first row, not at the start of the period: 6 on 1 May, 11 on 10 May,
      // 44 on 20 May. It is not reset at the month's end and reaches 67 on 3 June.
      running += pub + priv;
      EXPECT_DOUBLE_EQ(days.value(r, "관수량").toDouble(), pub) << d.toString().toStdString();
      EXPECT_DOUBLE_EQ(days.value(r, "민수량").toDouble(), priv);
      EXPECT_DOUBLE_EQ(days.value(r, "출하량").toDouble(), pub + priv);
      EXPECT_DOUBLE_EQ(days.value(r, "합계량").toDouble(), running);
    }
  }

  // By month, 1 to 15 March: January and February whole, March up to the 15th.
  ASSERT_TRUE(open(D(2015, 3, 1), D(2015, 3, 15)));
  const Cursor& months = kind(12);
  ASSERT_EQ(months.rowCount(), 3);
  // Columns are public, private, both together and the running sum. March has 7 and not 16,
  // because the ticket of 9 on 20 March lies after the end date. The running sum goes 5, 11, 18.
  const double expected[][4] = {{0, 5, 5, 5}, {6, 0, 6, 11}, {0, 7, 7, 18}};
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(months.value(r, "월").toString(), QString("0%1").arg(r + 1));
    EXPECT_DOUBLE_EQ(months.value(r, "관수량").toDouble(), expected[r][0]);
    EXPECT_DOUBLE_EQ(months.value(r, "민수량").toDouble(), expected[r][1]);
    EXPECT_DOUBLE_EQ(months.value(r, "출하량").toDouble(), expected[r][2]);
    EXPECT_DOUBLE_EQ(months.value(r, "합계량").toDouble(), expected[r][3]);
  }
  // The report frame's day table is not the viewer's to write.
  EXPECT_FALSE(station.local.tableExists(localtables::month1));
}

// Ticket numbers start again each day, so a ticket needs its date to stay separate from one of
// another day. Water trips are listed in the same table under the number 9999.
TEST_P(GeneralViewer, TicketListHasOneRowPerTicketAndWaterRows) {
  ASSERT_TRUE(open(D(2015, 5, 25), D(2015, 6, 3)));
  const Cursor& c = kind(6);
  EXPECT_EQ(station.g.FINAME, "SANGSE_SONG");
  // Ticket 1 of 25 May and of 2 June: one customer, site and mix, two rows.
  int ones = 0;
  for (int r = 0; r < c.rowCount(); ++r)
    ones += c.value(r, "scode").toString() == "100001" && c.value(r, "cono").toInt() == 1;
  EXPECT_EQ(ones, 2);
  ASSERT_TRUE(open(D(2015, 5, 20), D(2015, 5, 20)));
  const Cursor& day = kind(6);
  // A multiset keeps repeated numbers, so a ticket listed twice fails the comparison where a set
  // would hide it. Tickets 3, 5 and 7 are missing because of their status.
  std::multiset<int> numbers;
  for (int r = 0; r < day.rowCount(); ++r)
    if (day.value(r, "cono").toInt() != 9999) numbers.insert(day.value(r, "cono").toInt());
  EXPECT_EQ(numbers, (std::multiset<int>{1, 2, 4, 6, 8, 9})) << "every counted ticket once";
  int water = 0;
  for (int r = 0; r < day.rowCount(); ++r)
    if (day.value(r, "cono").toInt() == 9999) {
      ++water;
      EXPECT_EQ(day.value(r, "bhap").toString(), "물차");
      EXPECT_EQ(day.value(r, "bcode").toString(), "물차");
      EXPECT_DOUBLE_EQ(day.value(r, "Lube").toDouble(), 0);
    }
  // The two counted trips of 20 May, one from each plant.
  EXPECT_EQ(water, 2);
  // Class order descending: "4" first, "1" last.
  EXPECT_EQ(day.value(0, "mgGubun").toString(), "4");
  EXPECT_EQ(day.value(day.rowCount() - 1, "mgGubun").toString(), "1");
  const int t4 = find(day, {{"cono", 4}});
  EXPECT_DOUBLE_EQ(day.value(t4, "Lube").toDouble(), 3.5);
  // This list shows the time as stored, hour 25 included.
  EXPECT_EQ(day.value(t4, "time").toString(), "2510");
}

// The period reaches 25 May, but the line of 21 May with its 50 must stay out: this kind reads
// schedule lines, not tickets, and only for the start date.
TEST_P(GeneralViewer, ScheduleLinesOfTheStartDate) {
  ASSERT_TRUE(open(D(2015, 5, 20), D(2015, 5, 25)));
  const Cursor& c = kind(7);
  ASSERT_EQ(c.rowCount(), 3) << "the start date's lines only";
  for (int r = 0; r < 3; ++r) EXPECT_EQ(c.value(r, "code").toInt(), r + 1);
  // 20 + 30 + 10 from the schedule lines. Showing this kind replaces the period's figures in the
  // globals, so they have to be put back when another kind is chosen.
  EXPECT_DOUBLE_EQ(station.g.LUBE_TOTAL, 60);
  EXPECT_DOUBLE_EQ(station.g.GA_TOTAL, 30) << "only class 2 here";
  RecordingOutput out;
  ASSERT_TRUE(viewer->인쇄(true, out));
  ASSERT_EQ(out.previews.size(), 1u);
  // The print takes the lines as read (every field), not the grid's rows.
  const PrintData data = viewer->인쇄자료();
  ASSERT_EQ(data.rows.size(), 3u);
  // The fixture does not fill this field, so its presence shows that the whole line was read.
  EXPECT_TRUE(data.rows[0].contains("hon"));
  // The next kind prints the period's figures again.
  kind(1);
  // Back from 60 to the ticket volume of 20 to 25 May: 33 + 6 + 6 = 45.
  EXPECT_DOUBLE_EQ(station.g.LUBE_TOTAL, viewer->합계().기간총계());
  ASSERT_TRUE(open(D(2015, 5, 22), D(2015, 5, 22)));
  // A day without schedule lines is a valid empty result, not a failure.
  EXPECT_EQ(kind(7).rowCount(), 0);
}

// Checks one truck's row in full, then the water truck, then the split by driver name, and last
// the totals row against the rows themselves.
TEST_P(GeneralViewer, TruckMonthKind) {
  ASSERT_TRUE(open(D(2015, 5, 20), D(2015, 5, 20)));
  const Cursor& c = kind(5);
  EXPECT_EQ(station.g.FINAME, "CAR_SONG");
  const int r = find(c, {{"cno", "1001"}, {"name", "김기사"}});
  ASSERT_GE(r, 0);
  struct Want {
    const char* field;
    double value;
  };
  // Three loads, a return, a deletion; the diverted ticket counts nowhere. The
  // month columns take the whole of May: 9 trips with the returns, 2 returns.
  const Want wants[] = {{"회전수", 3},     {"출하량", 11.5}, {"회차수", 1},     {"회차량", 4},
                        {"총_회전수", 4},  {"총출하량", 15.5}, {"삭제수", 1},   {"삭제량", 1.5},
                        {"월_회전수", 9},  {"월_회차수", 2},   {"물차수", 0},   {"월_물차수", 0}};
  // Loads give 6 + 3.5 + 2 = 11.5, and the return of 4 makes the overall volume 15.5. The 1.5 of
  // the deletion stands in its own columns only. The month's 9 trips are 7 counted tickets plus 2
  // returns.
  for (const Want& w : wants) EXPECT_DOUBLE_EQ(c.value(r, w.field).toDouble(), w.value) << w.field;
  // The water truck: two counted trips on the day (both plants), three in May.
  const int w = find(c, {{"cno", "2001"}});
  // The water truck has no tickets and still needs a row. Its trip of 1 June is outside the month.
  ASSERT_GE(w, 0);
  EXPECT_EQ(c.value(w, "물차수").toInt(), 2);
  EXPECT_EQ(c.value(w, "월_물차수").toInt(), 3);
  // Two driver names of one truck: two rows.
  EXPECT_GE(find(c, {{"cno", "1002"}, {"name", "이기사"}}), 0);
  // The driver name is part of the group, so the two loads of truck 1002 on 20 May do not merge.
  EXPECT_GE(find(c, {{"cno", "1002"}, {"name", "이대리"}}), 0);
  // The totals row: the sums of columns 3 to 14.
  const auto& totals = viewer->보기().합계행;
  ASSERT_EQ(totals.size(), 14u);
  // Positions count from 0 here, so totals[2] belongs to column 3. Columns without a sum hold an
  // empty text to keep the positions in step with the grid.
  EXPECT_TRUE(totals[0].isEmpty());
  double sum = 0;
  for (int i = 0; i < c.rowCount(); ++i) sum += c.value(i, "출하량").toDouble();
  EXPECT_EQ(totals[2], QString::number(sum, 'f', 2));
  int trips = 0;
  for (int i = 0; i < c.rowCount(); ++i) trips += c.value(i, "월_회전수").toInt();
  // Counts are written without decimals, volumes with two.
  EXPECT_EQ(totals[10], QString::number(trips));
  EXPECT_EQ(viewer->보기().그림, K::차트::차량);
}

TEST_P(GeneralViewer, TruckTimesKind) {
  ASSERT_TRUE(open(D(2015, 5, 20), D(2015, 5, 20)));
  const Cursor& c = kind(8);
  EXPECT_EQ(station.g.FINAME, "CAR_SON1");
  // The expected first and last times are display texts: a morning hour below 10 has a leading
  // space, while an hour past 24 is brought back into the day with a leading zero.
  struct Want {
    const char *cno, *name;
    double volume;
    int loads, returns, water;
    const char *first, *last;
  };
  // 1001: the deletion at 06:50 sets the first time; 25:10 shows as 01:10.
  const Want wants[] = {{"1001", "김기사", 11.5, 3, 1, 0, " 6:50", "01:10"},
                        {"1002", "이기사", 7.0, 1, 0, 0, " 7:05", " 7:05"},
                        {"1002", "이대리", 6.5, 1, 0, 0, "15:00", "15:00"},
                        {"2001", "물차기사", 0, 0, 0, 2, " 9:30", "10:30"}};
  for (const Want& w : wants) {
    const int r = find(c, {{"cno", w.cno}, {"name", S(w.name)}});
    ASSERT_GE(r, 0) << w.cno;
    EXPECT_DOUBLE_EQ(c.value(r, "출하량").toDouble(), w.volume) << w.cno;
    EXPECT_EQ(c.value(r, "회전수").toInt(), w.loads) << w.cno;
    EXPECT_EQ(c.value(r, "회차수").toInt(), w.returns) << w.cno;
    EXPECT_EQ(c.value(r, "물차수").toInt(), w.water) << w.cno;
    EXPECT_EQ(c.value(r, "첫차").toString(), S(w.first)) << w.cno;
    // The first and last times are chosen before the hour is wrapped. By the shown text 01:10
    // would come before 6:50, but as "2510" it is the latest time of truck 1001.
    EXPECT_EQ(c.value(r, "막차").toString(), S(w.last)) << w.cno;
  }
  // 11.5 + 7 + 6.5 for the trucks above and 8 for truck 1003. The return and the deletion are not
  // in it.
  EXPECT_DOUBLE_EQ(station.g.LUBE_TOTAL, 33.0);
  // Three loads of truck 1001, two of 1002 and one of 1003.
  EXPECT_EQ(station.g.총회전수, 6);
  EXPECT_EQ(viewer->보기().합계행[2], "33.00");
  EXPECT_EQ(viewer->보기().합계행[3], "6");
}

// The ledger follows its own rule for what it lists: counted tickets and returns, both only with a
// volume above 0. Deletions and diversions stay out.
TEST_P(GeneralViewer, TruckLedgerListsEveryLoadAndKeepsUnknownTrucks) {
  ASSERT_TRUE(open(D(2015, 5, 20), D(2015, 6, 3)));
  struct Expect {
    QString cno;
    QDate date;
    int cono;
  };
  // Thirteen lines for the whole period: seven on 20 May, two on 21 May and one on each of four
  // later days.
  std::vector<Expect> expected;
  for (const Ticket& t : tickets())
    if (t.date >= D(2015, 5, 20) && t.date <= D(2015, 6, 3) && (counted(t.chek) || returned(t)) && t.lube > 0)
      expected.push_back({S(t.cno), t.date, t.cono});
  for (const char* filter : {"", "1001", "100"}) {
    SCOPED_TRACE(filter);
    // The filter must be set before the kind is chosen, since the rows are read at that moment.
    viewer->set검색차번호(S(filter));
    const Cursor& c = kind(9);
    EXPECT_EQ(station.g.FINAME, "CAR_SON2");
    size_t n = 0;
    for (const Expect& e : expected) {
      // An empty filter lets every truck through. "1001" leaves 8 lines, and "100" leaves none
      // because no truck has exactly that number, although the lookup on the form searches by part
      // of it.
      if (*filter && e.cno != S(filter)) continue;
      ++n;
      EXPECT_GE(find(c, {{"cno", e.cno}, {"date", e.date}, {"cono", e.cono}}), 0)
          << e.cno.toStdString() << " " << e.date.toString().toStdString();
    }
    EXPECT_EQ(c.rowCount(), int(n)) << "the truck filter is equality";
    // Only the unfiltered list holds both trucks looked up here.
    if (!*filter) {
      const int unknown = find(c, {{"cno", "1004"}});
      ASSERT_GE(unknown, 0);
      // Truck 1004 is not in the fleet list. Its line must stay, with an empty owner text, so the
      // lookup in that list may not drop unmatched tickets.
      EXPECT_EQ(c.value(unknown, "belong").toString(), "");
      const int hired = find(c, {{"cno", "1002"}});
      EXPECT_EQ(c.value(hired, "belong").toString(), "용차");
      EXPECT_EQ(c.value(hired, "name").toString(), "이기사") << "the fleet list's driver";
    }
  }
  // Four loads of truck 1001 at 08:00 for one site on four days: four lines.
  viewer->set검색차번호("1001");
  const Cursor& c = kind(9);
  int eight = 0;
  for (int r = 0; r < c.rowCount(); ++r) eight += c.value(r, "time").toString() == "0800";
  // The loads of 20, 21 and 25 May and 2 June. Grouping by time and site without the date would
  // fold them into one line.
  EXPECT_EQ(eight, 4);
  // "일자" shows month and day.
  const auto& grid = viewer->보기().격자;
  ASSERT_EQ(grid.size(), 12u);
  // Makes sure the column has a function before the next line calls it.
  ASSERT_TRUE(grid[2].계산);
  EXPECT_EQ(grid[2].계산(c, 0).toString(), "05.20");
}

// Export and print both work on the kind chosen last, so each step sets the kind first and then
// checks the file name or layout key that follows from it.
TEST_P(GeneralViewer, ExportsTheKindOnScreenAndPrintsItsLayout) {
  ASSERT_TRUE(open(D(2015, 5, 20), D(2015, 5, 20)));
  // Right after opening the file holds kind 51.
  ASSERT_TRUE(viewer->엑셀출력());
  EXPECT_EQ(station.g.ExcelFileName, "MADBF/View_ger_SONG_a5.xlsx");
  Sheet sheet = readSheet(station.folder.path(station.g.ExcelFileName));
  ASSERT_TRUE(sheet.ok) << sheet.error.toStdString();
  // One heading row, then one row per result row. The headings are field names, not the captions
  // of the grid.
  EXPECT_EQ(int(sheet.rows.size()), 1 + viewer->결과()->rowCount());
  EXPECT_EQ(sheet.text(0, 0), "mgGubun");
  // The ledger exports the lines shown.
  viewer->set검색차번호("1002");
  // The count is taken before the export, so the file is compared with what was on screen under
  // the filter.
  const int shown = kind(9).rowCount();
  ASSERT_TRUE(viewer->엑셀출력());
  EXPECT_EQ(station.g.ExcelFileName, "MADBF/View_CAR_SON2.xlsx");
  sheet = readSheet(station.folder.path(station.g.ExcelFileName));
  ASSERT_TRUE(sheet.ok);
  EXPECT_EQ(int(sheet.rows.size()), 1 + shown);
  // Every kind prints through its layout, with its approval row.
  for (const K::정의& k : K::전부()) {
    SCOPED_TRACE(k.번호);
    // The kind must be shown before printing, because the print takes its rows and layout from it.
    // The loop also covers kind 3, which has no button on the form.
    kind(k.번호);
    RecordingOutput out;
    ASSERT_TRUE(viewer->인쇄(false, out)) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(out.printed.size(), 1u);
    EXPECT_EQ(station.g.FINAME, k.키);
    EXPECT_EQ(station.g.결재칸수, 3);
  }
}

// Tries failures at three different positions, so an error late in the work must clean up as fully
// as one at the start.
TEST_P(GeneralViewer, AFailedReadEmptiesEverythingWithOneMessage) {
  for (int failAt : {1, 2, 3}) {
    SCOPED_TRACE(failAt);
    // A good run comes first and leaves 33 in the globals. The zero checked at the end therefore
    // comes from clearing and not from a value that was never set.
    ASSERT_TRUE(open(D(2015, 5, 20), D(2015, 5, 20)));
    dialogs.shown.clear();
    FailingSource failing(shipping, failAt);
    EXPECT_FALSE(open(D(2015, 5, 20), D(2015, 5, 20), &failing));
    // However many reads would have followed the failed one, the operator gets a single message.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, 일반일보틀::kReadFailed);
    EXPECT_EQ(viewer->결과()->rowCount(), 0);
    // Figures read before the failure must not remain, or the screen would show totals without
    // rows.
    EXPECT_DOUBLE_EQ(viewer->합계().기간총계(), 0);
    EXPECT_DOUBLE_EQ(station.g.LUBE_TOTAL, 0);
  }
}

// Each TEST_P above runs once for every entry in the backend list.
INSTANTIATE_TEST_SUITE_P(Backends, GeneralViewer, ::testing::ValuesIn(dbtest::kBackends));

// Needs neither a station nor a database, so it stands outside the suite that runs per backend.
TEST(GeneralViewerKinds, TheTwelveKindsAndTheirKeys) {
  QStringList buttons;
  for (const K::정의& k : K::전부()) buttons << k.단추;
  EXPECT_EQ(buttons, QStringList({"거래처별(A4)", "거래처별(A5)", "예정별", "규 격 별", "차량월별", "송장발행내역",
                                  "차량별", "차량 원장", "시간대별", "날자별", "월별", ""}));
  EXPECT_EQ(K::찾기(9)->키, "CAR_SON2");
  EXPECT_EQ(K::찾기(9)->양식, "car_son2");
  EXPECT_EQ(K::찾기(3)->키, "INSU_SONG");
  // A number without a kind gives a null pointer, so callers must check before using the result.
  EXPECT_EQ(K::찾기(2), nullptr);
  // The class digit is still found behind a leading space, and an empty code counts as not public.
  const std::pair<const char*, bool> classes[] = {{"200001", true}, {"400001", true}, {" 4001", true},
                                                  {"100001", false}, {"300001", false}, {"", false}};
  for (const auto& [code, pub] : classes) EXPECT_EQ(K::관급(S(code)), pub) << code;
  // Sunday, Saturday and Monday lie around the point where the week starts over, where a wrong
  // offset into the day names would show.
  EXPECT_EQ(일반일보틀::요일(D(2015, 5, 31)), "일");
  EXPECT_EQ(일반일보틀::요일(D(2015, 5, 30)), "토");
  EXPECT_EQ(일반일보틀::요일(D(2015, 5, 25)), "월");
}

}  // namespace
