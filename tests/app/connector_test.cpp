#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <gtest/gtest.h>

#include "test_doubles.h"
#include "core/clock.h"
#include "core/traffic_log.h"
#include "db/server_connector.h"
#include "fixtures.h"

namespace {

// Opens embedded SQLite for every spec, except the handles told to fail.
class FakeOpener : public DatabaseOpener {
 public:
  QStringList failing;
  std::vector<ConnectionSpec> seen;
  bool open(const ConnectionSpec& spec, const QString& qtName, Failure* failure) override {
    seen.push_back(spec);
    if (failing.contains(spec.handle)) {
      failure->message = "login failed for user " + spec.user;
      failure->sqlState = "28000";
      failure->nativeCode = "18456";
      return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", qtName);
    db.setDatabaseName(":memory:");
    return db.open();
  }
};

struct ConnectorRig {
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
  for (const auto& c : cases) {
    TempWorkFolder wf;
    for (const auto& f : c.files) wf.touch(f);
    EXPECT_EQ(ServerSettings::businessSection(wf.folder()), c.section) << c.files.join(",").toStdString();
  }
}

TEST(Connector, OpensEveryHandleInOrderAndLogsTheSectionWithoutCredentials) {
  ConnectorRig rig;
  rig.settings.set("business.default", "driver", "QODBC");
  rig.settings.set("business.default", "user", "sa_user");
  rig.settings.set("business.default", "password", "S3cret!");
  ASSERT_TRUE(rig.connector.sql_연결());
  EXPECT_EQ(rig.connector.attempted(), QStringList({"nhnd0", "nhnd", "nhnd1", "nhnd2", "nhnd3", "lognhnd"}));
  EXPECT_TRUE(rig.dialogs.shown.empty());
  const QString log = rig.logText();
  EXPECT_TRUE(log.contains("business.default"));
  EXPECT_FALSE(log.contains("S3cret!"));
  EXPECT_FALSE(log.contains("sa_user"));
  // The business databases share the section's server, one catalog each.
  EXPECT_EQ(rig.opener.seen[1].database, "orvo영업_");
  EXPECT_EQ(rig.opener.seen[2].database, "orvo출하_");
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
    rig.settings.set("general", "remote_site", "007");
    rig.opener.failing << c.failing;
    EXPECT_FALSE(rig.connector.sql_연결()) << c.failing;
    ASSERT_EQ(rig.dialogs.shown.size(), 1u) << c.failing;
    EXPECT_EQ(rig.dialogs.shown[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(rig.dialogs.shown[0].title, c.title);
    EXPECT_EQ(rig.dialogs.shown[0].icon, DialogService::Icon::Stop);
    EXPECT_EQ(rig.connector.attempted().size(), c.attempted) << c.failing;
  }
}

TEST(Connector, LogFailureShowsTheErrorRecordFirstWithoutThePassword) {
  ConnectorRig rig;
  rig.settings.set("log", "driver", "QODBC");
  rig.settings.set("log", "user", "logadmin");
  rig.settings.set("log", "password", "pw-log");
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
  ASSERT_TRUE(rig.connector.sql_연결());
  EXPECT_EQ(rig.connector.attempted().last(), "onhnd1");
  ASSERT_EQ(rig.dialogs.shown.size(), 1u);
  EXPECT_EQ(rig.dialogs.shown[0].text, "오리지널 레미콘  DB에 연결할 수 없습니다.");
  EXPECT_EQ(rig.opener.seen.back().user, "SYSDBA");  // the default user name is a setting
}

TEST(Connector, TestMarkerTakesTheTestServerAndPutsTheLegacyDatabaseOnThisMachine) {
  ConnectorRig rig;
  rig.wf.touch("test.txt");
  rig.wf.touch("lan.txt");
  rig.settings.set("business.test", "server", "test.example");
  rig.settings.set("legacy", "server", "lan-server");
  ASSERT_TRUE(rig.connector.sql_연결());
  EXPECT_EQ(rig.opener.seen[1].host, "test.example");
  EXPECT_EQ(rig.opener.seen[1].port, 5433);
  EXPECT_TRUE(rig.opener.seen.back().host.isEmpty());
}

TEST(Connector, EmbeddedDefaultCreatesEveryDatabaseWithItsSchema) {
  TempWorkFolder wf;
  ManualClock clock;
  TrafficLog log(wf.folder(), clock);
  ServerSettings settings;
  QString err;
  ASSERT_TRUE(settings.load(wf.folder(), &err));
  QtDatabaseOpener opener;
  ScriptedDialogs dialogs;
  Connections connections;
  ServerConnector connector(wf.folder(), settings, opener, dialogs, connections, &log);
  ASSERT_TRUE(connector.sql_연결());
  EXPECT_TRUE(dialogs.shown.empty());
  for (const char* f : {"sales", "shipping", "quality", "materials", "remote_quality", "log"})
    EXPECT_TRUE(QFile::exists(wf.root() + "/server_data/" + f + ".sqlite")) << f;
  EXPECT_TRUE(connections.database("nhnd1").tables().contains("songjang"));
  EXPECT_TRUE(connections.database("nhnd").tables().contains("pdmx110"));
  EXPECT_TRUE(connections.database("nhnd2").tables().contains("거래처정보"));
}

TEST(ServerSettingsFile, IsKeptPrivateAndItsPasswordsStayOutOfDescriptions) {
  TempWorkFolder wf;
  wf.write("connections.ini", "[business.default]\ndriver=QODBC\nserver=plant-sql\nuser=u1\npassword=\"p;w}1\"\n");
  QFile::setPermissions(wf.root() + "/connections.ini", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
  ServerSettings s;
  QString err;
  ASSERT_TRUE(s.load(wf.folder(), &err));
  EXPECT_EQ(QFile::permissions(wf.root() + "/connections.ini") & (QFile::ReadOther | QFile::ReadGroup), 0);
  const ConnectionSpec spec = s.business("business.default", DbRole::Shipping);
  EXPECT_EQ(spec.password, "p;w}1");
  EXPECT_TRUE(spec.odbcConnectString().contains("PWD={p;w}}1};"));
  EXPECT_FALSE(spec.describe().contains("p;w"));
  EXPECT_FALSE(spec.describe().contains("u1"));
}

}  // namespace
