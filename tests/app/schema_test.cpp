/*
 * Runs the schema code against real databases, SQLite and PostgreSQL, and reads back what it left
 * there. The plain test pins the column order of the table definitions. The parameterised tests
 * take a backend name, open a database, register it in Connections under a handle and pass it to a
 * SchemaMigrator, then compare tables, rows and the stored version with the definitions. The last
 * suite is about timing: several threads with a connection each migrate one new PostgreSQL
 * database together.
 */
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

#include "app/db/connections.h"
#include "app/db/schema_migrator.h"
#include "tests/support/fixtures.h"

namespace {

TEST(Schema, TicketTableKeepsItsBindingOrder) {
  const TableDef* t = schema::findServerTable("songjang");
  ASSERT_NE(t, nullptr);
  // The 52 columns of the shape, then the token appended after them.
  ASSERT_EQ(t->columns.size(), 53u);
  // The positions count as much as the names: a column inserted early would shift the later ones,
  // so the start, the middle and both sides of the join are pinned. Index 51 is the last of the 52
  // columns and index 52 the appended token.
  const QStringList names = t->columnNames();
  EXPECT_EQ(names.at(52), "ISSUE_TOKEN");
  EXPECT_EQ(names.mid(0, 5), QStringList({"DATE", "CONO", "CODE", "법인코드", "공장코드"}));
  EXPECT_EQ(names.at(33), "CHEK_CONT");
  EXPECT_EQ(names.at(51), "RECYCLEQTY");
  EXPECT_EQ(t->primaryKey, QStringList({"DATE", "CONO"}));
  EXPECT_EQ(schema::findServerTable("pdmx110")->columns.size(), 66u);
  EXPECT_EQ(schema::findServerTable("car")->columnNames(),
            QStringList({"cno", "belong", "name", "cellphone", "rem", "gubun"}));
}

class SchemaOnBackend : public ::testing::TestWithParam<const char*> {};

// Every role's tables are created by the same definitions on each database.
TEST_P(SchemaOnBackend, EveryRoleMigratesAndASecondRunChangesNothing) {
  const QString backend = GetParam();
  TempWorkFolder wf;
  Connections connections;
  // A role gets its own database and its own connection name. Qt replaces an existing connection
  // when addDatabase is called with a name already in use, so the names must differ within the
  // loop.
  for (DbRole role : {DbRole::Sales, DbRole::Shipping, DbRole::Quality, DbRole::Materials, DbRole::RemoteQuality}) {
    const QString h = handles::handleOf(role);
    QSqlDatabase db;
    SqlDialect dialect;
    if (dbtest::isPostgres(backend)) {
      REQUIRE_BACKEND(backend);
      db = pgtest::open(dbtest::driverOf(backend), pgtest::createDatabase("schema_" + schema::roleName(role)),
                        connections.qtName(h));
      dialect = SqlDialect(SqlDialect::Kind::PostgreSQL);
    } else {
      db = QSqlDatabase::addDatabase("QSQLITE", connections.qtName(h));
      db.setDatabaseName(wf.root() + "/" + h + ".sqlite");
      db.open();
    }
    // The result of open() is not looked at in either branch, so this one check covers both
    // backends and prints the driver's reason.
    ASSERT_TRUE(db.isOpen()) << db.lastError().text().toStdString();
    connections.add(h, db, dialect);
    QString err;
    SchemaMigrator m(db, dialect);
    ASSERT_TRUE(m.migrate(role, &err)) << schema::roleName(role).toStdString() << ": " << err.toStdString();
    EXPECT_EQ(m.storedVersion(), schema::kVersion);
    // The second run is compared by table count, taken right after the first run. It must also
    // return true, so finding the tables already there is no error.
    const int tables = int(db.tables().size());
    ASSERT_TRUE(m.migrate(role, &err)) << err.toStdString();
    EXPECT_EQ(int(db.tables().size()), tables);
  }
}

TEST_P(SchemaOnBackend, AMissingColumnIsAddedWithoutTouchingRows) {
  const QString backend = GetParam();
  TempWorkFolder wf;
  Connections connections;
  QSqlDatabase db;
  SqlDialect dialect;
  if (dbtest::isPostgres(backend)) {
    REQUIRE_BACKEND(backend);
    db = pgtest::open(dbtest::driverOf(backend), pgtest::createDatabase("schema_add"), connections.qtName("x"));
    dialect = SqlDialect(SqlDialect::Kind::PostgreSQL);
  } else {
    db = QSqlDatabase::addDatabase("QSQLITE", connections.qtName("x"));
    // An in-memory SQLite database lives only as long as its connection, so both ensureTable calls
    // and the queries between them have to go through this same one.
    db.setDatabaseName(":memory:");
    db.open();
  }
  connections.add("x", db, dialect);
  QString err;
  TableDef older{"t_demo", DbRole::Shipping, {col::text("code", 4), col::numeric("ye", 6, 2)}, {"code"}, {}};
  ASSERT_TRUE(SchemaMigrator(db, dialect).ensureTable(older, &err)) << err.toStdString();
  QSqlQuery(db).exec("INSERT INTO t_demo (code, ye) VALUES ('01', 6.5)");
  // Copying the old definition and appending to it makes the new column the only difference
  // between the two ensureTable calls.
  TableDef newer = older;
  // The last argument is the column's default. The row inserted before the column existed must
  // read back with this text, not with NULL, and keep its '01' and 6.5.
  newer.columns.push_back(col::text("비고", 20, "없음"));
  ASSERT_TRUE(SchemaMigrator(db, dialect).ensureTable(newer, &err)) << err.toStdString();
  QSqlQuery q(db);
  ASSERT_TRUE(q.exec("SELECT code, ye, 비고 FROM t_demo")) << q.lastError().text().toStdString();
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), "01");
  EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 6.5);
  EXPECT_EQ(q.value(2).toString(), "없음");
}

// On a plant's server the sales database belongs to the sales system: only the
// tables this system adds there are created, and a database where it adds
// nothing gets nothing at all.
TEST_P(SchemaOnBackend, OnAnotherSystemsDatabaseOnlyTheTablesAddedHereAreCreated) {
  const QString backend = GetParam();
  REQUIRE_BACKEND(backend);
  TempWorkFolder wf;
  Connections connections;
  // The three roles give three outcomes: Sales gets a few tables and a version, Materials gets
  // nothing, not even schema_version, and Shipping still gets its main tables.
  for (DbRole role : {DbRole::Sales, DbRole::Materials, DbRole::Shipping}) {
    SCOPED_TRACE(schema::roleName(role).toStdString());
    const QString h = handles::handleOf(role);
    QSqlDatabase db;
    SqlDialect dialect;
    if (dbtest::isPostgres(backend)) {
      db = pgtest::open(dbtest::driverOf(backend), pgtest::createDatabase("own_" + schema::roleName(role)),
                        connections.qtName(h));
      dialect = SqlDialect(SqlDialect::Kind::PostgreSQL);
    } else {
      db = QSqlDatabase::addDatabase("QSQLITE", connections.qtName(h));
      db.setDatabaseName(wf.root() + "/" + h + ".sqlite");
      db.open();
    }
    ASSERT_TRUE(db.isOpen());
    connections.add(h, db, dialect);
    QString err;
    SchemaMigrator m(db, dialect);
    ASSERT_TRUE(m.migrate(role, SchemaMigrator::Scope::OwnTablesOnly, &err)) << err.toStdString();
    QStringList tables = db.tables();
    // Names are lowered before sorting because upper and lower case sort apart, and the exact list
    // compared below must not depend on how a driver spells or orders them.
    for (QString& t : tables) t = t.toLower();
    tables.sort();
    if (role == DbRole::Sales) {
      EXPECT_EQ(tables, QStringList({"chulha_counter", "pdmx_docu", "schema_version"}));
      EXPECT_EQ(m.storedVersion(), schema::kVersion);
    } else if (role == DbRole::Materials) {
      EXPECT_TRUE(tables.isEmpty()) << tables.join(",").toStdString();
    } else {
      EXPECT_TRUE(tables.contains("songjang") && tables.contains("yejung"));
    }
  }
}

TEST_P(SchemaOnBackend, ANewerVersionIsNeverWrittenBackAndNothingIsChanged) {
  const QString backend = GetParam();
  REQUIRE_BACKEND(backend);
  TempWorkFolder wf;
  Connections connections;
  QString err;
  // Starts from a complete, migrated shipping database, so that the two changes made below are the
  // only things out of the ordinary.
  ASSERT_TRUE(dbtest::openMigrated(connections, handles::nhnd1, DbRole::Shipping, backend, wf.folder(), &err))
      << err.toStdString();
  QSqlDatabase db = connections.database(handles::nhnd1);
  const SqlDialect dialect = connections.dialect(handles::nhnd1);
  // One above kVersion is the smallest version that counts as newer than this program.
  ASSERT_TRUE(QSqlQuery(db).exec(QString("UPDATE schema_version SET version = %1").arg(schema::kVersion + 1)));
  // A newer build added this column; an older one must not add its own tables meanwhile.
  ASSERT_TRUE(QSqlQuery(db).exec("DROP TABLE wator"));
  // The dropped table is the probe: a migrator that created tables before comparing versions would
  // bring wator back, even if it then returned false.
  SchemaMigrator m(db, dialect);
  EXPECT_FALSE(m.migrate(DbRole::Shipping, &err));
  EXPECT_TRUE(err.contains("newer")) << err.toStdString();
  EXPECT_EQ(m.storedVersion(), schema::kVersion + 1);
  QStringList tables = db.tables();
  for (QString& t : tables) t = t.toLower();
  EXPECT_FALSE(tables.contains("wator"));
  QString message;
  // The name passed in is only a label for the message, which must contain it so that the user can
  // tell which database is meant.
  EXPECT_FALSE(m.checkVersion("orvo출하_x", &message));
  EXPECT_TRUE(message.contains("orvo출하_x") && message.contains("새롭습니다")) << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, SchemaOnBackend, ::testing::ValuesIn(dbtest::kBackends));

// Several programs migrating one new server database at once: one migrates,
// the others wait for it and find everything there; none fails with "already
// exists".
class FirstMigration : public ::testing::TestWithParam<const char*> {};

TEST_P(FirstMigration, SeveralMigratorsAtOnceOnANewDatabaseAllSucceed) {
  REQUIRE_PG();
  constexpr int kMigrators = 6;
  for (DbRole role : {DbRole::Shipping, DbRole::Sales}) {
    SCOPED_TRACE(schema::roleName(role).toStdString());
    const QString database = pgtest::createDatabase("first_" + schema::roleName(role));
    // Holds the threads back until all six have tried to connect, so that their migrations
    // overlap. A thread arrives before it checks whether its connection opened, so a failed open
    // cannot leave the others waiting.
    std::latch start(kMigrators);
    std::atomic<int> failures{0};
    // A thread writes only the slot of its own index, so the vector needs no lock; the shared
    // failure count is atomic instead.
    std::vector<QString> errors(kMigrators);
    std::vector<std::thread> threads;
    for (int i = 0; i < kMigrators; ++i) {
      threads.emplace_back([&, i] {
        // A Qt database connection may only be used in the thread that created it, hence one named
        // connection per thread.
        const QString name = QString("first_migrator_%1").arg(i);
        {
          QSqlDatabase db = pgtest::open(dbtest::driverOf(GetParam()), database, name);
          start.arrive_and_wait();
          QString err;
          if (!db.isOpen() || !SchemaMigrator(db, SqlDialect(SqlDialect::Kind::PostgreSQL)).migrate(role, &err)) {
            ++failures;
            errors[size_t(i)] = db.isOpen() ? err : db.lastError().text();
          }
          db.close();
        }
        // Runs after the inner block has destroyed db, because Qt wants no QSqlDatabase object
        // still referring to a connection when its name is removed.
        QSqlDatabase::removeDatabase(name);
      });
    }
    // The joins also make the plain error strings readable here without a lock.
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0) << errors[0].toStdString() << " / " << errors[1].toStdString();
    QSqlDatabase check = pgtest::openNative(database, "first_check");
    QSqlQuery q(check);
    // COUNT shows that six migrators left a single version row between them, and MIN reads the
    // version in that row.
    ASSERT_TRUE(q.exec("SELECT COUNT(*), MIN(version) FROM schema_version") && q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), schema::kVersion);
    q.finish();
    // The extra one is schema_version, which is counted apart from the role's own tables.
    EXPECT_GE(int(check.tables().size()), int(schema::tablesOf(role).size()) + 1);
    check.close();
    // Assigning an empty handle lets go of the connection before its name is removed, so the next
    // role can use the same name again.
    check = QSqlDatabase();
    QSqlDatabase::removeDatabase("first_check");
  }
}

INSTANTIATE_TEST_SUITE_P(Drivers, FirstMigration, ::testing::Values("postgres", "qpsql"));

}  // namespace
