/*
 * Stands up one Station on a temporary work folder and opens its four database handles on the
 * chosen backend, stopping at the first that fails. The row helpers send plain SQL straight to
 * those connections, so test data does not pass through the code under test, while read() goes
 * through the station's router. OnBackend wraps the rig for parameterised tests and lets a body
 * run only when opened is true. A test that builds a rig itself has to check opened first, because
 * a constructor has no other way to report the failure.
 */
#pragma once
// A dispatch station's server side for the schedule tests: shipping, sales,
// quality and remote quality databases on the embedded default or on the
// PostgreSQL test server, a clock standing on the working date, scripted
// message boxes and pick lists, and helpers to put and read rows.

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <memory>

#include "app/core/dates.h"
#include "app/station.h"
#include "app/ui/controls/logic/pick_list.h"
#include "schedules/yejung.h"
#include "tests/support/fixtures.h"
#include "tests/support/scripted_pick_list.h"
#include "tests/support/test_doubles.h"

// GoogleTest finds this overload by argument-dependent lookup, so a failed comparison shows a
// QString as readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

struct ScheduleRig {
  static inline const QDate kDay{2026, 12, 21};

  explicit ScheduleRig(const QString& backend = QStringLiteral("sqlite"))
      : clock(QDateTime(kDay, QTime(8, 0))),
        station(std::make_unique<Station>(wf.root(), Globals::forDispatch(kDay), clock, dialogs)) {
    station->g.yydate = dates::text(kDay);
    station->dspch = &console;
    QString err;
    // The role decides what openMigrated prepares behind the handle. Leaving at the first error
    // keeps opened false.
    for (auto [h, role] :
         {std::pair{handles::nhnd1, DbRole::Shipping}, std::pair{handles::nhnd, DbRole::Sales},
          std::pair{handles::nhnd2, DbRole::Quality}, std::pair{handles::nhnd0, DbRole::RemoteQuality}})
      if (!dbtest::openMigrated(station->connections, h, role, backend, wf.folder(), &err)) {
        ADD_FAILURE() << err.toStdString();
        return;
      }
    opened = true;
  }

  Station& st() { return *station; }
  Globals& g() { return station->g; }
  QSqlDatabase ship() { return station->connections.database(handles::nhnd1); }
  QSqlDatabase sales() { return station->connections.database(handles::nhnd); }

  void exec(const QString& handle, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q(station->connections.database(handle));
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    // A fatal assertion leaves only this helper. The test is marked failed, but its body runs on
    // with the row missing.
    ASSERT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
  }

  // A schedule row with the given numbers; text columns get recognisable values.
  void schedule(const QDate& date, int code, double ye = 12, double ch = 0, int nuge = 0, const QString& sta = " ",
                const QString& scode = "100001") {
    // jan is bound as ye - ch, so 30 planned and 18 shipped store 12. nuge is taken as given and
    // may disagree with the ticket rows, which lets a test plant stale counters.
    exec(handles::nhnd1,
         "INSERT INTO yejung (date, code, scode, saho, hcode, hyun, bcode, bhap, hon, ye, ch, jan, nuge, STA_TIME, "
         "remk, jagup, mg, 법인코드, 공장코드, gol, simen, f_carno, f_time) "
         "VALUES (?, ?, ?, ?, '0001', ?, '2524', '25-24-150', 1, ?, ?, ?, ?, ?, '010-1234', '지하주차장', '1', "
         "'095', '001', '25mm', '보통', '1001', '0900')",
         {date, code, scode, QStringLiteral("거래처%1").arg(code), QStringLiteral("현장%1").arg(code), ye, ch, ye - ch,
          nuge, sta});
  }

  void ticket(const QDate& date, int cono, int code, double lube, int chek = 0, const QString& time = "0900",
              const QString& cno = "1001") {
    // Only the ticket is written; the counters of its schedule stay as they were. The customer
    // name differs from the one schedule() writes, so a rewrite of the ticket shows.
    exec(handles::nhnd1,
         "INSERT INTO songjang (DATE, CONO, CODE, SCODE, SAHO, LUBE, CHEK, TIME, CNO, BCODE, BHAP) "
         "VALUES (?, ?, ?, '100001', '옛거래처', ?, ?, ?, ?, '2524', '25-24-150')",
         {date, cono, code, lube, chek, time, cno});
  }

  void customer(const QString& code, const QString& name, const QString& mg, const QString& rep = "김담당") {
    exec(handles::nhnd, "INSERT INTO pdmx110 (d11_code, d11_cname, d15_name, d11_mgcode) VALUES (?, ?, ?, ?)",
         {code, name, rep, mg});
  }
  // The first argument is the customer's d11_code, which ties the site to a row from customer().
  void site(const QString& customer, const QString& code, const QString& name, const QString& tel = "044-1",
            const QString& addr = "특기") {
    exec(handles::nhnd,
         "INSERT INTO pdmx165 (d11_code, d16_code, d16_cname, d16_tele, d16_addr, d16_15name) "
         "VALUES (?, ?, ?, ?, ?, '박현장')",
         {customer, code, name, tel, addr});
  }
  void mix(const QString& code, const QString& name) {
    exec(handles::nhnd, "INSERT INTO pdmx140 (d14_code, d14_name, 비고2, 시멘트종류) VALUES (?, ?, '25mm', '보통')",
         {code, name});
  }

  // The stored schedule, or nullopt.
  std::optional<예정> read(const QDate& date, int code) {
    예정 e;
    bool found = false;
    QString err;
    // A failed lookup also fails the test, so nullopt in a passing test means that the row is
    // absent.
    if (!예정한건(station->router, date, code, &e, &found, &err)) ADD_FAILURE() << err.toStdString();
    return found ? std::optional<예정>(e) : std::nullopt;
  }
  std::vector<int> codes(const QDate& date) {
    std::vector<int> out;
    QSqlQuery q(ship());
    q.prepare("SELECT code FROM yejung WHERE date = ? ORDER BY code");
    q.addBindValue(date);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    while (q.next()) out.push_back(q.value(0).toInt());
    return out;
  }
  // A refused statement and an empty result both give an invalid QVariant, which converts to 0 or
  // empty text.
  QVariant value(const QString& handle, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q(station->connections.database(handle));
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec() || !q.next()) return {};
    return q.value(0);
  }

  // The station is built with references to the folder's neighbours clock and dialogs and points
  // at console, so these are declared before it and outlive it.
  TempWorkFolder wf;
  ManualClock clock;
  ScriptedDialogs dialogs;
  FakeConsole console;
  ScriptedPickList picks;
  std::unique_ptr<Station> station;
  bool opened = false;
};

// Runs a test body on each backend: the embedded default and PostgreSQL.
class OnBackend : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (QString(GetParam()) == "postgres") REQUIRE_PG();
    rig = std::make_unique<ScheduleRig>(GetParam());
    // A fatal failure in SetUp keeps GoogleTest from running the test body on a half-opened rig.
    ASSERT_TRUE(rig->opened);
  }
  std::unique_ptr<ScheduleRig> rig;
};
