#pragma once
// The shipping database of one station on a chosen backend ("sqlite",
// "postgres" through ODBC, "qpsql"), with the router over it, scripted
// message boxes, a recording console and a working folder; helpers that put
// trucks in and read `car` back behind the code's back, make the database
// refuse a kind of write, and give a second station on the same database.

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

#include "app/core/globals.h"
#include "app/db/connections.h"
#include "app/db/cursor.h"
#include "app/db/data_router.h"
#include "masters/trucks/truck_record.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"

struct TrucksRig {
  TempWorkFolder wf;
  Connections connections;
  CursorStore cursors;
  DataRouter router{connections, cursors};
  ScriptedDialogs dialogs;
  FakeConsole console;
  Globals g = Globals::forDispatch(QDate(2026, 3, 10));
  QString backend;

  bool open(const QString& which) {
    backend = which;
    QString why;
    if (!dbtest::openMigrated(connections, handles::nhnd1, DbRole::Shipping, which, wf.folder(), &why)) {
      ADD_FAILURE() << why.toStdString();
      return false;
    }
    wf.folder().ensureFolder(QStringLiteral("MADBF"));
    return true;
  }

  QSqlDatabase db() const { return connections.database(handles::nhnd1); }

  void exec(const QString& sql, const QVariantList& binds = {}) {
    QSqlQuery q(db());
    if (binds.isEmpty()) {  // DDL: a server may not prepare it
      ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
      return;
    }
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
    for (const QVariant& v : binds) q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
  }

  void truck(const QString& cno, const QString& name, const QString& gubun = QStringLiteral("1"),
             const QString& belong = QString(), const QString& phone = QString(), const QString& rem = QString()) {
    exec(QStringLiteral("INSERT INTO car (cno, belong, name, cellphone, rem, gubun) VALUES (?, ?, ?, ?, ?, ?)"),
         {cno, belong, name, phone, rem, gubun});
  }

  // Every truck as stored, by number.
  std::vector<차량값> cars() {
    std::vector<차량값> out;
    QSqlQuery q(db());
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT cno, belong, name, cellphone, rem, gubun FROM car ORDER BY cno")))
        << q.lastError().text().toStdString();
    while (q.next())
      out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                     q.value(4).toString(), q.value(5).toString()});
    return out;
  }
  차량값 car(const QString& cno) {
    for (const 차량값& c : cars())
      if (c.cno == cno) return c;
    ADD_FAILURE() << "no truck " << cno.toStdString();
    return {};
  }
  int count(const QString& cno) {
    int n = 0;
    for (const 차량값& c : cars()) n += c.cno == cno;
    return n;
  }

  // Makes the database refuse every INSERT, UPDATE or DELETE of `car`.
  void refuse(const QString& operation) {
    const QString name = QStringLiteral("no_") + operation.toLower();
    if (dbtest::isPostgres(backend)) {
      exec(QStringLiteral("CREATE FUNCTION %1_car() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
                          "LANGUAGE plpgsql")
               .arg(name));
      exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON car FOR EACH ROW EXECUTE FUNCTION %1_car()")
               .arg(name, operation));
    } else {
      exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON car BEGIN SELECT RAISE(ABORT, 'refused'); END")
               .arg(name, operation));
    }
  }
};

// A second station's connections to the same shipping database.
struct SecondStation {
  explicit SecondStation(const TrucksRig& first) {
    const QSqlDatabase mine = first.db();
    QSqlDatabase other = QSqlDatabase::cloneDatabase(mine, connections.qtName(handles::nhnd1));
    ok = other.open();
    EXPECT_TRUE(ok) << other.lastError().text().toStdString();
    connections.add(handles::nhnd1, other, first.connections.dialect(handles::nhnd1));
  }
  Connections connections;
  CursorStore cursors;
  DataRouter router{connections, cursors};
  ScriptedDialogs dialogs;
  Globals g = Globals::forDispatch(QDate(2026, 3, 10));
  bool ok = false;
};

class TrucksOnBackend : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    REQUIRE_BACKEND(QString::fromLatin1(GetParam()));
    ASSERT_TRUE(rig.open(QString::fromLatin1(GetParam())));
  }
  TrucksRig rig;
};

#define TRUCKS_ON_EACH_BACKEND(suite)                                               \
  INSTANTIATE_TEST_SUITE_P(Backends, suite, ::testing::ValuesIn(dbtest::kBackends), \
                           [](const auto& info) { return std::string(info.param); })
