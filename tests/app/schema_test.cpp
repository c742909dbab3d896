#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include "db/connections.h"
#include "db/schema_migrator.h"
#include "fixtures.h"

namespace {

TEST(Schema, TicketTableKeepsItsBindingOrder) {
  const TableDef* t = schema::findServerTable("songjang");
  ASSERT_NE(t, nullptr);
  // The 52 columns of the shape, then the token appended after them.
  ASSERT_EQ(t->columns.size(), 53u);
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
  for (DbRole role : {DbRole::Sales, DbRole::Shipping, DbRole::Quality, DbRole::Materials, DbRole::RemoteQuality}) {
    const QString h = handles::handleOf(role);
    QSqlDatabase db;
    SqlDialect dialect;
    if (backend == "postgres") {
      if (!pgtest::available()) GTEST_SKIP() << "PostgreSQL test server not set";
      db = pgtest::openOdbc(pgtest::createDatabase("schema_" + schema::roleName(role)), connections.qtName(h));
      dialect = SqlDialect(SqlDialect::Kind::PostgreSQL);
    } else {
      db = QSqlDatabase::addDatabase("QSQLITE", connections.qtName(h));
      db.setDatabaseName(wf.root() + "/" + h + ".sqlite");
      db.open();
    }
    ASSERT_TRUE(db.isOpen()) << db.lastError().text().toStdString();
    connections.add(h, db, dialect);
    QString err;
    SchemaMigrator m(db, dialect);
    ASSERT_TRUE(m.migrate(role, &err)) << schema::roleName(role).toStdString() << ": " << err.toStdString();
    EXPECT_EQ(m.storedVersion(), schema::kVersion);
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
  if (backend == "postgres") {
    if (!pgtest::available()) GTEST_SKIP() << "PostgreSQL test server not set";
    db = pgtest::openOdbc(pgtest::createDatabase("schema_add"), connections.qtName("x"));
    dialect = SqlDialect(SqlDialect::Kind::PostgreSQL);
  } else {
    db = QSqlDatabase::addDatabase("QSQLITE", connections.qtName("x"));
    db.setDatabaseName(":memory:");
    db.open();
  }
  connections.add("x", db, dialect);
  QString err;
  TableDef older{"t_demo", DbRole::Shipping, {col::text("code", 4), col::numeric("ye", 6, 2)}, {"code"}, {}};
  ASSERT_TRUE(SchemaMigrator(db, dialect).ensureTable(older, &err)) << err.toStdString();
  QSqlQuery(db).exec("INSERT INTO t_demo (code, ye) VALUES ('01', 6.5)");
  TableDef newer = older;
  newer.columns.push_back(col::text("비고", 20, "없음"));
  ASSERT_TRUE(SchemaMigrator(db, dialect).ensureTable(newer, &err)) << err.toStdString();
  QSqlQuery q(db);
  ASSERT_TRUE(q.exec("SELECT code, ye, 비고 FROM t_demo")) << q.lastError().text().toStdString();
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), "01");
  EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 6.5);
  EXPECT_EQ(q.value(2).toString(), "없음");
}

INSTANTIATE_TEST_SUITE_P(Backends, SchemaOnBackend, ::testing::Values("sqlite", "postgres"));

}  // namespace
