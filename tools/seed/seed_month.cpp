/*
 * Builds the month's tickets, water trips and schedule lines in the shipping database from
 * customers, sites and mixes read from the sales database and trucks read from the shipping one.
 * Each working day without tickets is walked site by site: a site is one schedule line, gets its
 * loads, perhaps a water trip, and then a schedule row with the quantity shipped. Counters run
 * through the whole day and start afresh on the next. All writes share one transaction, so a
 * failure on a late day also discards the earlier ones.
 */
#include "tools/seed/seed_month.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>
#include <vector>

#include "app/db/connections.h"

namespace demo {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

struct Site {
  QString code, name, site, siteName;
};
struct Named {
  QString code, name;
};

// A small deterministic generator: the same month every run.
class Dice {
 public:
  // A state of 0 would stay 0 through the shifts and exclusive-ors, so a zero seed becomes 1.
  explicit Dice(quint32 seed) : x_(seed ? seed : 1) {}
  // Gives 0 to n - 1; n must be positive. Every call moves the state on, so adding or removing a
  // roll changes all the values after it.
  int roll(int n) {
    x_ ^= x_ << 13;
    x_ ^= x_ >> 17;
    x_ ^= x_ << 5;
    return int(x_ % quint32(n));
  }

 private:
  quint32 x_;
};

// Appends the rows to out, the first columns of each as trimmed text. Trimming lets codes from
// different tables be compared directly.
bool read(QSqlDatabase db, const char* sql, int columns, std::vector<QStringList>* out, QString* error) {
  QSqlQuery q(db);
  if (!q.exec(S(sql))) {
    *error = q.lastError().text();
    return false;
  }
  while (q.next()) {
    QStringList row;
    for (int c = 0; c < columns; ++c) row << q.value(c).toString().trimmed();
    out->push_back(row);
  }
  return true;
}

// Adds the values in list order, so the list must follow the column order of the prepared
// statement.
bool run(QSqlQuery& q, const QVariantList& values, QString* error) {
  for (const QVariant& v : values) q.addBindValue(v);
  if (q.exec()) return true;
  *error = q.lastError().text();
  return false;
}

}  // namespace

int seedMonth(Connections& connections, const QDate& today, QString* error) {
  QSqlDatabase sales = connections.database(QStringLiteral("nhnd")),
               ship = connections.database(QStringLiteral("nhnd1"));
  std::vector<QStringList> customers, sites, mixes, trucks;
  if (!read(sales, "SELECT d11_code, d11_cname FROM pdmx110 ORDER BY d11_code", 2, &customers, error) ||
      !read(sales, "SELECT d11_code, d16_code, d16_cname FROM pdmx165 ORDER BY d11_code, d16_code", 3, &sites, error) ||
      !read(sales, "SELECT d14_code, d14_name FROM pdmx140 ORDER BY d14_code", 2, &mixes, error) ||
      !read(ship, "SELECT cno, name FROM car ORDER BY cno", 2, &trucks, error))
    return -1;
  // Joins sites to customers by customer code; a site whose customer is not found gets no line.
  std::vector<Site> places;
  for (const QStringList& s : sites)
    for (const QStringList& c : customers)
      if (c[0] == s[0]) places.push_back({c[0], c[1], s[1], s[2]});
  // The lists are indexed with a remainder by their size below, so an empty one must stop here.
  // Nothing to seed is not an error.
  if (places.empty() || mixes.empty() || trucks.empty()) return 0;

  int added = 0;
  // Year and month form the seed, so a different month gives different figures. Skipped days draw
  // no rolls, which means a partly filled month differs from one seeded from empty.
  Dice dice(quint32(today.year() * 100 + today.month()));
  if (!ship.transaction()) {
    *error = ship.lastError().text();
    return -1;
  }
  for (QDate day(today.year(), today.month(), 1); day <= today; day = day.addDays(1)) {
    if (day.dayOfWeek() == Qt::Sunday) continue;
    QSqlQuery has(ship);
    has.prepare(S("SELECT COUNT(*) FROM songjang WHERE date = ?"));
    has.addBindValue(day);
    if (!has.exec() || !has.next()) {
      *error = has.lastError().text();
      ship.rollback();
      return -1;
    }
    // One ticket is enough to skip the day, its water trips and schedule lines included.
    if (has.value(0).toInt() > 0) continue;
    // Ticket and trip numbers start at 1 each day, and the clock at 420 minutes, which is 07:00.
    int cono = 0, trip = 0, minutes = 7 * 60;
    for (size_t line = 0; line < places.size(); ++line) {
      const Site& p = places[line];
      const QStringList& mix = mixes[(line + size_t(day.day())) % mixes.size()];
      const int code = int(line) + 1;
      // Three to nine loads, each 4 to 12 minutes after the previous ticket and of 5.5, 6.0 or
      // 6.5.
      const int loads = 3 + dice.roll(7);
      double shipped = 0;
      for (int n = 0; n < loads; ++n) {
        ++cono;
        minutes += 4 + dice.roll(9);
        const QStringList& truck = trucks[size_t(cono) % trucks.size()];
        const double lube = 5.5 + 0.5 * dice.roll(3);
        int chek = 0;
        QString word = QStringLiteral(" ");
        // The first matching divisor wins. Ticket 29 is marked returned, 37 deleted, and 43 gets
        // chek 5 with the word left at a single space.
        if (cono % 29 == 0) {
          chek = 1;
          word = S("회차");
        } else if (cono % 37 == 0) {
          chek = 1;
          word = S("삭제");
        } else if (cono % 43 == 0) {
          chek = 5;
        }
        // Tickets with chek 1 or 5 are still inserted and counted in added, but do not add to the
        // line's shipped quantity.
        if (chek != 1 && chek != 5) shipped += lube;
        QSqlQuery t(ship);
        t.prepare(
            S("INSERT INTO songjang (date, cono, code, 법인코드, 공장코드, scode, saho, hcode, hyun, bcode, bhap, "
              "time, cno, name, lube, chek, chek_cont, bno, honhwa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
              "?, ?, ?, ?, ?, ?)"));
        // Hours and minutes as four digits: 425 minutes becomes 0705.
        const QString time =
            QStringLiteral("%1%2").arg(minutes / 60, 2, 10, QChar('0')).arg(minutes % 60, 2, 10, QChar('0'));
        if (!run(t,
                 {day, cono, code, S("095"), S("001"), p.code, p.name, p.site, p.siteName, mix[0], mix[1], time,
                  truck[0], truck[1], lube, chek, word, QString::number(1 + cono % 2), S("AE감수제")},
                 error)) {
          ship.rollback();
          return -1;
        }
        ++added;
      }
      // A water truck goes out to every third line.
      if (int(line % 3) == day.day() % 3) {
        ++trip;
        const QStringList& truck = trucks[size_t(trip + 3) % trucks.size()];
        QSqlQuery w(ship);
        w.prepare(
            S("INSERT INTO wator (wdate, cono, wtime, cno, name, code, scode, saho, hcode, hyun, bcode, bhap, bno, "
              "chek) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // The first trip leaves at 1030 and each further one an hour later; the fourth carries
        // chek 1.
        if (!run(w,
                 {day, trip, QStringLiteral("%1").arg(9 + trip, 2, 10, QChar('0')) + S("30"), truck[0], truck[1], code,
                  p.code, p.name, p.site, p.siteName, mix[0], mix[1], S("1"), trip == 4 ? 1 : 0},
                 error)) {
          ship.rollback();
          return -1;
        }
      }
      // The day's schedule line, unless the day already has one of that number.
      QSqlQuery e(ship);
      // A day without tickets may still have schedule lines, so this is checked apart from the
      // ticket count.
      e.prepare(S("SELECT COUNT(*) FROM yejung WHERE date = ? AND code = ?"));
      e.addBindValue(day);
      e.addBindValue(code);
      if (!e.exec() || !e.next()) {
        *error = e.lastError().text();
        ship.rollback();
        return -1;
      }
      if (e.value(0).toInt() == 0) {
        QSqlQuery y(ship);
        y.prepare(
            S("INSERT INTO yejung (date, code, scode, saho, hcode, hyun, bcode, bhap, ye, ch, jan, mg, jagup, remk, "
              "법인코드, 공장코드) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Orders exceed the shipped quantity by 0, 6 or 12, and that difference is stored as jan.
        const double ordered = shipped + 6 * dice.roll(3);
        if (!run(y,
                 {day, code, p.code, p.name, p.site, p.siteName, mix[0], mix[1], ordered, shipped, ordered - shipped,
                  p.code.left(1), S("현장소장 010-2000-") + QString::number(1000 + code), S("펌프카 대기"), S("095"),
                  S("001")},
                 error)) {
          ship.rollback();
          return -1;
        }
      }
    }
  }
  if (!ship.commit()) {
    *error = ship.lastError().text();
    return -1;
  }
  return added;
}

}  // namespace demo
