// The day load on the heavy day of the busy-month fixture beside plain SQL
// over the same rows, on the embedded default and on PostgreSQL through ODBC
// and through Qt's own driver: the totals, the hourly and newest lists, the
// trip table and the own trucks' trips, and the year's totals.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "app/core/text.h"
#include "app/ui/controls/logic/pick_list.h"
#include "dispatch/console/console_model.h"
#include "tests/console/console_rig.h"
#include "tests/support/busy_month_fixture.h"
#include "tests/support/scripted_pick_list.h"

namespace {

using busymonth::kHeavyDay;

// Status 1 and 5 take a ticket out of every sum below. A NULL status reads as 0 through toInt()
// and so counts, the same as COALESCE(chek, 0) in the SQL of the trip test.
bool counted(const QVariant& chek) { return chek.toInt() != 1 && chek.toInt() != 5; }

// The class index of the console's class totals (관수, 수의, 민수, 개인), -1 none.
int classOf(const QString& scode) {
  // An empty code is read as a blank, which sorts below '1' and so lands in class 2. The exact
  // digits are tested before the range: "0A0001", "100001" and a leading blank give 2, while
  // "500001" matches nothing and gives -1.
  const QChar c = scode.isEmpty() ? QChar(u' ') : scode.at(0);
  if (c == u'2') return 0;
  if (c == u'4') return 1;
  if (c == u'3') return 3;
  if (c <= u'1') return 2;
  return -1;
}

// Volumes are compared with a tolerance because both sides add doubles, possibly in another order,
// and the last bits may differ.
constexpr double kCent = 0.005;

// Each test gets its own rig, filled database and loaded model, and compares the model with rows
// it selects itself. The model works on the rig's session and the pick list, so it is declared
// last and destroyed first.
class BusyDay : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    REQUIRE_BACKEND(GetParam());
    rig = std::make_unique<ConsoleRig>(QString::fromLatin1(GetParam()), kHeavyDay);
    ASSERT_TRUE(rig->ok) << rig->error.toStdString();
    QString error;
    // The rows have to be stored before the model loads, since the tests compare what this load
    // read.
    ASSERT_TRUE(busymonth::fill(rig->s->connections.database(handles::nhnd), ship(), &error)) << error.toStdString();
    model = std::make_unique<ConsoleModel>(*rig->s, picks);
    // The error text is checked after both calls; a fatal failure here keeps the test body from
    // running on a day that was not read.
    model->로드(kHeavyDay);
    model->초기화();
    ASSERT_TRUE(model->오류().isEmpty()) << model->오류().toStdString();
  }

  QSqlDatabase ship() { return rig->s->connections.database(handles::nhnd1); }
  std::vector<QVariantList> select(const QString& sql, const QVariantList& binds = {}) {
    return busymonth::select(ship(), sql, binds);
  }

  std::unique_ptr<ConsoleRig> rig;
  ScriptedPickList picks;
  std::unique_ptr<ConsoleModel> model;
};

INSTANTIATE_TEST_SUITE_P(Backends, BusyDay, ::testing::ValuesIn(dbtest::kBackends),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(BusyDay, TotalsAndTheYearAsPlainSqlGivesThem) {
  // No status filter here: the model's ticket cursor holds the uncounted tickets too, so the row
  // counts must agree before the loop drops them.
  const auto tickets = select("SELECT scode, lube, chek, bno FROM songjang WHERE date = ?", {kHeavyDay});
  ASSERT_EQ(model->송장().rowCount(), int(tickets.size()));
  double shipped = 0;
  int trucks = 0;
  std::array<double, 4> classes{};
  for (const QVariantList& t : tickets) {
    if (!counted(t[2])) continue;
    const QString bno = t[3].toString().trimmed();
    // Only plants 1 and 2 enter the shipped volume and the truck count. The class sums below take
    // any plant number, so a counted ticket with a blank bno adds to its class but not to tot_ch.
    if (bno == "1" || bno == "2") {
      shipped += t[1].toDouble();
      ++trucks;
    }
    if (const int c = classOf(t[0].toString()); c >= 0) classes[size_t(c)] += t[1].toDouble();
  }
  double planned = 0;
  for (const QVariantList& s : select("SELECT ye FROM yejung WHERE date = ?", {kHeavyDay})) planned += s[0].toDouble();
  const 일집계::결과& got = model->합계();
  EXPECT_NEAR(got.tot_ye, planned, kCent);
  EXPECT_NEAR(got.tot_ch, shipped, kCent);
  EXPECT_EQ(got.대수, trucks);
  for (size_t c = 0; c < classes.size(); ++c) EXPECT_NEAR(got.구분[c].출하합(), classes[c], kCent) << c;

  double year = 0, month = 0;
  // The range ends on the loaded day, so later tickets of the same month are in neither sum.
  // Customers of no class are left out of both.
  for (const QVariantList& r : select("SELECT date, scode, lube, chek FROM songjang WHERE date >= ? AND date <= ?",
                                      {QDate(2026, 1, 1), kHeavyDay})) {
    if (!counted(r[3]) || classOf(r[1].toString().trimmed()) < 0) continue;
    year += r[2].toDouble();
    // A driver may return the date as text instead of a QDate; the first ten characters are then
    // the ISO date, with any time part cut off.
    const QDate d = r[0].typeId() == QMetaType::QDate ? r[0].toDate() : QDate::fromString(r[0].toString().left(10), Qt::ISODate);
    if (d.month() == kHeavyDay.month()) month += r[2].toDouble();
  }
  EXPECT_NEAR(model->년().금년계, year, kCent);
  EXPECT_NEAR(model->년().당월계, month, kCent);
}

TEST_P(BusyDay, HourlyAndNewestListsHoldTheDaysTicketsInTheirOrder) {
  const auto all = select(
      "SELECT cono, cno, name, time, lube, code, saho, hyun, bno, chek FROM songjang WHERE date = ? ORDER BY cono",
      {kHeavyDay});
  const Cursor& hourly = model->시간별().rows;
  ASSERT_EQ(hourly.rowCount(), int(all.size()));
  // The current row is the last one, the highest ticket number of the day.
  EXPECT_EQ(model->시간별().current, hourly.rowCount() - 1);
  for (int r = 0; r < hourly.rowCount(); ++r) {
    const QVariantList& want = all[size_t(r)];
    SCOPED_TRACE(r);
    EXPECT_EQ(hourly.value(r, "cono").toInt(), want[0].toInt());
    EXPECT_EQ(hourly.value(r, "cno").toString(), want[1].toString());
    EXPECT_EQ(hourly.value(r, "name").toString(), want[2].toString());
    EXPECT_EQ(hourly.value(r, "time").toString(), want[3].toString());
    EXPECT_NEAR(hourly.value(r, "lube").toDouble(), want[4].toDouble(), kCent);
    EXPECT_EQ(hourly.value(r, "code").toInt(), want[5].toInt());
    EXPECT_EQ(hourly.value(r, "saho").toString(), want[6].toString());
    EXPECT_EQ(hourly.value(r, "hyun").toString(), want[7].toString());
    EXPECT_EQ(hourly.value(r, "BNO").toString(), want[8].toString());
  }
  // The newest list runs backwards by ticket number and drops status 1 only. Status 5 stays
  // visible although it is not counted, so counted() would be the wrong filter here.
  std::vector<QVariantList> shown;
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if ((*it)[9].toInt() != 1) shown.push_back(*it);
  const Cursor& newest = model->최근();
  ASSERT_EQ(newest.rowCount(), int(shown.size()));
  for (int r = 0; r < newest.rowCount(); ++r) {
    const QVariantList& want = shown[size_t(r)];
    SCOPED_TRACE(r);
    EXPECT_EQ(newest.value(r, "cono").toInt(), want[0].toInt());
    const QString time = want[3].toString();
    // The stored time has no separator: "0930" is shown as "09:30".
    EXPECT_EQ(newest.value(r, "시간").toString(), time.left(2) + ":" + time.right(2));
    EXPECT_EQ(newest.value(r, "saho").toString(), want[6].toString());
    EXPECT_NEAR(newest.value(r, "lube").toDouble(), want[4].toDouble(), kCent);
  }
}

TEST_P(BusyDay, TripTableAndOwnTrucksCountAsPlainSqlCounts) {
  const QDate first(2026, 3, 1), last(2026, 3, 31);
  auto counts = [&](const QString& sql, const QVariantList& binds) {
    std::map<QString, std::pair<int, QString>> out;  // cno -> count, largest driver
    for (const QVariantList& r : select(sql, binds)) out[r[0].toString()] = {r[1].toInt(), r[2].toString()};
    return out;
  };
  // Appended after a WHERE condition, hence the leading AND. Without COALESCE a NULL status would
  // make NOT IN yield NULL and the ticket would drop out of the count.
  const QString counted = " AND COALESCE(chek, 0) NOT IN (1, 5) GROUP BY cno";
  const auto day = counts("SELECT cno, COUNT(*), MAX(name) FROM songjang WHERE date = ?" + counted, {kHeavyDay});
  const auto month =
      counts("SELECT cno, COUNT(*), MAX(name) FROM songjang WHERE date >= ? AND date <= ?" + counted, {first, last});
  const auto water = counts("SELECT cno, COUNT(*), MAX(name) FROM wator WHERE wdate = ?" + counted, {kHeavyDay});
  // A number without rows gives zero trips and an empty name, which is what the table must show
  // for a truck that did not run.
  auto find = [](const auto& m, const QString& cno) {
    auto it = m.find(cno);
    return it == m.end() ? std::pair<int, QString>{0, {}} : it->second;
  };

  const std::vector<차량일운행::행>& rows = model->운행표().allRows();
  // The trucks of `car` by number, then the numbers that ran without being listed.
  std::vector<QString> expected;
  // Sorted as text, not by value; the table is compared row by row, so the order matters.
  for (const busymonth::Truck& t : busymonth::trucks()) expected.push_back(t.cno);
  std::sort(expected.begin(), expected.end());
  auto listed = [&](const QString& cno) { return std::find(expected.begin(), expected.end(), cno) != expected.end(); };
  // The map yields its numbers in text order. listed() searches the growing list, so a number
  // found in both the month's tickets and the water trips is added once, in the first pass.
  // Numbers whose leading value is 0 are skipped.
  for (const auto& [cno, c] : month)
    if (text::leadingNumber(cno) != 0 && !listed(cno)) expected.push_back(cno);
  for (const auto& [cno, c] : water)
    if (text::leadingNumber(cno) != 0 && !listed(cno)) expected.push_back(cno);
  // Must stop on a difference, because the loop indexes expected by the table's row.
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    const 차량일운행::행& r = rows[i];
    SCOPED_TRACE(r.cno.toStdString());
    EXPECT_EQ(r.cno.trimmed(), expected[i]);
    EXPECT_EQ(r.일회전수, find(day, r.cno).first);
    EXPECT_EQ(r.월회전수, find(month, r.cno).first);
    EXPECT_EQ(r.일물차수, find(water, r.cno).first);
    // A truck missing from `car` takes the largest driver name of its day.
    if (i >= busymonth::trucks().size()) {
      // An unlisted truck that ran this month but not today is expected to have an empty name.
      EXPECT_EQ(r.name, find(day, r.cno).second);
    }
  }

  // Own trucks: gubun 1 with counted tickets today, by number; the month's
  // trips of every number of the same value.
  std::map<long long, int> monthByNumber;
  // Spellings of one number are added together: trips under "0123" and "123" both go to 123.
  for (const auto& [cno, c] : month) monthByNumber[text::leadingNumber(cno)] += c.first;
  std::vector<busymonth::Truck> own;
  // Today's trips are looked up by the exact spelling, unlike the month's: a truck "123" whose
  // tickets today all say "0123" is not in the list.
  for (const busymonth::Truck& t : busymonth::trucks())
    if (t.gubun == "1" && find(day, t.cno).first > 0) own.push_back(t);
  std::sort(own.begin(), own.end(), [](const auto& a, const auto& b) { return a.cno < b.cno; });
  const Cursor& shown = model->자차();
  ASSERT_EQ(shown.rowCount(), int(own.size()));
  for (int r = 0; r < shown.rowCount(); ++r) {
    const busymonth::Truck& t = own[size_t(r)];
    SCOPED_TRACE(t.cno.toStdString());
    EXPECT_EQ(shown.value(r, "cno").toString(), t.cno);
    EXPECT_EQ(shown.value(r, "회전").toInt(), find(day, t.cno).first);
    EXPECT_EQ(shown.value(r, "월회전").toInt(), monthByNumber[text::leadingNumber(t.cno)]);
    // The site shown is that of the truck's last counted ticket today; at equal times the higher
    // ticket number wins. Only the first row is used.
    const auto latest = select("SELECT hyun FROM songjang WHERE date = ? AND cno = ? AND COALESCE(chek, 0) NOT IN "
                               "(1, 5) ORDER BY time DESC, cono DESC",
                               {kHeavyDay, t.cno});
    // Each truck in own has a counted ticket today, so a row must exist; front() on an empty
    // vector would be undefined.
    ASSERT_FALSE(latest.empty());
    EXPECT_EQ(shown.value(r, "운행현장").toString(), latest.front()[0].toString());
  }
}

}  // namespace
