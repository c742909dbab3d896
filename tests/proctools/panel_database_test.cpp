// The panel's month database: the reads of a day and a month against a month
// file made here, the local copy of the month's totals, the messages of a
// missing file and a refused connection, and the file left free after every
// operation (the panel's program must be able to attach it again).
#include "process/tools/panel_database.h"

#include <gtest/gtest.h>

#include <map>

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include "app/dbf/dbf_table.h"
#include "app/update/profile_strings.h"
#include "tests/support/fixtures.h"

namespace {

using panel::PanelDatabase;

// Values are bound by position, so their order must match the question marks. A failing ASSERT
// leaves only this helper: the failure is recorded, but the caller carries on with its next
// statement.
void run(QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
  QSqlQuery q(db);
  q.prepare(sql);
  for (const QVariant& v : values) q.addBindValue(v);
  ASSERT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

// April 2015 as a panel keeps it: the panel's own batches (a5 0), two rows an
// earlier transfer wrote (a5 1), rows of another day, and three day totals
// stored out of date order.
QString makeApril(const QString& folder) {
  QString error;
  const QString path = fbtest::createDatabase(folder, QStringLiteral("D201504.fdb"), &error);
  EXPECT_FALSE(path.isEmpty()) << error.toStdString();
  {
    // The handle lives in a block of its own because Qt wants no copy of a connection left when it
    // is removed by name. Closing it also frees the file, which the tests then attach through
    // other connections.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("fixture"));
    db.setDatabaseName(path);
    db.setUserName(QStringLiteral("SYSDBA"));
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    run(db, QStringLiteral("CREATE TABLE tblbatch (xdate VARCHAR(10), xno INTEGER, car_inc INTEGER, xtime CHAR(8), "
                           "xvol NUMERIC(9,2), car_no VARCHAR(10), sno VARCHAR(10), scode VARCHAR(12), "
                           "comp_name VARCHAR(40), g1 DOUBLE PRECISION, c1 DOUBLE PRECISION, "
                           "c3 DOUBLE PRECISION, a5 INTEGER, qctype INTEGER)"));
    run(db, QStringLiteral("CREATE TABLE tblday (xdate VARCHAR(10), car_inc INTEGER, xvol DOUBLE PRECISION, "
                           "g1 DOUBLE PRECISION, g2 DOUBLE PRECISION, s1 DOUBLE PRECISION, s2 DOUBLE PRECISION, "
                           "s3 DOUBLE PRECISION DEFAULT 7, c1 DOUBLE PRECISION, c2 DOUBLE PRECISION, "
                           "c3 DOUBLE PRECISION, w1 DOUBLE PRECISION, a1 DOUBLE PRECISION, a5 INTEGER)"));
    const QString batch = QStringLiteral(
        "INSERT INTO tblbatch (xdate, xno, car_inc, xtime, xvol, car_no, sno, scode, comp_name, g1, c1, c3, a5, "
        "qctype) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Batch 3 is stored before batch 1, so a result in batch order must come from the query and
    // not from the order of storage.
    run(db, batch,
        {"2015-04-01", 3, 2, "09:12:40", 2.0, "1001", "1240", "  0101", "한빛건설(주)", 1010.0, 301.0, 0.0, 0, 0});
    run(db, batch,
        {"2015-04-01", 1, 1, "08:01:05", 3.0, "1002", "1240", "  0101", "한빛건설(주)", 1530.0, 452.0, 0.0, 0, 0});
    run(db, batch, {"2015-04-01", 2, 1, "08:01:55", 3.0, "1002", "1240", "  0101", "system", 1500.0, 450.0, 0.0, 1, 0});
    run(db, batch,
        {"2015-04-02", 1, 1, "07:30:00", 1.5, "1003", "1210", "  0202", "other day", 760.0, 200.0, 0.0, 0, 0});
    // The column s3 is left out on purpose of the list, so the rows take its default of 7. The
    // tests look for that 7 to see that the column is read even though no insert named it.
    const QString day = QStringLiteral(
        "INSERT INTO tblday (xdate, car_inc, xvol, g1, g2, s1, s2, c1, c2, c3, w1, a1, a5) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    run(db, day, {"2015-04-10", 9, 54.5, 9000.0, 8000.0, 7000.0, 6000.0, 2000.0, 300.0, 20.0, 1000.0, 12.25, 0});
    run(db, day, {"2015-04-01", 2, 8.0, 4040.0, 3030.0, 2020.0, 1010.0, 1203.4, 101.0, 11.0, 600.0, 4.5, 0});
    run(db, day, {"2015-04-09", 5, 31.25, 6000.0, 5000.0, 4000.0, 3000.0, 1500.0, 200.0, 15.0, 800.0, 8.75, 0});
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
  return path;
}

// Whether another process can attach the file on its own (the embedded engine
// holds a file it has attached for its process alone).
bool attachableElsewhere(const QString& path) {
  // The answer must hold a 3, the number of rows in tblday, so this works only for a month file
  // with three totals. An error text may contain a 3 as well, hence the further checks on the exit
  // code and on the words of a failure.
  QProcess isql;
  isql.start(QStringLiteral("isql-fb"),
             {QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-q"), QStringLiteral("-m"), path});
  if (!isql.waitForStarted()) return false;
  isql.write("SELECT COUNT(*) FROM tblday;\nQUIT;\n");
  isql.closeWriteChannel();
  isql.waitForFinished(20000);
  const QByteArray out = isql.readAllStandardOutput() + isql.readAllStandardError();
  return isql.exitCode() == 0 && out.contains("3") && !out.contains("Statement failed") && !out.contains("lock");
}

class PanelDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running. Without isql-fb, attachableElsewhere would
    // return false for every file and fail tests that have nothing wrong with them.
    if (QStandardPaths::findExecutable(QStringLiteral("isql-fb")).isEmpty()) GTEST_SKIP() << "isql-fb missing";
    // The drive letters are written before a database object is made, since db() builds it from
    // these settings. Z: then leads to panel_z, so the month file in panel_z/data is what the code
    // knows as Z:\data\D201504.fdb.
    ProfileStrings(wf.folder().path("connections.ini")).write("drives", "Z", wf.root() + "/panel_z");
    ProfileStrings(wf.folder().path("connections.ini")).write("drives", "C", wf.root() + "/panel_c");
    file = makeApril(wf.root() + "/panel_z/data");
  }
  PanelDatabase db(bool testMode = false) { return PanelDatabase::fromSettings(wf.folder(), testMode); }

  TempWorkFolder wf;
  QString file;
};

// Four batches are stored. The one of 2 April and batch 2, whose a5 is 1, drop out, which leaves 1
// and 3. The leading blanks of scode are part of the value and must survive the read.
TEST_F(PanelDatabaseTest, OwnBatchesAreThePanelsRowsOfTheDateInBatchOrder) {
  const panel::PanelRows r = db().ownBatches(QDate(2015, 4, 1));
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  ASSERT_EQ(r.rows.size(), 2u);  // the row with a5 1 and the other day are not the panel's of this date
  EXPECT_EQ(r.rows[0].value("xno").toInt(), 1);
  EXPECT_EQ(r.rows[1].value("xno").toInt(), 3);
  EXPECT_EQ(r.rows[1].value("comp_name").toString(), QStringLiteral("한빛건설(주)"));
  EXPECT_EQ(r.rows[0].value("scode").toString(), QStringLiteral("  0101"));
  EXPECT_TRUE(r.columns.contains("qctype"));  // every column of the panel's table
  EXPECT_TRUE(attachableElsewhere(file));
}

TEST_F(PanelDatabaseTest, DayTotalsGiveTheDaysRowOrNone) {
  const panel::PanelRows found = db().dayTotals(QDate(2015, 4, 9));
  ASSERT_TRUE(found.ok) << found.message.toStdString();
  ASSERT_EQ(found.rows.size(), 1u);
  EXPECT_DOUBLE_EQ(found.rows[0].value("xvol").toDouble(), 31.25);
  EXPECT_DOUBLE_EQ(found.rows[0].value("s3").toDouble(), 7.0);
  // A day without a row is no error: ok stays true and the list is empty. Callers can thus tell an
  // idle day from a failed read, where ok is false.
  const panel::PanelRows none = db().dayTotals(QDate(2015, 4, 15));
  EXPECT_TRUE(none.ok);
  EXPECT_TRUE(none.rows.empty());
  EXPECT_TRUE(attachableElsewhere(file));
}

TEST_F(PanelDatabaseTest, MonthCopyHoldsEveryTotalsRowInDateOrder) {
  // The 20th has no totals of its own; the date only selects the month.
  const panel::PanelRows month = db().monthTotals(QDate(2015, 4, 20));
  ASSERT_TRUE(month.ok) << month.message.toStdString();
  const QString copy = wf.root() + "/VANTO1/sdbf/D201504.dbf";
  QString error;
  ASSERT_TRUE(panel::writeMonthCopy(month, copy, &error)) << error.toStdString();
  EXPECT_TRUE(attachableElsewhere(file));

  auto t = dbf::Table::open(copy, dbf::Table::Mode::ReadOnly, &error);
  ASSERT_TRUE(t) << error.toStdString();
  const std::vector<QVariantMap> rows = t->records();
  ASSERT_EQ(rows.size(), 3u);
  // Text order is date order: the 9th before the 10th.
  EXPECT_EQ(rows[0].value("xdate").toString(), QStringLiteral("2015-04-01"));
  EXPECT_EQ(rows[1].value("xdate").toString(), QStringLiteral("2015-04-09"));
  EXPECT_EQ(rows[2].value("xdate").toString(), QStringLiteral("2015-04-10"));
  EXPECT_DOUBLE_EQ(rows[0].value("c1").toDouble(), 1203.4);
  EXPECT_DOUBLE_EQ(rows[2].value("a1").toDouble(), 12.25);
  EXPECT_DOUBLE_EQ(rows[1].value("s3").toDouble(), 7.0);
  EXPECT_EQ(rows[2].value("car_inc").toInt(), 9);
  // The copy has one field for each column of the panel's table, so a column that was dropped on
  // the way would show here.
  EXPECT_EQ(t->fieldNames().size(), month.columns.size());

  // A second copy replaces the first one whole.
  panel::PanelRows fewer = month;
  // The same month cut down to one row is written over the first copy. Were the rows added to the
  // old ones, the count would be 4; if the old ones were only partly overwritten, it would still
  // be 3.
  fewer.rows.resize(1);
  ASSERT_TRUE(panel::writeMonthCopy(fewer, copy, &error)) << error.toStdString();
  auto again = dbf::Table::open(copy, dbf::Table::Mode::ReadOnly, &error);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->count(), 1);
}

TEST_F(PanelDatabaseTest, FileIsHeldOnlyWhileAnOperationRuns) {
  // The check itself: a connection left open keeps the other process out.
  {
    // A connection held open here must make the probe say no. Without this proof its later yes
    // would mean little, since a probe that never noticed a lock would pass as well.
    QSqlDatabase held = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("held"));
    held.setDatabaseName(file);
    held.setUserName(QStringLiteral("SYSDBA"));
    ASSERT_TRUE(held.open());
    EXPECT_FALSE(attachableElsewhere(file));
    held.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("held"));
  EXPECT_TRUE(attachableElsewhere(file));
  // The results of the three reads are dropped, because only what they leave behind matters. Equal
  // lists of connection names show that each operation removes the connection it registered, and
  // the probe shows that the file is free.
  const QStringList before = QSqlDatabase::connectionNames();
  db().ownBatches(QDate(2015, 4, 1));
  db().dayTotals(QDate(2015, 4, 1));
  db().monthTotals(QDate(2015, 4, 1));
  EXPECT_EQ(QSqlDatabase::connectionNames(), before);
  EXPECT_TRUE(attachableElsewhere(file));
}

// Only April exists, so a date in May has no file. The message gives the path as the operator
// knows it, with its drive letter, and not the folder it is mapped to. The last check matters
// because a failed attempt must not leave an empty database behind.
TEST_F(PanelDatabaseTest, MissingMonthFileNamesItsPathAndReadsNothing) {
  struct Case {
    bool testMode;
    QString expected;
  };
  const Case cases[] = {
      {false, QStringLiteral("Z:\\data\\D201505.fdb파일이 없습니다!")},
      {true, QStringLiteral("C:\\server\\D201505.fdb파일이 없습니다!")},
  };
  for (const Case& c : cases) {
    const panel::PanelRows r = db(c.testMode).dayTotals(QDate(2015, 5, 2));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, c.expected);
  }
  EXPECT_FALSE(QFileInfo::exists(wf.root() + "/panel_z/data/D201505.fdb"));  // never created
}

TEST_F(PanelDatabaseTest, RefusedConnectionSaysSo) {
  panel::PanelSettings s;
  s.host = QStringLiteral("127.0.0.1");
  s.port = 9;  // nothing listens there
  s.folder = QStringLiteral("/data/");
  s.user = QStringLiteral("reader");
  s.password = QStringLiteral("not-shown");
  // With a host set, the folder is one on the server, so the path is the folder and the file name
  // joined as they are, without a drive letter.
  const PanelDatabase server(s, DriveLetters::fromSettings(wf.folder()));
  EXPECT_EQ(server.databaseOf(QDate(2015, 4, 1), nullptr), QStringLiteral("/data/D201504.fdb"));
  const panel::PanelRows r = server.dayTotals(QDate(2015, 4, 1));
  EXPECT_FALSE(r.ok);
  // The message, then what the server (here: nothing) answered.
  const QStringList lines = r.message.split('\n');
  // The count is asserted before the lines are indexed. The first line is the fixed message, the
  // second the reason given by the driver, and the password may appear in neither.
  ASSERT_EQ(lines.size(), 2) << r.message.toStdString();
  EXPECT_EQ(lines[0], PanelDatabase::kNotConnected);
  EXPECT_FALSE(lines[1].isEmpty());
  EXPECT_FALSE(r.message.contains("not-shown"));
}

TEST_F(PanelDatabaseTest, AMonthFileTheServerLacksIsNamedAsMissing) {
  // What the engine answers for a file that is not there.
  QSqlError missing;
  {
    QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("missing_probe"));
    probe.setDatabaseName(wf.root() + "/nowhere/D201507.fdb");
    probe.setUserName(QStringLiteral("SYSDBA"));
    ASSERT_FALSE(probe.open());
    // The error is taken from a real failed connection and not made up, because connectMessage has
    // to recognise what the engine really reports. It is copied out of the block so that the
    // connection can be removed before it is used.
    missing = probe.lastError();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("missing_probe"));
  panel::PanelSettings s;
  s.password = QStringLiteral("pw-9");
  // The message names the path passed in, not the one the probe tried. The second error is of
  // another kind and is passed on as text, with the password inside it replaced by four asterisks.
  EXPECT_EQ(PanelDatabase::connectMessage(missing, QStringLiteral("D:\\data\\D201507.fdb"), s),
            QStringLiteral("D:\\data\\D201507.fdb파일이 없습니다!"));
  const QSqlError refused(QStringLiteral("Unable to open database"),
                          QStringLiteral("Your user name and password are not defined (pw-9)"),
                          QSqlError::ConnectionError, QStringLiteral("-902"));
  EXPECT_EQ(PanelDatabase::connectMessage(refused, QStringLiteral("D:\\data\\D201507.fdb"), s),
            QStringLiteral("연결 안됨!.\nYour user name and password are not defined (****)"));
}

namespace {

// Every file below a folder with its bytes, and every folder.
std::map<QString, QByteArray> treeOf(const QString& root) {
  // Keys are paths relative to the root, so two snapshots can be compared name by name. Hidden
  // entries are included because a lock file could be one. A folder or an unreadable file gets a
  // marker text in place of its bytes and so still counts as an entry.
  std::map<QString, QByteArray> out;
  QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    out[QDir(root).relativeFilePath(path)] =
        it.fileInfo().isDir() ? QByteArray("<folder>") : (f.open(QIODevice::ReadOnly) ? f.readAll() : "<unreadable>");
  }
  return out;
}

}  // namespace

TEST_F(PanelDatabaseTest, ReadingThroughTheDriveLeavesThePanelsShareByteForByte) {
  const QString share = wf.root() + "/panel_z";
  const std::map<QString, QByteArray> before = treeOf(share);
  ASSERT_EQ(before.size(), 2u);  // data/ and data/D201504.fdb
  EXPECT_TRUE(db().ownBatches(QDate(2015, 4, 1)).ok);
  EXPECT_TRUE(db().dayTotals(QDate(2015, 4, 9)).ok);
  const panel::PanelRows month = db().monthTotals(QDate(2015, 4, 1));
  EXPECT_TRUE(month.ok);
  EXPECT_EQ(month.rows.size(), 3u);
  // No byte of the month file changed, and no lock file or folder appeared.
  const std::map<QString, QByteArray> after = treeOf(share);
  // The same number of entries, together with every old name being found again, means that nothing
  // was added or removed. The bytes are compared inside EXPECT_TRUE, so a failure prints the name
  // and not a whole database.
  EXPECT_EQ(after.size(), before.size());
  for (const auto& [name, bytes] : before) {
    ASSERT_TRUE(after.count(name)) << name.toStdString();
    EXPECT_TRUE(after.at(name) == bytes) << name.toStdString() << " changed";
  }
}

TEST_F(PanelDatabaseTest, TheReadsRunInReadOnlyTransactions) {
  // A month whose totals table writes a row whenever it is read: a read-only
  // transaction refuses that write.
  QString error;
  const QString path = fbtest::createDatabase(wf.root() + "/panel_z/data", QStringLiteral("D201506.fdb"), &error);
  ASSERT_FALSE(path.isEmpty()) << error.toStdString();
  {
    QSqlDatabase fixture = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("writing_view"));
    fixture.setDatabaseName(path);
    fixture.setUserName(QStringLiteral("SYSDBA"));
    ASSERT_TRUE(fixture.open()) << fixture.lastError().text().toStdString();
    // The order is fixed by what refers to what: the procedure inserts into reads, and the view
    // selects from the procedure. Each needs the one before it to exist.
    run(fixture, QStringLiteral("CREATE TABLE reads (n INTEGER)"));
    run(fixture, QStringLiteral("CREATE PROCEDURE day_rows RETURNS (xdate VARCHAR(10), xvol DOUBLE PRECISION) AS "
                                "BEGIN INSERT INTO reads VALUES (1); xdate = '2015-06-01'; xvol = 3; SUSPEND; END"));
    // The view takes the name of the totals table, so an ordinary read of the day runs the
    // procedure and its insert. The row it offers is dated 2015-06-01, the day asked for below, so
    // a transaction that allowed writing would have returned it with ok true.
    run(fixture, QStringLiteral("CREATE VIEW tblday AS SELECT xdate, xvol FROM day_rows"));
    fixture.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("writing_view"));
  const panel::PanelRows r = db().dayTotals(QDate(2015, 6, 1));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains("read-only")) << r.message.toStdString();
}

// The file name depends on year and month only, the day being ignored. Month and day are padded to
// two digits, 4 becoming 04.
TEST(PanelNames, MonthFileAndDateText) {
  EXPECT_EQ(PanelDatabase::monthFileName(QDate(2015, 4, 30)), QStringLiteral("D201504.fdb"));
  EXPECT_EQ(PanelDatabase::monthFileName(QDate(2015, 12, 1)), QStringLiteral("D201512.fdb"));
  EXPECT_EQ(PanelDatabase::dateText(QDate(2015, 4, 9)), QStringLiteral("2015-04-09"));
}

}  // namespace
