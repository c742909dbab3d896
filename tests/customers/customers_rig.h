#pragma once
// The sales, shipping and quality databases of one station on a chosen
// backend ("sqlite" or "postgres"), with the router over them, a scripted
// pick list and message boxes, and helpers to put rows in and read them back
// behind the code's back.

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "app/db/connections.h"
#include "app/db/cursor.h"
#include "app/db/data_router.h"
#include "app/local/local_store.h"
#include "app/ui/controls/logic/pick_list.h"
#include "tests/support/fixtures.h"
#include "tests/support/scripted_pick_list.h"
#include "tests/support/test_doubles.h"

struct CustomersRig {
  TempWorkFolder wf;
  Connections connections;
  CursorStore cursors;
  DataRouter router{connections, cursors};
  ScriptedDialogs dialogs;
  ScriptedPickList picks;
  LocalStore local{wf.folder()};
  QString backend;

  // False (after a test failure) when a database could not be set up.
  bool open(const QString& which) {
    backend = which;
    QString why;
    for (auto [handle, role] : {std::pair{handles::nhnd, DbRole::Sales}, std::pair{handles::nhnd1, DbRole::Shipping},
                                std::pair{handles::nhnd2, DbRole::Quality}})
      if (!dbtest::openMigrated(connections, handle, role, which, wf.folder(), &why)) {
        ADD_FAILURE() << handle.toStdString() << ": " << why.toStdString();
        return false;
      }
    if (!local.open(&why)) {
      ADD_FAILURE() << why.toStdString();
      return false;
    }
    return true;
  }

  QSqlDatabase db(const QString& handle) { return connections.database(handle); }

  void exec(const QString& handle, const QString& sql, const QVariantList& binds = {}) {
    QSqlQuery q(db(handle));
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    for (const QVariant& v : binds) q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
  }

  // Rows of a query as maps of lower-case column names to text.
  std::vector<QVariantMap> rows(const QString& handle, const QString& sql, const QVariantList& binds = {}) {
    std::vector<QVariantMap> out;
    QSqlQuery q(db(handle));
    EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (const QVariant& v : binds) q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    while (q.next()) {
      QVariantMap m;
      for (int i = 0; i < q.record().count(); ++i) m.insert(q.record().fieldName(i).toLower(), q.value(i));
      out.push_back(m);
    }
    return out;
  }

  int count(const QString& handle, const QString& sql, const QVariantList& binds = {}) {
    const auto r = rows(handle, sql, binds);
    return r.empty() ? -1 : r.front().first().toInt();
  }

  void customer(const QString& code, const QString& name, const QVariantMap& more = {}) {
    QStringList cols{"d11_code", "d11_cname"};
    QVariantList binds{code, name};
    for (auto it = more.begin(); it != more.end(); ++it) {
      cols << it.key();
      binds << it.value();
    }
    exec(handles::nhnd,
         "INSERT INTO pdmx110 (" + cols.join(", ") + ") VALUES (" + QStringList(cols.size(), "?").join(", ") + ")",
         binds);
  }
  void site(const QString& customer, const QString& code, const QString& name) {
    exec(handles::nhnd, "INSERT INTO pdmx165 (d11_code, d16_code, d16_cname) VALUES (?, ?, ?)", {customer, code, name});
  }
  void ticket(int cono, const QString& scode, const QString& hcode, double lube, int chek = 0,
              const QDate& date = QDate(2026, 12, 21)) {
    exec(handles::nhnd1,
         "INSERT INTO songjang (date, cono, scode, saho, hcode, hyun, bcode, bhap, lube, chek) VALUES "
         "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {date, cono, scode, "거래처", hcode, "현장" + hcode, "1240", "25-24-150", lube, chek});
  }
  void pair(const QString& code, const QString& site, const QString& name, const QString& siteName) {
    exec(handles::nhnd2, "INSERT INTO 거래처정보 (업체코드, 현장코드, 거래처명, 현장명) VALUES (?, ?, ?, ?)",
         {code, site, name, siteName});
  }

  // A second station's connection to the same sales database.
  QSqlDatabase second(const QString& qtName) {
    const QSqlDatabase mine = db(handles::nhnd);
    QSqlDatabase other = QSqlDatabase::addDatabase(mine.driverName(), qtName);
    other.setDatabaseName(mine.databaseName());
    EXPECT_TRUE(other.open()) << other.lastError().text().toStdString();
    return other;
  }

  // Makes every delete of a site fail inside the database.
  void refuseSiteDeletes() {
    if (backend == "postgres") {
      exec(handles::nhnd,
           "CREATE FUNCTION refuse_site_delete() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'site delete refused'; "
           "END $$ LANGUAGE plpgsql");
      exec(handles::nhnd,
           "CREATE TRIGGER no_site_delete BEFORE DELETE ON pdmx165 FOR EACH ROW EXECUTE FUNCTION refuse_site_delete()");
    } else {
      exec(handles::nhnd,
           "CREATE TRIGGER no_site_delete BEFORE DELETE ON pdmx165 BEGIN SELECT RAISE(ABORT, 'site delete refused'); "
           "END");
    }
  }
};

// Runs a test body on both backends; the PostgreSQL run skips without the server.
class OnEachBackend : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (QString(GetParam()) == "postgres" && !pgtest::available()) GTEST_SKIP() << "PostgreSQL test server not set";
    ASSERT_TRUE(rig.open(GetParam()));
  }
  CustomersRig rig;
};

#define ON_EACH_BACKEND(suite) INSTANTIATE_TEST_SUITE_P(Backends, suite, ::testing::Values("sqlite", "postgres"))
