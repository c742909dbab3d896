// A dispatch station whose PostgreSQL server really stops and starts while the
// schedule poll runs and while loads are issued one after another, over Qt's
// own driver and over ODBC: after the server is back the next poll reads, the
// ticket whose commit did not answer is settled by its token, and every load
// is stored exactly once, without a restart of the station.

#include <set>

#include "app/print/layout_folder.h"
#include "dispatch/console/plant_host.h"
#include "tests/support/manual_timers.h"
#include "tests/support/pg_instance.h"
#include "tests/ticket/ticket_rig.h"

namespace {

// The test's own server first: the rig's databases are made on it.
struct StationOnOwnServer {
  PgInstance pg;
  std::unique_ptr<TicketRig> rig;
  std::unique_ptr<ManualTimers> timers;
  std::unique_ptr<PlantHost> plants;
  QStringList status;

  explicit StationOnOwnServer(const char* backend) {
    if (!pg.ok()) return;
    rig = std::make_unique<TicketRig>(QString::fromLatin1(backend));
    timers = std::make_unique<ManualTimers>(&rig->clock);
    QString error;
    EXPECT_GT(LayoutFolder(rig->s->folder).installMissing(CHULHA_PRINT_FOLDER, &error), 0) << error.toStdString();
    rig->s->keeper.onStatus = [this](const QString& t) { status << t; };
    // The attempts run where the test can see them end.
    rig->s->keeper.watch(ConnectionKeeper::Attempts::Inline);
  }
  ~StationOnOwnServer() {
    if (plants) plants->close();
    plants.reset();
    if (rig) rig->s->keeper.stop();
  }
  bool open() {
    plants = std::make_unique<PlantHost>(*rig->s, rig->console, *timers);
    QString why;
    const bool ok = plants->open([](int) { return true; }, &why);
    EXPECT_TRUE(ok) << why.toStdString();
    return ok;
  }
  // The keeper's timer, once the pause before its next attempt has passed,
  // until every handle on the server is back.
  void reconnect() {
    for (int i = 0; i < 20 && !rig->s->keeper.awayHandles().isEmpty(); ++i) {
      timers->advance(5000);
      rig->s->keeper.tick();
    }
  }
  void load(int row, int code, const QString& cno) {
    QueueRow r;
    r.code = code;
    r.cono = 50 + row;
    r.cno = cno;
    r.name = QString::fromUtf8("김기사");
    r.bcode = "1240";
    r.t_bcode = "1240";
    r.s_lube = r.lube = 6.0;
    r.time = "    ";
    r.bno = "1";
    QString error;
    ASSERT_TRUE(plants->queue(1).write({{row, r}}, &error)) << error.toStdString();
  }
  int logCount(const QString& what) { return int(rig->logText().count(what)); }
};

}  // namespace

class StationServerRestart : public ::testing::TestWithParam<const char*> {};

TEST_P(StationServerRestart, ThePollAfterTheServerCameBackReadsTheDay) {
  StationOnOwnServer st(GetParam());
  REQUIRE_OWN_PG(st.pg);
  TicketRig& rig = *st.rig;
  rig.line(1, 30, 0, 0);
  ASSERT_TRUE(st.open());
  st.timers->advance(10000);
  const int reloadsBefore = rig.console.reloads;

  ASSERT_TRUE(st.pg.stop());
  st.timers->advance(10000);  // the poll finds the server gone
  EXPECT_TRUE(rig.s->keeper.away(handles::nhnd1));
  st.timers->advance(10000);  // and again, without a second line
  ASSERT_TRUE(st.pg.start()) << st.pg.error().toStdString();
  st.reconnect();
  ASSERT_FALSE(rig.s->keeper.away(handles::nhnd1));

  // Another station adds a schedule: the next poll reads it and reloads the day.
  rig.line(2, 12, 0, 0);
  st.timers->advance(10000);
  EXPECT_GT(rig.console.reloads, reloadsBefore);
  // Every handle on the stopped server went away and came back; the status line
  // said so while it lasted and once at the end.
  ASSERT_FALSE(st.status.isEmpty());
  EXPECT_EQ(st.status.first(), "출하 서버 (nhnd1) 연결이 끊겼습니다. 다시 연결하는 중입니다.");
  EXPECT_EQ(st.status.last(),
            "영업 서버 (nhnd), 출하 서버 (nhnd1), 품질 서버 (nhnd2), 자재 서버 (nhnd3)에 다시 연결되었습니다.");
  EXPECT_EQ(st.status.filter("다시 연결되었습니다").size(), 1) << st.status.join('|').toStdString();
  EXPECT_EQ(st.logCount("서버 연결 끊김: 출하 서버 (nhnd1)"), 1);
  EXPECT_EQ(st.logCount("서버 다시 연결: 출하 서버 (nhnd1)"), 1);
}

TEST_P(StationServerRestart, AnIssueLoopThroughARestartStoresEveryLoadOnce) {
  StationOnOwnServer st(GetParam());
  REQUIRE_OWN_PG(st.pg);
  TicketRig& rig = *st.rig;
  rig.line(1, 60, 0, 0);
  rig.mix("1240");
  const QStringList trucks = {"5001", "5002", "5003", "5004", "5005"};
  for (const QString& t : trucks) rig.truck(t, QString::fromUtf8("김기사"));
  ASSERT_TRUE(st.open());
  for (int row = 1; row <= 5; ++row) st.load(row, 1, trucks[row - 1]);
  PlantTicketIssuer& issuer = st.plants->issuer();
  PlantQueue& queue = st.plants->queue(1);

  // The server stops while the third ticket's transaction waits for its commit.
  bool stopped = false;
  issuer.onStep = [&](PlantTicketIssuer::Step s) {
    if (s == PlantTicketIssuer::Step::BeforeCommit && !stopped && queue.issued(2)) stopped = st.pg.stop();
  };
  EXPECT_TRUE(issuer.issue(1, 1, queue).issued);
  EXPECT_TRUE(issuer.issue(1, 2, queue).issued);
  EXPECT_FALSE(issuer.issue(1, 3, queue).issued);
  ASSERT_TRUE(stopped);
  EXPECT_EQ(queue.row(3).s_mark, QueueRow::kIssuing);  // stored or not: not known yet
  const TicketIssuer::Result meanwhile = issuer.issue(1, 4, queue);
  EXPECT_FALSE(meanwhile.issued);
  EXPECT_TRUE(meanwhile.message.contains(QStringLiteral("다시 연결하는 중"))) << meanwhile.message.toStdString();

  ASSERT_TRUE(st.pg.start()) << st.pg.error().toStdString();
  st.reconnect();
  ASSERT_FALSE(rig.s->keeper.away(handles::nhnd1));
  // Settled by its token as soon as the server was back, before any further issue.
  EXPECT_NE(queue.row(3).s_mark, QueueRow::kIssuing);

  for (int row = 3; row <= 5; ++row) {
    const TicketIssuer::Result r = issuer.issue(1, row, queue);
    EXPECT_TRUE(r.issued) << row << " " << r.message.toStdString();
  }
  EXPECT_EQ(rig.count("songjang"), 5);
  std::set<long long> numbers;
  for (int row = 1; row <= 5; ++row) {
    const QueueRow r = queue.row(row);
    EXPECT_EQ(rig.count("songjang", "issue_token = ?", {r.s_token}), 1) << row;
    numbers.insert(r.cono);
  }
  EXPECT_EQ(numbers.size(), 5u);
  const QVariantMap line = rig.schedule(1);
  EXPECT_EQ(line.value("nuge").toInt(), 5);
  EXPECT_DOUBLE_EQ(line.value("ch").toDouble(), 30.0);
}

INSTANTIATE_TEST_SUITE_P(Drivers, StationServerRestart, ::testing::Values("qpsql", "postgres"));
