// The per-truck trip table: what a build counts and in which row order, the
// day mix file, and the one-trip changes between builds.
#include "fleet/trips/trip_table.h"

#include <gtest/gtest.h>

#include "app/core/dates.h"
#include "tests/console/console_rig.h"

namespace {

class TripTable : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::string(GetParam()) == "postgres" && !pgtest::available()) GTEST_SKIP() << "PostgreSQL test server not set";
    rig = std::make_unique<ConsoleRig>(QString::fromLatin1(GetParam()), QDate(2026, 3, 10));
    ASSERT_TRUE(rig->ok) << rig->error.toStdString();
    table = std::make_unique<차량일운행>(rig->s->router, rig->s->local, rig->s->areas, rig->g());
    table->onFirstRow = [this](const 차량일운행::행& r) { panel << r.cno; };
  }
  void trip(int cono, const char* cno, int chek, const QDate& date = {}) {
    ConsoleRig::T t;
    t.cono = cono;
    t.cno = cno;
    t.chek = chek;
    t.date = date;
    rig->ticket(t);
  }
  void water(int cono, const char* cno, int chek, const QDate& date) {
    rig->insert(
        handles::nhnd1, "wator",
        {{"wdate", date}, {"cono", cono}, {"cno", cno}, {"name", "물차기사"}, {"wTime", "10:00"}, {"chek", chek}});
  }
  std::unique_ptr<ConsoleRig> rig;
  std::unique_ptr<차량일운행> table;
  QStringList panel;
};

INSTANTIATE_TEST_SUITE_P(Backends, TripTable, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return std::string(info.param); });

TEST_P(TripTable, BuildCountsTripsAndOrdersTheRows) {
  rig->truck("2001", "나기사", "1", "용차");
  rig->truck("1001", "가기사");
  rig->truck("0000", "영기사");
  const QDate day = rig->day;
  // Statuses 0, 2, 3, 4 and 6 are trips; 1 and 5 are not.
  int n = 0;
  for (int chek : {0, 2, 3, 4, 6, 1, 5}) trip(++n, "1001", chek);
  trip(++n, "1001", 0, day.addDays(5));      // later in the month: the month counts it
  trip(++n, "1001", 0, QDate(2026, 2, 27));  // another month
  trip(++n, "3005", 0);                      // a truck missing from the truck table
  trip(++n, "0000", 0);                      // reads as 0: never counted
  trip(++n, "", 0);
  water(1, "2001", 0, day);
  water(2, "2001", 1, day);
  water(3, "2001", 0, day.addDays(-3));
  water(4, "4444", 0, day);  // water trips only
  QString error;
  ASSERT_TRUE(table->총차량운행현황(&error)) << error.toStdString();
  EXPECT_EQ(rig->g().lcymd, "260310");

  struct Row {
    const char* cno;
    const char* name;
    const char* belong;
    int day, month, waterDay, waterMonth;
  };
  const Row want[] = {
      {"0000", "영기사", "자차", 0, 0, 0, 0}, {"1001", "가기사", "자차", 5, 6, 0, 0},
      {"2001", "나기사", "용차", 0, 0, 1, 2}, {"3005", "김기사", "", 1, 1, 0, 0},
      {"4444", "물차기사", "", 0, 0, 1, 1},
  };
  const auto rows = table->rows();
  ASSERT_EQ(rows.size(), std::size(want));
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(want[i].cno);
    EXPECT_EQ(rows[i].cno, want[i].cno);
    EXPECT_EQ(rows[i].name, QString::fromUtf8(want[i].name));
    EXPECT_EQ(rows[i].구분, QString::fromUtf8(want[i].belong));
    EXPECT_EQ(rows[i].일회전수, want[i].day);
    EXPECT_EQ(rows[i].월회전수, want[i].month);
    EXPECT_EQ(rows[i].일물차수, want[i].waterDay);
    EXPECT_EQ(rows[i].월물차수, want[i].waterMonth);
  }
  // The local table holds the same rows; the day's mix file exists.
  LocalTable stored = rig->s->local.table(차량일운행::kTable);
  ASSERT_EQ(stored.count(), 5);
  EXPECT_EQ(stored.records()[1].value("월회전수").toInt(), 6);
  EXPECT_TRUE(rig->s->local.tableExists("MDBF\\MD260310"));
  ASSERT_NE(rig->s->areas.byAlias("mj_data"), nullptr);
  EXPECT_EQ(rig->s->areas.byAlias("mj_data")->number, 15);
}

TEST_P(TripTable, OneTripChangesBetweenBuilds) {
  rig->truck("1001", "가기사");
  rig->truck("1002", "나기사");
  trip(1, "1002", 0);
  QString error;
  ASSERT_TRUE(table->총차량운행현황(&error)) << error.toStdString();
  struct Case {
    const char* cno;
    const char* direction;
    bool found;
    int day1001, day1002;
  };
  const Case cases[] = {
      {" 1002 ", "DW", true, 0, 0},                               // blanks at the ends ignored
      {"1001", "DW", true, -1, 0},                                // no lower limit
      {"1002", "UP", true, -1, 1},  {"1001", "XX", true, -1, 1},  // any other word changes nothing
      {"100", "UP", false, -1, 1},                                // the whole number must match
      {"", "UP", false, -1, 1},
  };
  int refreshes = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.cno, c.direction).toStdString());
    EXPECT_EQ(table->carupdw(c.cno, c.direction), c.found);
    if (c.found) ++refreshes;
    EXPECT_EQ(table->find("1001")->일회전수, c.day1001);
    EXPECT_EQ(table->find("1002")->일회전수, c.day1002);
    EXPECT_EQ(table->find("1001")->월회전수, c.day1001);
  }
  // The panel goes to the table's first row after every change that found its truck.
  EXPECT_EQ(panel.size(), refreshes);
  EXPECT_EQ(panel.front(), "1001");
  EXPECT_EQ(rig->s->local.table(차량일운행::kTable).records()[1].value("일회전수").toInt(), 1);

  // A water trip filters the table to the trucks that ran today.
  EXPECT_FALSE(table->waterupdw("9999", "UP"));
  EXPECT_TRUE(table->waterupdw("1002", "UP"));
  ASSERT_EQ(table->rows().size(), 2u);  // 1001 shows -1 trips, which is not 0
  table->carupdw("1001", "UP");
  EXPECT_EQ(table->rows().size(), 1u);
  EXPECT_EQ(table->rows()[0].일물차수, 1);
  // The next build recomputes from the server and drops the filter.
  ASSERT_TRUE(table->총차량운행현황(&error));
  EXPECT_EQ(table->rows().size(), 2u);
  EXPECT_EQ(table->find("1002")->일회전수, 1);
  EXPECT_EQ(table->find("1002")->일물차수, 0);
}

TEST_P(TripTable, AnExistingDayMixFileIsKept) {
  QString error;
  const QString path = 차량일운행::dayMixFile(rig->day);
  ASSERT_TRUE(table->총차량운행현황(&error)) << error.toStdString();
  LocalTable mix = rig->s->local.table(path);
  ASSERT_TRUE(mix.valid());
  ASSERT_GT(mix.append({{"msx", "001"}, {"code", 12}}, &error), 0) << error.toStdString();
  ASSERT_TRUE(table->총차량운행현황(&error));
  EXPECT_EQ(rig->s->local.table(path).count(), 1);
}

}  // namespace
