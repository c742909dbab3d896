/*
 * Writes a day's shipping activity over connections that are already open: tickets in songjang,
 * water-truck trips in wator and the counters of the yejung schedule lines. seedDay adds one
 * schedule line of its own, reads the day's lines back and derives the loads from their codes by
 * fixed arithmetic, so unchanged lines lead to the same tickets on a repeated run. The counters
 * are then worked out from the stored tickets, which therefore have to be written first. A shared
 * Writer remembers a failure across these stages. A few loads on earlier days complete the data.
 */
#include "tools/seed/seed_day.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantMap>
#include <map>

#include "app/db/connections.h"

namespace demo {

namespace {

// Trucks are picked by index, modulo 8 for the loads and by fixed numbers for the water trips, so
// the length and order of the list below are part of that arithmetic.
struct Truck {
  const char* cno;
  const char* name;
};
// The plant's own trucks and one hired truck (9001, in the truck table as a
// hired one).
const Truck kTrucks[] = {{"1001", "김기사"}, {"1002", "이기사"}, {"1003", "박기사"}, {"1004", "최기사"},
                         {"1005", "정기사"}, {"2001", "강기사"}, {"2002", "조기사"}, {"9001", "용차기사"}};

// The list below is walked in turn with modulo 8. The same chek can come with different words, as
// 1 does with 삭제 and 회차.
struct Status {
  int chek;
  const char* word;
};
// Every fifth load of the day has had something happen to it.
const Status kStatuses[] = {{1, "삭제"}, {2, "재발"}, {5, "탕수"}, {3, "수정"},
                            {1, "회차"}, {4, "호기"}, {6, "탕수"}, {0, "복구"}};

// Works on the nhnd1 database only. After a failure put and run do nothing more, so a caller can
// make a series of calls and ask failed() once at the end.
class Writer {
 public:
  Writer(Connections& c, QString* error)
      : db_(c.database(handles::nhnd1)), d_(c.dialect(handles::nhnd1)), error_(error) {}

  // False means either no such row or a failed query, so a caller that acts on false has to look
  // at failed() as well.
  bool exists(const QString& table, const QVariantMap& key) {
    QStringList where;
    for (auto it = key.begin(); it != key.end(); ++it) where << d_.quote(it.key()) + QStringLiteral(" = ?");
    QSqlQuery q(db_);
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(d_.quote(table), where.join(" AND ")));
    for (auto it = key.begin(); it != key.end(); ++it) q.addBindValue(it.value());
    if (!q.exec() || !q.next()) return fail(table, q.lastError().text());
    return q.value(0).toInt() > 0;
  }

  // Inserts the row unless a row with the key is there; true when inserted.
  bool put(const QString& table, const QVariantMap& key, const QVariantMap& row) {
    // failed_ is tested a second time because exists may just have set it; without that, a failed
    // probe would look like a free key and lead to an insert.
    if (failed_ || exists(table, key) || failed_) return false;
    QStringList cols, marks;
    for (auto it = row.begin(); it != row.end(); ++it) {
      cols << d_.quote(it.key());
      marks << QStringLiteral("?");
    }
    QSqlQuery q(db_);
    q.prepare(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(d_.quote(table), cols.join(", "), marks.join(", ")));
    for (auto it = row.begin(); it != row.end(); ++it) q.addBindValue(it.value());
    if (!q.exec()) return fail(table, q.lastError().text());
    return true;
  }

  bool run(const QString& sql, const QVariantList& values) {
    if (failed_) return false;
    QSqlQuery q(db_);
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    // No table name is at hand here, so the message starts with "update" instead.
    if (!q.exec()) return fail(QStringLiteral("update"), q.lastError().text());
    return true;
  }

  QString q(const char* identifier) const { return d_.quote(QString::fromUtf8(identifier)); }
  QSqlDatabase db() const { return db_; }
  bool failed() const { return failed_; }

 private:
  bool fail(const QString& what, const QString& why) {
    failed_ = true;
    // Only an empty text is filled, so the first reason survives later failures.
    if (error_ && error_->isEmpty()) *error_ = what + QStringLiteral(": ") + why;
    return false;
  }
  QSqlDatabase db_;
  SqlDialect d_;
  QString* error_;
  bool failed_ = false;
};

// A schedule line as seedDay reads it. The members are filled by position, so their order must
// match the column order of that select.
struct Line {
  int code = 0;
  QString scode, saho, hcode, hyun, bcode, bhap, gol;
  double ye = 0;
};

// Turns minutes since midnight into four digits: 447 gives "0727". The zero padding makes the
// texts sort by time. There is no wrap at midnight, so 1500 would give "2500".
QString hhmm(int minutes) {
  return QStringLiteral("%1%2").arg(minutes / 60, 2, 10, QChar('0')).arg(minutes % 60, 2, 10, QChar('0'));
}

// Builds the songjang row without storing it. The caller supplies the running count and quantity
// as nuge1 and nuge2. The remark depends on chek and word together, since chek 1 alone would also
// match 삭제.
QVariantMap ticket(const QDate& date, int cono, const Line& l, int minutes, const Truck& t, double lube, int nuge1,
                   double nuge2, const Status& s, const QString& bno) {
  return {{"DATE", date},
          {"CONO", cono},
          {"CODE", l.code},
          {"법인코드", "095"},
          {"공장코드", "001"},
          {"SCODE", l.scode},
          {"SAHO", l.saho},
          {"HCODE", l.hcode},
          {"HYUN", l.hyun},
          {"BCODE", l.bcode},
          {"BHAP", l.bhap},
          {"TIME", hhmm(minutes)},
          {"CNO", t.cno},
          {"NAME", t.name},
          {"LUBE", lube},
          {"YE", l.ye},
          {"NUGE1", nuge1},
          {"NUGE2", nuge2},
          {"CHEK", s.chek},
          {"CHEK_CONT", s.word},
          {"BNO", bno},
          {"GOL", l.gol},
          {"SIMEN", "보통포틀랜드"},
          {"PRT", 0},
          {"REMK", s.chek == 1 && QString::fromUtf8(s.word) == "회차" ? "임의 회차" : ""}};
}

}  // namespace

// Today's schedule lines should be in yejung before the call, because the loads are derived from
// them.
bool seedDay(Connections& connections, const QDate& today, SeedReport* report, QString* error) {
  SeedReport dummy;
  SeedReport* r = report ? report : &dummy;
  Writer w(connections, error);

  // A customer whose code belongs to no class, with a schedule line of its own.
  {
    QSqlQuery max(w.db());
    // COALESCE turns the null of a day without lines into 0, so the new line gets code 1; after a
    // highest code of 9 it gets 10.
    max.prepare(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2 WHERE %3 = ?")
                    .arg(w.q("code"), w.q("yejung"), w.q("date")));
    max.addBindValue(today);
    if (!max.exec() || !max.next()) return false;
    // The line is looked up by customer, not by code. The code is always one above the highest, so
    // a lookup by code would find it free and add another line on each run.
    const QVariantMap key{{"date", today}, {"scode", "700001"}};
    if (!w.exists("yejung", key) && !w.failed() &&
        w.put("yejung", {{"date", today}, {"code", max.value(0).toInt() + 1}},
              {{"date", today},
               {"code", max.value(0).toInt() + 1},
               {"scode", "700001"},
               {"saho", "한결레미콘판매"},
               {"hcode", "0001"},
               {"hyun", "공주 신관동 주택"},
               {"bcode", "1210"},
               {"bhap", "25-21-120"},
               {"ye", 24.0},
               {"ch", 0.0},
               {"jan", 24.0},
               {"mg", "1"},
               {"gol", "25mm 쇄석"},
               {"법인코드", "095"},
               {"공장코드", "001"}}))
      ++r->scheduleLines;
  }

  std::vector<Line> lines;
  {
    QSqlQuery q(w.db());
    // The first arg call fills %1 to %9 and the second %10 and %11. The order by code keeps the
    // ticket numbers below the same from run to run.
    q.prepare(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9 FROM %10 WHERE %11 = ? ORDER BY %1")
                  .arg(w.q("code"), w.q("scode"), w.q("saho"), w.q("hcode"), w.q("hyun"), w.q("bcode"), w.q("bhap"),
                       w.q("gol"), w.q("ye"))
                  .arg(w.q("yejung"), w.q("date")));
    q.addBindValue(today);
    if (!q.exec()) {
      if (error) *error = q.lastError().text();
      return false;
    }
    while (q.next())
      lines.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                       q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString(),
                       q.value(8).toDouble()});
  }

  // The day's loads: schedule by schedule, plant 1 for odd numbers and plant 2
  // for even ones, a mortar load here and there, every fifth load with a status.
  int cono = 0, nth = 0;
  for (const Line& l : lines) {
    // Between 3 and 6 loads: code 1 gives 4, code 3 gives 6 and code 4 gives 3.
    const int loads = l.code % 4 + 3;
    int counted = 0;
    double shipped = 0;
    for (int k = 0; k < loads; ++k) {
      ++cono;
      ++nth;
      // Steps of 3 through 8 trucks meet no truck twice within six loads. Code 1 takes entries 1,
      // 4, 7 and 2.
      const Truck& t = kTrucks[size_t((l.code + k * 3) % 8)];
      const bool mortar = k == 1 && l.code % 3 == 0;
      // Mortar adds 2 to the plant's number, so code 3 sends its mortar load as "3" and code 6 as
      // "4".
      const QString bno = QString::number((l.code % 2 == 1 ? 1 : 2) + (mortar ? 2 : 0));
      // The last load is a smaller one. There are at least three loads, so it is never the mortar
      // load, which is the second. Code 3 ships 6, 0.5, 6, 6, 6 and 3, together 27.5.
      const double lube = mortar ? 0.5 : (k == loads - 1 ? 3.0 : 6.0);
      // Load 5 takes the first status, load 10 the second, and load 45 starts the list again.
      // Loads in between get chek 0 and no word.
      const Status s = nth % 5 == 0 ? kStatuses[size_t((nth / 5 - 1) % 8)] : Status{0, ""};
      ++counted;  // at issue every ticket counted; its number stays when it is cancelled later
      shipped += lube;
      if (w.put("songjang", {{"DATE", today}, {"CONO", cono}},
                ticket(today, cono, l, 7 * 60 + 20 + l.code * 7 + k * 35, t, lube, counted, shipped, s, bno)))
        ++r->tickets;
    }
  }
  // Stops before the counters, which would otherwise be worked out from an incomplete set of
  // tickets.
  if (w.failed()) return false;

  // The schedules' counters from their counted tickets; one line finished and
  // one waiting.
  for (const Line& l : lines) {
    QSqlQuery q(w.db());
    q.prepare(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = ? AND %7 = ? ORDER BY %8")
                  .arg(w.q("LUBE"), w.q("CHEK"), w.q("TIME"), w.q("CNO"), w.q("songjang"), w.q("DATE"), w.q("CODE"),
                       w.q("CONO")));
    q.addBindValue(today);
    q.addBindValue(l.code);
    if (!q.exec()) return false;
    int n = 0;
    double ch = 0;
    QString last, lastTruck;
    while (q.next()) {
      // Taken before the skip below, so it is the truck of the highest ticket number even if that
      // ticket does not count.
      lastTruck = q.value(3).toString();
      const int chek = q.value(1).toInt();
      // Tickets with chek 1 or 5 add neither to the count nor to the quantity, and their time is
      // ignored.
      if (chek == 1 || chek == 5) continue;
      ++n;
      ch += q.value(0).toDouble();
      // Comparing the texts is enough because the times are zero-padded: "0905" sorts before
      // "1010".
      last = std::max(last, q.value(2).toString());
    }
    const QString status = l.code == 2 ? "2" : l.code == 8 ? "1" : " ";
    // Runs for each line on every call, so the stored counters are replaced. Counted tickets of 6,
    // 6, 6 and 3 against an order of 30 give nuge 4, ch 21 and jan 9. The values must keep the
    // order of the columns in the statement.
    w.run(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ?, %5 = ?, %6 = ?, %7 = ? WHERE %8 = ? AND %9 = ?")
              .arg(w.q("yejung"), w.q("nuge"), w.q("ch"), w.q("jan"), w.q("f_time"), w.q("f_carno"), w.q("STA_TIME"),
                   w.q("date"), w.q("code")),
          {n, ch, l.ye - ch, last, lastTruck, status, today, l.code});
  }

  // Water-truck trips of the day, one of them cancelled; times as the console
  // stores them (HHMM).
  const struct {
    int cono;
    const char* time;
    int truck;
    int chek;
  } water[] = {{1, "0840", 0, 0}, {2, "1015", 5, 0}, {3, "1305", 0, 1}, {4, "1530", 6, 0}};
  for (const auto& x : water) {
    // Trip 1 takes the second schedule line, trip 2 the third, wrapping round when there are
    // fewer. Without lines the trip is written with code 0 and empty texts.
    const Line l = lines.empty() ? Line{} : lines[size_t(x.cono) % lines.size()];
    const Truck& t = kTrucks[size_t(x.truck)];
    if (w.put("wator", {{"wdate", today}, {"cono", x.cono}},
              {{"wdate", today},
               {"cono", x.cono},
               {"wTime", x.time},
               {"cno", t.cno},
               {"name", t.name},
               {"code", l.code},
               {"scode", l.scode},
               {"saho", l.saho},
               {"hcode", l.hcode},
               {"hyun", l.hyun},
               {"bcode", l.bcode},
               {"bhap", l.bhap},
               {"bno", "1"},
               {"chek", x.chek}}))
      ++r->waterTrips;
  }

  // A folder an older seeder filled has its trips as "HH:MM": the lists and
  // the reports read HHMM.
  {
    QSqlQuery q(w.db());
    q.prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?").arg(w.q("cono"), w.q("wTime"), w.q("wator"), w.q("wdate")));
    q.addBindValue(today);
    if (!q.exec()) return false;
    // The rows are gathered first and updated after the reading loop has ended. "08:40" becomes
    // "0840".
    std::vector<std::pair<int, QString>> colon;
    while (q.next())
      if (q.value(1).toString().contains(u':')) colon.emplace_back(q.value(0).toInt(), q.value(1).toString().remove(u':'));
    for (const auto& [cono, time] : colon)
      w.run(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %4 = ?")
                .arg(w.q("wator"), w.q("wTime"), w.q("wdate"), w.q("cono")),
            {time.trimmed(), today, cono});
  }

  // Earlier days of the year: a few loads on the tenth of every earlier month
  // and on the day before, for the month lines and the month's trips.
  std::vector<QDate> earlier;
  for (int m = 1; m < today.month(); ++m) earlier.push_back(QDate(today.year(), m, 10));
  // On the first of a month there is no such entry, so the extra day stays within the month. For
  // 15 March the list is 10 January, 10 February and 14 March.
  if (today.day() > 1) earlier.push_back(today.addDays(-1));
  for (const QDate& day : earlier) {
    // Four loads a day at 0800, 0850, 0940 and 1030, or none if there are no schedule lines to
    // take the customer from.
    for (int k = 0; k < 4 && !lines.empty(); ++k) {
      // Takes every second schedule line and wraps round: ten lines give indexes 0, 2, 4 and 6.
      const Line& l = lines[size_t(k * 2) % lines.size()];
      const Truck& t = kTrucks[size_t(k)];
      if (w.put("songjang", {{"DATE", day}, {"CONO", k + 1}},
                ticket(day, k + 1, l, 8 * 60 + k * 50, t, 6.0, k + 1, 6.0 * (k + 1), {0, ""}, "1")))
        ++r->tickets;
    }
  }
  // Also reports a failed counter update or water trip, whose results were not tested where they
  // were made.
  return !w.failed();
}

}  // namespace demo
