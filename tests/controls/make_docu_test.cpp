#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <latch>
#include <set>
#include <thread>

#include "app/db/data_router.h"
#include "app/db/schema_migrator.h"
#include "app/orders/make_docu.h"
#include "tests/controls/qstring_print.h"
#include "tests/support/fixtures.h"

namespace {

// The sales connection of one station, on SQLite or on the PostgreSQL server.
struct SalesStation {
  Connections connections;
  CursorStore cursors;
  DataRouter router{connections, cursors};

  bool openSqlite(const QString& file) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connections.qtName(handles::nhnd));
    db.setDatabaseName(file);
    if (!db.open()) return false;
    connections.add(handles::nhnd, db, SqlDialect(SqlDialect::Kind::SQLite));
    return migrate();
  }
  bool openPg(const QString& database, pgtest::Driver driver = pgtest::Driver::Odbc) {
    QSqlDatabase db = pgtest::open(driver, database, connections.qtName(handles::nhnd));
    if (!db.isOpen()) return false;
    connections.add(handles::nhnd, db, SqlDialect(SqlDialect::Kind::PostgreSQL));
    return migrate();
  }
  bool migrate() {
    QString err;
    return SchemaMigrator(connections.database(handles::nhnd), connections.dialect(handles::nhnd))
        .migrate(DbRole::Sales, &err);
  }
  void exec(const QString& sql) {
    QSqlQuery q(connections.database(handles::nhnd));
    ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
  }
};

const QDate kDay(2026, 3, 9);

class MakeDocu : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(station.openSqlite(wf.folder().path("sales.sqlite"))); }
  QString issue(const QString& cls) {
    const 주문번호결과 r = 주문번호발급(station.router).make_docu(cls, kDay);
    EXPECT_TRUE(r.ok) << r.메시지.toStdString();
    return r.번호;
  }
  TempWorkFolder wf;
  SalesStation station;
};

TEST_F(MakeDocu, PublicSheetsCountFromOneAndFollowTheStoredNumbers) {
  EXPECT_EQ(issue("2"), "2260309001");
  station.exec("INSERT INTO K18A (D18_ORDER, D18_FSTDAY) VALUES ('2260309001', '2026.03.09')");
  EXPECT_EQ(issue("2"), "2260309002");
  // Another day has its own sequence.
  EXPECT_EQ(주문번호발급(station.router).make_docu("2", kDay.addDays(1)).번호, "2260310001");
}

TEST_F(MakeDocu, PrivateClassDigitComesFromTheOrderSheetCursor) {
  EXPECT_EQ(issue("1"), "1260309001");  // no cursor k17a: class digit 1
  Cursor k17a(QStringList{"d11_code"});
  k17a.appendRecord({{"d11_code", "400012"}});
  station.cursors.put("k17a", k17a);
  EXPECT_EQ(issue("4"), "4260309002");
  station.cursors.get("k17a")->next();  // past the last row: no current row
  EXPECT_EQ(issue("3"), "1260309003");
}

TEST_F(MakeDocu, GreatestNumericValueOfTheDayGivesTheSequence) {
  station.exec("INSERT INTO K17A (D17_ORDER, date) VALUES ('1260309007', '2026.03.09')");
  station.exec("INSERT INTO K17A (D17_ORDER, date) VALUES ('4260309002', '2026.03.09')");
  station.exec("INSERT INTO K17A (D17_ORDER, date) VALUES ('1260308050', '2026.03.08')");
  EXPECT_EQ(issue("1"), "1260309003");
}

TEST_F(MakeDocu, ANumberTakenMeanwhileIsSkipped) {
  // Another station has taken 001 and 002 but not yet saved its sheets.
  station.exec("INSERT INTO pdmx_docu (docu_no, docu_tab, docu_date) VALUES ('2260309001', 'K18A', '2026.03.09')");
  station.exec("INSERT INTO pdmx_docu (docu_no, docu_tab, docu_date) VALUES ('2260309002', 'K18A', '2026.03.09')");
  EXPECT_EQ(issue("2"), "2260309003");
  // A stored sheet that carries the number the greatest value leads to.
  station.exec("INSERT INTO K17A (D17_ORDER, date) VALUES ('4260309002', '2026.03.09')");
  station.exec("INSERT INTO K17A (D17_ORDER, date) VALUES ('1260309003', '2026.03.08')");
  station.exec("INSERT INTO K17A (D17_ORDER, date) VALUES ('1260309003', '2026.03.09')");
  EXPECT_EQ(issue("1"), "1260309004");
}

// The day's greatest number is a class-4 sheet's 002, while the sales side has
// stored private sheets 003 .. 060 without the register: every one of those is
// skipped, however many, and the next free number is given.
TEST_F(MakeDocu, NoRequestIsRefusedWhileNumbersAreFree) {
  station.exec("INSERT INTO K17A (D17_ORDER, date) VALUES ('4260309002', '2026.03.09')");
  for (int seq = 3; seq <= 60; ++seq)
    station.exec(QString("INSERT INTO K17A (D17_ORDER, date) VALUES ('%1', '2026.03.09')")
                     .arg(docu::number(u'1', kDay, seq)));
  EXPECT_EQ(issue("1"), "1260309061");
  EXPECT_EQ(issue("1"), "1260309062");
}

TEST_F(MakeDocu, SequencePast999IsRefusedWithAMessage) {
  station.exec("INSERT INTO K18A (D18_ORDER, D18_FSTDAY) VALUES ('2260309998', '2026.03.09')");
  EXPECT_EQ(issue("2"), "2260309999");
  station.exec("INSERT INTO K18A (D18_ORDER, D18_FSTDAY) VALUES ('2260309999', '2026.03.09')");
  const 주문번호결과 r = 주문번호발급(station.router).make_docu("2", kDay);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.번호.isEmpty());
  EXPECT_EQ(r.메시지, 주문번호발급::kTooMany);
}

TEST_F(MakeDocu, AFailedReadIsReportedNotNumbered) {
  station.connections.close(handles::nhnd);
  const 주문번호결과 r = 주문번호발급(station.router).make_docu("2", kDay);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.메시지, 주문번호발급::kReadFailed);
}

// Two stations on one PostgreSQL server ask for numbers at the same moment.
TEST(MakeDocuOnServer, TwoStationsAtOnceGetDifferentNumbers) {
  REQUIRE_PG();
  const QString database = pgtest::createDatabase("docu");
  {
    SalesStation setup;
    ASSERT_TRUE(setup.openPg(database));
  }
  constexpr int kEach = 30;
  std::latch start(2);
  std::vector<QString> got[2];
  std::vector<QString> failures[2];
  auto station = [&](int i) {
    SalesStation s;
    if (!s.openPg(database)) {
      failures[i].push_back("connect");
      start.count_down();
      return;
    }
    start.arrive_and_wait();
    for (int n = 0; n < kEach; ++n) {
      const 주문번호결과 r = 주문번호발급(s.router).make_docu("2", kDay);
      if (r.ok)
        got[i].push_back(r.번호);
      else
        failures[i].push_back(r.메시지);
    }
  };
  std::thread a(station, 0), b(station, 1);
  a.join();
  b.join();
  EXPECT_TRUE(failures[0].empty() && failures[1].empty());
  std::set<QString> all(got[0].begin(), got[0].end());
  all.insert(got[1].begin(), got[1].end());
  EXPECT_EQ(all.size(), size_t(2 * kEach));
  // Together they used the sequences 001 .. 060 without a gap.
  EXPECT_EQ(*all.begin(), "2260309001");
  EXPECT_EQ(*all.rbegin(), QString("2260309%1").arg(2 * kEach, 3, 10, QChar('0')));
}

// Many stations on one server asking at once, public and private sheets mixed:
// while numbers are free no request is refused, and each table's day gets
// every sequence once, without a gap.
class MakeDocuUnderLoad : public ::testing::TestWithParam<const char*> {};

TEST_P(MakeDocuUnderLoad, EightStationsAtOnceAreNeverRefused) {
  REQUIRE_PG();
  const pgtest::Driver driver = dbtest::driverOf(GetParam());
  const QString database = pgtest::createDatabase("docu_load");
  {
    SalesStation setup;
    ASSERT_TRUE(setup.openPg(database, driver));
  }
  constexpr int kStations = 8, kEach = 50;
  std::latch start(kStations);
  std::vector<std::vector<QString>> got(kStations);
  std::atomic<int> refusals{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kStations; ++i) {
    threads.emplace_back([&, i] {
      SalesStation s;
      const bool open = s.openPg(database, driver);
      start.arrive_and_wait();
      if (!open) {
        refusals += kEach;
        return;
      }
      for (int n = 0; n < kEach; ++n) {
        const 주문번호결과 r = 주문번호발급(s.router).make_docu((i + n) % 2 ? "2" : "1", kDay);
        if (r.ok)
          got[size_t(i)].push_back(r.번호);
        else
          ++refusals;
      }
    });
  }
  for (auto& t : threads) t.join();
  std::set<QString> all;
  for (const auto& g : got) all.insert(g.begin(), g.end());
  std::printf("make_docu on %s: %d stations, %d requests, %d refused, %zu distinct numbers\n", GetParam(), kStations,
              kStations * kEach, refusals.load(), all.size());
  EXPECT_EQ(refusals.load(), 0);
  ASSERT_EQ(all.size(), size_t(kStations * kEach));
  // Half of the requests were public: 2yymmdd001 .. 200, the others private 1yymmdd001 .. 200.
  const int perClass = kStations * kEach / 2;
  for (int seq = 1; seq <= perClass; ++seq) {
    EXPECT_TRUE(all.count(docu::number(u'2', kDay, seq))) << seq;
    EXPECT_TRUE(all.count(docu::number(u'1', kDay, seq))) << seq;
  }
}

INSTANTIATE_TEST_SUITE_P(Drivers, MakeDocuUnderLoad, ::testing::Values("postgres", "qpsql"));

}  // namespace
