// A station on a PostgreSQL server, through ODBC and through Qt's own driver,
// with an account that may read and write rows but not create tables: it
// opens its console on a current schema, refuses a schema one version behind
// or ahead with a message naming the database and both versions, and the
// administrator's "maintainer migrate" brings the server up to date.
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

#include <map>

#include "app/core/clock.h"
#include "app/db/schema.h"
#include "app/ui/start/start_program.h"
#include "app/ui/start/station_application.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"

namespace {

StationApplication& app() { return *static_cast<StationApplication*>(QCoreApplication::instance()); }

// The databases of one installation on the test server and the station's own
// least-privilege account.
struct ServerInstallation {
  explicit ServerInstallation(pgtest::Driver d) : driver(d) {
    const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(10);
    user = QStringLiteral("station_") + tag;
    password = QStringLiteral("pw_") + tag;
    QString err;
    EXPECT_TRUE(pgtest::adminExec("postgres", QString("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(user, password), &err))
        << err.toStdString();
    for (const char* role : {"sales", "shipping", "quality", "materials", "remote_quality", "log"}) {
      const QString db = pgtest::createDatabase(QStringLiteral("lp_") + role);
      databases[role] = db;
      // Rows of the tables the administrator creates later, nothing more.
      EXPECT_TRUE(pgtest::adminExec(
          db, "ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO " + user,
          &err))
          << err.toStdString();
    }
  }

  QByteArray settings() const {
    auto section = [&](const char* name, const QStringList& roles) {
      QString s = QStringLiteral("[%1]\n").arg(QString::fromLatin1(name)) + pgtest::sectionBody(driver, user, password);
      for (const QString& role : roles) s += QStringLiteral("database.%1=%2\n").arg(role, databases.at(role));
      return s;
    };
    return (section("business.default", {"sales", "shipping", "quality", "materials"}) +
            section("remote", {"remote_quality"}) + section("log", {"log"}))
        .toUtf8();
  }

  // The administrator's command, as a separate program; its output.
  int migrate(const QString& root, const QStringList& extra, QString* output) const {
    QProcess p;
    p.start(MAINTAINER_EXE, QStringList{"migrate", "--work", root, "--user", pgtest::user()} + extra);
    p.write(pgtest::password().toUtf8() + "\n");
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000));
    *output = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }

  void setShippingVersion(const QString& sql) const {
    QString err;
    EXPECT_TRUE(pgtest::adminExec(databases.at("shipping"), sql, &err)) << err.toStdString();
  }

  int shippingVersion() const {
    int v = -1;
    {
      QSqlDatabase db = pgtest::openNative(databases.at("shipping"), "lp_version_probe");
      QSqlQuery q(db);
      if (q.exec("SELECT version FROM schema_version") && q.next()) v = q.value(0).toInt();
      q.finish();
      db.close();
    }
    QSqlDatabase::removeDatabase("lp_version_probe");
    return v;
  }

  pgtest::Driver driver;
  QString user, password;
  std::map<QString, QString> databases;
};

// One start of a dispatch station on the folder; the messages it showed.
struct Start {
  explicit Start(const QString& root) {
    StartProgram::Config c;
    c.variant = Variant::Dispatch;
    c.workFolder = root;
    c.clock = &clock;
    c.dialogs = &dialogs;
    program = std::make_unique<StartProgram>(app(), std::move(c));
  }
  ~Start() { program->finish(); }
  ManualClock clock{QDateTime(QDate(2026, 4, 14), QTime(6, 0))};
  ScriptedDialogs dialogs;
  std::unique_ptr<StartProgram> program;
};

class StartOnServer : public ::testing::TestWithParam<const char*> {};

TEST_P(StartOnServer, LeastPrivilegeStationChecksTheSchemaAndTheCommandMigratesIt) {
  REQUIRE_PG();
  const ServerInstallation server(dbtest::driverOf(GetParam()));
  TempWorkFolder wf;
  wf.write("connections.ini", server.settings());

  // The station's account may not create tables.
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "lp_probe");
    db.setHostName(pgtest::host());
    db.setPort(pgtest::port());
    db.setDatabaseName(server.databases.at("shipping"));
    db.setUserName(server.user);
    db.setPassword(server.password);
    ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
    QSqlQuery q(db);
    EXPECT_FALSE(q.exec("CREATE TABLE probe (x INTEGER)"));
    EXPECT_TRUE(q.lastError().text().contains("permission denied")) << q.lastError().text().toStdString();
    db.close();
  }
  QSqlDatabase::removeDatabase("lp_probe");

  // A new server: the station refuses it and creates nothing.
  {
    Start s(wf.root());
    EXPECT_FALSE(s.program->start());
    ASSERT_FALSE(s.dialogs.shown.empty());
    EXPECT_TRUE(s.dialogs.shown.back().text.contains(server.databases.at("sales")))
        << s.dialogs.texts().join("|").toStdString();
  }
  QString out;
  ASSERT_EQ(server.migrate(wf.root(), {"--stand-ins"}, &out), 0) << out.toStdString();
  EXPECT_EQ(server.shippingVersion(), schema::kVersion);

  // Current schema: the console opens.
  {
    Start s(wf.root());
    ASSERT_TRUE(s.program->start()) << s.dialogs.texts().join("|").toStdString();
    EXPECT_NE(s.program->station().dspch, nullptr);
    // A new working folder without its settings file: said, and the start goes on.
    EXPECT_EQ(s.dialogs.texts(), QStringList({" 환경 화일 열기 실패 "}));
  }

  // One version behind: refused with the database and both versions, left as it is.
  server.setShippingVersion(QString("UPDATE schema_version SET version = %1").arg(schema::kVersion - 1));
  {
    Start s(wf.root());
    EXPECT_FALSE(s.program->start());
    ASSERT_FALSE(s.dialogs.shown.empty());
    const QString text = s.dialogs.shown.back().text;
    EXPECT_TRUE(text.contains(server.databases.at("shipping"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString("데이터베이스 버전: %1").arg(schema::kVersion - 1))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString("프로그램 버전: %1").arg(schema::kVersion))) << text.toStdString();
    EXPECT_EQ(s.program->station().dspch, nullptr);
  }
  EXPECT_EQ(server.shippingVersion(), schema::kVersion - 1);
  ASSERT_EQ(server.migrate(wf.root(), {}, &out), 0) << out.toStdString();
  EXPECT_TRUE(out.contains(QString("version %1 -> %2").arg(schema::kVersion - 1).arg(schema::kVersion)))
      << out.toStdString();
  {
    Start s(wf.root());
    EXPECT_TRUE(s.program->start()) << s.dialogs.texts().join("|").toStdString();
  }

  // Ahead of this program: refused, and the command never writes it back.
  server.setShippingVersion(QString("UPDATE schema_version SET version = %1").arg(schema::kVersion + 1));
  {
    Start s(wf.root());
    EXPECT_FALSE(s.program->start());
    ASSERT_FALSE(s.dialogs.shown.empty());
    EXPECT_TRUE(s.dialogs.shown.back().text.contains("새롭습니다")) << s.dialogs.texts().join("|").toStdString();
  }
  EXPECT_NE(server.migrate(wf.root(), {"--role", "shipping"}, &out), 0) << out.toStdString();
  EXPECT_EQ(server.shippingVersion(), schema::kVersion + 1);
}

INSTANTIATE_TEST_SUITE_P(Drivers, StartOnServer, ::testing::Values("postgres", "qpsql"));

}  // namespace
