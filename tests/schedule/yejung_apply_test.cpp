// The recount of one schedule from its counted tickets, on both backends.
#include "schedules/yejung_apply.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include "tests/schedule/schedule_rig.h"

namespace {

// The rig's working date under a short name, so rows and station agree on the day.
const QDate kDay = ScheduleRig::kDay;

using Recount = OnBackend;

// Statuses 0, 2, 3, 4 and 6 count in these cases, 1 and 5 do not. In the third case the loads add
// up to 6 + 5.5 + 4 + 2 = 17.5, leaving 12.5 of 30, and f_time is the latest time, 0900, although
// the ticket with the highest number says 0700.
TEST_P(Recount, CountsTheTicketsOfTheDateThatCount) {
  ScheduleRig& r = *rig;
  struct Ticket {
    int cono;
    double lube;
    int chek;
    const char* time;
    const char* cno;
  };
  struct Case {
    const char* what;
    double ye;
    std::vector<Ticket> tickets;
    int nuge;
    double ch, jan;
    const char* f_time;
  } cases[] = {
      {"no tickets", 20, {}, 0, 0, 20, ""},
      {"only uncounted tickets", 20, {{1, 6, 1, "0900", "1001"}, {2, 6, 5, "1000", "1002"}}, 0, 0, 20, ""},
      {"statuses 2, 3, 4 and 6 count with their load",
       30,
       {{1, 6, 2, "0800", "1001"}, {2, 5.5, 3, "0830", "1002"}, {3, 4, 4, "0900", "1003"}, {4, 2, 6, "0700", "1004"}},
       4,
       17.5,
       12.5,
       "0900"},
      {"more shipped than planned", 6, {{1, 6, 0, "0900", "1001"}, {2, 6, 0, "0930", "1002"}}, 2, 12, -6, "0930"},
      {"a cancelled last ticket gives the time back",
       30,
       {{1, 6, 0, "0900", "1001"}, {2, 6, 0, "1000", "1002"}, {3, 6, 1, "1100", "1003"}},
       2,
       12,
       18,
       "1000"},
      {"times past midnight are the greatest text",
       30,
       {{1, 6, 0, "2330", "1001"}, {2, 6, 0, "2415", "1002"}},
       2,
       12,
       18,
       "2415"},
  };
  int code = 0;
  for (const Case& c : cases) {
    ++code;
    // Counters of 99 prove that the recount replaces what is stored. Adding to it or subtracting
    // from it would miss the expected figures.
    r.schedule(kDay, code, c.ye, 99, 99);  // stale counters
    // Ticket numbers are spread by case: ticket 4 of the third case becomes 34, so the cases do
    // not collide on the shared date.
    for (const Ticket& t : c.tickets) r.ticket(kDay, code * 10 + t.cono, code, t.lube, t.chek, t.time, t.cno);
    r.ticket(kDay.addDays(-1), code * 10 + 9, code, 50);  // same number on another date
    const 처리결과 res = yejung_apply(r.st().router, kDay, code);
    ASSERT_TRUE(res.ok()) << c.what << ": " << res.오류.toStdString();
    // Exactly one schedule row is updated, even when no ticket counts and the result is zero.
    EXPECT_EQ(res.행수, 1) << c.what;
    const 예정 e = *r.read(kDay, code);
    EXPECT_EQ(e.nuge, c.nuge) << c.what;
    EXPECT_NEAR(e.ch, c.ch, 1e-9) << c.what;
    EXPECT_NEAR(e.jan, c.jan, 1e-9) << c.what;
    // Trimmed so that blanks padding the stored text do not matter. Without a counted ticket the
    // time is empty.
    EXPECT_EQ(e.f_time.trimmed(), QString(c.f_time)) << c.what;
    EXPECT_EQ(e.f_carno, "1001") << c.what << ": the last issued truck is kept";
    EXPECT_NEAR(e.ye, c.ye, 1e-9) << c.what;
  }
}

TEST_P(Recount, ANumberWithoutAScheduleChangesNothing) {
  ScheduleRig& r = *rig;
  r.schedule(kDay, 1, 10, 4, 1);
  // The ticket names schedule 2, which has no row.
  r.ticket(kDay, 1, 2, 6);
  const 처리결과 res = yejung_apply(r.st().router, kDay, 2);
  ASSERT_TRUE(res.ok());
  // No matching row is a success with zero rows, not an error.
  EXPECT_EQ(res.행수, 0);
  EXPECT_EQ(r.codes(kDay), (std::vector<int>{1}));
  // Schedule 1 has no tickets, so a recount that strayed onto it would have turned its 4 into 0.
  EXPECT_DOUBLE_EQ(r.read(kDay, 1)->ch, 4);
}

TEST_P(Recount, WorksOnTheWorkingDateAndInsideTheCallersTransaction) {
  ScheduleRig& r = *rig;
  r.schedule(kDay, 1, 10);
  r.ticket(kDay, 1, 1, 6);
  {
    // Left without a commit, so the recount is undone at the end of the block. This works only if
    // the recount uses the caller's connection and does not commit on its own.
    ServerTransaction tx(r.st().connections, handles::nhnd1);
    ASSERT_TRUE(yejung_apply(r.st().router, r.g(), 1).ok());
    // rolled back with the transaction
  }
  EXPECT_DOUBLE_EQ(r.read(kDay, 1)->ch, 0);
  // The same call outside a transaction keeps its result. This overload takes the date from the
  // station's globals.
  ASSERT_TRUE(yejung_apply(r.st().router, r.g(), 1).ok());
  EXPECT_DOUBLE_EQ(r.read(kDay, 1)->ch, 6);
}

INSTANTIATE_TEST_SUITE_P(Backends, Recount, ::testing::Values("sqlite", "postgres"));

// A recount that starts while another station's ticket issue holds the line
// (its ticket stored, its transaction not yet committed) counts that ticket
// once the issue commits; it never writes the older count over the issue's.
// The issue runs the statements of the plant link's issue on a connection of
// its own thread and commits only once the recount is seen waiting.
TEST(RecountOnPostgres, ARecountWaitingForAnOpenIssueCountsItsTicket) {
  REQUIRE_PG();
  for (const char* backend : {"qpsql", "postgres"}) {
    ScheduleRig r(backend);
    ASSERT_TRUE(r.opened) << backend;
    r.schedule(kDay, 1, 100, 0, 0);
    const QString main = r.ship().connectionName();
    QMutex m;
    QWaitCondition cv;
    // Guarded by m. The main thread waits for it so that the recount starts only after the issue
    // has its row lock.
    bool issued = false;
    QString issueError;
    std::unique_ptr<QThread> issuer(QThread::create([&] {
      {
        // The clone gives this thread a connection of its own under its own name, as Qt requires.
        QSqlDatabase db = QSqlDatabase::cloneDatabase(main, QStringLiteral("issuer"));
        auto step = [&](const char* sql, const QVariantList& values = {}) {
          QSqlQuery q(db);
          q.prepare(QString::fromUtf8(sql));
          for (const QVariant& v : values) q.addBindValue(v);
          // Only the first error is kept, since later statements in a failed transaction merely
          // fail as a consequence.
          if (!q.exec() && issueError.isEmpty()) issueError = q.lastError().text();
          return q;
        };
        if (!db.open()) issueError = db.lastError().text();
        db.transaction();
        // Takes the row lock and holds it until the commit. The new ch is repeated for jan because
        // SQL still sees the old value there: 100 - (0 + 5) = 95.
        step("UPDATE yejung SET nuge = COALESCE(nuge, 0) + 1, ch = COALESCE(ch, 0) + 5, "
             "jan = COALESCE(ye, 0) - (COALESCE(ch, 0) + 5), f_time = '0930' WHERE date = ? AND code = 1",
             {kDay});
        step("INSERT INTO songjang (DATE, CONO, CODE, LUBE, CHEK, TIME, CNO) VALUES (?, 1, 1, 5, 0, '0930', '1001')",
             {kDay});
        {
          QMutexLocker lock(&m);
          // Set even when a statement failed, so the main thread is not left waiting; the error is
          // checked after the join.
          issued = true;
          cv.wakeAll();
        }
        // Committed once the recount waits for a lock held here.
        for (int look = 0; look < 100000; ++look) {
          // An ungranted lock in this database shows a session waiting. The number of looks is
          // bounded, so the issue goes on to commit even if none is seen.
          QSqlQuery w = step("SELECT COUNT(*) FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                             "WHERE NOT l.granted AND a.datname = current_database()");
          if (w.next() && w.value(0).toInt() > 0) break;
          QThread::yieldCurrentThread();
        }
        if (!db.commit() && issueError.isEmpty()) issueError = db.lastError().text();
        db.close();
      }
      // Comes after the inner block because Qt wants no handle or query of a connection left when
      // it is removed.
      QSqlDatabase::removeDatabase(QStringLiteral("issuer"));
    }));
    issuer->start();
    {
      QMutexLocker lock(&m);
      while (!issued) cv.wait(&m);
    }
    const 처리결과 res = yejung_apply(r.st().router, kDay, 1);
    // The thread uses locals of this scope, so it has to end before issueError is read and before
    // they are destroyed.
    issuer->wait();
    ASSERT_TRUE(issueError.isEmpty()) << backend << ": " << issueError.toStdString();
    ASSERT_TRUE(res.ok()) << backend << ": " << res.오류.toStdString();
    const 예정 e = *r.read(kDay, 1);
    // A count taken before the issue committed would have stored 0 tickets, 0 shipped and 100
    // remaining.
    EXPECT_EQ(e.nuge, 1) << backend;
    EXPECT_DOUBLE_EQ(e.ch, 5) << backend;
    EXPECT_DOUBLE_EQ(e.jan, 95) << backend;
  }
}

}  // namespace
