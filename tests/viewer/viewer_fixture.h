/*
 * Supplies fixed rows for four shipping tables and writes them through one helper that binds
 * values, so that tests on different databases read the same data. Each row function hands out a
 * const vector built on first use, and insert() walks the vectors in turn, deriving the customer,
 * site and mix names from their codes. The tests loop over the same vectors and use the small
 * predicates at the end to decide which rows a figure counts. A database must be open under the
 * handle before insert() is called.
 */
#pragma once
// A small shipping fixture for the general report viewer: tickets of every
// status and of customer classes 1 to 4 around 20 May 2015, on both sides of
// the month's end and in the months before; water-truck trips of both plants
// and of statuses 0, 1 and 5, one site served only by water trucks; the
// schedule lines of two days and the fleet list (one truck missing from it).
// The tests work out their expected figures from these rows themselves.

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <vector>

#include "app/db/connections.h"

namespace viewerfix {

// The Korean literals are decoded from UTF-8 explicitly, so bound values and expected texts are
// built the same way.
inline QString S(const char* s) { return QString::fromUtf8(s); }
inline QDate D(int y, int m, int d) { return QDate(y, m, d); }

// Within one date cono is unique, but it starts again at 1 on the next date, so date and cono
// together identify a ticket.
struct Ticket {
  QDate date;
  int cono, code;
  const char* scode;
  const char* hcode;
  const char* bcode;
  double lube;
  // Statuses 1 and 5 take the ticket out of the totals, while 0, 2 and 3 leave it in. For status 1
  // the text in cont tells a return from a deletion.
  int chek;
  const char* cont;
  // Hour and minute as four digits. The hour may pass 23: "2510" is ten past one at night and
  // still belongs to the ticket's own date.
  const char* time;
  const char* cno;
  const char* name;
};

// Expectations summed from this vector follow a changed row, but some tests also hold literal
// figures, such as 17.0 and 16.0 for 20 May, which must then be worked out again.
inline const std::vector<Ticket>& tickets() {
  static const std::vector<Ticket> v{
      {D(2015, 1, 15), 1, 1, "100001", "0001", "1180", 5.0, 0, " ", "0800", "1001", "김기사"},
      {D(2015, 2, 10), 1, 1, "200001", "0001", "1210", 6.0, 0, " ", "0800", "1002", "이기사"},
      {D(2015, 3, 5), 1, 1, "100001", "0001", "1180", 7.0, 0, " ", "0800", "1001", "김기사"},
      {D(2015, 3, 20), 1, 1, "100001", "0001", "1180", 9.0, 0, " ", "0800", "1001", "김기사"},
      {D(2015, 5, 1), 1, 3, "100001", "0001", "1180", 6.0, 0, " ", "0730", "1001", "김기사"},
      {D(2015, 5, 10), 1, 2, "100001", "0001", "1180", 5.0, 0, " ", "0800", "1001", "김기사"},
      {D(2015, 5, 20), 1, 5, "100001", "0001", "1180", 6.0, 0, " ", "0800", "1001", "김기사"},
      {D(2015, 5, 20), 2, 1, "200001", "0001", "1210", 7.0, 0, " ", "0705", "1002", "이기사"},
      {D(2015, 5, 20), 3, 1, "200001", "0001", "1210", 4.0, 1, "회차", "1000", "1001", "김기사"},
      {D(2015, 5, 20), 4, 4, "400001", "0002", "1240", 3.5, 0, " ", "2510", "1001", "김기사"},
      {D(2015, 5, 20), 5, 6, "300001", "0001", "1180", 2.5, 5, " ", "1100", "1001", "김기사"},
      {D(2015, 5, 20), 6, 6, "300001", "0001", "1180", 8.0, 0, " ", "2330", "1003", "박기사"},
      {D(2015, 5, 20), 7, 5, "100001", "0001", "1180", 1.5, 1, "삭제", "0650", "1001", "김기사"},
      {D(2015, 5, 20), 8, 5, "100001", "0001", "1180", 2.0, 2, " ", "1400", "1001", "김기사"},
      {D(2015, 5, 20), 9, 1, "200001", "0001", "1210", 6.5, 3, " ", "1500", "1002", "이대리"},
      {D(2015, 5, 21), 1, 1, "100001", "0001", "1180", 6.0, 0, " ", "0800", "1001", "김기사"},
      {D(2015, 5, 21), 2, 1, "200001", "0001", "1210", 3.0, 1, "회차", "0900", "1001", "김기사"},
      {D(2015, 5, 25), 1, 1, "100001", "0001", "1180", 6.0, 0, " ", "0800", "1001", "김기사"},
      {D(2015, 5, 31), 1, 1, "200001", "0001", "1210", 5.0, 0, " ", "0900", "1002", "이기사"},
      {D(2015, 6, 2), 1, 1, "100001", "0001", "1180", 4.0, 0, " ", "0800", "1001", "김기사"},
      {D(2015, 6, 3), 1, 1, "400001", "0002", "1240", 2.0, 0, " ", "0900", "1004", "최기사"},
      {D(2015, 6, 4), 1, 1, "100001", "0001", "1180", 3.0, 0, " ", "0800", "1001", "김기사"},
  };
  return v;
}

struct Trip {
  QDate date;
  int cono, code;
  const char* scode;
  const char* hcode;
  const char* bcode;
  // Plant as text. Only "1" enters the viewer's period and month totals; the customer kinds count
  // the trips of both plants.
  const char* bno;
  int chek;
  const char* time;
  const char* cno;
};

inline const std::vector<Trip>& trips() {
  static const std::vector<Trip> v{
      {D(2015, 5, 20), 1, 7, "100001", "0009", "1180", "1", 0, "0930", "2001"},  // a site with water trips only
      {D(2015, 5, 20), 2, 1, "200001", "0001", "1210", "2", 0, "1030", "2001"},  // plant 2
      {D(2015, 5, 20), 3, 1, "200001", "0001", "1210", "1", 1, "1130", "2002"},
      {D(2015, 5, 20), 4, 1, "200001", "0001", "1210", "1", 5, "1230", "2002"},
      {D(2015, 5, 22), 1, 1, "100001", "0001", "1180", "1", 0, "0900", "2001"},
      {D(2015, 6, 1), 1, 1, "100001", "0001", "1180", "1", 0, "0900", "2001"},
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

// The lines of 20 May stand in the order 2, 1, 3, so a result in schedule order shows that the
// viewer sorted them.
inline const std::vector<Line>& lines() {
  static const std::vector<Line> v{
      {D(2015, 5, 20), 2, "100001", "0001", "1180", 20},
      {D(2015, 5, 20), 1, "200001", "0001", "1210", 30},
      {D(2015, 5, 20), 3, "400001", "0002", "1240", 10},
      {D(2015, 5, 21), 1, "200001", "0001", "1210", 50},
  };
  return v;
}

struct Car {
  const char* cno;
  const char* name;
  const char* belong;
};

inline const std::vector<Car>& cars() {
  static const std::vector<Car> v{{"1001", "김기사", "자차"}, {"1002", "이기사", "용차"}, {"1003", "박기사", "자차"}};
  return v;
}

// Names are made from the codes, so a test can predict a name from its code alone: "100001" gives
// "거래처100001".
inline QString saho(const QString& scode) { return S("거래처") + scode; }
inline QString hyun(const QString& hcode) { return S("현장") + hcode; }
inline QString bhap(const QString& bcode) { return S("규격") + bcode; }

// Values go to the question marks by position, so their order must follow the statement's column
// list. The error text is written only on failure, and the pointer must then be valid.
inline bool exec(QSqlDatabase db, const char* sql, const QVariantList& values, QString* error) {
  QSqlQuery q(db);
  q.prepare(S(sql));
  for (const QVariant& v : values) q.addBindValue(v);
  if (q.exec()) return true;
  *error = q.lastError().text();
  return false;
}

// Writes the fixture into the shipping database on `handle`.
inline bool insert(Connections& conns, const QString& handle, QString* error) {
  // Rows are sent one by one, and the first failure ends the run with false; rows already written
  // are not taken back here.
  QSqlDatabase db = conns.database(handle);
  // Every ticket gets the same honhwa text, which the mix kind's test expects in each of its rows.
  for (const Ticket& t : tickets())
    if (!exec(db,
              "INSERT INTO songjang (date, cono, code, scode, saho, hcode, hyun, bcode, bhap, honhwa, time, cno, name, "
              "lube, chek, chek_cont) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {t.date, t.cono, t.code, S(t.scode), saho(S(t.scode)), S(t.hcode), hyun(S(t.hcode)), S(t.bcode),
               bhap(S(t.bcode)), S("AE감수제"), S(t.time), S(t.cno), S(t.name), t.lube, t.chek, S(t.cont)},
              error))
      return false;
  for (const Trip& w : trips())
    if (!exec(db,
              "INSERT INTO wator (wdate, cono, wtime, cno, name, code, scode, saho, hcode, hyun, bcode, bhap, bno, "
              "chek) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {w.date, w.cono, S(w.time), S(w.cno), S("물차기사"), w.code, S(w.scode), saho(S(w.scode)), S(w.hcode),
               hyun(S(w.hcode)), S(w.bcode), bhap(S(w.bcode)), S(w.bno), w.chek},
              error))
      return false;
  for (const Line& l : lines())
    if (!exec(db,
              "INSERT INTO yejung (date, code, scode, saho, hcode, hyun, bcode, bhap, ye) VALUES (?, ?, ?, ?, ?, ?, "
              "?, ?, ?)",
              {l.date, l.code, S(l.scode), saho(S(l.scode)), S(l.hcode), hyun(S(l.hcode)), S(l.bcode),
               bhap(S(l.bcode)), l.ye},
              error))
      return false;
  for (const Car& c : cars())
    if (!exec(db, "INSERT INTO car (cno, name, belong) VALUES (?, ?, ?)", {S(c.cno), S(c.name), S(c.belong)}, error))
      return false;
  return true;
}

// Serves tickets and water trips alike.
inline bool counted(int chek) { return chek != 1 && chek != 5; }
// Looks at the first character only, so fixture codes must begin with their class digit.
inline bool publicClass(const char* scode) { return scode[0] == '2' || scode[0] == '4'; }
// Status 1 alone is not enough: ticket 7 of 20 May has it too but is a deletion. Going through S()
// compares the texts rather than the addresses of two literals.
inline bool returned(const Ticket& t) { return t.chek == 1 && S(t.cont) == S("회차"); }

}  // namespace viewerfix
