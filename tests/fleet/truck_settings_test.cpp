// Where the truck standby database is: the [truck] section of the
// installation settings or the embedded file, the tag-log table's name, the
// open on first use with its one short message, and the administrator's
// migration of the embedded file.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlQuery>

#include "app/core/clock.h"
#include "app/db/schema_admin.h"
#include "app/db/server_connector.h"
#include "app/db/server_settings.h"
#include "app/station.h"
#include "fleet/standby/truck_connection.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"

namespace {

// Takes the place of the real database driver so that a failed open can be tested without a
// server. Each open reports the same FreeTDS text, and the requested spec stays in `seen` for the
// test to inspect afterwards.
class FailingOpener final : public DatabaseOpener {
 public:
  bool open(const ConnectionSpec& spec, const QString&, Failure* failure) override {
    seen = spec;
    failure->message = QStringLiteral("[FreeTDS] Unable to connect: Adaptive Server is unavailable");
    return false;
  }
  ConnectionSpec seen;
};

TEST(TruckSettings, EmbeddedWithoutTheSectionAndTheServerOfTheSection) {
  TempWorkFolder work;
  ServerSettings settings;
  ASSERT_TRUE(settings.load(work.folder(), nullptr));
  ConnectionSpec spec = settings.truck();
  EXPECT_TRUE(spec.embedded);
  // With nothing configured the missing section is not reported as an error: embedded is a valid
  // state of its own.
  EXPECT_TRUE(spec.missingSection.isEmpty());
  EXPECT_TRUE(spec.database.endsWith("server_data/truck.sqlite")) << spec.database.toStdString();
  EXPECT_EQ(settings.truckTagLogTable(), "CarTagLog");

  settings.set("business.default", "server", "10.0.0.5");  // the other servers are configured...
  EXPECT_TRUE(settings.truck().embedded) << "...the truck database stays embedded without its own section";
  settings.set("truck", "server", "10.0.0.9");
  settings.set("truck", "database", "CarStandby");
  settings.set("truck", "user", "standby");
  settings.set("truck", "password", "s3cret");
  // The earlier `spec` is a copy taken before the section was filled, so it has to be fetched
  // again to show the server.
  spec = settings.truck();
  EXPECT_FALSE(spec.embedded);
  EXPECT_EQ(spec.driver, "QODBC");
  EXPECT_EQ(spec.host, "10.0.0.9");
  EXPECT_EQ(spec.database, "CarStandby");
  EXPECT_EQ(spec.handle, handles::nhndtruck);
  EXPECT_FALSE(spec.describe().contains("s3cret"));

  // A table name cannot be a bound parameter in SQL, so only a plain identifier gets through.
  // Blanks at the ends are trimmed (" t_Card1 " gives "t_Card1"), while a semicolon, dot or quote
  // turns the whole value into an empty name, not into a shortened one.
  const struct {
    const char* value;
    const char* table;
  } names[] = {{"TagLog", "TagLog"},
               {" t_Card1 ", "t_Card1"},
               {"Tag;DROP TABLE Car", ""},
               {"dbo.TagLog", ""},
               {"\"TagLog\"", ""}};
  for (const auto& n : names) {
    settings.set("truck", "taglog_table", n.value);
    EXPECT_EQ(settings.truckTagLogTable(), n.table) << n.value;
  }
}

TEST(TruckSettings, AFailedOpenShowsOneShortTextAndLogsTheDriverWithoutTheConnection) {
  TempWorkFolder work;
  work.write("connections.ini", "[truck]\nserver=10.0.0.9\nuser=standby\npassword=s3cret\n");
  QFile::setPermissions(work.folder().path("connections.ini"), QFile::ReadOwner | QFile::WriteOwner);
  ManualClock clock;
  ScriptedDialogs dialogs;
  Station station(work.root(), Globals::forDispatch(clock.today()), clock, dialogs);
  // The relative name lands under the work folder, where the log is read back below.
  station.log.setFileName("LOG/truck.log");
  FailingOpener opener;
  QString message;
  EXPECT_FALSE(차량대기연결::열기(station, &message, &opener));
  EXPECT_EQ(message, 차량대기연결::kCannotOpen);
  // Shows that the attempt went to the server of the [truck] section and did not fall back to the
  // embedded file.
  EXPECT_EQ(opener.seen.host, "10.0.0.9");
  EXPECT_FALSE(station.connections.isOpen(handles::nhndtruck));
  QFile log(work.folder().path("LOG/truck.log"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(text.contains("Adaptive Server is unavailable")) << text.toStdString();
  EXPECT_FALSE(text.contains("s3cret"));
  // "standby" is the configured user, so this check fails if that lower-case word appears anywhere
  // in the log, even in unrelated text.
  EXPECT_FALSE(text.contains("standby"));
  EXPECT_FALSE(message.contains("10.0.0.9"));
}

TEST(TruckSettings, TheEmbeddedFileOpensWithItsTablesAndTheMigrationCoversIt) {
  TempWorkFolder work;
  ManualClock clock;
  ScriptedDialogs dialogs;
  Station station(work.root(), Globals::forDispatch(clock.today()), clock, dialogs);
  QString message;
  ASSERT_TRUE(차량대기연결::열기(station, &message)) << message.toStdString();
  // Counting succeeds on an empty table too, so this proves that each table exists, not that it
  // has rows.
  for (const char* table : {"Car", "CarWork", "Conf_Config", "DataUpdated", "CarTagLog"})
    EXPECT_TRUE(QSqlQuery(station.connections.database(handles::nhndtruck))
                    .exec(QStringLiteral("SELECT COUNT(*) FROM ") + table))
        << table;
  EXPECT_TRUE(QFile::exists(work.folder().path("server_data/truck.sqlite")));
  // The migration opens the same SQLite file through its own opener, so the station lets go of it
  // first.
  station.connections.closeAll();

  EXPECT_EQ(schemaadmin::roleNamed("truck"), DbRole::Truck);
  schemaadmin::Options o;
  o.workFolder = work.root();
  o.roles = {DbRole::Truck};
  QtDatabaseOpener qt;
  const schemaadmin::Outcome out = schemaadmin::migrate(o, qt);
  ASSERT_TRUE(out.ok) << out.error.toStdString();
  // One role was requested, so one result is expected; stopping here also protects the index
  // below.
  ASSERT_EQ(out.roles.size(), 1u);
  EXPECT_TRUE(out.roles[0].ok) << out.roles[0].message.toStdString();
  // Compares the version reached, whether or not any step had to run.
  EXPECT_EQ(out.roles[0].after, schema::kVersion);
}

}  // namespace
