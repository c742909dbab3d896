// The keeper of a station's server connections: which failures mean the
// connection is gone, and a PostgreSQL server of the test's own that really
// stops and starts under the router, over Qt's own driver and over ODBC.

#include <gtest/gtest.h>

#include <QFile>
#include <QSqlQuery>
#include <QThread>

#include "app/core/traffic_log.h"
#include "app/db/connection_keeper.h"
#include "app/db/data_router.h"
#include "app/db/legacy_shipments.h"
#include "tests/support/fixtures.h"
#include "tests/support/pg_instance.h"

namespace {

struct LostCase {
  const char* driver;
  const char* native;
  const char* text;
  QSqlError::ErrorType type;
  bool lost;
};

}  // namespace

TEST(LostConnection, TellsAConnectionGoneFromAStatementRefused) {
  const LostCase cases[] = {
      // The server shut down or restarted under the session.
      {"QPSQL", "57P01", "FATAL:  terminating connection due to administrator command", QSqlError::StatementError,
       true},
      {"QPSQL", "08006", "", QSqlError::StatementError, true},
      {"QPSQL", "", "no connection to the server", QSqlError::StatementError, true},
      {"QODBC", "35", "FATAL: terminating connection due to administrator command;\nThe connection has been lost",
       QSqlError::StatementError, true},
      {"QODBC", "35", "SQLPrepareW unable due to the connection lost", QSqlError::StatementError, true},
      {"QODBC", "20006", "[FreeTDS][SQL Server]Write to the server failed", QSqlError::StatementError, true},
      {"QODBC", "0", "[Microsoft][ODBC Driver 17 for SQL Server]Communication link failure", QSqlError::StatementError,
       true},
      {"QIBASE", "-902", "Error reading data from the connection.", QSqlError::StatementError, true},
      {"QIBASE", "-902", "connection shutdown", QSqlError::StatementError, true},
      {"QODBC", "", "", QSqlError::ConnectionError, true},
      // The server refused the statement: the connection is fine.
      {"QPSQL", "23505", "ERROR:  duplicate key value violates unique constraint", QSqlError::StatementError, false},
      {"QPSQL", "42601", "ERROR:  syntax error at or near \"SELEC\"", QSqlError::StatementError, false},
      {"QPSQL", "25P02", "ERROR:  current transaction is aborted", QSqlError::StatementError, false},
      {"QODBC", "7", "ERROR: duplicate key value violates unique constraint", QSqlError::StatementError, false},
      {"QIBASE", "-803", "violation of PRIMARY or UNIQUE KEY constraint", QSqlError::StatementError, false},
      // An embedded file has no server to lose.
      {"QSQLITE", "", "disk I/O error", QSqlError::ConnectionError, false},
  };
  for (const LostCase& c : cases) {
    const QSqlError e(QStringLiteral("driver"), QString::fromUtf8(c.text), c.type, QString::fromLatin1(c.native));
    EXPECT_EQ(lostconnection::isLostError(QString::fromLatin1(c.driver), e), c.lost)
        << c.driver << " " << c.native << " " << c.text;
  }
}

TEST(LostConnection, AttemptsBackOffUpToTwoSeconds) {
  EXPECT_EQ(ConnectionKeeper::pauseBeforeAttempt(1), 500);
  EXPECT_EQ(ConnectionKeeper::pauseBeforeAttempt(2), 1000);
  EXPECT_EQ(ConnectionKeeper::pauseBeforeAttempt(3), 2000);
  EXPECT_EQ(ConnectionKeeper::pauseBeforeAttempt(4), 2000);
  EXPECT_EQ(ConnectionKeeper::pauseBeforeAttempt(40), 2000);
}

class KeeperOnServer : public ::testing::TestWithParam<const char*> {};

TEST_P(KeeperOnServer, AServerThatStopsAndStartsIsReconnectedAndSaidOnceEachWay) {
  PgInstance pg;
  REQUIRE_OWN_PG(pg);
  TempWorkFolder wf;
  ManualClock clock;
  TrafficLog log(wf.folder(), clock);
  log.setFileName(TrafficLog::dayFileName(clock.today()));
  Connections connections;
  CursorStore cursors;
  DataRouter router(connections, cursors, &log);
  QString error;
  ASSERT_TRUE(dbtest::openMigrated(connections, handles::nhnd1, DbRole::Shipping, GetParam(), wf.folder(), &error))
      << error.toStdString();
  ConnectionKeeper keeper(connections, clock, &log);
  QStringList status, back;
  keeper.onStatus = [&](const QString& t) { status << t; };
  keeper.whenBack([&](const QString& h) { back << h; });
  // The station's way: every login attempt on a thread of its own.
  keeper.watch(ConnectionKeeper::Attempts::Thread);
  auto read = [&] { return router.데이타처리("cno", "car", "", QStringLiteral("c"), QStringLiteral("R")); };
  auto tickUntil = [&](const std::function<bool()>& done) {
    for (int i = 0; i < 600 && !done(); ++i) {
      clock.advanceMs(500);
      keeper.tick();
      QThread::msleep(10);
    }
  };

  ASSERT_TRUE(read());
  // A statement the server refuses leaves the connection alone.
  EXPECT_FALSE(router.데이타처리("SELEC nothing", "car", "", QString(), QStringLiteral("W")));
  EXPECT_FALSE(keeper.away(handles::nhnd1));
  EXPECT_TRUE(status.isEmpty());

  ASSERT_TRUE(pg.stop());
  EXPECT_FALSE(read());
  EXPECT_TRUE(keeper.away(handles::nhnd1));
  // While the server is away every statement says so at once.
  const 처리결과 meanwhile = read();
  EXPECT_FALSE(meanwhile);
  EXPECT_TRUE(meanwhile.오류.contains(QStringLiteral("출하 서버 (nhnd1) 연결이 끊겨 다시 연결하는 중입니다")))
      << meanwhile.오류.toStdString();
  // Attempts against the stopped server fail and go on.
  tickUntil([&] { return keeper.attempts(handles::nhnd1) >= 3; });
  EXPECT_TRUE(keeper.away(handles::nhnd1));

  ASSERT_TRUE(pg.start()) << pg.error().toStdString();
  tickUntil([&] { return !keeper.away(handles::nhnd1); });
  EXPECT_FALSE(keeper.away(handles::nhnd1));
  EXPECT_TRUE(read()) << read().오류.toStdString();
  EXPECT_EQ(back, QStringList{handles::nhnd1});

  ASSERT_EQ(status.size(), 2) << status.join(u'|').toStdString();
  EXPECT_EQ(status[0], QStringLiteral("출하 서버 (nhnd1) 연결이 끊겼습니다. 다시 연결하는 중입니다."));
  EXPECT_EQ(status[1], QStringLiteral("출하 서버 (nhnd1)에 다시 연결되었습니다."));
  QFile f(wf.folder().path(log.fileName()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(f.readAll());
  EXPECT_EQ(text.count(QStringLiteral("서버 연결 끊김: 출하 서버 (nhnd1)")), 1) << text.toStdString();
  EXPECT_EQ(text.count(QStringLiteral("서버 다시 연결: 출하 서버 (nhnd1)")), 1) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Drivers, KeeperOnServer, ::testing::Values("qpsql", "postgres"));

// The legacy database through the same keeper: a Firebird attachment that the
// server ends (as a server restart ends every attachment) is reopened, and the
// next read of the legacy shipments works.
TEST(KeeperOnLegacy, AnEndedFirebirdAttachmentIsReopenedLikeTheOtherHandles) {
  TempWorkFolder wf;
  ManualClock clock;
  TrafficLog log(wf.folder(), clock);
  log.setFileName(TrafficLog::dayFileName(clock.today()));
  Connections connections;
  QString error;
  ASSERT_TRUE(fbtest::openLegacy(connections, handles::onhnd1, wf.root() + "/legacy/SHIP.FDB", &error))
      << error.toStdString();
  ASSERT_TRUE(fbtest::attachLegacy(connections, "server_side", wf.root() + "/legacy/SHIP.FDB", &error))
      << error.toStdString();
  ConnectionKeeper keeper(connections, clock, &log);
  QStringList status;
  keeper.onStatus = [&](const QString& t) { status << t; };
  keeper.watch(ConnectionKeeper::Attempts::Inline);
  const LegacyShipments legacy(connections);
  const QDate day(2026, 12, 21);
  ASSERT_TRUE(legacy.송장(day, &error)) << error.toStdString();

  // The server ends the station's attachment.
  QSqlQuery end(connections.database("server_side"));
  ASSERT_TRUE(end.exec("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"))
      << end.lastError().text().toStdString();
  connections.database("server_side").commit();
  EXPECT_FALSE(legacy.송장(day, &error));
  EXPECT_TRUE(keeper.away(handles::onhnd1)) << error.toStdString();

  clock.advanceMs(ConnectionKeeper::pauseBeforeAttempt(1));
  keeper.tick();
  EXPECT_FALSE(keeper.away(handles::onhnd1));
  EXPECT_TRUE(legacy.송장(day, &error)) << error.toStdString();
  EXPECT_EQ(status, (QStringList{"오리지널 레미콘 DB (onhnd1) 연결이 끊겼습니다. 다시 연결하는 중입니다.",
                                 "오리지널 레미콘 DB (onhnd1)에 다시 연결되었습니다."}));
}
