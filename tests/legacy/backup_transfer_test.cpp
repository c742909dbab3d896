// The backup-server transfer between the own databases and a second pair of
// databases standing in for the backup server, on each backend.

#include <gtest/gtest.h>

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "app/core/globals.h"
#include "app/db/connections.h"
#include "app/db/schema.h"
#include "app/db/schema_admin.h"
#include "app/db/schema_migrator.h"
#include "app/db/server_connector.h"
#include "app/db/server_settings.h"
#include "office/legacy/backup_transfer.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"

namespace {

// The own sales and shipping databases and the backup server's two, which
// the transfer opens for each button and closes after it.
struct BackupRig {
  // Opens and migrates the two own databases, then creates the two backup ones. The && chain stops
  // at the first step that fails, so err holds that step's reason, and the tests check ok before
  // they use the rig.
  explicit BackupRig(const QString& backend) : backend(backend) {
    QString err;
    ok = dbtest::openMigrated(conns, handles::nhnd, DbRole::Sales, backend, wf.folder(), &err) &&
         dbtest::openMigrated(conns, handles::nhnd1, DbRole::Shipping, backend, wf.folder(), &err) &&
         createBackup(handles::bnhnd, DbRole::Sales, &err) && createBackup(handles::bnhnd1, DbRole::Shipping, &err);
    EXPECT_TRUE(ok) << err.toStdString();
  }

  // Leaves a migrated but closed database behind. The name has to be in names before open is
  // called, because open looks it up there, both here and each time the transfer or a helper opens
  // the backup again.
  bool createBackup(const QString& h, DbRole role, QString* err) {
    if (dbtest::isPostgres(backend)) names[h] = pgtest::createDatabase("t_" + h);
    else names[h] = wf.root() + "/backup_" + h + ".sqlite";
    if (!open(h, err)) return false;
    // The result is kept until after the close, so a failed migration does not leave the handle
    // open either.
    const bool migrated = SchemaMigrator(conns.database(h), conns.dialect(h)).migrate(role, err);
    conns.close(h);  // the transfer opens it for each button
    return migrated;
  }

  // Connects to the database recorded for the handle and registers it under that handle. The count
  // goes up before the outcome is known, so it counts attempts, including those made by exec and
  // rows.
  bool open(const QString& h, QString* err) {
    ++opened;
    QSqlDatabase db;
    SqlDialect dialect;
    if (dbtest::isPostgres(backend)) {
      db = pgtest::open(dbtest::driverOf(backend), names[h], conns.qtName(h));
      dialect = SqlDialect(SqlDialect::Kind::PostgreSQL);
    } else {
      // On this branch dialect keeps its default value, which is the one registered for SQLite.
      db = QSqlDatabase::addDatabase("QSQLITE", conns.qtName(h));
      db.setDatabaseName(names[h]);
      db.open();
    }
    if (!db.isOpen()) {
      *err = db.lastError().text();
      return false;
    }
    // Reached only with an open database, so a failed attempt registers nothing under the handle.
    conns.add(h, db, dialect);
    return true;
  }

  // Builds a fresh transfer on the rig's connections and scripted dialogs. Its last argument is
  // the opener, which turns the sales flag into the matching backup handle. The lambda holds this,
  // so the rig must outlive the transfer.
  백업전송 transfer() {
    return 백업전송({conns, g, dialogs, nullptr, [this](bool sales, QString* err) {
                      return open(sales ? handles::bnhnd : handles::bnhnd1, err);
                    }});
  }

  // Runs statements on a database, opening a backup one for the call.
  void exec(const QString& h, const QString& sql, const QVariantList& values = {}) {
    // Own databases stay open for the whole test; a backup one is opened here and closed again at
    // the end, so the transfer finds it closed as it expects.
    const bool backup = h == handles::bnhnd || h == handles::bnhnd1;
    QString err;
    if (backup) ASSERT_TRUE(open(h, &err)) << err.toStdString();
    QSqlQuery q(conns.database(h));
    // Statements without values (the tests' DDL) run unprepared.
    bool done = false;
    if (values.isEmpty()) {
      done = q.exec(sql);
    } else {
      q.prepare(sql);
      for (const QVariant& v : values) q.addBindValue(v);
      done = q.exec();
    }
    // A failed statement is reported without leaving the function, so the backup is still closed
    // below.
    EXPECT_TRUE(done) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    if (backup) conns.close(h);
  }

  // The rows of a table, each as its values joined, sorted.
  QStringList rows(const QString& h, const QString& table) {
    const bool backup = h == handles::bnhnd || h == handles::bnhnd1;
    QString err;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    if (backup) EXPECT_TRUE(open(h, &err)) << err.toStdString();
    QSqlQuery q(conns.database(h));
    EXPECT_TRUE(q.exec("SELECT * FROM " + table)) << q.lastError().text().toStdString();
    QStringList out;
    while (q.next()) {
      QStringList cells;
      // A null comes out as an empty text, so the joined row does not tell null from an empty
      // string.
      for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString();
      out << cells.join('|');
    }
    // The query has no ORDER BY, so sorting is what makes two reads, or an own and a backup table,
    // comparable as lists.
    out.sort();
    if (backup) conns.close(h);
    return out;
  }

  // A row of the table with every column given: texts from the stem, numbers
  // from n, dates the day.
  void seed(const QString& h, const QString& table, const QString& stem, int n, const QDate& day) {
    // The definition is used without a check, so the table has to be one that the server schema
    // knows.
    const TableDef& t = *schema::findServerTable(table);
    QStringList cols, marks;
    QVariantList values;
    for (const ColumnDef& c : t.columns) {
      cols << c.name;
      marks << "?";
      switch (c.type) {
        case ColType::Text:
          // D18_FSTDAY is a text column that holds a date, so it gets the day in dotted form, such
          // as 2015.03.05. Other texts are the stem and number, "o" and 1 giving "o1", cut to the
          // column's width, or to 20 where no width is set.
          values << (c.name.compare("D18_FSTDAY", Qt::CaseInsensitive) == 0
                         ? day.toString("yyyy.MM.dd")
                         : (stem + QString::number(n)).left(c.width > 0 ? c.width : 20));
          break;
        case ColType::Integer: values << n; break;
        // The half makes a lost fraction visible: n = 7 is stored as 7.5.
        case ColType::Numeric: values << n + 0.5; break;
        case ColType::Date: values << day; break;
        case ColType::DateTime: values << QDateTime(day, QTime(8, 0)); break;
      }
    }
    // Names, marks and values were appended once per column in the same order, so each value binds
    // to its own column.
    exec(h, "INSERT INTO " + t.name + " (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")", values);
  }

  QString backend;
  // Members are destroyed in reverse order, so the connections go before the folder in which the
  // SQLite backup files lie.
  TempWorkFolder wf;
  Connections conns;
  Globals g = Globals::forOffice(QDate(2015, 3, 20));
  ScriptedDialogs dialogs;
  // Database name or file path by handle, written by createBackup and read at every later opening.
  std::map<QString, QString> names;
  int opened = 0;
  bool ok = false;
};

// Both ends belong to the range: seedBoth puts own rows exactly on 1 and 10 March and expects them
// to be copied, while the one on 11 March stays out.
const QDate kFirst(2015, 3, 1), kLast(2015, 3, 10);

// Own rows inside and outside the range, and stale backup rows of both kinds.
void seedBoth(BackupRig& r, const QString& table, bool sales) {
  // After a dated transfer of 1 to 10 March the backup should hold o1, o2 and b7: o3 is a day too
  // late, b8 on 5 March is replaced and b7 on 28 February is kept. A table without a date column
  // ends up as o1, o2 and o3.
  const QString own = sales ? handles::nhnd : handles::nhnd1;
  const QString backup = sales ? handles::bnhnd : handles::bnhnd1;
  r.seed(own, table, "o", 1, QDate(2015, 3, 1));
  r.seed(own, table, "o", 2, QDate(2015, 3, 10));
  r.seed(own, table, "o", 3, QDate(2015, 3, 11));
  r.seed(backup, table, "b", 7, QDate(2015, 2, 28));
  r.seed(backup, table, "b", 8, QDate(2015, 3, 5));
}

// The parameter is the backend's name, which each test hands to the rig.
class BackupTransfer : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(BackupTransfer, EveryButtonCopiesItsTables) {
  REQUIRE_BACKEND(GetParam());
  BackupRig r(GetParam());
  ASSERT_TRUE(r.ok);
  for (const 백업단추& b : 백업전송::단추들()) {
    for (const 백업표& t : b.표들) seedBoth(r, t.표, b.매출);
    // Cleared for each button, so the texts compared at the end of the pass are that button's
    // alone.
    r.dialogs.shown.clear();
    // Yes to the existence question where there is one.
    EXPECT_TRUE(r.transfer().실행(b.글, kFirst, kLast)) << b.글.toStdString();
    for (const 백업표& t : b.표들) {
      const QString own = b.매출 ? handles::nhnd : handles::nhnd1;
      const QString backup = b.매출 ? handles::bnhnd : handles::bnhnd1;
      const QStringList ownRows = r.rows(own, t.표), backupRows = r.rows(backup, t.표);
      // Without a date column the whole table is replaced, so all three own rows are expected and
      // both stale ones are gone.
      if (b.날짜칸.isEmpty()) {
        EXPECT_EQ(backupRows, ownRows) << t.표.toStdString();
      } else {
        // The range's rows replaced; the backup's rows outside it kept.
        ASSERT_EQ(backupRows.size(), 3) << t.표.toStdString();
        // The own rows are sorted and their cells grow with the seed number and day, so index 0
        // and 1 are the rows of 1 and 10 March and index 2 is the one of 11 March.
        EXPECT_TRUE(backupRows.contains(ownRows[0]));
        EXPECT_TRUE(backupRows.contains(ownRows[1]));
        EXPECT_FALSE(backupRows.contains(ownRows[2]));
        EXPECT_TRUE(backupRows.filter("b7").size() == 1) << backupRows.join("\n").toStdString();
        EXPECT_TRUE(backupRows.filter("b8").isEmpty());
      }
    }
    QStringList expected;
    // The expected question ends at 5 March, the day of the backup's only row inside the range,
    // and not at the 10 March that was asked for.
    if (b.존재확인)
      expected << "2015.03.01 ~ 2015.03.05 기간 " + b.낱말 + " 데이터가 있습니다. 진행하시겠습니까?";
    if (!b.날짜칸.isEmpty()) expected << "2015.03.01 ~ 2015.03.10 " + b.낱말 + " 전송 완료";
    // This button has no date range in its closing message, and the text starts with a space.
    if (b.글 == "이월") expected << " 이월 전송 완료";
    EXPECT_EQ(r.dialogs.texts(), expected) << b.글.toStdString();
  }
  // Each button opened the backup for its own work and closed it after.
  EXPECT_FALSE(r.conns.isOpen(handles::bnhnd));
  EXPECT_FALSE(r.conns.isOpen(handles::bnhnd1));
}

TEST_P(BackupTransfer, NoAtTheExistenceQuestionAndAReversedRangeChangeNothing) {
  REQUIRE_BACKEND(GetParam());
  BackupRig r(GetParam());
  ASSERT_TRUE(r.ok);
  seedBoth(r, "songjang", false);
  const QStringList before = r.rows(handles::bnhnd1, "songjang");
  // One scripted answer for the one question that the first run asks.
  r.dialogs.answers = {DialogService::Answer::No};
  EXPECT_FALSE(r.transfer().실행("송장", kFirst, kLast));
  EXPECT_EQ(r.rows(handles::bnhnd1, "songjang"), before);
  ASSERT_EQ(r.dialogs.shown.size(), 1u);
  EXPECT_EQ(r.dialogs.shown[0].title, "전송 확인");
  EXPECT_EQ(r.dialogs.shown[0].buttons, DialogService::Buttons::YesNo);

  r.dialogs.shown.clear();
  // Taken after the reads above, so the difference below counts only what happens from the
  // reversed call on.
  const int opened = r.opened;
  EXPECT_FALSE(r.transfer().실행("송장", kLast, kFirst));
  EXPECT_EQ(r.rows(handles::bnhnd1, "songjang"), before);
  EXPECT_EQ(r.dialogs.texts(), QStringList({백업문구::거꾸로}));
  EXPECT_EQ(r.opened, opened + 1);  // only the read above; the copy never opened the backup

  // A range without rows on the backup is copied without a question.
  r.dialogs.shown.clear();
  // A start equal to the end is a valid range of one day and not a reversed one. The backup's rows
  // lie on 28 February and 5 March, so nothing is asked.
  EXPECT_TRUE(r.transfer().실행("송장", QDate(2015, 3, 11), QDate(2015, 3, 11)));
  EXPECT_EQ(r.dialogs.texts(), QStringList({"2015.03.11 ~ 2015.03.11 송장 전송 완료"}));
}

TEST_P(BackupTransfer, ARefusedInsertKeepsTheBackupTable) {
  REQUIRE_BACKEND(GetParam());
  BackupRig r(GetParam());
  ASSERT_TRUE(r.ok);
  for (const char* table : {"siment", "goljae", "honhwa"}) seedBoth(r, table, false);
  seedBoth(r, "songjang", false);
  // The backup refuses the second own row of goljae and of songjang.
  for (const char* table : {"goljae", "songjang"}) {
    // The ticket table is refused by its number, 2, and goljae by the text in its first column,
    // 'o2'. The literal is quoted to match. Row 1 gets in first, so the failure comes after work
    // has begun and the old rows must come back.
    const QString column = QString(table) == "songjang" ? "cono" : schema::findServerTable(table)->columns[0].name;
    // PostgreSQL gets a check constraint; NOT VALID skips the rows already there but still checks
    // new ones. SQLite gets a trigger that aborts the insert instead.
    if (dbtest::isPostgres(GetParam()))
      r.exec(handles::bnhnd1, QString("ALTER TABLE %1 ADD CONSTRAINT ck_refusal CHECK (%2 <> %3) NOT VALID")
                                  .arg(table, column, QString(table) == "songjang" ? "2" : "'o2'"));
    else
      r.exec(handles::bnhnd1, QString("CREATE TRIGGER ck_%1 BEFORE INSERT ON %1 WHEN NEW.%2 = %3 BEGIN "
                                      "SELECT RAISE(ABORT, 'refused'); END")
                                  .arg(table, column, QString(table) == "songjang" ? "2" : "'o2'"));
  }
  std::map<QString, QStringList> before;
  for (const char* table : {"siment", "goljae", "honhwa", "songjang"}) before[table] = r.rows(handles::bnhnd1, table);

  // One button, three tables, each kept or undone by itself: the first stays copied, the second
  // returns to its old rows and the third is never started.
  EXPECT_FALSE(r.transfer().실행("시/골/혼", kFirst, kLast));
  EXPECT_EQ(r.rows(handles::bnhnd1, "siment"), r.rows(handles::nhnd1, "siment"));  // copied before the failure
  EXPECT_EQ(r.rows(handles::bnhnd1, "goljae"), before["goljae"]);
  EXPECT_EQ(r.rows(handles::bnhnd1, "honhwa"), before["honhwa"]);  // not reached
  ASSERT_EQ(r.dialogs.shown.size(), 1u);
  EXPECT_EQ(r.dialogs.shown[0].title, "골재데이터 전송 에러");

  r.dialogs.shown.clear();
  EXPECT_FALSE(r.transfer().실행("송장", kFirst, kLast));
  EXPECT_EQ(r.rows(handles::bnhnd1, "songjang"), before["songjang"]);
  ASSERT_EQ(r.dialogs.shown.size(), 2u);  // the existence question, then the box
  EXPECT_EQ(r.dialogs.shown[1].title, "송장데이터 전송 에러");
  EXPECT_EQ(r.dialogs.shown[1].icon, DialogService::Icon::Stop);
}

TEST_P(BackupTransfer, TheGroupRunsItsSevenButtonsInOrderEachOnItsOwn) {
  REQUIRE_BACKEND(GetParam());
  BackupRig r(GetParam());
  ASSERT_TRUE(r.ok);
  // Every backup table of the group is missing but the order sheets': each
  // button fails alone and the next one still runs.
  for (const char* table : {"pdmx110", "pdmx165", "pdmx150", "pdmx0001"}) r.exec(handles::bnhnd, QString("DROP TABLE %1").arg(table));
  for (const char* table : {"car", "siment"}) r.exec(handles::bnhnd1, QString("DROP TABLE %1").arg(table));
  // The backup's K18A has no rows yet, so this button has nothing to ask about and only reports
  // that it is done.
  r.seed(handles::nhnd, "K18A", "o", 1, QDate(2015, 3, 2));
  // The single answer is for the group question, which comes before the first button.
  r.dialogs.answers = {DialogService::Answer::Yes};
  r.transfer().일괄실행(kFirst, kLast);
  QStringList titles;
  for (const auto& m : r.dialogs.shown) titles << m.title;
  // Eight messages: the group question, six error boxes in button order and the order sheets'
  // closing message, which has an empty title.
  EXPECT_EQ(titles, QStringList({"전송 확인", "거래처데이터 전송 에러", "현장데이터 전송 에러", "담당자데이터 전송 에러",
                                 "차량데이터 전송 에러", "시멘트데이터 전송 에러", "이월데이터 전송 에러", ""}));
  EXPECT_EQ(r.dialogs.shown[0].text, 백업문구::일괄질문);
  EXPECT_EQ(r.dialogs.shown.back().text, "2015.03.01 ~ 2015.03.10 주문서 전송 완료");
  EXPECT_EQ(r.rows(handles::bnhnd, "K18A"), r.rows(handles::nhnd, "K18A"));
  // 시/골/혼 stopped at cement: the aggregates were not copied.
  EXPECT_TRUE(r.rows(handles::bnhnd1, "goljae").isEmpty());

  // No at the group question runs nothing.
  r.dialogs.shown.clear();
  r.dialogs.answers = {DialogService::Answer::No};
  r.transfer().일괄실행(kFirst, kLast);
  EXPECT_EQ(r.dialogs.shown.size(), 1u);
}

TEST(BackupTransferButtons, ShownOnlyWithTheMarkers) {
  for (const char* marker : {"", "test.txt", "pdmx.txt", "Varo.txt"}) {
    TempWorkFolder wf;
    if (*marker) wf.touch(marker);
    // Either of these two files is enough to show the buttons; Varo.txt is not.
    const bool shown = QString(marker) == "test.txt" || QString(marker) == "pdmx.txt";
    EXPECT_EQ(백업전송::보임(wf.folder()), shown) << marker;
  }
  QStringList captions;
  for (const 백업단추& b : 백업전송::단추들()) captions << b.글;
  EXPECT_EQ(captions, QStringList({"거래처", "현장", "담당자", "이월", "주문서", "판매", "수금", "차량", "시/골/혼", "예정",
                                   "송장"}));
}

INSTANTIATE_TEST_SUITE_P(Backends, BackupTransfer, ::testing::ValuesIn(dbtest::kBackends));

namespace {

// Writes the connection settings and then limits the file to its owner. A failed ASSERT leaves
// only this helper, and the calling test goes on.
void writeSettings(TempWorkFolder& wf, const QByteArray& ini) {
  QFile f(wf.folder().path("connections.ini"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(ini);
  f.close();
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace

TEST(BackupServerTables, TheAdministratorsMigrateGivesTheBackupDatabasesTheTablesTheTransferFills) {
  EXPECT_EQ(schemaadmin::backupNamed("backup_sales"), DbRole::Sales);
  EXPECT_EQ(schemaadmin::backupNamed("backup_shipping"), DbRole::Shipping);
  EXPECT_EQ(schemaadmin::backupNamed("sales"), std::nullopt);
  // The rig supplies the own databases as the source. Its own two backup databases are not used
  // here; the settings below name other files.
  BackupRig r("sqlite");
  ASSERT_TRUE(r.ok);
  // The paths are relative, and the check at the end looks for the files under the work folder.
  writeSettings(r.wf, "[backup.sales]\ndriver=QSQLITE\ndatabase=backup/sales.sqlite\n"
                      "[backup.shipping]\ndriver=QSQLITE\ndatabase=backup/shipping.sqlite\n");
  schemaadmin::Options o;
  o.workFolder = r.wf.root();
  // The order given here is the order expected in out.roles.
  o.backups = {DbRole::Sales, DbRole::Shipping};
  QtDatabaseOpener opener;
  const schemaadmin::Outcome out = schemaadmin::migrate(o, opener);
  ASSERT_TRUE(out.ok) << out.error.toStdString();
  ASSERT_EQ(out.roles.size(), 2u);
  for (const auto& role : out.roles) {
    EXPECT_TRUE(role.ok) << role.message.toStdString();
    EXPECT_EQ(role.after, schema::kVersion);
  }
  EXPECT_EQ(out.roles[0].name, "backup_sales");
  EXPECT_EQ(out.roles[1].name, "backup_shipping");

  // The transfer, reaching the backup through the same settings, fills them:
  // the other systems' masters of the sales database and the own tickets.
  ServerSettings settings;
  QString why;
  ASSERT_TRUE(settings.load(r.wf.folder(), &why)) << why.toStdString();
  settings.setWorkFolder(r.wf.root());
  r.seed(handles::nhnd, "pdmx110", "거래처", 1, kFirst);
  r.seed(handles::nhnd1, "songjang", "송장", 2, kFirst);
  // Opens the backup through the loaded settings instead of the rig's open. The && keeps an absent
  // entry from being dereferenced and makes the opener return false.
  백업전송 transfer({r.conns, r.g, r.dialogs, nullptr, [&](bool sales, QString* err) {
                       const auto spec = settings.backupServer(sales ? DbRole::Sales : DbRole::Shipping);
                       return spec && openToolConnection(*spec, r.conns, opener, err);
                     }});
  EXPECT_TRUE(transfer.실행("거래처", kFirst, kLast)) << r.dialogs.texts().join("|").toStdString();
  EXPECT_TRUE(transfer.실행("송장", kFirst, kLast)) << r.dialogs.texts().join("|").toStdString();
  for (const auto& [file, table] : {std::pair{"backup/sales.sqlite", "pdmx110"}, {"backup/shipping.sqlite", "songjang"}}) {
    // A connection of its own reads the file directly, so the count does not depend on the handles
    // that the transfer used.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "backup_probe");
    db.setDatabaseName(r.wf.folder().path(file));
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QString("SELECT COUNT(*) FROM %1").arg(table)) && q.next()) << q.lastError().text().toStdString();
    EXPECT_EQ(q.value(0).toInt(), 1) << table;
    q.finish();
    db.close();
    // Assigning an empty database drops the last handle to the connection. Qt warns that a
    // connection is still in use if it is removed before that, and the name has to be free for the
    // second file.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("backup_probe");
  }
}
