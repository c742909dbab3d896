/*
 * Builds per-truck figures for a day and its month so far. 읽기 loads tickets and water trips into
 * two temporary cursors, hands them to 계산 and keeps the resulting rows, which 정렬하기 reorders in
 * place and 표 turns into a cursor for display. Volumes stay in whole hundredths throughout, so
 * sums are exact, and become m³ only in 표.
 */
#include "dispatch/pastday/truck_stats.h"

#include <algorithm>
#include <map>

#include "app/core/dates.h"
#include "plant/queue_row.h"

// The order is binding: 표 takes its field names from here and appends its values by position, so a
// column added or moved here needs the same change there.
const std::vector<차량통계::열>& 차량통계::열들() {
  static const std::vector<열> c{
      {"CNO", "코드", "9999", false},           {"NAME", "기사명", "", false},
      {"출하량", "출 하 량", "999.99", true},     {"회전수", "회전수", "999", false},
      {"회차량", "회차량", "999.99", true},       {"회차수", "회차수", "999", false},
      {"총출하량", "총 출하량", "999.99", true},  {"총회전수", "총회전수", "999", false},
      {"삭제량", "삭제량", "999.99", true},       {"삭제수", "삭제수", "999", false},
      {"월_출하량", "월 출하량", "9999.99", true}, {"월_회전수", "월회전수", "999", false},
      {"일Km이상", "Km이상", "999", false},       {"월Km이상", "월Km이상", "999", false},
      {"일물차", "일물차", "999", false},         {"월물차", "월물차", "999", false},
  };
  return c;
}

namespace {

QDate dateOf(const QVariant& v) {
  // The date column may arrive as a date, a date with time, or text. For text the first ten
  // characters are parsed, which drops a time that follows.
  if (v.metaType().id() == QMetaType::QDate) return v.toDate();
  if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date();
  return dates::parse(v.toString().left(10));
}

bool withSchedule(const Cursor& t, int r) {
  // A nonzero CODE is enough. Otherwise one non-blank field of the four below ties the ticket to a
  // schedule.
  if (t.value(r, "CODE").toLongLong() != 0) return true;
  for (const char* f : {"SCODE", "SAHO", "HCODE", "HYUN"})
    if (!t.value(r, f).toString().trimmed().isEmpty()) return true;
  return false;
}

}  // namespace

std::vector<차량통계행> 차량통계::계산(const Cursor& tickets, const Cursor& water, const QDate& day) {
  std::map<std::pair<QString, QString>, 차량통계행> by;
  for (int r = 0; r < tickets.rowCount(); ++r) {
    if (!withSchedule(tickets, r)) continue;
    const QString cno = tickets.value(r, "CNO").toString().trimmed();
    const QString name = tickets.value(r, "NAME").toString().trimmed();
    // The key is truck and driver, so a truck driven by two people in the month gets two rows.
    차량통계행& row = by[{cno, name}];
    row.cno = cno;
    row.name = name;
    const int chek = tickets.value(r, "CHEK").toInt();
    const long long lube = hundredths(tickets.value(r, "LUBE").toDouble());
    const bool counted = chek != 1 && chek != 5;
    const bool remote = tickets.value(r, "HON").toInt() == 1;
    // Month figures come before the date test because they take every day in the input. The month
    // volume includes status 5, while the month trips leave it out.
    if (chek != 1) row.월출하량 += lube;
    if (counted) row.월회전수 += 1;
    if (counted && remote) row.월Km이상 += 1;
    if (dateOf(tickets.value(r, "DATE")) != day) continue;
    // Say a truck's tickets that day are 6.00 with status 0, 5.00 with status 5 and 4.00 with
    // status 1. Then 출하량 is 600, 회차량 500, 총출하량 1100 and 삭제량 400, with 1, 1, 2 and 1 trips.
    if (counted) {
      row.출하량 += lube;
      row.회전수 += 1;
      if (remote) row.일Km이상 += 1;
    }
    if (chek == 5) {
      row.회차량 += lube;
      row.회차수 += 1;
    }
    if (chek != 1) {
      row.총출하량 += lube;
      row.총회전수 += 1;
    }
    if (chek == 1) {
      row.삭제량 += lube;
      row.삭제수 += 1;
    }
  }
  for (int r = 0; r < water.rowCount(); ++r) {
    const int chek = water.value(r, "chek").toInt();
    if (chek == 1 || chek == 5) continue;
    // Looks up without inserting, so a water trip never creates a row: a truck and driver with no
    // counted ticket in the month do not appear.
    auto it = by.find({water.value(r, "cno").toString().trimmed(), water.value(r, "name").toString().trimmed()});
    if (it == by.end()) continue;
    it->second.월물차 += 1;
    if (dateOf(water.value(r, "wdate")) == day) it->second.일물차 += 1;
  }
  std::vector<차량통계행> out;
  for (auto& [key, row] : by) out.push_back(row);
  return out;  // the map's order: truck number, then driver
}

차량통계행 차량통계::합계(const std::vector<차량통계행>& rows) {
  // The truck and driver of the sum stay empty.
  차량통계행 t;
  for (const auto& r : rows) {
    t.출하량 += r.출하량;
    t.회전수 += r.회전수;
    t.회차량 += r.회차량;
    t.회차수 += r.회차수;
    t.총출하량 += r.총출하량;
    t.총회전수 += r.총회전수;
    t.삭제량 += r.삭제량;
    t.삭제수 += r.삭제수;
    t.월출하량 += r.월출하량;
    t.월회전수 += r.월회전수;
    t.일Km이상 += r.일Km이상;
    t.월Km이상 += r.월Km이상;
    t.일물차 += r.일물차;
    t.월물차 += r.월물차;
  }
  return t;
}

bool 차량통계::읽기(DataRouter& router, const QDate& day, QString* error) {
  rows_.clear();
  day_ = day;
  const QVariantMap range{{QStringLiteral("a"), dates::monthStart(day)}, {QStringLiteral("b"), day}};
  const QString tickets = QStringLiteral("t_truck_month"), water = QStringLiteral("t_truck_water");
  const 처리결과 t = router.데이타처리("CNO, NAME, CODE, SCODE, SAHO, HCODE, HYUN, CHEK, DATE, LUBE, HON", "songjang",
                                       "date >= ?a AND date <= ?b", tickets, QStringLiteral("R"), range);
  // When the ticket read fails, the water read is skipped and w takes over the failed result, so
  // ok is false and the ticket error is reported.
  const 처리결과 w = t.ok() ? router.데이타처리("cno, name, wdate, chek", "wator", "wdate >= ?a AND wdate <= ?b", water,
                                                QStringLiteral("R"), range)
                            : t;
  const bool ok = t.ok() && w.ok();
  if (ok)
    rows_ = 계산(*router.cursors().get(tickets), *router.cursors().get(water), day);
  else if (error)
    *error = t.ok() ? w.오류 : t.오류;
  // Both temporary cursors are dropped on success and failure alike. This must stay after 계산,
  // which reads from them.
  router.cursors().drop(tickets);
  router.cursors().drop(water);
  return ok;
}

int 차량통계::정렬하기(정렬 by, int current) {
  const 차량통계행* was = current >= 0 && current < int(rows_.size()) ? &rows_[size_t(current)] : nullptr;
  // Copied before sorting, since was points into rows_ and would then refer to whichever row
  // landed there. Afterwards it is only tested for null. Truck and driver together identify a row,
  // because 계산 makes one per pair.
  const QString cno = was ? was->cno : QString(), name = was ? was->name : QString();
  std::stable_sort(rows_.begin(), rows_.end(), [by](const 차량통계행& a, const 차량통계행& b) {
    return by == 정렬::코드 ? std::tie(a.cno, a.name) < std::tie(b.cno, b.name)
                            : std::tie(a.name, a.cno) < std::tie(b.name, b.cno);
  });
  if (!was) return -1;
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].cno == cno && rows_[i].name == name) return int(i);
  return -1;
}

Cursor 차량통계::표() const {
  QStringList fields;
  for (const auto& c : 열들()) fields << c.field;
  Cursor out(fields);
  // Hundredths to m³: 650 becomes 6.5.
  const auto m3 = [](long long h) { return QVariant(double(h) / 100.0); };
  for (const auto& r : rows_)
    out.appendRow({r.cno, r.name, m3(r.출하량), r.회전수, m3(r.회차량), r.회차수, m3(r.총출하량), r.총회전수,
                   m3(r.삭제량), r.삭제수, m3(r.월출하량), r.월회전수, r.일Km이상, r.월Km이상, r.일물차, r.월물차});
  return out;
}
