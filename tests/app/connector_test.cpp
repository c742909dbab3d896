/*
 * Tests which databases a station opens at the start, in what order, and what it shows and returns
 * when one fails. ConnectorRig joins a temporary folder, settings, scripted dialogs and a
 * FakeOpener, so a case sets marker files and sections, calls sql_연결 and reads the attempted
 * handles and the dialogs. Other tests use the real opener on SQLite files to check schemas and
 * versions. The last group loads connections.ini itself: its syntax, the refusal of damaged files,
 * and its owner and permissions.
 */
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "app/core/clock.h"
#include "app/core/traffic_log.h"
#include "app/db/schema_migrator.h"
#include "app/db/server_connector.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"

namespace {

// Opens in-memory SQLite for every grade, except the handles told to fail. A
// server opens as an administrator left it: migrated to `serverVersion` (0:
// never migrated, an empty database).
class FakeOpener : public DatabaseOpener {
 public:
  // Handles that refuse to open, by handle name such as "nhnd1".
  QStringList failing;
  // Filled before the failure check, so a refused attempt is listed too and the indexes follow the
  // order of the attempts.
  std::vector<ConnectionSpec> seen;
  int serverVersion = schema::kVersion;
  QString folder;  // servers as files here (to look at afterwards); memory when empty
  bool open(const ConnectionSpec& spec, const QString& qtName, Failure* failure) override {
    seen.push_back(spec);
    if (failing.contains(spec.handle)) {
      failure->message = "login failed for user " + spec.user;
      failure->sqlState = "28000";
      failure->nativeCode = "18456";
      return false;
    }
    // The connection must be registered under the name passed in, since the code under test looks
    // the database up by it.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", qtName);
    db.setDatabaseName(folder.isEmpty() ? ":memory:" : folder + "/" + spec.handle + ".sqlite");
    if (!db.open()) return false;
    // Embedded databases are left as opened; only a server gets its tables here, in the part of
    // the administrator.
    if (!spec.embedded && serverVersion > 0) {
      QString err;
      EXPECT_TRUE(SchemaMigrator(db, SqlDialect()).migrate(spec.role, &err)) << err.toStdString();
      // migrate has just stored the current version. Overwriting the number alone imitates a
      // server of an older or newer program with the same tables.
      QSqlQuery(db).exec(QString("UPDATE schema_version SET version = %1").arg(serverVersion));
    }
    return true;
  }
};

// A file that names servers: every section a station may need.
void configureAllServers(ServerSettings& s) {
  // The driver key is enough to make a section count as configured; host, port and user then come
  // from their defaults.
  for (const char* section : {"business.default", "business.chul", "business.lan", "business.test", "business.cut",
                              "remote", "log", "legacy"})
    s.set(section, "driver", "QODBC");
}

struct ConnectorRig {
  // The order of the members matters: log and connector hold on to the ones above them, so those
  // must be built first and destroyed last.
  TempWorkFolder wf;
  ManualClock clock;
  TrafficLog log{wf.folder(), clock};
  ServerSettings settings;
  FakeOpener opener;
  ScriptedDialogs dialogs;
  Connections connections;
  ServerConnector connector{wf.folder(), settings, opener, dialogs, connections, &log};
  ConnectorRig() {
    settings.setWorkFolder(wf.root());
    // Named after the manual clock's day, so that logText reads the same file the connector wrote
    // to.
    log.setFileName(TrafficLog::dayFileName(clock.today()));
  }
  QString logText() {
    QFile f(wf.folder().path(log.fileName()));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
  }
};

TEST(Markers, FirstFoundChoosesTheBusinessServer) {
  struct Case {
    QStringList files;
    const char* section;
  } cases[] = {
      {{}, "business.default"},
      {{"chul.txt"}, "business.chul"},
      {{"lan.txt"}, "business.lan"},
      {{"lan.txt", "chul.txt"}, "business.lan"},
      {{"test.txt", "lan.txt"}, "business.test"},
      {{"cut.txt", "test.txt", "lan.txt", "chul.txt"}, "business.cut"},
      {{"TEST.TXT"}, "business.test"},  // names are matched without regard to case
  };
  // The cases fix the precedence cut, test, lan, chul; in the last multi-file case all four exist
  // and cut wins.
  for (const auto& c : cases) {
    TempWorkFolder wf;
    for (const auto& f : c.files) wf.touch(f);
    EXPECT_EQ(ServerSettings::businessSection(wf.folder()), c.section) << c.files.join(",").toStdString();
  }
}

TEST(Connector, OpensEveryHandleInOrderAndLogsTheSectionWithoutCredentials) {
  ConnectorRig rig;
  configureAllServers(rig.settings);
  rig.settings.set("business.default", "user", "sa_user");
  rig.settings.set("business.default", "password", "S3cret!");
  ASSERT_TRUE(rig.connector.sql_연결());
  // The remote quality database comes first and the log last, so in seen the sales database has
  // index 1 and shipping index 2.
  EXPECT_EQ(rig.connector.attempted(), QStringList({"nhnd0", "nhnd", "nhnd1", "nhnd2", "nhnd3", "lognhnd"}));
  EXPECT_TRUE(rig.dialogs.shown.empty());
  const QString log = rig.logText();
  EXPECT_TRUE(log.contains("business.default"));
  EXPECT_FALSE(log.contains("S3cret!"));
  EXPECT_FALSE(log.contains("sa_user"));
  // The business databases share the section's server, one catalog each.
  EXPECT_EQ(rig.opener.seen[1].database, "orvo영업_");
  EXPECT_EQ(rig.opener.seen[2].database, "orvo출하_");
  // Neither value is set in the rig: they are the defaults for this driver.
  EXPECT_EQ(rig.opener.seen[1].port, 1433);
  EXPECT_EQ(rig.opener.seen[1].instance, "sqlexpress");
}

TEST(Connector, EachFailureShowsItsMessageAndTitleAndEnds) {
  struct Case {
    const char* failing;
    const char* message;
    const char* title;
    int attempted;
  } cases[] = {
      {"nhnd0", "품질007 서버에 연결할 수 없습니다.", "Server Connect Error", 1},
      {"nhnd", "영업 서버에 연결할 수 없습니다.", "Server Connect Error", 2},
      {"nhnd1", "출하 서버에 연결할 수 없습니다.", "Server Connect Error", 3},
      {"nhnd2", "품질 서버에 연결할 수 없습니다.", "Server Connect Error", 4},
      {"nhnd3", "자재서버에 연결할 수 없습니다.", "sql Connect Error", 5},
  };
  for (const auto& c : cases) {
    ConnectorRig rig;
    // The site's number becomes part of the first message, "품질007".
    rig.settings.set("general", "remote_site", "007");
    rig.opener.failing << c.failing;
    EXPECT_FALSE(rig.connector.sql_연결()) << c.failing;
    ASSERT_EQ(rig.dialogs.shown.size(), 1u) << c.failing;
    EXPECT_EQ(rig.dialogs.shown[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(rig.dialogs.shown[0].title, c.title);
    EXPECT_EQ(rig.dialogs.shown[0].icon, DialogService::Icon::Stop);
    // The failed handle counts as attempted and nothing is tried after it, so the count is its
    // place in the order.
    EXPECT_EQ(rig.connector.attempted().size(), c.attempted) << c.failing;
  }
}

TEST(Connector, LogFailureShowsTheErrorRecordFirstWithoutThePassword) {
  ConnectorRig rig;
  configureAllServers(rig.settings);
  rig.settings.set("log", "user", "logadmin");
  rig.settings.set("log", "password", "pw-log");
  // Every other database opens, so both dialogs must come from the log server: first the details
  // of the error, then the plain message.
  rig.opener.failing << "lognhnd";
  EXPECT_FALSE(rig.connector.sql_연결());
  ASSERT_EQ(rig.dialogs.shown.size(), 2u);
  EXPECT_EQ(rig.dialogs.shown[0].title, "설정업로드");
  EXPECT_EQ(rig.dialogs.shown[0].buttons, DialogService::Buttons::Ok);
  EXPECT_EQ(rig.dialogs.shown[0].text.count('\n'), 7);  // seven items, each followed by a line feed
  EXPECT_FALSE(rig.dialogs.shown[0].text.contains("pw-log"));
  EXPECT_EQ(rig.dialogs.shown[1].text, "LOG 서버에 연결할 수 없습니다.");
  EXPECT_EQ(rig.dialogs.shown[1].title, "Server Connect Error");
}

TEST(Connector, CutOpensOnlyTheFourBusinessDatabases) {
  ConnectorRig rig;
  rig.wf.touch("cut.txt");
  rig.wf.touch("lan.txt");
  // These two would end the start if they were tried, so its success proves they are skipped. The
  // lan marker adds no legacy database either, because cut has precedence.
  rig.opener.failing << "nhnd0" << "lognhnd";
  ASSERT_TRUE(rig.connector.sql_연결());
  EXPECT_EQ(rig.connector.attempted(), QStringList({"nhnd", "nhnd1", "nhnd2", "nhnd3"}));
}

TEST(Connector, LegacyOnlyWithTheLanMarkerAndItsFailureLetsTheStartGoOn) {
  {
    ConnectorRig rig;
    ASSERT_TRUE(rig.connector.sql_연결());
    EXPECT_FALSE(rig.connector.attempted().contains("onhnd1"));
  }
  ConnectorRig rig;
  rig.wf.touch("lan.txt");
  rig.opener.failing << "onhnd1";
  // Unlike the other handles, a failed legacy database only shows its message and the start
  // succeeds.
  ASSERT_TRUE(rig.connector.sql_연결());
  EXPECT_EQ(rig.connector.attempted().last(), "onhnd1");
  ASSERT_EQ(rig.dialogs.shown.size(), 1u);
  EXPECT_EQ(rig.dialogs.shown[0].text, "오리지널 레미콘  DB에 연결할 수 없습니다.");
  EXPECT_EQ(rig.opener.seen.back().user, "SYSDBA");  // the default user name is a setting
}

TEST(Connector, TestMarkerTakesTheTestServerAndPutsTheLegacyDatabaseOnThisMachine) {
  ConnectorRig rig;
  configureAllServers(rig.settings);
  rig.wf.touch("test.txt");
  rig.wf.touch("lan.txt");
  rig.settings.set("business.test", "server", "test.example");
  rig.settings.set("legacy", "server", "lan-server");
  ASSERT_TRUE(rig.connector.sql_연결());
  EXPECT_EQ(rig.opener.seen[1].host, "test.example");
  // The test section has its own default port, different from the 1433 of the default section.
  EXPECT_EQ(rig.opener.seen[1].port, 5433);
  // The legacy section names a host, yet with the test marker it must be dropped; an empty host
  // means this machine.
  EXPECT_TRUE(rig.opener.seen.back().host.isEmpty());
}

TEST(Connector, EmbeddedDefaultCreatesEveryDatabaseWithItsSchema) {
  TempWorkFolder wf;
  ManualClock clock;
  TrafficLog log(wf.folder(), clock);
  ServerSettings settings;
  QString err;
  // The folder has no connections.ini, and loading must still succeed: an absent file means
  // embedded databases, while a damaged one is an error.
  ASSERT_TRUE(settings.load(wf.folder(), &err));
  QtDatabaseOpener opener;
  ScriptedDialogs dialogs;
  Connections connections;
  ServerConnector connector(wf.folder(), settings, opener, dialogs, connections, &log);
  ASSERT_TRUE(connector.sql_연결());
  EXPECT_TRUE(dialogs.shown.empty());
  for (const char* f : {"sales", "shipping", "quality", "materials", "remote_quality", "log"})
    EXPECT_TRUE(QFile::exists(wf.root() + "/server_data/" + f + ".sqlite")) << f;
  // One table per database shows that each file got the schema of its own role and not a common
  // one.
  EXPECT_TRUE(connections.database("nhnd1").tables().contains("songjang"));
  EXPECT_TRUE(connections.database("nhnd").tables().contains("pdmx110"));
  EXPECT_TRUE(connections.database("nhnd2").tables().contains("거래처정보"));
}

TEST(Connector, ANamedServerWithoutItsSectionIsAConfigurationErrorNeverTheEmbeddedDefault) {
  struct Case {
    QStringList markers;
    QStringList sections;
    const char* missing;
    const char* marker;  // the marker file the message names, if any
    QStringList attempted;
    bool starts;
  };
  // A missing section is noticed only when its turn comes, so attempted lists the handles opened
  // before it. Without business.chul the remote database has already been tried; without log, five
  // handles have. Only the legacy case goes on to start.
  const Case cases[] = {
      // The marker picks a section the file lacks: not fresh embedded databases.
      {{"chul.txt"}, {"business.default", "remote", "log"}, "business.chul", "chul.txt", {"nhnd0"}, false},
      {{"cut.txt"}, {"business.default"}, "business.cut", "cut.txt", {}, false},
      {{}, {"business.default", "log"}, "remote", nullptr, {}, false},
      {{}, {"business.default", "remote"}, "log", nullptr, {"nhnd0", "nhnd", "nhnd1", "nhnd2", "nhnd3"}, false},
      // The legacy database may fail without ending the start; so may its section.
      {{"lan.txt"}, {"business.lan", "remote", "log"}, "legacy", nullptr,
       {"nhnd0", "nhnd", "nhnd1", "nhnd2", "nhnd3", "lognhnd"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    ConnectorRig rig;
    for (const QString& m : c.markers) rig.wf.touch(m);
    for (const QString& section : c.sections) rig.settings.set(section, "driver", "QODBC");
    EXPECT_EQ(rig.connector.sql_연결(), c.starts);
    EXPECT_EQ(rig.connector.attempted(), c.attempted);
    // The heart of the test: falling back to an embedded file would let a station work on empty
    // data while its server goes unnoticed.
    for (const ConnectionSpec& spec : rig.opener.seen) EXPECT_FALSE(spec.embedded) << spec.handle.toStdString();
    ASSERT_EQ(rig.dialogs.shown.size(), 1u);
    const auto& m = rig.dialogs.shown[0];
    EXPECT_TRUE(m.text.contains(QString("[%1]").arg(c.missing))) << m.text.toStdString();
    EXPECT_TRUE(m.text.contains("connections.ini"));
    // The marker is checked only where it led to the missing section, so the user learns which
    // file to remove or which section to add.
    if (c.marker) EXPECT_TRUE(m.text.contains(c.marker)) << m.text.toStdString();
    EXPECT_EQ(m.title, "Server Connect Error");
    EXPECT_EQ(m.icon, DialogService::Icon::Stop);
  }
}

TEST(Connector, AFileThatNamesNoServerKeepsTheEmbeddedDefault) {
  ConnectorRig rig;
  rig.wf.touch("chul.txt");
  // These sections hold settings but no server, so they must not switch the station to server
  // mode, even with a marker present.
  rig.settings.set("station", "view_only", "Y");
  rig.settings.set("update", "public_key", "AAAA");
  rig.settings.set("general", "plant_address", "세종시");
  ASSERT_TRUE(rig.connector.sql_연결()) << rig.dialogs.texts().join("|").toStdString();
  // Without this check the loop below would pass on an empty list.
  ASSERT_FALSE(rig.opener.seen.empty());
  for (const ConnectionSpec& spec : rig.opener.seen) EXPECT_TRUE(spec.embedded) << spec.handle.toStdString();
}

// A station reads the server's schema version and never changes its tables.
TEST(Connector, AServerOfAnotherVersionIsRefusedAndLeftUntouched) {
  struct Case {
    int serverVersion;
    const char* says;  // in the message; nullptr: the station starts
  };
  const Case cases[] = {
      {schema::kVersion, nullptr},
      {schema::kVersion - 1, "오래되었습니다"},
      {0, "데이터베이스 버전: 없음"},
      {schema::kVersion + 1, "새롭습니다"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.serverVersion);
    ConnectorRig rig;
    configureAllServers(rig.settings);
    rig.settings.set("general", "client", "demo");
    rig.opener.serverVersion = c.serverVersion;
    // Real files, because an in-memory database disappears with its connection and could not be
    // examined afterwards.
    rig.opener.folder = rig.wf.root();
    const bool started = rig.connector.sql_연결();
    // Only an equal version starts; one lower, one higher and none at all are refused, each with
    // its own wording.
    EXPECT_EQ(started, c.says == nullptr);
    if (c.says) {
      ASSERT_EQ(rig.dialogs.shown.size(), 1u);
      const QString text = rig.dialogs.shown[0].text;
      // The sales database is the first with tables of ours: it names that one and both versions.
      EXPECT_TRUE(text.contains("orvo영업_demo")) << text.toStdString();
      EXPECT_TRUE(text.contains(c.says)) << text.toStdString();
      EXPECT_TRUE(text.contains(QString("프로그램 버전: %1").arg(schema::kVersion))) << text.toStdString();
      if (c.serverVersion > 0)
        EXPECT_TRUE(text.contains(QString("데이터베이스 버전: %1").arg(c.serverVersion))) << text.toStdString();
      EXPECT_EQ(rig.dialogs.shown[0].icon, DialogService::Icon::Stop);
      // A refused database must not stay open, or other code could still use it through its
      // handle.
      EXPECT_TRUE(rig.connections.openHandles().isEmpty() || !rig.connections.isOpen("nhnd"));
    }
    // Whatever the version, the server's file holds what the administrator left.
    rig.connections.closeAll();
    {
      // The inner block ends the life of this QSqlDatabase before removeDatabase runs; Qt warns
      // when a connection is removed while a copy of it still exists.
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "look_at_sales");
      db.setDatabaseName(rig.wf.root() + "/nhnd.sqlite");
      ASSERT_TRUE(db.open());
      // A server that was never migrated must not have gained a single table; otherwise the stored
      // number must be the one set above.
      if (c.serverVersion == 0) EXPECT_TRUE(db.tables().isEmpty()) << db.tables().join(",").toStdString();
      else EXPECT_EQ(SchemaMigrator(db, SqlDialect()).storedVersion(), c.serverVersion);
      db.close();
    }
    QSqlDatabase::removeDatabase("look_at_sales");
  }
}

TEST(Connector, EmbeddedFilesOfANewerProgramAreNeverWrittenBack) {
  TempWorkFolder wf;
  {
    // SQLite creates a missing file but not its folder.
    QDir().mkpath(wf.root() + "/server_data");
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "newer_shipping");
    db.setDatabaseName(wf.root() + "/server_data/shipping.sqlite");
    ASSERT_TRUE(db.open());
    QString err;
    ASSERT_TRUE(SchemaMigrator(db, SqlDialect()).migrate(DbRole::Shipping, &err)) << err.toStdString();
    // Makes the file look as if a newer program had written it, before the connector meets it.
    QSqlQuery(db).exec(QString("UPDATE schema_version SET version = %1").arg(schema::kVersion + 1));
    db.close();
  }
  QSqlDatabase::removeDatabase("newer_shipping");
  ManualClock clock;
  ServerSettings settings;
  settings.setWorkFolder(wf.root());
  QtDatabaseOpener opener;
  ScriptedDialogs dialogs;
  Connections connections;
  ServerConnector connector(wf.folder(), settings, opener, dialogs, connections, nullptr);
  EXPECT_FALSE(connector.sql_연결());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.contains("shipping.sqlite")) << dialogs.shown[0].text.toStdString();
  EXPECT_TRUE(dialogs.shown[0].text.contains("새롭습니다"));
  // The connector's own connections are closed first, so that the check below reads what is really
  // in the file.
  connections.closeAll();
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "newer_again");
  db.setDatabaseName(wf.root() + "/server_data/shipping.sqlite");
  ASSERT_TRUE(db.open());
  // Writing back the program's own version here would hide from the newer program that an older
  // one had opened the file.
  EXPECT_EQ(SchemaMigrator(db, SqlDialect()).storedVersion(), schema::kVersion + 1);
  db.close();
}

TEST(ServerSettingsFile, QuotedValuesCommentsAndSectionsAsWritten) {
  TempWorkFolder wf;
  // The byte order mark stands in its own literal because the "c" of client would otherwise be
  // read as one more hex digit of the last escape. The first key stands before any section and
  // must still be found.
  wf.write("connections.ini",
           "\xEF\xBB\xBF" "client=top\n; a comment\n# another\n[Business.Default]\nDriver = QPSQL\n"
           "password=\"  blanks; kept \\\" \"  ; the password\nuser=chulha   ; the account\n[general]\n"
           "plant_address=세종시, 연서면\n");
  ServerSettings s;
  QString err;
  ASSERT_TRUE(s.load(wf.folder(), &err)) << err.toStdString();
  EXPECT_EQ(s.clientPart(), "top");
  EXPECT_EQ(s.plantAddress(), "세종시, 연서면");
  // Asks in lower case for a section written as [Business.Default], so names match without regard
  // to case.
  const ConnectionSpec spec = s.business("business.default", DbRole::Sales);
  EXPECT_EQ(spec.driver, "QPSQL");
  // Inside quotes, blanks and the semicolon belong to the value and \" gives a quote; outside
  // them, a semicolon after a blank starts a comment, as the user shows.
  EXPECT_EQ(spec.password, "  blanks; kept \" ");
  EXPECT_EQ(spec.user, "chulha");
  // Qt's own driver: PostgreSQL's port, no ODBC driver, no instance.
  EXPECT_EQ(spec.port, 5432);
  EXPECT_TRUE(spec.odbcDriver.isEmpty());
  EXPECT_TRUE(spec.instance.isEmpty());
  EXPECT_TRUE(s.configuresServers());
}

// A file that is not what the station wrote is refused, naming the file and
// the line, never read past: a station that skipped it would start on the
// embedded files. The value of a broken line is never shown (it may be a
// password).
TEST(ServerSettingsFile, ADamagedFileIsRefusedNamingItsLine) {
  struct Case {
    const char* name;
    QByteArray content;
    int line;
    const char* why;
  };
  const Case cases[] = {
      {"text lines without any section", "this station talks to\nthe plant server\n", 1, "키=값"},
      {"keys without any section", "; settings\ndriver=QPSQL\nserver=plant-sql\n", 2, "[구역] 줄이 하나도 없습니다"},
      {"an empty file", "", 1, "[구역] 줄이 하나도 없습니다"},
      {"a line of prose among sections", "[business.default]\ndriver=QPSQL\nserver is plant-sql\n", 3, "키=값"},
      {"an unterminated quote", "[business.default]\ndriver=QPSQL\npassword=\"s3cr;et\n", 3,
       "password의 값에 닫는 따옴표가 없습니다"},
      {"text after the closing quote", "[business.default]\npassword=\"s3cr\"et\n", 2, "따옴표 밖의 글자"},
      {"a section without its bracket", "[business.default\ndriver=QPSQL\n", 1, "[이름] 모양"},
      {"a key without a name", "[business.default]\n=QPSQL\n", 2, "키=값"},
      {"bytes that are no text",
       QByteArray("[business.default]\ndriver=QPSQL\n") + QByteArray("\x8f\x01=\xfe\xff\x00\x13", 7), 3,
       "글자가 깨져 있습니다"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempWorkFolder wf;
    wf.write("connections.ini", c.content);
    ServerSettings s;
    QString err;
    EXPECT_FALSE(s.load(wf.folder(), &err));
    EXPECT_TRUE(err.contains(wf.root() + "/connections.ini")) << err.toStdString();
    EXPECT_TRUE(err.contains(QString("의 %1번째 줄을 읽을 수 없습니다").arg(c.line))) << err.toStdString();
    EXPECT_TRUE(err.contains(QString::fromUtf8(c.why))) << err.toStdString();
    // Two cases hold this start of a password on the broken line; the message may name the key but
    // not the value.
    EXPECT_FALSE(err.contains("s3cr")) << err.toStdString();
    // The refused file leaves no server configured, so only the false result of load tells it from
    // a station without servers. The caller has to stop on it.
    EXPECT_FALSE(s.configuresServers());
  }
}

TEST(ServerSettingsFile, AFileOfAnotherUserOrOneThatCannotBeClosedIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the file to another user";
  {
    TempWorkFolder wf;
    wf.write("connections.ini", "[business.default]\npassword=x\n");
    const QString path = wf.root() + "/connections.ini";
    // The message must name this owner's number, so that the administrator can see whose file it
    // is.
    ASSERT_EQ(::chown(path.toLocal8Bit().constData(), 65534, 65534), 0);
    ServerSettings s;
    QString err;
    EXPECT_FALSE(s.load(wf.folder(), &err));
    EXPECT_TRUE(err.contains("uid 65534")) << err.toStdString();
    EXPECT_TRUE(err.contains(path)) << err.toStdString();
  }
  {
    // Root's file, readable by all, read by a user who may not change its mode.
    TempWorkFolder wf;
    wf.write("connections.ini", "[business.default]\npassword=x\n");
    const QString path = wf.root() + "/connections.ini";
    ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), 0644), 0);
    // Another user needs access to every folder on the path; without these modes the load would
    // fail on reaching the file and not on its permissions.
    ASSERT_EQ(::chmod(wf.root().toLocal8Bit().constData(), 0755), 0);
    ASSERT_EQ(::chmod(wf.parent().toLocal8Bit().constData(), 0755), 0);
    ServerSettings s;
    QString err;
    {
      // The block limits the change of user to the load; the checks after it run as root again.
      ScopedFileUser nobody;
      ASSERT_TRUE(nobody.active());
      EXPECT_FALSE(s.load(wf.folder(), &err));
    }
    // The message gives the mode the file should have, since the station could not set it itself.
    EXPECT_TRUE(err.contains("0600")) << err.toStdString();
    EXPECT_EQ(QFile::permissions(path) & QFile::ReadOther, QFile::ReadOther);  // as it was
  }
}

TEST(ServerSettingsFile, IsKeptPrivateAndItsPasswordsStayOutOfDescriptions) {
  TempWorkFolder wf;
  wf.write("connections.ini", "[business.default]\ndriver=QODBC\nserver=plant-sql\nuser=u1\npassword=\"p;w}1\"\n");
  // Readable by others but writable only by the owner, the state that load must tighten without
  // raising the flag checked below.
  QFile::setPermissions(wf.root() + "/connections.ini", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
  ServerSettings s;
  QString err;
  ASSERT_TRUE(s.load(wf.folder(), &err));
  EXPECT_EQ(QFile::permissions(wf.root() + "/connections.ini") & (QFile::ReadOther | QFile::ReadGroup), 0);
  const ConnectionSpec spec = s.business("business.default", DbRole::Shipping);
  EXPECT_EQ(spec.password, "p;w}1");
  // ODBC encloses a value with special characters in braces and doubles a closing brace inside it,
  // so p;w}1 becomes {p;w}}1}.
  EXPECT_TRUE(spec.odbcConnectString().contains("PWD={p;w}}1};"));
  EXPECT_FALSE(spec.describe().contains("p;w"));
  EXPECT_FALSE(spec.describe().contains("u1"));
  EXPECT_FALSE(s.wasWritableByOthers());  // others could read it, not change it
  QFile::setPermissions(wf.root() + "/connections.ini", QFile::ReadOwner | QFile::WriteOwner | QFile::WriteGroup);
  ASSERT_TRUE(s.load(wf.folder(), &err));
  // The flag reports the mode as load found it, while the line below checks that the group's write
  // permission has since been removed.
  EXPECT_TRUE(s.wasWritableByOthers());
  EXPECT_EQ(QFile::permissions(wf.root() + "/connections.ini") & QFile::WriteGroup, 0);
}

}  // namespace
