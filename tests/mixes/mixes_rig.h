#pragma once
// The sales, shipping and quality databases of one station on a chosen
// backend, with the router over them and scripted message boxes, and helpers
// to put rows in, read them back and make a statement fail inside the
// database, behind the code's back.

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include "app/core/globals.h"
#include "app/db/connections.h"
#include "app/db/cursor.h"
#include "app/db/data_router.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"

struct MixesRig {
  TempWorkFolder wf;
  Connections connections;
  CursorStore cursors;
  DataRouter router{connections, cursors};
  ScriptedDialogs dialogs;
  QString backend;

  bool open(const QString& which) {
    backend = which;
    QString why;
    for (auto [handle, role] : {std::pair{handles::nhnd, DbRole::Sales}, std::pair{handles::nhnd1, DbRole::Shipping},
                                std::pair{handles::nhnd2, DbRole::Quality}})
      if (!dbtest::openMigrated(connections, handle, role, which, wf.folder(), &why)) {
        ADD_FAILURE() << handle.toStdString() << ": " << why.toStdString();
        return false;
      }
    return true;
  }
  bool postgres() const { return dbtest::isPostgres(backend); }

  QSqlDatabase db(const QString& handle) { return connections.database(handle); }

  void exec(const QString& handle, const QString& sql, const QVariantList& binds = {}) {
    QSqlQuery q(db(handle));
    if (binds.isEmpty()) {  // statements such as CREATE TRIGGER cannot be prepared on every driver
      ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
      return;
    }
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    for (const QVariant& v : binds) q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
  }

  // Rows of a query as maps of lower-case column names to values.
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
  QStringList column(const QString& handle, const QString& sql, const QVariantList& binds = {}) {
    QStringList out;
    for (const auto& r : rows(handle, sql, binds)) out << r.first().toString().trimmed();
    return out;
  }

  // Makes every statement of the kind ("INSERT", "UPDATE", "DELETE") on the
  // table fail inside the database.
  void refuse(const QString& handle, const QString& table, const QString& kind) {
    const QString name = "refuse_" + kind.toLower() + "_" + QString::number(qHash(table));
    if (postgres()) {
      exec(handle, "CREATE FUNCTION " + name +
                       "() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql");
      exec(handle, "CREATE TRIGGER " + name + " BEFORE " + kind + " ON " + table + " FOR EACH ROW EXECUTE FUNCTION " +
                       name + "()");
    } else {
      exec(handle, "CREATE TRIGGER " + name + " BEFORE " + kind + " ON " + table +
                       " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
  }
  void allow(const QString& handle, const QString& table, const QString& kind) {
    const QString name = "refuse_" + kind.toLower() + "_" + QString::number(qHash(table));
    exec(handle, postgres() ? "DROP TRIGGER " + name + " ON " + table : "DROP TRIGGER " + name);
  }

  // Texts shown since the last call.
  QStringList shown() {
    QStringList t = dialogs.texts();
    dialogs.shown.clear();
    return t;
  }
};

// Whether a widget is its window's focus widget (the window need not be the
// active one, as under the offscreen platform).
inline bool focused(const QWidget* w) { return w && w->window()->focusWidget() == w; }

// A click on a row of a grid, as the operator chooses a row.
inline void clickRow(QTableView* grid, int row) {
  const QRect cell = grid->visualRect(grid->model()->index(row, 1));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Runs a test body on every backend; the PostgreSQL runs skip without the server.
class OnEachBackend : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    REQUIRE_BACKEND(GetParam());
    ASSERT_TRUE(rig.open(GetParam()));
  }
  MixesRig rig;
  Globals g = Globals::forDispatch(QDate(2026, 12, 21));
};

#define ON_EACH_BACKEND(suite) INSTANTIATE_TEST_SUITE_P(Backends, suite, ::testing::ValuesIn(dbtest::kBackends))
