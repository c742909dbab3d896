/*
 * Builds a station on fresh databases and fills them row by row. OfficeRig opens everything in its
 * constructor, which cannot return a failure, so a test has to check ok before it uses the rig and
 * finds the reason in error. The row writers all go through exec: customers, sites and mixes under
 * the sales handle, schedules and tickets under the shipping handle. fixtureDay runs the lists in
 * officefixture through those writers, so a change to a list changes both the stored rows and the
 * figures tests derive from it.
 */
#pragma once
// An office station for the office console's tests: a throw-away working
// folder with its local tables, the shipping and sales databases on the
// embedded default or on the PostgreSQL test server, a hand-set clock and
// scripted message boxes; and a fixture day written the way the stations
// write it, kept as data so that a test can compute what the console must show.

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <memory>

#include "app/core/clock.h"
#include "app/core/dates.h"
#include "app/local/local_tables.h"
#include "app/station.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"

// GoogleTest finds this overload by argument lookup, so it has to stay in QString's own namespace,
// the global one. The quotes make blank values such as " " visible in a failure message.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace officefixture {

struct Customer {
  const char* code;
  const char* name;
  // Class "2" is totalled as public; "1", "3" and a customer without a class are totalled as
  // private.
  const char* mg;
};
struct Schedule {
  int code;
  const char* scode;
  double ye;
  const char* sta;
  // Progress mark from which the ticket list takes its state word: schedule 1 has "3", so its
  // tickets show "타설".
  const char* chkman;
  const char* remk = "";
  const char* jagup = "";
};
struct Ticket {
  int cono;
  int code;
  double lube;
  // Tickets marked 1 or 5 stay out of the shipped totals, while 0, 2 and 3 count. Schedule 1
  // therefore ships 6 + 6 + 0.5 = 12.5 on the day, without the 6 of ticket 4.
  int chek;
  const char* time;
  const char* bno = "1";
  QDate date = {};  // the fixture day unless given
};

// Customers of both classes; "700001" is missing from the master.
inline const std::vector<Customer>& customers() {
  static const std::vector<Customer> c{{"100001", "한빛건설(주)", "1"},
                                       {"200001", "국방시설본부", "2"},
                                       {"300001", "최미래", "3"},
                                       {"400001", "한국도로공사", "2"},
                                       {"500001", "거래없는고객", "2"}};
  return c;
}

// Every status: in progress, waiting, finished; one planned 0 with shipments;
// one of a customer missing from the master.
inline const std::vector<Schedule>& schedules() {
  // The poll test relies on the planned volumes adding up to 30 + 40 + 20 + 0 + 15 = 105, so a
  // changed volume or an added schedule must be carried over there.
  static const std::vector<Schedule> s{{1, "100001", 30, " ", "3", "010-1111", "07:30 지하"},
                                       {2, "200001", 40, "1", ""},
                                       {3, "300001", 20, "2", "5"},
                                       {4, "400001", 0, " ", "1"},
                                       {5, "700001", 15, " ", "9"}};
  return s;
}

// Tickets of every status on the day, and earlier ones of the year.
inline std::vector<Ticket> tickets(const QDate& day) {
  // Numbers start again at 1 on each date. On the day itself the highest number is 13, but that
  // ticket is marked 1, so the poll must find 10. With the default day of 14 April the counted
  // tickets of the year fall on four dates (5 January, 10 March, 11 and 14 April), which is the
  // number of month1 rows the load test expects. A day on or near 10 March would make dates and
  // numbers collide.
  return {
      {1, 1, 6.00, 0, "0710"},
      {2, 1, 6.00, 2, "0725", "2"},
      {3, 1, 0.50, 0, "0726", "3"},
      {4, 1, 6.00, 1, "0740"},
      {5, 2, 6.00, 3, "0805", "2"},
      {6, 2, 1.00, 0, "0806", "4"},
      {7, 2, 6.00, 5, "0830"},
      {8, 3, 4.51, 4, "0845", " "},
      {9, 4, 6.00, 6, "0900", "2"},
      {10, 5, 6.00, 0, "0915"},
      {13, 5, 6.00, 1, "1000"},
      // Earlier days of the year, one of another year.
      {1, 1, 6.00, 0, "0800", "1", QDate(day.year(), 1, 5)},
      {1, 2, 8.00, 5, "0800", "1", QDate(day.year(), 3, 10)},
      {2, 2, 3.00, 0, "0810", "1", QDate(day.year(), 3, 10)},
      {1, 5, 2.00, 0, "0900", "1", day.addDays(-3)},
      {1, 1, 9.00, 0, "0900", "1", QDate(day.year() - 1, 12, 31)},
  };
}

// The pointer leads into the static list and stays valid for the whole run; an unknown number
// gives nullptr.
inline const Schedule* scheduleOf(int code) {
  for (const Schedule& s : schedules())
    if (s.code == code) return &s;
  return nullptr;
}
// A code outside the fixture customers, such as "700001", gives a null string, which schedule then
// binds as the row's mg.
inline QString mgOf(const QString& scode) {
  for (const Customer& c : customers())
    if (scode == QLatin1String(c.code)) return QString::fromUtf8(c.mg);
  return {};
}

}  // namespace officefixture

// The members' order matters: s is declared after wf, clock and dialogs, so it is built from
// finished objects and destroyed before them.
struct OfficeRig {
  explicit OfficeRig(const QString& backend = QStringLiteral("sqlite"), const QDate& day = QDate(2026, 4, 14))
      : day(day), clock(QDateTime(day, QTime(9, 30))) {
    s = std::make_unique<Station>(wf.root(), Globals::forOffice(day), clock, dialogs);
    s->g.yyejung = QStringLiteral("Y");
    s->g.eedit1 = QStringLiteral("Y");
    s->g.ddong = QStringLiteral("Y");
    s->g.bpan = QStringLiteral("2");
    // The chain stops at the first step that fails, so error keeps that step's message and the
    // later databases are not opened.
    ok = s->local.open(&error) && localtables::installAll(s->local, &error) &&
         dbtest::openMigrated(s->connections, handles::nhnd1, DbRole::Shipping, backend, wf.folder(), &error) &&
         dbtest::openMigrated(s->connections, handles::nhnd, DbRole::Sales, backend, wf.folder(), &error);
    // The log is named after the rig's day, not the real date, so a test can find and read the
    // file of the day it set.
    s->log.setFileName(TrafficLog::dayFileName(day));
  }
  ~OfficeRig() {
    // This runs before any member is destroyed, so the connections are closed while the station
    // and the working folder still exist.
    if (s) s->connections.closeAll();
  }

  Globals& g() { return s->g; }

  // Values are bound by position and must follow the order of the question marks. A failed
  // statement marks the test as failed but does not stop it; an UPDATE that matches no row still
  // counts as done.
  bool exec(const QString& handle, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q(s->connections.database(handle));
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    const bool done = q.exec();
    EXPECT_TRUE(done) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return done;
  }
  // Gives the first column of the first row. No row and a failed query both return an invalid
  // QVariant, which toInt reads as 0, but the failed query also fails the test, so an expected 0
  // cannot hide it.
  QVariant value(const QString& sql, const QVariantList& values = {}, const QString& handle = handles::nhnd1) {
    QSqlQuery q(s->connections.database(handle));
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) {
      ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
      return {};
    }
    return q.next() ? q.value(0) : QVariant();
  }

  void customer(const QString& code, const QString& name, const QString& mg) {
    exec(handles::nhnd, "INSERT INTO pdmx110 (d11_code, d11_cname, d15_name, d11_mgcode) VALUES (?, ?, '김담당', ?)",
         {code, name, mg});
  }
  // fixtureDay adds no site, although its schedules and tickets carry site code '0001'; a test
  // that looks the site up has to add it first.
  void site(const QString& customer, const QString& code, const QString& name, const QString& tel = "044-1",
            const QString& addr = "특기") {
    exec(handles::nhnd,
         "INSERT INTO pdmx165 (d11_code, d16_code, d16_cname, d16_tele, d16_addr, d16_15name) VALUES (?, ?, ?, ?, ?, "
         "'박현장')",
         {customer, code, name, tel, addr});
  }
  void mix(const QString& code, const QString& name) {
    exec(handles::nhnd, "INSERT INTO pdmx140 (d14_code, d14_name, 비고2, 시멘트종류) VALUES (?, ?, '25mm', '보통')",
         {code, name});
  }
  // An invalid date means the rig's day. The class comes from the officefixture list, not from
  // what customer() wrote, so a code known only to the test gets none. hon is fixed at 1, which
  // makes the marks of the five fixture schedules add up to 5, and to 8 once a test sets one of
  // them to 4.
  void schedule(int code, const QString& scode, double ye, const QString& sta = " ", const QString& chkman = "",
                const QDate& date = {}, const QString& corp = "095", double ch = 0) {
    exec(handles::nhnd1,
         "INSERT INTO yejung (date, code, scode, saho, hcode, hyun, bcode, bhap, hon, ye, ch, jan, nuge, STA_TIME, "
         "remk, jagup, mg, chkman, 법인코드, 공장코드) VALUES (?, ?, ?, ?, '0001', ?, '1240', '25-24-150', 1, ?, ?, "
         "?, 0, ?, ?, ?, ?, ?, ?, '001')",
         {date.isValid() ? date : day, code, scode, "거래처" + scode, QStringLiteral("현장%1").arg(code), ye, ch,
          ye - ch, sta, QStringLiteral("연락%1").arg(code), QStringLiteral("시간%1").arg(code),
          officefixture::mgOf(scode), chkman, corp});
  }
  // NUGE1 and NUGE2 are filler computed from this ticket alone, not real running figures: ticket 3
  // with 0.5 stores 3 and 1.5, although schedule 1 has shipped 12.5 by then.
  void ticket(const officefixture::Ticket& t, const QString& scode, const QString& corp = "095") {
    exec(
        handles::nhnd1,
        "INSERT INTO songjang (DATE, CONO, CODE, 법인코드, 공장코드, SCODE, SAHO, HCODE, HYUN, BCODE, BHAP, TIME, CNO, "
        "NAME, LUBE, NUGE1, NUGE2, CHEK, CHEK_CONT, BNO, PRT) VALUES (?, ?, ?, ?, '001', ?, ?, '0001', ?, '1240', "
        "'25-24-150', ?, '1001', '김기사', ?, ?, ?, ?, ' ', ?, 0)",
        {t.date.isValid() ? t.date : day, t.cono, t.code, corp, scode, "거래처" + scode,
         QStringLiteral("현장%1").arg(t.code), QString::fromUtf8(t.time), t.lube, t.cono, t.lube * t.cono, t.chek,
         QString::fromUtf8(t.bno)});
  }

  // The fixture day of officefixture.
  void fixtureDay() {
    for (const auto& c : officefixture::customers())
      customer(QString::fromUtf8(c.code), QString::fromUtf8(c.name), QString::fromUtf8(c.mg));
    for (const auto& sc : officefixture::schedules()) {
      schedule(sc.code, QString::fromUtf8(sc.scode), sc.ye, QString::fromUtf8(sc.sta), QString::fromUtf8(sc.chkman));
      // Replaces the generated remk and jagup texts that schedule() has just written, since it has
      // no parameters for them.
      exec(handles::nhnd1, "UPDATE yejung SET remk = ?, jagup = ? WHERE date = ? AND code = ?",
           {QString::fromUtf8(sc.remk), QString::fromUtf8(sc.jagup), day, sc.code});
    }
    for (const auto& t : officefixture::tickets(day)) {
      // A ticket takes its customer from the fixture schedule of the same number, on earlier dates
      // too: number 2 on 10 March belongs to "200001". The fallback serves a ticket whose number
      // has no schedule.
      const officefixture::Schedule* sc = officefixture::scheduleOf(t.code);
      ticket(t, QString::fromUtf8(sc ? sc->scode : "100001"));
    }
  }

  // The database of a handle on the test server, as another process names it.
  QString databaseOf(const QString& handle) const {
    QString where = s->connections.database(handle).databaseName();
    const int at = where.indexOf("DATABASE=");
    if (at < 0) return where;  // a file of the embedded default
    // The 9 is the length of "DATABASE=". In "DRIVER=x;DATABASE=abc;PORT=1" the key starts at 9
    // and the next semicolon is at 21, so 21 - 9 - 9 = 3 characters are taken: "abc".
    return where.mid(at + 9, where.indexOf(u';', at + 9) - at - 9);
  }

  QDate day;
  TempWorkFolder wf;
  ManualClock clock;
  ScriptedDialogs dialogs;
  std::unique_ptr<Station> s;
  bool ok = false;
  QString error;
};
