// The ODBC bulk read beside Qt's own ODBC read on the PostgreSQL test server:
// the same rows with the same value types and nulls, and what it leaves to
// the plain read, which the router then runs.
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include "app/db/data_router.h"
#include "app/db/odbc_bulk_read.h"
#include "tests/support/fixtures.h"

namespace {

// Every row of a statement as Qt's ODBC driver reads it.
odbcbulk::Rows plainRead(QSqlDatabase db, const QString& sql, const QVariantList& values) {
  odbcbulk::Rows out;
  QSqlQuery q(db);
  // Forward-only has to be set before the statement runs; the rows are walked just once.
  q.setForwardOnly(true);
  EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
  for (const QVariant& v : values) q.addBindValue(v);
  EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
  // The record is taken after exec and before the first next, so the column names are there even
  // for a result without rows.
  const QSqlRecord rec = q.record();
  for (int i = 0; i < rec.count(); ++i) out.columns << rec.fieldName(i);
  while (q.next()) {
    QVariantList row;
    for (int i = 0; i < rec.count(); ++i) row << q.value(i);
    out.rows.push_back(row);
  }
  return out;
}

// Same type, same null and same value, cell by cell.
void expectSame(const odbcbulk::Rows& bulk, const odbcbulk::Rows& plain) {
  // These two assertions leave the function at the first difference in shape, so the loops below
  // never index past the end of the shorter result.
  ASSERT_EQ(bulk.columns, plain.columns);
  ASSERT_EQ(bulk.rows.size(), plain.rows.size());
  for (size_t r = 0; r < plain.rows.size(); ++r)
    for (qsizetype c = 0; c < plain.columns.size(); ++c) {
      const QVariant& b = bulk.rows[r].at(c);
      const QVariant& p = plain.rows[r].at(c);
      SCOPED_TRACE(QString("row %1, %2: %3 / %4").arg(r).arg(plain.columns.at(c)).arg(b.typeName(), p.typeName()).toStdString());
      // The type is compared on its own because QVariant equality converts between numbers: an
      // integer 5 equals a double 5.0, and the value check alone would let that pass.
      EXPECT_EQ(b.typeId(), p.typeId());
      EXPECT_EQ(b.isValid(), p.isValid());
      EXPECT_EQ(b.isNull(), p.isNull());
      EXPECT_EQ(b, p);
    }
}

class OdbcBulkRead : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_PG();
    const QString database = pgtest::createDatabase("bulk_read");
    connections.add(handles::nhnd1, pgtest::openOdbc(database, connections.qtName(handles::nhnd1)),
                    SqlDialect(SqlDialect::Kind::PostgreSQL));
    ASSERT_TRUE(connections.isOpen(handles::nhnd1));
    QSqlQuery q(db());
    // A table the router sends to the shipping handle, of no kind it knows.
    ASSERT_TRUE(q.exec("CREATE TABLE songjang_bulk (a varchar(10), b text, c integer, d numeric(10,2), e date, "
                       "f timestamp, g smallint, h double precision, i char(4), j bigint, k bytea, l varchar(2))"))
        << q.lastError().text().toStdString();
    // Five characters repeated 60 times make 300, put into a column with no declared length.
    const QString longText = QString("긴 비고 ").repeated(60);
    // Four rows with a purpose each: ordinary values, empty texts with zero or negative numbers,
    // nulls in every column, and characters outside the basic plane. Each emoji is one character
    // to the server but two UTF-16 units, so the pair fills varchar(2) while taking four units on
    // the client.
    ASSERT_TRUE(q.exec("INSERT INTO songjang_bulk VALUES "
                       "('한빛건설', '" + longText + "', 5, 12.25, '2026-03-01', '2026-03-01 10:11:12.5', 3, 1.5, 'ab', "
                       "9000000000, 'x', '가'), "
                       "('', '', -7, -0.01, '2026-03-02', '2026-03-02 00:00:00', -2, -2.25, '', 0, '', ''), "
                       "(NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
                       "('😀😀', 'a', 1, 1, '2026-03-01', NULL, 1, 1, 'x', 1, NULL, '😀😀')"))
        << q.lastError().text().toStdString();
  }

  QSqlDatabase db() const { return connections.database(handles::nhnd1); }

  // The router is built from the two members above it, so the order of declaration matters.
  Connections connections;
  CursorStore cursors;
  DataRouter router{connections, cursors};
};

TEST_F(OdbcBulkRead, GivesTheRowsQtsDriverGives) {
  struct Case {
    const char* sql;
    QVariantList values;
  };
  // Queries with several rows carry an ORDER BY, since each is run twice and compared by position.
  // The first needs its IS NULL test because a null never satisfies <>, and the row of nulls would
  // drop out. The third finds two rows: c = 5 gives one, while h < -1.0 and j = 0 both hit the row
  // with c = -7. The one for -999 finds none, which leaves only the column names to compare.
  const Case cases[] = {
      {"SELECT a, b, c, d, e, f, g, h, i, j, l FROM songjang_bulk WHERE a IS NULL OR a <> '😀😀' ORDER BY c", {}},
      {"SELECT a, b, c, d, e, f, g, h, i, j FROM songjang_bulk WHERE e = ? AND a = ?",
       {QDate(2026, 3, 1), QString("한빛건설")}},
      {"SELECT c, h FROM songjang_bulk WHERE c = ? OR h < ? OR j = ? ORDER BY c", {5, -1.0, qlonglong(0)}},
      {"SELECT e, COUNT(*) AS n, SUM(d) AS s, MAX(a) AS m, MIN(f) AS w FROM songjang_bulk WHERE c <> 1 "
       "GROUP BY e ORDER BY e",
       {}},
      {"SELECT c FROM songjang_bulk WHERE c = ?", {-999}},
      // Rows enough for several fetches of the bound arrays.
      {"SELECT n, 'row ' || n AS label, n * 0.5 AS half FROM generate_series(1, 2500) n ORDER BY n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    odbcbulk::Rows bulk;
    ASSERT_TRUE(odbcbulk::read(db(), c.sql, c.values, &bulk));
    expectSame(bulk, plainRead(db(), c.sql, c.values));
  }
}

TEST_F(OdbcBulkRead, LeavesWhatItCannotBindExactlyToThePlainReadOfTheRouter) {
  struct Case {
    const char* what;
    const char* sql;
    QVariantList values;
  };
  // In the second case the value takes four UTF-16 units in a column declared for two characters.
  // The last case fails on the server, since the table has no column of that name.
  const Case cases[] = {
      {"a binary column", "SELECT k FROM songjang_bulk WHERE c = 5", {}},
      {"texts outside the basic plane filling their column", "SELECT l FROM songjang_bulk WHERE c = 1", {}},
      {"a binary value", "SELECT c FROM songjang_bulk WHERE k = ?", {QByteArray("x")}},
      {"a statement the server refuses", "SELECT nothing FROM songjang_bulk", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    odbcbulk::Rows bulk;
    EXPECT_FALSE(odbcbulk::read(db(), c.sql, c.values, &bulk));
    // A refusal must hand back no rows, so that a partly filled result is not taken for a complete
    // one.
    EXPECT_TRUE(bulk.rows.empty());
  }
  // The router reads them all the same, through Qt's driver.
  const 처리결과 r = router.데이타처리("l, k", "songjang_bulk", "c = ?c", "t_read", "R", {{"c", 1}});
  // The row with c = 1 has the two emoji in l and a null in k, so the read meets both kinds of
  // column refused above and still has to keep the null.
  ASSERT_TRUE(r.ok()) << r.오류.toStdString();
  const auto rows = cursors.get("t_read");
  ASSERT_EQ(rows->rowCount(), 1);
  EXPECT_EQ(rows->value(0, "l").toString(), QString("😀😀"));
  EXPECT_TRUE(rows->value(0, "k").isNull());
  const 처리결과 refused = router.데이타처리("nothing", "songjang_bulk", "", "t_bad", "R");
  EXPECT_FALSE(refused.ok());
  // When the plain read fails as well, the caller must get an error text and not just an empty
  // cursor.
  EXPECT_FALSE(refused.오류.isEmpty());
}

TEST(OdbcBulkReadOnOtherDrivers, ServesOnlyQtsOdbcDriver) {
  QSqlDatabase sqlite = QSqlDatabase::addDatabase("QSQLITE", "bulk_read_sqlite");
  sqlite.setDatabaseName(":memory:");
  ASSERT_TRUE(sqlite.open());
  EXPECT_FALSE(odbcbulk::serves(sqlite));
  odbcbulk::Rows rows;
  EXPECT_FALSE(odbcbulk::read(sqlite, "SELECT 1", {}, &rows));
  sqlite.close();
  // Closing is not enough: this variable still refers to the connection, and it has to let go
  // before removeDatabase.
  sqlite = QSqlDatabase();
  QSqlDatabase::removeDatabase("bulk_read_sqlite");
}

}  // namespace
