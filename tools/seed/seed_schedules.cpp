/*
 * Stores four fixed schedule lines for a day in `yejung`, together with the `songjang` tickets of
 * the loads already out. For each line it looks for the date and code, and when they are absent
 * inserts the tickets first and the schedule row after them. Ticket numbers, times and trucks are
 * computed from the line's position, code and load number, so they come out the same on every run.
 */
#include "tools/seed/seed_schedules.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariantMap>

#include "app/db/connections.h"

namespace demo {

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

struct Line {
  int code;
  const char* scode;
  const char* saho;
  const char* hcode;
  const char* hyun;
  const char* bcode;
  const char* bhap;
  double ye;
  const char* sta;  // "2" finished, "1" waiting, " " in progress
  int loads;        // tickets of 6 m3 already out
  const char* remk;
  const char* jagup;
};

const Line kLines[] = {
    {11, "100001", "한빛건설(주)", "0001", "세종 한빛아파트 101동", "1240", "25-24-150", 18, "2", 3,
     "044-861-1001", "07:30 지하주차장"},
    {12, "200001", "국방시설본부", "0001", "계룡대 관사 신축", "1210", "25-21-120", 24, "1", 0, "042-551-2000",
     "13:00 대기"},
    {13, "300001", "미래산업개발", "0002", "아산 배방 상가", "1270", "25-27-150", 12, "2", 2, "041-544-3000",
     "08:00 기초"},
    {14, "400001", "세종특별자치시청", "0002", "조치원 하수관로", "1180", "25-18-80", 30, " ", 1, "044-300-4000",
     "09:00 관로 되메우기"},
};

const char* kTrucks[][2] = {{"1001", "김기사"}, {"1002", "이기사"}, {"1003", "박기사"}, {"2001", "강기사"}};

// Expects a query whose first column is a count, with `key` in the order of its placeholders.
// False means the query failed, not that the row is absent; `*there` is set on success alone.
bool exists(QSqlDatabase db, const QString& sql, const QVariantList& key, bool* there, QString* error) {
  QSqlQuery q(db);
  q.prepare(sql);
  for (const QVariant& v : key) q.addBindValue(v);
  if (!q.exec() || !q.next()) {
    *error = q.lastError().text();
    return false;
  }
  *there = q.value(0).toInt() > 0;
  return true;
}

bool insert(QSqlDatabase db, const QString& table, const QVariantMap& row, QString* error) {
  QStringList cols, marks;
  // Column names go into the statement unquoted. Both loops follow the map's key order, which
  // pairs the values with their placeholders.
  for (auto it = row.begin(); it != row.end(); ++it) {
    cols << it.key();
    marks << S("?");
  }
  QSqlQuery q(db);
  q.prepare(S("INSERT INTO ") + table + S(" (") + cols.join(S(", ")) + S(") VALUES (") + marks.join(S(", ")) + u')');
  for (auto it = row.begin(); it != row.end(); ++it) q.addBindValue(it.value());
  if (q.exec()) return true;
  *error = table + S(": ") + q.lastError().text();
  return false;
}

}  // namespace

bool seedScheduleStates(Connections& c, const QDate& today, int* added, QString* error) {
  QSqlDatabase db = c.database(handles::nhnd1);
  int cono = 900;
  for (const Line& l : kLines) {
    bool there = false;
    if (!exists(db, S("SELECT COUNT(*) FROM yejung WHERE date = ? AND code = ?"), {today, l.code}, &there, error))
      return false;
    cono += 3;  // each line's tickets keep their numbers on a second run
    if (there) continue;
    const double shipped = 6.0 * l.loads;
    QString lastTime, lastTruck;
    for (int n = 1; n <= l.loads; ++n) {
      const auto& truck = kTrucks[(l.code + n) % 4];
      lastTime = QStringLiteral("%1%2").arg(7 + n, 2, 10, QChar(u'0')).arg(l.code % 6 * 10, 2, 10, QChar(u'0'));
      lastTruck = S(truck[0]);
      if (!insert(
              db, S("songjang"),
              {{S("DATE"), today},        {S("CONO"), cono - 3 + n}, {S("CODE"), l.code},    {S("법인코드"), S("095")},
               {S("공장코드"), S("001")}, {S("SCODE"), S(l.scode)},  {S("SAHO"), S(l.saho)}, {S("HCODE"), S(l.hcode)},
               {S("HYUN"), S(l.hyun)},    {S("BCODE"), S(l.bcode)},  {S("BHAP"), S(l.bhap)}, {S("TIME"), lastTime},
               {S("CNO"), lastTruck},     {S("NAME"), S(truck[1])},  {S("LUBE"), 6.0},       {S("NUGE1"), n},
               {S("NUGE2"), 6.0 * n},     {S("BNO"), S("1")},        {S("CHEK"), 0},         {S("REMK"), S(l.remk)}},
              error))
        return false;
    }
    if (!insert(db, S("yejung"),
                {{S("date"), today},
                 {S("code"), l.code},
                 {S("scode"), S(l.scode)},
                 {S("saho"), S(l.saho)},
                 {S("hcode"), S(l.hcode)},
                 {S("hyun"), S(l.hyun)},
                 {S("bcode"), S(l.bcode)},
                 {S("bhap"), S(l.bhap)},
                 {S("hon"), 0},
                 {S("ye"), l.ye},
                 {S("ch"), shipped},
                 {S("jan"), l.ye - shipped},
                 {S("nuge"), l.loads},
                 {S("f_time"), lastTime},
                 {S("f_carno"), lastTruck},
                 {S("STA_TIME"), S(l.sta)},
                 {S("remk"), S(l.remk)},
                 {S("jagup"), S(l.jagup)},
                 {S("mg"), S(l.scode).left(1)},
                 {S("법인코드"), S("095")},
                 {S("공장코드"), S("001")}},
                error))
      return false;
    ++*added;
  }
  return true;
}

}  // namespace demo
