// The ticket table: 52 columns in binding order and the key (DATE, CONO)
// enforced by the database; the highest number of a date.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "db/schema.h"
#include "db/schema_migrator.h"
#include "fixtures.h"
#include "songjang.h"

namespace {

void checkKeyAndNumbers(QSqlDatabase db, SqlDialect d) {
  QString err;
  SchemaMigrator m(db, d);
  ASSERT_TRUE(m.ensureTable(*schema::findServerTable("songjang"), &err)) << err.toStdString();
  auto insert = [&](QDate day, int cono) {
    QSqlQuery q(db);
    q.prepare("INSERT INTO " + d.quote("songjang") + " (" + d.quote("DATE") + ", " + d.quote("CONO") + ", " +
              d.quote("CODE") + ") VALUES (?, ?, 1)");
    q.addBindValue(day);
    q.addBindValue(cono);
    return q.exec();
  };
  const QDate day(2026, 12, 21);
  EXPECT_EQ(songjang::highestCono(db, d, day, &err), 0);
  ASSERT_TRUE(insert(day, 57));
  ASSERT_TRUE(insert(day, 3));
  ASSERT_TRUE(insert(day.addDays(-1), 90));
  EXPECT_FALSE(insert(day, 57));  // the key refuses a second ticket 57 of the date
  EXPECT_EQ(songjang::highestCono(db, d, day, &err), 57);
  QSqlQuery c(db);
  ASSERT_TRUE(c.exec("SELECT " + d.quote("CHEK") + ", " + d.quote("CHEK_CONT") + " FROM " + d.quote("songjang") +
                     " WHERE " + d.quote("CONO") + " = 3"));
  ASSERT_TRUE(c.next());
  EXPECT_EQ(c.value(0).toInt(), 0);  // a new ticket counts at once
  EXPECT_EQ(c.value(1).toString().trimmed(), "");
}

}  // namespace

TEST(Songjang, FiftyTwoColumnsInBindingOrder) {
  const TableDef* t = schema::findServerTable("songjang");
  ASSERT_NE(t, nullptr);
  const QStringList names = t->columnNames();
  ASSERT_EQ(names.size(), 52);
  EXPECT_EQ(names.at(14), "TIME");
  EXPECT_EQ(names.at(20), "CHEK");
  EXPECT_EQ(names.at(33), "CHEK_CONT");
  EXPECT_EQ(names.at(51), "RECYCLEQTY");
  EXPECT_EQ(songjang::issueInsertColumns().size(), 28);
  for (const QString& c : songjang::issueInsertColumns()) EXPECT_NE(t->column(c), nullptr) << c.toStdString();
}

TEST(Songjang, KeyEnforcedOnSqlite) {
  TempWorkFolder wf;
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "songjang_key");
  db.setDatabaseName(wf.root() + "/ship.db");
  ASSERT_TRUE(db.open());
  checkKeyAndNumbers(db, SqlDialect(SqlDialect::Kind::SQLite));
  db.close();
}

TEST(Songjang, KeyEnforcedOnPostgres) {
  REQUIRE_PG();
  const QString name = pgtest::createDatabase("songjang");
  QSqlDatabase db = pgtest::openOdbc(name, "songjang_pg");
  ASSERT_TRUE(db.isOpen());
  checkKeyAndNumbers(db, SqlDialect(SqlDialect::Kind::PostgreSQL));
  db.close();
}
