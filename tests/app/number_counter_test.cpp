/*
 * Draws numbers from NumberCounter inside transactions that the test itself begins, commits or
 * rolls back. A number is spent only once the surrounding transaction commits, and both suites
 * rest on that rule. The first suite runs on each backend over one connection. The second lets
 * several threads, with a connection each, compete for one key in a single PostgreSQL database.
 */
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "app/db/connections.h"
#include "app/db/number_counter.h"
#include "app/db/schema_migrator.h"
#include "tests/support/fixtures.h"

namespace {

class CounterOnBackend : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    REQUIRE_BACKEND(QString(GetParam()));
    QString error;
    ASSERT_TRUE(dbtest::openMigrated(connections, handles::nhnd1, DbRole::Shipping, GetParam(), wf.folder(), &error))
        << error.toStdString();
  }
  QSqlDatabase db() { return connections.database(handles::nhnd1); }
  SqlDialect dialect() { return connections.dialect(handles::nhnd1); }

  // One number in its own transaction, as a caller takes it.
  qint64 take(const QString& key, qint64 floor) {
    QSqlDatabase d = db();
    EXPECT_TRUE(d.transaction());
    QString error;
    const auto n = NumberCounter(d, dialect()).next(key, floor, &error);
    EXPECT_TRUE(n.has_value()) << error.toStdString();
    EXPECT_TRUE(d.commit());
    // A missing number turns into -1, which no expectation asks for, so a failure shows as a plain
    // mismatch and the empty optional is not read.
    return n.value_or(-1);
  }

  TempWorkFolder wf;
  Connections connections;
};

TEST_P(CounterOnBackend, NumbersRiseAboveTheFloorAndAreNeverGivenTwice) {
  EXPECT_EQ(take("songjang 2026.12.26", 0), 1);
  EXPECT_EQ(take("songjang 2026.12.26", 0), 2);
  // Rows numbered elsewhere (up to 40) lift the next number above them.
  EXPECT_EQ(take("songjang 2026.12.26", 40), 41);
  // A lower floor later (the highest rows were deleted) never brings a number back.
  EXPECT_EQ(take("songjang 2026.12.26", 3), 42);
  // Keys count on their own.
  EXPECT_EQ(take("songjang 2026.12.27", 0), 1);
}

TEST_P(CounterOnBackend, ARolledBackTransactionGivesItsNumberAgain) {
  EXPECT_EQ(take("k", 0), 1);
  QSqlDatabase d = db();
  ASSERT_TRUE(d.transaction());
  QString error;
  // The counter stands at 1 after the first take, so this hands out 2. The rollback undoes that
  // step along with the transaction, and the next take gets 2 again.
  EXPECT_EQ(NumberCounter(d, dialect()).next("k", 0, &error).value_or(-1), 2);
  ASSERT_TRUE(d.rollback());
  EXPECT_EQ(take("k", 0), 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, CounterOnBackend, ::testing::ValuesIn(dbtest::kBackends));

// Several stations at once on the server: every number exactly once, no gaps,
// no request refused.
class CounterOnServer : public ::testing::TestWithParam<const char*> {};

TEST_P(CounterOnServer, StationsAskingAtOnceQueueInsteadOfRacing) {
  REQUIRE_PG();
  const QString database = pgtest::createDatabase("counter_race");
  {
    QSqlDatabase setup = pgtest::openOdbc(database, "counter_setup");
    QString error;
    ASSERT_TRUE(SchemaMigrator(setup, SqlDialect(SqlDialect::Kind::PostgreSQL)).migrate(DbRole::Shipping, &error))
        << error.toStdString();
    // Qt wants no live handle on a connection when it is removed, so the block ends setup before
    // removeDatabase runs.
    setup.close();
  }
  QSqlDatabase::removeDatabase("counter_setup");

  constexpr int kStations = 6, kEach = 20;
  std::vector<std::vector<qint64>> got(kStations);
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int s = 0; s < kStations; ++s) {
    threads.emplace_back([&, s] {
      // A Qt SQL connection belongs to the thread that opened it, so each thread opens, uses and
      // removes one under its own name.
      const QString name = QStringLiteral("counter_station_%1").arg(s);
      {
        QSqlDatabase db = pgtest::open(dbtest::driverOf(GetParam()), database, name);
        NumberCounter counter(db, SqlDialect(SqlDialect::Kind::PostgreSQL));
        for (int i = 0; i < kEach; ++i) {
          QString error;
          if (!db.transaction()) { ++failures; continue; }
          const auto n = counter.next("make_docu 261226", 0, &error);
          // A failed attempt is counted and not repeated.
          if (!n || !db.commit()) {
            db.rollback();
            ++failures;
            continue;
          }
          // Each thread appends only to its own vector, sized before the threads start, so no lock
          // is needed.
          got[size_t(s)].push_back(*n);
        }
        db.close();
      }
      QSqlDatabase::removeDatabase(name);
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures.load(), 0);
  std::set<qint64> all;
  for (const auto& g : got) all.insert(g.begin(), g.end());
  // The set drops repeats: 6 stations times 20 numbers must leave 120 different values, and with 1
  // as the lowest and 120 as the highest there can be no gap.
  ASSERT_EQ(int(all.size()), kStations * kEach);
  EXPECT_EQ(*all.begin(), 1);
  EXPECT_EQ(*all.rbegin(), kStations * kEach);
}

INSTANTIATE_TEST_SUITE_P(Drivers, CounterOnServer, ::testing::Values("postgres", "qpsql"));

}  // namespace
