/*
 * Reads one date's schedule lines and a truck's driver through the data router, and combines a
 * schedule line with the demo's entry into registration boxes. Each read fills a named cursor in
 * the router's cursor set, copies what it needs into plain values and then drops the cursor. The
 * last two functions use only their arguments.
 */
#include "schedule_day.h"

#include "db/cursor.h"

namespace {
const QString kScheduleCursor = QStringLiteral("demo_yejung");
const QString kTruckCursor = QStringLiteral("demo_car");
}  // namespace

std::optional<std::vector<ScheduleLine>> readScheduleDay(DataRouter& router, const QDate& day, QString* error) {
  const 처리결과 r = router.데이타처리(
      "code, scode, saho, hcode, hyun, bcode, "
      "bhap, ye, ch, jan, f_time, f_carno",
      "yejung", "date = ?v_date", OrderBy("code"), kScheduleCursor, QStringLiteral("R"),
      {{QStringLiteral("v_date"), day}});
  if (!r) {
    if (error) *error = r.오류;
    return std::nullopt;
  }
  std::vector<ScheduleLine> out;
  const auto c = router.cursors().get(kScheduleCursor);
  // A read that succeeds but leaves no cursor counts as a day without lines: the caller gets an
  // empty list, not nullopt.
  if (!c) return out;
  for (int i = 0; i < c->rowCount(); ++i) {
    ScheduleLine l;
    l.code = c->value(i, QStringLiteral("code")).toInt();
    l.scode = c->value(i, QStringLiteral("scode")).toString().trimmed();
    l.saho = c->value(i, QStringLiteral("saho")).toString().trimmed();
    l.hcode = c->value(i, QStringLiteral("hcode")).toString().trimmed();
    l.hyun = c->value(i, QStringLiteral("hyun")).toString().trimmed();
    l.bcode = c->value(i, QStringLiteral("bcode")).toString().trimmed();
    l.bhap = c->value(i, QStringLiteral("bhap")).toString().trimmed();
    l.ye = c->value(i, QStringLiteral("ye")).toDouble();
    l.ch = c->value(i, QStringLiteral("ch")).toDouble();
    l.jan = c->value(i, QStringLiteral("jan")).toDouble();
    l.f_time = c->value(i, QStringLiteral("f_time")).toString().trimmed();
    l.f_carno = c->value(i, QStringLiteral("f_carno")).toString().trimmed();
    out.push_back(l);
  }
  router.cursors().drop(kScheduleCursor);
  return out;
}

QString driverOf(DataRouter& router, const QString& truck) {
  if (truck.trimmed().isEmpty()) return {};
  const 처리결과 r = router.데이타처리("name", "car", "cno = ?cno", kTruckCursor, QStringLiteral("R"),
                                       {{QStringLiteral("cno"), truck.trimmed()}});
  const auto c = router.cursors().get(kTruckCursor);
  QString name;
  // A failed read, a missing cursor and an unknown truck all give the same empty name; with
  // several matches the first row wins.
  if (r && c && c->rowCount() > 0) name = c->value(0, QStringLiteral("name")).toString().trimmed();
  router.cursors().drop(kTruckCursor);
  return name;
}

QString productionMixOf(const QString& bcode) {
  const QStringList parts = bcode.trimmed().split(u'-');
  // A code without a dash, such as "240", splits into one part and comes back whole.
  return parts.size() >= 2 ? parts.at(1) : bcode.trimmed();
}

송장입력 boxesFor(const ScheduleLine& line, const DemoEntry& e) {
  송장입력 in;
  in.차번호 = e.truck.trimmed();
  in.운전자 = e.driver;
  // Code 0, the default of ScheduleLine, leaves the schedule number empty.
  in.예정번호 = line.code > 0 ? QString::number(line.code) : QString();
  in.생산배합 = e.productionMix.trimmed();
  in.규격 = line.bhap;
  // One entered quantity fills both the production and the ticket amount.
  in.생산량 = e.quantity.trimmed();
  in.송장량 = e.quantity.trimmed();
  in.송장배합 = line.bcode;
  in.현장명 = line.hyun;
  in.현장태그 = line.saho;
  return in;
}
