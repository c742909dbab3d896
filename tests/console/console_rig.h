/*
 * Builds a working station for one test and fills it with rows. The constructor makes the Station
 * over its own folder, clock and dialogs, then opens the local tables and the three database
 * handles; success goes to ok and the failure text to error, so a test checks ok before it touches
 * anything else. The row helpers for schedules, tickets and trucks go through insert(), which
 * writes one row by column name, and scalar() reads a single value back from the shipping handle.
 * fixtureDay() uses the same helpers to write a day of fixed rows.
 */
#pragma once
// A dispatch station for the console's tests: a throw-away working folder with
// its local tables, the shipping, sales and quality databases on the embedded
// default or on the PostgreSQL test server, a hand-set clock and scripted
// message boxes; and the rows of a fixture day written the way the stations
// write them.

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <memory>

#include "app/core/clock.h"
#include "app/local/local_tables.h"
#include "app/station.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"

struct ConsoleRig {
  // Steps are joined with &&, so the first failure stops the rest and leaves its text in error. A
  // constructor has no return value; ok carries the result to the test.
  explicit ConsoleRig(const QString& backend = QStringLiteral("sqlite"), const QDate& day = QDate(2026, 4, 14))
      : day(day), clock(QDateTime(day, QTime(9, 30))) {
    s = std::make_unique<Station>(wf.root(), Globals::forDispatch(day), clock, dialogs);
    s->g.eedit1 = QStringLiteral("Y");  // a station that may edit tickets, as the seeder's
    ok = s->local.open(&error) && localtables::installAll(s->local, &error) &&
         dbtest::openMigrated(s->connections, handles::nhnd1, DbRole::Shipping, backend, wf.folder(), &error) &&
         dbtest::openMigrated(s->connections, handles::nhnd, DbRole::Sales, backend, wf.folder(), &error) &&
         dbtest::openMigrated(s->connections, handles::nhnd2, DbRole::Quality, backend, wf.folder(), &error);
    s->log.setFileName(TrafficLog::dayFileName(day));
  }
  ~ConsoleRig() {
    // Connections are closed while the station still exists. The guard covers a station pointer
    // that is empty.
    if (s) s->connections.closeAll();
  }

  Globals& g() { return s->g; }

  // Both loops walk the same QVariantMap, whose key order is fixed, so the values meet their
  // marks. Table and column names are quoted by the handle's dialect because some are Korean or
  // mixed in case. A failed insert is recorded as a non-fatal test failure and returned as false.
  bool insert(const QString& handle, const QString& table, const QVariantMap& row) {
    const SqlDialect d = s->connections.dialect(handle);
    QStringList cols, marks;
    for (auto it = row.begin(); it != row.end(); ++it) {
      cols << d.quote(it.key());
      marks << QStringLiteral("?");
    }
    QSqlQuery q(s->connections.database(handle));
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(d.quote(table), cols.join(", "), marks.join(", ")));
    for (auto it = row.begin(); it != row.end(); ++it) q.addBindValue(it.value());
    const bool done = q.exec();
    EXPECT_TRUE(done) << table.toStdString() << ": " << q.lastError().text().toStdString();
    return done;
  }

  // One statement on the shipping database with values bound in order; the
  // first column of the first row.
  QVariant scalar(const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q(s->connections.database(handles::nhnd1));
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    // A failing statement marks the test failed and gives an invalid QVariant; a query without
    // rows gives the same value but no failure.
    if (!q.exec()) {
      ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
      return {};
    }
    return q.next() ? q.value(0) : QVariant();
  }

  // ye and jan are stored as passed, with no check of one against the other. An invalid date means
  // the rig's day.
  void schedule(int code, const QString& scode, double ye, double jan, const QString& status = QStringLiteral(" "),
                const QDate& date = {}) {
    insert(handles::nhnd1, QStringLiteral("yejung"),
           {{"date", date.isValid() ? date : day},
            {"code", code},
            {"scode", scode},
            {"saho", "거래처" + scode},
            {"hcode", "0001"},
            {"hyun", QStringLiteral("현장%1").arg(code)},
            {"bcode", "12"},
            {"bhap", "25-24-150"},
            {"ye", ye},
            {"ch", 0.0},
            {"jan", jan},
            {"nuge", 0},
            {"STA_TIME", status},
            {"chkman", "3"}});
  }

  struct T {
    int cono = 0;
    int code = 1;
    QString scode = QStringLiteral("100001");
    QString bno = QStringLiteral("1");
    double lube = 6.0;
    int chek = 0;
    QString cont;
    QString cno = QStringLiteral("1001");
    QString time = QStringLiteral("0800");
    QDate date;
    QString name = QStringLiteral("김기사");
  };
  // NUGE1 and NUGE2 simply repeat this ticket's cono and lube; nothing is accumulated over earlier
  // tickets. An empty cont is stored as one blank, and a date left unset becomes the rig's day.
  void ticket(const T& t) {
    insert(handles::nhnd1, QStringLiteral("songjang"),
           {{"DATE", t.date.isValid() ? t.date : day},
            {"CONO", t.cono},
            {"CODE", t.code},
            {"법인코드", "095"},
            {"공장코드", "001"},
            {"SCODE", t.scode},
            {"SAHO", "거래처" + t.scode},
            {"HCODE", "0001"},
            {"HYUN", QStringLiteral("현장%1").arg(t.code)},
            {"BCODE", "12"},
            {"BHAP", "25-24-150"},
            {"TIME", t.time},
            {"CNO", t.cno},
            {"NAME", t.name},
            {"LUBE", t.lube},
            {"NUGE1", t.cono},
            {"NUGE2", t.lube},
            {"CHEK", t.chek},
            {"CHEK_CONT", t.cont.isEmpty() ? QStringLiteral(" ") : t.cont},
            {"BNO", t.bno},
            {"PRT", 0}});
  }
  void truck(const QString& cno, const QString& name, const QString& gubun = QStringLiteral("1"),
             const QString& belong = QStringLiteral("자차")) {
    insert(handles::nhnd1, QStringLiteral("car"),
           {{"cno", cno}, {"name", name}, {"gubun", gubun}, {"belong", belong}, {"rem", "충남12가"}});
  }

  QDate day;
  TempWorkFolder wf;
  ManualClock clock;
  ScriptedDialogs dialogs;
  // Declared after wf, clock and dialogs, so it is destroyed before them and the station does not
  // outlive what it was built from.
  std::unique_ptr<Station> s;
  bool ok = false;
  QString error;
};

// The fixture day of the totals: tickets of every status, plant codes 1 to 4
// (and 0 and blank), customer codes of every class and of no class.
inline void fixtureDay(ConsoleRig& r) {
  // The fourth figure is written by hand. For codes 3 to 6 it equals the third less the tickets
  // whose chek is not 1: code 3 has 20 - 4.51 = 15.49, and code 4 has 0 - 6 = -6.
  r.schedule(1, "100001", 30, 24);
  r.schedule(2, "200001", 40, 34);
  r.schedule(3, "300001", 20, 15.49, "2");
  r.schedule(4, "400001", 0, -6, "1");
  r.schedule(5, "700001", 15, 9);
  r.schedule(6, "0A0001", 5, 0);
  r.schedule(7, " 12345", 8, 8);
  using T = ConsoleRig::T;
  auto t = [&](int cono, int code, const char* scode, const char* bno, double lube, int chek, const char* cont = "",
               const char* cno = "1001", const char* time = "0800") {
    T x;
    x.cono = cono;
    x.code = code;
    x.scode = QString::fromUtf8(scode);
    x.bno = QString::fromUtf8(bno);
    x.lube = lube;
    x.chek = chek;
    x.cont = QString::fromUtf8(cont);
    x.cno = QString::fromUtf8(cno);
    x.time = QString::fromUtf8(time);
    r.ticket(x);
  };
  t(1, 1, "100001", "1", 6.00, 0, "", "1001", "0710");
  t(2, 1, "100001", "2", 6.00, 2, "재발", "1002", "0725");
  t(3, 1, "100001", "3", 0.50, 0, "", "1002", "0726");
  t(4, 1, "100001", "1", 6.00, 1, "삭제", "1003", "0740");
  t(5, 2, "200001", "2", 6.00, 3, "수정", "1001", "0805");
  t(6, 2, "200001", "4", 1.00, 0, "", "1003", "0806");
  t(7, 2, "200001", "1", 6.00, 5, "탕수", "1003", "0830");
  t(8, 3, "300001", "1", 4.51, 4, "호기", "0123", "0845");
  t(9, 4, "400001", "2", 6.00, 6, "탕수", "1001", "0900");
  t(10, 5, "700001", "1", 6.00, 0, "", "9001", "0915");
  t(11, 6, "0A0001", "0", 3.00, 0, "", "1002", "0930");
  t(12, 6, "0A0001", " ", 2.00, 0, "", "1003", "0945");
  t(13, 5, "700001", "2", 6.00, 1, "회차", "9001", "1000");
  // Another day's ticket of the same schedule number.
  T other;
  // It repeats cono 1 as well as code 1, with the default lube of 6.0, so a query that leaves out
  // the date would pick up 6.0 too much.
  other.cono = 1;
  other.code = 1;
  other.date = r.day.addDays(-1);
  other.cno = "1001";
  r.ticket(other);
}
