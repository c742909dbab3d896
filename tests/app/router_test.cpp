/*
 * Sends table operations through DataRouter and checks which handle they reach, what they change
 * and what they leave in the cursors. The table name picks the connection, a letter picks the
 * operation, and named cursors carry rows both ways: P and K take their values from a cursor, R
 * and U fill one. Most cases run on every backend against freshly migrated databases, so a test
 * has to insert its tickets before it can read or change them. The rest cover the text helpers, a
 * Firebird connection, and the write lock that ServerTransaction holds on an SQLite file.
 */
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include "app/core/clock.h"
#include "app/core/traffic_log.h"
#include "app/db/data_router.h"
#include "app/db/firebird_file.h"
#include "app/db/schema_migrator.h"
#include "tests/support/fixtures.h"

namespace {

using Table = DataRouter::Table;

TEST(Routing, WordsOfTheTwoTablesInOrder) {
  // An empty string stands for no route. The same table can differ by position: mdesign goes to
  // nhnd2 as the primary table but to nhnd3 as the secondary one, and honhwa has a route only as
  // primary.
  struct Case {
    const char* table;
    QString primary, secondary;
  } cases[] = {
      {"songjang", "nhnd1", "nhnd1"},
      {"SONGJANG", "nhnd1", "nhnd1"},
      {"SIMENT ", "nhnd1", "nhnd1"},  // a trailing blank still routes
      {"pdmx110", "nhnd", "nhnd"},
      {"K18A", "nhnd", "nhnd"},
      {"k18a", "", ""},  // only the listed spellings match
      {"mdesign", "nhnd2", "nhnd3"},
      {"MDESIGN", "", ""},
      {"honhwa", "nhnd1", ""},
      {"fly", "nhnd1", ""},
      {"jego_day", "nhnd", "nhnd2"},
      {"Car", "", ""},          // mixed case matches neither word
      {"pdmx_car", "nhnd1", "nhnd1"},  // "car" anywhere wins before the sales rows
      {"거래처정보", "nhnd2", ""},
      {"제품정보", "nhnd2", ""},
      {"담당자정보", "nhnd2", ""},
      {"cholha", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DataRouter::route(Table::Primary, QString::fromUtf8(c.table)), c.primary) << c.table;
    EXPECT_EQ(DataRouter::route(Table::Secondary, QString::fromUtf8(c.table)), c.secondary) << c.table;
  }
  // The third argument supplies a handle for a table that has no route of its own; without it
  // cholha gives an empty string, as in the last row above.
  EXPECT_EQ(DataRouter::route(Table::Primary, "cholha", "onhnd1"), "onhnd1");
}

TEST(Routing, NamedParametersBecomePositionalOutsideLiterals) {
  QStringList names;
  // Names are gathered in the order they appear because each bare ? is later bound by position.
  // Korean letters and digits belong to a name, while the quoted '?no' stays as text and adds no
  // name.
  const QString sql = DataRouter::positional("date = ?v_date and 법인코드 = ?법인코드1 and x = '?no'", &names);
  EXPECT_EQ(sql, "date = ? and 법인코드 = ? and x = '?no'");
  EXPECT_EQ(names, QStringList({"v_date", "법인코드1"}));
}

// The same router calls on each backend: the embedded SQLite default and
// PostgreSQL through ODBC.
class RouterOnBackend : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const QString backend = GetParam();
    REQUIRE_BACKEND(backend);
    QString err;
    ASSERT_TRUE(dbtest::openMigrated(connections, handles::nhnd1, DbRole::Shipping, backend, wf.folder(), &err))
        << err.toStdString();
    ASSERT_TRUE(dbtest::openMigrated(connections, handles::nhnd, DbRole::Sales, backend, wf.folder(), &err))
        << err.toStdString();
    // The name comes from the manual clock, and the failure test opens the same file through
    // log.fileName().
    log.setFileName(TrafficLog::dayFileName(clock.today()));
  }

  // A one-row cursor of ticket values, with Korean text and a quote.
  void putTicket(int cono, const QString& saho) {
    // Each call stores its row under t_song again, the cursor that P and K are given. The date is
    // fixed, so tickets in one test differ in their key only by cono.
    Cursor c(QStringList{"code", "scode", "date", "cono", "saho", "법인코드", "lube"});
    c.appendRecord({{"code", 3}, {"scode", "1001"}, {"date", QDate(2026, 12, 21)}, {"cono", cono},
                    {"saho", saho}, {"법인코드", "095"}, {"lube", 6.0}});
    cursors.put("t_song", std::move(c));
  }

  // Members are built in this order and destroyed in reverse: log needs wf and clock, and router
  // needs connections, cursors and log.
  TempWorkFolder wf;
  ManualClock clock;
  TrafficLog log{wf.folder(), clock};
  Connections connections;
  CursorStore cursors;
  DataRouter router{connections, cursors, &log};
  const QVariantMap day{{"v_date", QDate(2026, 12, 21)}};
};

TEST_P(RouterOnBackend, InsertReadsBackExactlyWithKoreanAndQuotes) {
  const QString name = QStringLiteral("(주)한국'레미콘 \"똠\" 현장");
  putTicket(57, name);
  ASSERT_TRUE(router.데이타처리("", "songjang", "", "t_song", "P").ok());
  const 처리결과 r = router.데이타처리("*", "songjang", "date = ?v_date", "c_read", "R", day);
  ASSERT_TRUE(r.ok()) << r.오류.toStdString();
  EXPECT_EQ(r.행수, 1);
  auto c = cursors.get("c_read");
  ASSERT_TRUE(c);
  // The insert named seven columns, yet the star read returns all 53, so index 52 is the last.
  // Names are lowered first, so the case in which a backend reports them does not matter.
  EXPECT_EQ(c->columns().size(), 53);  // every column, in the table's order
  EXPECT_EQ(c->columns().at(52).toLower(), "issue_token");
  EXPECT_EQ(c->columns().first().toLower(), "date");
  EXPECT_EQ(c->text("saho"), name);
  EXPECT_EQ(c->value("cono").toInt(), 57);
  EXPECT_EQ(c->value("date").toDate(), QDate(2026, 12, 21));
  EXPECT_DOUBLE_EQ(c->value("lube").toDouble(), 6.0);
  // Columns the insert did not name take their defaults.
  EXPECT_EQ(c->value("chek").toInt(), 0);
  EXPECT_EQ(c->text("chek_cont"), " ");
}

TEST_P(RouterOnBackend, InsertNamesExactlyTheCursorColumns) {
  // The cursor has four columns and no saho, so the insert must leave that column to the table.
  Cursor c(QStringList{"code", "scode", "date", "cono"});
  c.appendRecord({{"code", 4}, {"scode", "2001"}, {"date", QDate(2026, 12, 21)}, {"cono", 9}});
  cursors.put("three", std::move(c));
  ASSERT_TRUE(router.데이타처리("", "songjang", "", "three", "P").ok());
  ASSERT_TRUE(router.데이타처리("code, scode, cono, saho", "songjang", "cono = ?n", "back", "R", {{"n", 9}}).ok());
  auto b = cursors.get("back");
  EXPECT_EQ(b->value("code").toInt(), 4);
  EXPECT_EQ(b->text("scode"), "2001");
  EXPECT_EQ(b->text("saho"), "");
}

TEST_P(RouterOnBackend, UpdateSetsEveryColumnIncludingKeysWithRowParameters) {
  putTicket(10, "갑");
  ASSERT_TRUE(router.데이타처리("", "songjang", "", "t_song", "P").ok());
  // This is the stored cursor itself and not a copy, so the two changes below are what the K call
  // writes.
  auto row = cursors.get("t_song");
  row->setValue("saho", "을");
  row->setValue("lube", 4.5);
  // No values are passed with this call. A parameter named after a column with a 1 added takes
  // that column's value from the cursor row, so ?cono1 becomes 10. The SET part writes the key
  // columns too, with the values they already had.
  const 처리결과 k = router.데이타처리("", "songjang", "date = ?date1 and cono = ?cono1 and 법인코드 = ?법인코드1",
                                  "t_song", "K");
  ASSERT_TRUE(k.ok()) << k.오류.toStdString();
  EXPECT_EQ(k.행수, 1);
  router.데이타처리("saho, lube", "songjang", "cono = ?n", "back", "R", {{"n", 10}});
  EXPECT_EQ(cursors.get("back")->text("saho"), "을");
  EXPECT_DOUBLE_EQ(cursors.get("back")->value("lube").toDouble(), 4.5);
}

TEST_P(RouterOnBackend, StatementsDeletesAndTheirGuards) {
  putTicket(1, "a");
  router.데이타처리("", "songjang", "", "t_song", "P");
  putTicket(2, "b");
  router.데이타처리("", "songjang", "", "t_song", "P");
  // W takes a whole statement in place of the column list; the table argument is still there to
  // choose the connection. It marks ticket 2, which the sum below then leaves out.
  const 처리결과 w =
      router.데이타처리("UPDATE songjang SET chek = 1, chek_cont = ?w WHERE cono = ?n", "songjang", "", "", "W",
                    {{"w", "삭제"}, {"n", 2}});
  ASSERT_TRUE(w.ok()) << w.오류.toStdString();
  const 처리결과 sum = router.데이타처리("SELECT SUM(lube) AS s FROM songjang WHERE chek <> 1", "songjang", "",
                                    "c_sum", "U");
  ASSERT_TRUE(sum.ok());
  // Both tickets carry 6.0, so a sum of 12.0 would mean the marked one was still counted.
  EXPECT_DOUBLE_EQ(cursors.get("c_sum")->value("s").toDouble(), 6.0);

  // A delete with an empty condition would clear the table, so it has to come back with a negative
  // result before anything is removed.
  const 처리결과 whole = router.데이타처리("", "songjang", "", "", "D");
  EXPECT_FALSE(whole.ok());
  EXPECT_LT(whole.결과, 0);
  router.데이타처리("*", "songjang", "", "all", "R");
  EXPECT_EQ(cursors.get("all")->rowCount(), 2);  // nothing was deleted
  EXPECT_TRUE(router.데이타처리("", "songjang", "cono = ?n", "", "D", {{"n", 1}}).ok());
  router.데이타처리("*", "songjang", "", "all", "R");
  EXPECT_EQ(cursors.get("all")->rowCount(), 1);
}

TEST_P(RouterOnBackend, FailuresReturnNegativeWithTheDriverTextAndAreLogged) {
  putTicket(5, "x");
  ASSERT_TRUE(router.데이타처리("", "songjang", "", "t_song", "P").ok());
  const 처리결과 dup = router.데이타처리("", "songjang", "", "t_song", "P");  // the key (DATE, CONO) is enforced
  EXPECT_LT(dup.결과, 0);
  EXPECT_FALSE(dup.오류.isEmpty());
  // The condition names ?n but no value is given, and the error has to say which parameter is
  // missing.
  const 처리결과 missing = router.데이타처리("*", "songjang", "cono = ?n", "c", "R");
  EXPECT_LT(missing.결과, 0);
  EXPECT_TRUE(missing.오류.contains("?n"));
  // This table has no route and the call names no handle, so there is no connection to send it to.
  const 처리결과 unrouted = router.데이타처리("*", "cholha", "", "c", "R");
  EXPECT_LT(unrouted.결과, 0);
  QFile f(wf.folder().path(log.fileName()));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(text.contains("데이타처리 P songjang")) << text.toStdString();
  // The log keeps the failed call and its table, but no password part of a connection string.
  EXPECT_FALSE(text.contains("PWD=")) << text.toStdString();
  if (pgtest::available()) EXPECT_FALSE(text.contains(pgtest::password()));
}

TEST_P(RouterOnBackend, ContainsSearchBindsWildcardsLiterally) {
  putTicket(1, "50%할인 현장");
  router.데이타처리("", "songjang", "", "t_song", "P");
  putTicket(2, "500 현장");
  router.데이타처리("", "songjang", "", "t_song", "P");
  // The dialect escapes the percent sign with the backslash that the ESCAPE clause names, and the
  // two must agree. Left as a wildcard, the sign would make the pattern match "500 현장" as well,
  // giving two hits where one is expected.
  const SqlDialect d = connections.dialect(handles::nhnd1);
  const 처리결과 r = router.데이타처리("cono", "songjang", "saho LIKE ?p ESCAPE '\\'", "hits", "R",
                                  {{"p", d.likeContains("50%")}});
  ASSERT_TRUE(r.ok()) << r.오류.toStdString();
  ASSERT_EQ(cursors.get("hits")->rowCount(), 1);
  EXPECT_EQ(cursors.get("hits")->value("cono").toInt(), 1);
}

// One cursor row is never copied over a whole table: an update without a
// filter is refused like a delete without one, and changes nothing.
TEST_P(RouterOnBackend, UpdateWithoutAConditionIsRefusedAndChangesNoRow) {
  for (int cono : {1, 2, 3}) {
    putTicket(cono, QString("현장%1").arg(cono));
    ASSERT_TRUE(router.데이타처리("", "songjang", "", "t_song", "P").ok());
  }
  // The stored row now holds a text that no ticket has, so an update that slipped through would
  // show in the read below.
  cursors.get("t_song")->setValue("saho", "덮어쓰기");
  // Blanks and a bare sort, in either case, restrict no rows, so they count as no condition just
  // like the empty text.
  const SqlText conditions[] = {"", "   ", "order by cono", "ORDER BY cono"};
  for (const SqlText& condition : conditions) {
    SCOPED_TRACE(condition.toString().toStdString());
    const 처리결과 k = router.데이타처리("", "songjang", condition, "t_song", "K");
    EXPECT_FALSE(k.ok());
    EXPECT_LT(k.결과, 0);
    EXPECT_TRUE(k.오류.contains("without a condition")) << k.오류.toStdString();
  }
  // Sorted by cono, row r holds ticket r + 1, which is what the loop compares against.
  ASSERT_TRUE(router.데이타처리("cono, saho", "songjang", "", OrderBy("cono"), "back", "R").ok());
  auto back = cursors.get("back");
  ASSERT_EQ(back->rowCount(), 3);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(back->value(r, "saho").toString(), QString("현장%1").arg(r + 1));
}

TEST_P(RouterOnBackend, TheSortIsItsOwnArgumentNeverAPrefixOfTheCondition) {
  // Inserted as 2, 3, 1, so the order of insertion matches neither the rising nor the falling
  // sort.
  for (int cono : {2, 3, 1}) {
    putTicket(cono, "x");
    ASSERT_TRUE(router.데이타처리("", "songjang", "", "t_song", "P").ok());
  }
  const 처리결과 r = router.데이타처리("cono", "songjang", "date = ?v_date", OrderBy("cono DESC"), "sorted", "R", day);
  ASSERT_TRUE(r.ok()) << r.오류.toStdString();
  auto c = cursors.get("sorted");
  ASSERT_EQ(c->rowCount(), 3);
  EXPECT_EQ(c->value(0, "cono").toInt(), 3);
  EXPECT_EQ(c->value(2, "cono").toInt(), 1);
  // Without a filter the sort still stands on its own.
  ASSERT_TRUE(router.데이타처리("cono", "songjang", "", OrderBy("cono"), "sorted", "R").ok());
  EXPECT_EQ(cursors.get("sorted")->value(0, "cono").toInt(), 1);
  // The old way of writing a sort where the condition belongs is refused, and so
  // is a sort on anything but a read.
  EXPECT_FALSE(router.데이타처리("cono", "songjang", "order by cono", "sorted", "R").ok());
  // The condition alone would delete ticket 1; the sort makes the whole call invalid, and the
  // count of 3 below shows that nothing was removed.
  EXPECT_FALSE(router.데이타처리("", "songjang", "cono = ?n", OrderBy("cono"), "", "D", {{"n", 1}}).ok());
  router.데이타처리("*", "songjang", "", "all", "R");
  EXPECT_EQ(cursors.get("all")->rowCount(), 3);
}

// A caller that tests the cursor instead of the result never reads the rows
// of an earlier read as this one's.
TEST_P(RouterOnBackend, AFailedReadLeavesAnEmptyCursorOfItsColumns) {
  putTicket(7, "갑");
  ASSERT_TRUE(router.데이타처리("", "songjang", "", "t_song", "P").ok());
  struct Case {
    SqlText columns;
    SqlText condition;
    QStringList expected;  // columns of the empty cursor
  };
  // The first case fails for want of a value, the other two on a column the table lacks. With no
  // result to take names from, they come from the select list: s.saho gives saho and the alias
  // gives total. A star names nothing, so the table's definition supplies the columns.
  const Case cases[] = {
      {"cono, saho", "cono = ?missing", {"cono", "saho"}},      // a value not given
      {"cono, s.saho, SUM(lube) AS total", "no_such_column = 1", {"cono", "saho", "total"}},
      {"*", "no_such_column = 1", schema::findServerTable("songjang")->columnNames()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns.toString().toStdString());
    // A good read first leaves one row in c_day, so rows kept by the failing read would be
    // noticed.
    ASSERT_TRUE(router.데이타처리("cono, saho", "songjang", "", "c_day", "R").ok());
    ASSERT_EQ(cursors.get("c_day")->rowCount(), 1);
    const 처리결과 r = router.데이타처리(c.columns, "songjang", c.condition, "c_day", "R");
    EXPECT_FALSE(r.ok());
    auto after = cursors.get("c_day");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->rowCount(), 0);
    EXPECT_TRUE(after->eof());
    EXPECT_EQ(after->columns(), c.expected);
  }
  // Also when the connection is gone.
  connections.close(handles::nhnd1);
  // With the handle closed no statement can run at all, and the row from before must still go.
  EXPECT_FALSE(router.데이타처리("cono", "songjang", "", "c_day", "R").ok());
  EXPECT_EQ(cursors.get("c_day")->rowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, RouterOnBackend, ::testing::ValuesIn(dbtest::kBackends));

TEST(Routing, ColumnsOfASelectList) {
  // An empty list means that the names cannot be told from the text. The comma inside ROUND(lube,
  // 1) does not split a column, an alias counts with or without AS, and a table prefix or
  // surrounding quotes are dropped.
  struct Case {
    const char* list;
    QStringList columns;
  } cases[] = {
      {"code", {"code"}},
      {"code, scode , saho", {"code", "scode", "saho"}},
      {"s.cono, ROUND(lube, 1) AS lube1, COUNT(*) n", {"cono", "lube1", "n"}},
      {"\"법인코드\", 공장코드", {"법인코드", "공장코드"}},
      {"*", {}},
      {"s.*", {}},
      {"COUNT(*)", {}},  // no name to give it
  };
  for (const auto& c : cases) EXPECT_EQ(DataRouter::selectedColumns(QString::fromUtf8(c.list)), c.columns) << c.list;
}

TEST(RouterOnFirebird, KoreanRoundTripOnTheLegacyConnection) {
  TempWorkFolder wf;
  QString err;
  const QString path = fbtest::createDatabase(wf.root(), "legacy.fdb", &err);
  ASSERT_FALSE(path.isEmpty()) << err.toStdString();
  Connections connections;
  QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", connections.qtName(handles::onhnd1));
  db.setDatabaseName(path);
  db.setUserName("SYSDBA");
  db.setPassword("masterkey");
  // Sets the character set of the attachment to UTF-8, which the Korean column name and text below
  // depend on.
  db.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
  ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
  const SqlDialect fb(SqlDialect::Kind::Firebird);
  connections.add(handles::onhnd1, db, fb);
  // The migrator is given a small definition of its own here, so the table has just the three
  // columns the cursor fills.
  TableDef t{"cholha", DbRole::Legacy, {col::text("o_date", 10), col::integer("o_no"), col::text("거래처", 40)}, {}, {}};
  ASSERT_TRUE(SchemaMigrator(db, fb).ensureTable(t, &err)) << err.toStdString();
  CursorStore cursors;
  DataRouter router(connections, cursors);
  Cursor c(QStringList{"o_date", "o_no", "거래처"});
  c.appendRecord({{"o_date", "2015-03-01"}, {"o_no", 7}, {"거래처", "(주)똠방'건설"}});
  cursors.put("row", std::move(c));
  // As cholha has no route, the handle goes in as the last argument, after an empty set of values;
  // the read below does the same.
  const 처리결과 p = router.데이타처리("", "cholha", "", "row", "P", {}, handles::onhnd1);
  ASSERT_TRUE(p.ok()) << p.오류.toStdString();
  const 처리결과 r = router.데이타처리("*", "cholha", "o_date = ?d", "back", "R", {{"d", "2015-03-01"}}, handles::onhnd1);
  ASSERT_TRUE(r.ok()) << r.오류.toStdString();
  ASSERT_EQ(cursors.get("back")->rowCount(), 1);
  // Blanks at the ends are cut before comparing, so padding does not count as a difference. On
  // failure the message shows the columns and the raw value.
  EXPECT_EQ(cursors.get("back")->text("거래처").trimmed(), "(주)똠방'건설")
      << cursors.get("back")->columns().join(",").toStdString() << " / "
      << cursors.get("back")->row(0).value(2).toString().toStdString();
}

}  // namespace

// Another station's write between this transaction's first read and its first
// write, on the embedded files: the transaction holds the file's write lock
// from its begin, so the other write waits (here refused at once, with no
// busy time) and this transaction's own write and commit go through. A
// transaction that took its read snapshot first would be the one refused.
TEST(ServerTransactionOnSqlite, AWriterHoldsTheFileFromItsBegin) {
  TempWorkFolder wf;
  const QString file = wf.folder().path(QStringLiteral("shipping.sqlite"));
  Connections connections;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connections.qtName(handles::nhnd1));
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    // In this mode readers and a writer do not block each other, so only a second writer is turned
    // away. The mode is kept in the file and so holds for the other connection too.
    ASSERT_TRUE(q.exec("PRAGMA journal_mode=WAL"));
    ASSERT_TRUE(q.exec("CREATE TABLE wator (wdate TEXT, cono INTEGER, cno TEXT, PRIMARY KEY (wdate, cono))"));
    connections.add(handles::nhnd1, db, SqlDialect(SqlDialect::Kind::SQLite));
  }
  QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other_station"));
  other.setDatabaseName(file);
  other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
  ASSERT_TRUE(other.open());
  // A handle on the same connection the transaction uses, so the read and the write below run
  // inside it.
  QSqlDatabase mine = connections.database(handles::nhnd1);
  {
    ServerTransaction tx(connections, handles::nhnd1);
    ASSERT_TRUE(tx.active()) << tx.beginError().toStdString();
    EXPECT_TRUE(ServerTransaction::openOn(mine));
    QSqlQuery read(mine);
    ASSERT_TRUE(read.exec("SELECT COUNT(*) FROM wator"));
    ASSERT_TRUE(read.next());
    // Ends the SELECT, which would otherwise stay active on the connection while the transaction
    // goes on to write and commit.
    read.finish();
    QSqlQuery theirs(other);
    // Both inserts use the same primary key, so only one can ever be stored, and the cno tells
    // whose it was: 2002 for the other station, 1001 for this one.
    EXPECT_FALSE(theirs.exec("INSERT INTO wator VALUES ('2026-12-21', 1, '2002')"));
    EXPECT_TRUE(theirs.lastError().text().contains("locked")) << theirs.lastError().text().toStdString();
    QSqlQuery write(mine);
    EXPECT_TRUE(write.exec("INSERT INTO wator VALUES ('2026-12-21', 1, '1001')"))
        << write.lastError().text().toStdString();
    QString why;
    EXPECT_TRUE(tx.commit(&why)) << why.toStdString();
    // The commit ends the transaction while tx is still in scope, and openOn has to report that at
    // once.
    EXPECT_FALSE(ServerTransaction::openOn(mine));
  }
  // Read through the other connection, which sees only what has been committed. A single row with
  // 1001 shows that this transaction's write arrived and the refused one left nothing.
  QSqlQuery check(other);
  ASSERT_TRUE(check.exec("SELECT cno FROM wator"));
  ASSERT_TRUE(check.next());
  EXPECT_EQ(check.value(0).toString(), "1001");
  EXPECT_FALSE(check.next());
  // The query and then the handle must let go of the connection before it is removed by name.
  check.finish();
  other.close();
  other = QSqlDatabase();
  QSqlDatabase::removeDatabase(QStringLiteral("other_station"));
}
