#pragma once
// A busy month in small: customers of every class and one code missing from
// the customer table, schedule lines and a few hundred tickets a day on five
// days of March 2026 (one of them a heavy day) with days in February and
// January beside them, tickets of every status and plant, own and hired
// trucks, water-truck trips of every status. The tests that compare the
// console's views and the reports with plain SQL over the same rows use it;
// it takes a second or two to write on any backend.

#include <QDate>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace busymonth {

inline const QDate kHeavyDay(2026, 3, 16);
inline const QDate kMonthFirst(2026, 3, 1), kMonthLast(2026, 3, 31);

// The days with tickets and how many each has.
struct Day {
  QDate date;
  int tickets;
};
inline const std::vector<Day>& days() {
  static const std::vector<Day> d{{QDate(2026, 1, 5), 40},  {QDate(2026, 2, 27), 60}, {QDate(2026, 3, 2), 120},
                                  {QDate(2026, 3, 3), 120}, {kHeavyDay, 300},         {QDate(2026, 3, 31), 120}};
  return d;
}

constexpr int kLines = 20;

struct Customer {
  QString code, name, mg;
};
inline const std::vector<Customer>& customers() {
  static const std::vector<Customer> c{
      {"100001", "동명건설", "1"},    {"100002", "동명건설", "1"},   {"110003", "한빛건설(주)", ""},
      {"200001", "국방시설본부", "2"}, {"200002", "세종시청", "2"},   {"300001", "김개인", ""},
      {"400001", "수의계약(주)", "4"}, {"400002", "수의산업", "1"},   {"500001", "분류없음상사", "1"},
      {"999001", "", ""},  // in tickets and lines only: missing from the customer table
  };
  return c;
}

// The trucks of `car`: own (gubun 1) and others; 5012 runs without being listed.
struct Truck {
  QString cno, name, gubun, belong;
};
inline const std::vector<Truck>& trucks() {
  static const std::vector<Truck> t{{"1001", "김기사", "1", "자차"}, {"1002", "이기사", "1", "자차"},
                                    {"1003", "박기사", "2", "용차"}, {"1004", "최기사", "1", "자차"},
                                    {"0123", "정기사", "1", "자차"}, {"2001", "물차기사", "2", "용차"}};
  return t;
}
inline const QStringList& ticketTrucks() {
  static const QStringList t{"1001", "1002", "1003", "1004", "0123", "5012", "123"};
  return t;
}

struct Line {
  int code;
  QString scode, saho, hcode, hyun, bcode, bhap;
  double ye;
};
inline Line line(int code) {
  const Customer& c = customers()[size_t(code % int(customers().size()))];
  return {code,
          c.code,
          c.name.isEmpty() ? QStringLiteral("없는거래처") : c.name,
          QString("%1").arg(1 + code % 4, 4, 10, QChar('0')),
          QString("현장 %1").arg(1 + code % 4),
          QString("25%1").arg(18 + code % 3 * 3),
          QString("25-%1-150").arg(18 + code % 3 * 3),
          100.0 + code};
}

// Writes the rows; false with the reason.
inline bool fill(QSqlDatabase sales, QSqlDatabase ship, QString* error) {
  auto exec = [&](QSqlDatabase db, const QString& head, int width, const std::vector<QVariantList>& rows) {
    const QString one = "(" + QString("?, ").repeated(width - 1) + "?)";
    constexpr size_t kBatch = 50;
    for (size_t at = 0; at < rows.size(); at += kBatch) {
      const size_t n = std::min(rows.size() - at, kBatch);
      QStringList marks;
      for (size_t i = 0; i < n; ++i) marks << one;
      QSqlQuery q(db);
      q.prepare(head + " VALUES " + marks.join(", "));
      for (size_t i = 0; i < n; ++i)
        for (const QVariant& v : rows[at + i]) q.addBindValue(v);
      if (!q.exec()) {
        if (error) *error = head + ": " + q.lastError().text();
        return false;
      }
    }
    return true;
  };
  std::vector<QVariantList> rows;
  for (const Customer& c : customers())
    if (c.code != "999001") rows.push_back({c.code, c.name, c.mg});
  if (!exec(sales, "INSERT INTO pdmx110 (d11_code, d11_cname, d11_mgcode)", 3, rows)) return false;
  rows.clear();
  for (const Truck& t : trucks()) rows.push_back({t.cno, t.name, t.gubun, t.belong});
  if (!exec(ship, "INSERT INTO car (cno, name, gubun, belong)", 4, rows)) return false;

  std::vector<QVariantList> lines, tickets, trips;
  for (const Day& d : days()) {
    for (int code = 1; code <= kLines; ++code) {
      const Line l = line(code);
      lines.push_back({d.date, code, l.scode, l.saho, l.hcode, l.hyun, l.bcode, l.bhap, l.ye, 10.0, l.ye - 10,
                       code % 6 == 0 ? "2" : " ", QString::number(code % 6)});
    }
    for (int i = 1; i <= d.tickets; ++i) {
      const Line l = line(1 + (i * 7) % kLines);
      // Every status now and then; times repeat, and run past midnight late in the list.
      const int chek = i % 13 == 0 ? 1 : i % 17 == 0 ? 5 : i % 11 == 0 ? 2 : i % 19 == 0 ? 4 : 0;
      const int minutes = 6 * 60 + (i * 1080) / d.tickets;
      const QString time = QString("%1%2").arg(minutes / 60, 2, 10, QChar('0')).arg(minutes % 60, 2, 10, QChar('0'));
      const QString cno = ticketTrucks()[i % ticketTrucks().size()];
      tickets.push_back({d.date, i, l.code, l.scode, l.saho, l.hcode, l.hyun, l.bcode, l.bhap, time, cno,
                         i % 5 == 0 ? QString() : QString("기사%1").arg(i % 3), 5.5 + 0.25 * (i % 7), chek,
                         chek == 1 ? "회차" : " ", QString::number(1 + i % 4), i / 10 + 1, 6.0 * (i / 10 + 1)});
    }
    for (int i = 1; i <= 15; ++i) {
      const Line l = line(1 + (i * 3) % kLines);
      trips.push_back({d.date, i, QString("%1:%2").arg(7 + i / 2, 2, 10, QChar('0')).arg(i * 4 % 60, 2, 10, QChar('0')),
                       i % 4 == 0 ? "1001" : "2001", "물차기사", l.code, l.scode, l.saho, l.hcode, l.hyun, l.bcode,
                       l.bhap, "1", i % 7 == 0 ? 1 : i % 9 == 0 ? 5 : 0});
    }
  }
  if (!ship.transaction()) {
    if (error) *error = ship.lastError().text();
    return false;
  }
  const bool ok =
      exec(ship,
           "INSERT INTO yejung (date, code, scode, saho, hcode, hyun, bcode, bhap, ye, ch, jan, sta_time, chkman)", 13,
           lines) &&
      exec(ship,
           "INSERT INTO songjang (date, cono, code, scode, saho, hcode, hyun, bcode, bhap, time, cno, name, lube, "
           "chek, chek_cont, bno, nuge1, nuge2)",
           18, tickets) &&
      exec(ship,
           "INSERT INTO wator (wdate, cono, wtime, cno, name, code, scode, saho, hcode, hyun, bcode, bhap, bno, chek)",
           14, trips);
  if (!ok) {
    ship.rollback();
    return false;
  }
  return ship.commit();
}

// The rows of a plain select, every value of every row.
inline std::vector<QVariantList> select(QSqlDatabase db, const QString& sql, const QVariantList& binds = {}) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  q.prepare(sql);
  for (const QVariant& b : binds) q.addBindValue(b);
  std::vector<QVariantList> rows;
  if (!q.exec()) return rows;
  const int n = q.record().count();
  while (q.next()) {
    QVariantList row;
    for (int i = 0; i < n; ++i) row << q.value(i);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace busymonth
