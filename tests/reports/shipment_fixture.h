/*
 * Constant rows held in memory, the code that writes them to two databases, and the arithmetic for
 * the figures a test expects from them. insert() walks the four row sets in order: customers with
 * their sites go to the handle "nhnd", then tickets, water trips and schedule lines go to "nhnd1".
 * Names stored beside the codes come from customerName, siteName and mixName, so a test can
 * rebuild a shown name from its code. totals() reads the same tickets from memory, so an edited
 * row changes the stored data and the expectation together. The functions are inline so that
 * several test sources can include them.
 */
#pragma once
// A small shipping fixture for the report tests: customers of every class
// (public "2", private "1", a blank class, class "4" that the report forms
// count as private, two customers of one name) and one code missing from the
// customer table; tickets of every status around a year end and a month end;
// water-truck trips of statuses 0, 1 and 5, one line served only by water
// trucks; schedule lines. The tests compute their expected figures from these
// rows themselves.

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <vector>

#include "app/db/connections.h"

namespace fixture {

// mg is the customer class that totals() tests against "2". It stays text because a blank class is
// one of the cases.
struct Customer {
  const char* code;
  const char* name;
  const char* mg;
};

// Built on the first call and returned by reference, so the references and pointers into it stay
// good for the whole run. 100001 and 100002 share a name on purpose: a report that groups by name
// instead of code would merge them.
inline const std::vector<Customer>& customers() {
  static const std::vector<Customer> v{{"100001", "동명건설", "1"},
                                       {"100002", "동명건설", "1"},
                                       {"200001", "국방시설본부", "2"},
                                       {"300001", "빈분류산업", ""},
                                       {"400001", "세종시청", "4"}};
  return v;
}
inline const char* kMissing = "999001";  // tickets and lines of a customer not in pdmx110

// cono starts again at 1 on each date, so a ticket is identified by date and cono together. chek
// is the status that counted() judges; with status 1, chek_cont tells a return ("회차") from a
// deletion ("삭제"). time is hour and minute as four digits and may run past midnight, as "2510"
// does.
struct Ticket {
  QDate date;
  int cono, code;
  const char* scode;
  const char* hcode;
  const char* bcode;
  double lube;
  int chek;
  const char* chek_cont;
  const char* time;
  const char* cno;
};

inline QDate D(int y, int m, int d) { return QDate(y, m, d); }

// The rows sit on both sides of 31 December and of 31 January, so a wrong period or month boundary
// shows up in the sums. Changing a volume, status or date moves the figures of the tests that use
// this fixture.
inline const std::vector<Ticket>& tickets() {
  static const std::vector<Ticket> v{
      {D(2025, 12, 30), 1, 1, "100001", "0001", "2521", 6.0, 0, " ", "0730", "1001"},
      {D(2025, 12, 30), 2, 1, "100001", "0001", "2521", 6.5, 0, " ", "0815", "1002"},
      {D(2025, 12, 30), 3, 2, "200001", "0001", "2524", 7.0, 0, " ", "0820", "1003"},
      {D(2025, 12, 30), 4, 2, "200001", "0001", "2524", 5.0, 1, "회차", "0910", "1003"},
      {D(2025, 12, 30), 5, 3, "999001", "0001", "2518", 4.0, 0, " ", "1000", "1004"},
      {D(2025, 12, 31), 1, 1, "300001", "0001", "2521", 3.0, 0, " ", "0700", "1001"},
      {D(2025, 12, 31), 2, 1, "300001", "0001", "2521", 2.0, 5, " ", "0750", "1002"},
      {D(2025, 12, 31), 3, 2, "100002", "0001", "2521", 6.0, 2, " ", "0830", "1003"},
      {D(2025, 12, 31), 4, 3, "400001", "0002", "2530", 1.5, 1, "삭제", "0905", "1004"},
      {D(2026, 1, 1), 1, 1, "200001", "0001", "2524", 8.0, 3, " ", "2510", "1001"},
      {D(2026, 1, 2), 1, 1, "100001", "0002", "2521", 6.0, 4, " ", "0700", "1002"},
      {D(2026, 1, 2), 2, 2, "100002", "0001", "2521", 5.5, 0, " ", "0710", "1003"},
      {D(2026, 1, 31), 1, 1, "100001", "0001", "2521", 6.0, 0, " ", "0700", "1001"},
      {D(2026, 1, 31), 2, 1, "100001", "0001", "2524", 6.0, 0, " ", "0715", "1002"},
      {D(2026, 1, 31), 3, 2, "100002", "0001", "2521", 4.25, 0, " ", "0730", "1003"},
      {D(2026, 1, 31), 4, 3, "200001", "0001", "2524", 7.75, 0, " ", "0745", "1004"},
      {D(2026, 1, 31), 5, 4, "999001", "0001", "2518", 3.0, 0, " ", "0800", "1005"},
      {D(2026, 1, 31), 6, 3, "200001", "0001", "2524", 6.0, 1, "회차", "0815", "1001"},
      {D(2026, 2, 1), 1, 1, "200001", "0001", "2524", 9.0, 0, " ", "0700", "1001"},
      {D(2026, 2, 1), 2, 1, "200001", "0001", "2524", 1.0, 5, " ", "0710", "1002"},
      {D(2026, 2, 1), 3, 2, "400001", "0001", "2530", 2.5, 0, " ", "0720", "1003"},
  };
  return v;
}

// A water-truck trip has no volume; it only adds to trip counts. code, scode and hcode tie it to a
// line in the same way as a ticket's do.
struct Trip {
  QDate date;
  int cono, code;
  const char* scode;
  const char* hcode;
  const char* bcode;
  int chek;
  const char* time;
  const char* cno;
};

inline const std::vector<Trip>& trips() {
  static const std::vector<Trip> v{
      {D(2025, 12, 30), 1, 1, "100001", "0001", "2521", 0, "0900", "2001"},
      {D(2025, 12, 31), 1, 4, "100001", "0003", "2521", 0, "1000", "2001"},  // a line with water trips only
      {D(2025, 12, 31), 2, 1, "300001", "0001", "2521", 1, "1100", "2002"},
      {D(2026, 1, 31), 1, 1, "100001", "0001", "2521", 0, "0900", "2001"},
      {D(2026, 1, 31), 2, 5, "200001", "0002", "2524", 0, "0930", "2002"},  // water trips only
      {D(2026, 1, 31), 3, 2, "100002", "0001", "2521", 5, "1000", "2003"},
      {D(2026, 2, 1), 1, 1, "200001", "0001", "2524", 0, "0900", "2001"},
  };
  return v;
}

struct Line {
  QDate date;
  int code;
  const char* scode;
  const char* hcode;
  const char* bcode;
  double ye;
};

// The lines of 31 January stand in the order 3, 1, 2, 4, 5, so a report that relies on insertion
// order instead of sorting by code is caught.
inline const std::vector<Line>& lines() {
  static const std::vector<Line> v{
      {D(2026, 1, 31), 3, "200001", "0001", "2524", 40}, {D(2026, 1, 31), 1, "100001", "0001", "2521", 30},
      {D(2026, 1, 31), 2, "100002", "0001", "2521", 20}, {D(2026, 1, 31), 4, "999001", "0001", "2518", 10},
      {D(2026, 1, 31), 5, "200001", "0002", "2524", 15}, {D(2026, 2, 1), 1, "200001", "0001", "2524", 25},
  };
  return v;
}

// The literals hold Korean text, so they are decoded as UTF-8 explicitly.
inline QString S(const char* s) { return QString::fromUtf8(s); }

// A code that is not among the customers, such as 999001, gets the fixed name below instead of an
// empty one. Tickets of that customer therefore still carry a readable name in songjang.
inline QString customerName(const QString& code) {
  for (const Customer& c : customers())
    if (S(c.code) == code) return S(c.name);
  return S("미등록거래처");
}
// A missing customer gives a null string and customer 300001 an empty one. Neither equals "2", so
// both fall on the private side in totals().
inline QString mgOf(const QString& code) {
  for (const Customer& c : customers())
    if (S(c.code) == code) return S(c.mg);
  return {};
}
// The site name is built from the customer's name and not its code, so site 0001 of 100001 and of
// 100002 are both "동명건설 현장0001". Only the codes tell them apart.
inline QString siteName(const QString& code, const QString& site) { return customerName(code) + S(" 현장") + site; }
inline QString mixName(const QString& bcode) { return S("배합") + bcode; }
// Statuses 0, 2, 3 and 4 count; 1 and 5 do not. The rule serves tickets and water trips alike.
inline bool counted(int chek) { return chek != 1 && chek != 5; }

// The counted volume of a period and of its month so far, public and private,
// as the report forms class it (public: class "2"; a missing customer private).
struct Totals {
  double periodPub = 0, periodPriv = 0, monthPub = 0, monthPriv = 0;
};
// Both ends of the period are included. The month is that of the start date, taken from its first
// day up to the end date. For 31 January to 1 February 2026 the period gives 16.75 public and
// 21.75 private, while the month gives 15.75 and 30.75: it takes in 1 and 2 January but leaves out
// 1 February.
inline Totals totals(const QDate& from, const QDate& to) {
  Totals t;
  for (const Ticket& k : tickets()) {
    if (!counted(k.chek)) continue;
    // Class "4" and the blank class are private here, because only an exact "2" makes a volume
    // public.
    const bool pub = mgOf(S(k.scode)) == QLatin1String("2");
    if (k.date >= from && k.date <= to) (pub ? t.periodPub : t.periodPriv) += k.lube;
    if (k.date.year() == from.year() && k.date.month() == from.month() && k.date <= to)
      (pub ? t.monthPub : t.monthPriv) += k.lube;
  }
  return t;
}

// Inserts the rows; false with the driver's message.
inline bool exec(QSqlQuery& q, QString* error) {
  // error is written only on failure, and without a null check, so the caller must pass a valid
  // pointer.
  if (q.exec()) return true;
  *error = q.lastError().text();
  return false;
}

// Stops at the first row that fails, with the driver's message in error. No transaction is opened
// here, so rows written before the failure stay unless the caller rolls them back. Both handles
// must already be open with their tables in place.
inline bool insert(Connections& c, QString* error) {
  QSqlDatabase sales = c.database(QStringLiteral("nhnd")), ship = c.database(QStringLiteral("nhnd1"));
  for (const Customer& cu : customers()) {
    QSqlQuery q(sales);
    q.prepare("INSERT INTO pdmx110 (d11_code, d11_cname, d11_mgcode, d15_name) VALUES (?, ?, ?, ?)");
    for (const QVariant& v : {QVariant(S(cu.code)), QVariant(S(cu.name)), QVariant(S(cu.mg)), QVariant(S("담당"))})
      q.addBindValue(v);
    if (!exec(q, error)) return false;
    // Each customer gets the same three sites, whether or not a ticket uses them. The customer
    // 999001 is not in this loop and so has no row in pdmx110 or pdmx165.
    for (const char* site : {"0001", "0002", "0003"}) {
      QSqlQuery s(sales);
      s.prepare("INSERT INTO pdmx165 (d11_code, d16_code, d16_cname) VALUES (?, ?, ?)");
      s.addBindValue(S(cu.code));
      s.addBindValue(S(site));
      s.addBindValue(siteName(S(cu.code), S(site)));
      if (!exec(s, error)) return false;
    }
  }
  for (const Ticket& t : tickets()) {
    QSqlQuery q(ship);
    q.prepare(
        "INSERT INTO songjang (date, cono, code, scode, saho, hcode, hyun, bcode, bhap, time, cno, name, lube, chek, "
        "chek_cont) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The values are bound by position, so this list must keep the order of the columns in the
    // statement above. The driver's name follows from the truck number: truck 1001 gives "기사1001".
    for (const QVariant& v :
         {QVariant(t.date), QVariant(t.cono), QVariant(t.code), QVariant(S(t.scode)),
          QVariant(customerName(S(t.scode))), QVariant(S(t.hcode)), QVariant(siteName(S(t.scode), S(t.hcode))),
          QVariant(S(t.bcode)), QVariant(mixName(S(t.bcode))), QVariant(S(t.time)), QVariant(S(t.cno)),
          QVariant(S("기사") + S(t.cno)), QVariant(t.lube), QVariant(t.chek), QVariant(S(t.chek_cont))})
      q.addBindValue(v);
    if (!exec(q, error)) return false;
  }
  for (const Trip& t : trips()) {
    QSqlQuery q(ship);
    q.prepare(
        "INSERT INTO wator (wdate, cono, wtime, cno, name, code, scode, saho, hcode, hyun, bcode, bhap, bno, chek) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Positional again, but in another order than for songjang: time, truck and driver come before
    // the line code. The driver prefix differs too ("물차2001"), so a water trip never shares a
    // ticket driver's name.
    for (const QVariant& v :
         {QVariant(t.date), QVariant(t.cono), QVariant(S(t.time)), QVariant(S(t.cno)), QVariant(S("물차") + S(t.cno)),
          QVariant(t.code), QVariant(S(t.scode)), QVariant(customerName(S(t.scode))), QVariant(S(t.hcode)),
          QVariant(siteName(S(t.scode), S(t.hcode))), QVariant(S(t.bcode)), QVariant(mixName(S(t.bcode))),
          QVariant(S("1")), QVariant(t.chek)})
      q.addBindValue(v);
    if (!exec(q, error)) return false;
  }
  for (const Line& l : lines()) {
    QSqlQuery q(ship);
    q.prepare(
        "INSERT INTO yejung (date, code, scode, saho, hcode, hyun, bcode, bhap, ye, jagup, remk) VALUES (?, ?, ?, ?, "
        "?, "
        "?, ?, ?, ?, ?, ?)");
    for (const QVariant& v :
         {QVariant(l.date), QVariant(l.code), QVariant(S(l.scode)), QVariant(customerName(S(l.scode))),
          QVariant(S(l.hcode)), QVariant(siteName(S(l.scode), S(l.hcode))), QVariant(S(l.bcode)),
          QVariant(mixName(S(l.bcode))), QVariant(l.ye), QVariant(S("010-0000-000") + QString::number(l.code)),
          QVariant(S("비고") + QString::number(l.code))})
      q.addBindValue(v);
    if (!exec(q, error)) return false;
  }
  return true;
}

}  // namespace fixture
