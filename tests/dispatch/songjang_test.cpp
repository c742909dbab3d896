// The ticket table: 52 columns in binding order and the key (DATE, CONO)
// enforced by the database; the highest number of a date.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include "app/db/schema.h"
#include "app/db/schema_migrator.h"
#include "plant/songjang.h"
#include "tests/support/fixtures.h"

namespace {

// Runs the same checks on either dialect. It needs an open connection with no tickets stored for
// the test date, because the first lookup expects 0. A failed ASSERT returns only from this
// helper, so the caller still closes its connection.
void checkKeyAndNumbers(QSqlDatabase db, SqlDialect d) {
  QString err;
  SchemaMigrator m(db, d);
  ASSERT_TRUE(m.ensureTable(*schema::findServerTable("songjang"), &err)) << err.toStdString();
  // Returns the result of exec instead of asserting, so that a refused duplicate can be an
  // expected outcome. Each insert stands alone outside a transaction, so the refusal does not
  // block the later queries on PostgreSQL.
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
  // The higher number 90 belongs to the day before, and 3 was stored after 57. The final lookup
  // gives 57 only if it filters by date and takes the maximum, not the latest row.
  ASSERT_TRUE(insert(day.addDays(-1), 90));
  EXPECT_FALSE(insert(day, 57));  // the key refuses a second ticket 57 of the date
  EXPECT_EQ(songjang::highestCono(db, d, day, &err), 57);
  QSqlQuery c(db);
  // The insert named neither column, so these values show what the table itself supplies. CONO
  // alone is enough here because just one row has number 3.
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
  // The legacy day's cursors are built in exactly this shape, column for column.
  const QStringList shape = {
      "DATE",     "CONO",     "CODE",    "법인코드", "공장코드", "SCODE",      "SAHO",       "HCODE",      "HYUN",
      "매입코드", "매출코드", "BCODE",   "BHAP",     "HON",      "TIME",       "CNO",        "NAME",       "LUBE",
      "YE",       "NUGE2",    "CHEK",    "NUGE1",    "DANGA",    "MG",         "MOLTAL",     "MOLLUBE",    "BNO",
      "HONHWA",   "GOL",      "SIMEN",   "PRT",      "M_BCODE",  "M_BHAP",     "CHEK_CONT",  "F_CARNOL",   "S_GER",
      "S_HYUN",   "S_TEL",    "H_TEL",   "FLY",      "SLAG",     "CHKMAN",     "ORDER_NO",   "REMK",       "BOPRICE",
      "BINCAR",   "TEMP",     "CHULMAN", "MIXOLD",   "MIXNEW",   "MIXRECYCLE", "RECYCLEQTY"};
  ASSERT_EQ(shape.size(), 52);
  const QStringList names = t->columnNames();
  // Compares order as well as names, so a column inserted or moved within the first 52 fails here;
  // additions belong after them.
  EXPECT_EQ(names.mid(0, 52), shape);
  // Only the issue's token comes after them.
  EXPECT_EQ(names.mid(52), QStringList{"ISSUE_TOKEN"});
  EXPECT_EQ(songjang::issueInsertColumns().size(), 28);
  // Each column the issue's insert names must exist in the table definition.
  for (const QString& c : songjang::issueInsertColumns()) EXPECT_NE(t->column(c), nullptr) << c.toStdString();
}

TEST(Songjang, KeyEnforcedOnSqlite) {
  TempWorkFolder wf;
  QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "songjang_key");
  db.setDatabaseName(wf.root() + "/ship.db");
  ASSERT_TRUE(db.open());
  checkKeyAndNumbers(db, SqlDialect(SqlDialect::Kind::SQLite));
  // Closes the file before wf, declared first and so destroyed last, goes out of scope.
  db.close();
}

TEST(Songjang, KeyEnforcedOnPostgres) {
  REQUIRE_PG();
  // A database created for this test gives the helper its empty start.
  const QString name = pgtest::createDatabase("songjang");
  QSqlDatabase db = pgtest::openOdbc(name, "songjang_pg");
  ASSERT_TRUE(db.isOpen());
  checkKeyAndNumbers(db, SqlDialect(SqlDialect::Kind::PostgreSQL));
  db.close();
}
