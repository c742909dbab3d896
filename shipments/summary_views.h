#pragma once
// The console's summary views, built from the day's ticket cursor and the few
// rows some of them read besides: each returns the rows its list shows, in the
// list's order, with the row the list makes current. No view writes anything.

#include <QDate>
#include <QString>
#include <map>
#include <vector>

#include "app/db/cursor.h"
#include "fleet/trips/trip_table.h"
#include "shipments/day_totals.h"

namespace 요약 {

// A four-digit time as the lists show it: hours, ":" and minutes ("0745" ->
// "07:45"; hours past 23 stay as they are).
QString 시각(const QString& hhmm);

// The delivery progress word of a schedule's `chkman`.
QString 진행(const QString& chkman);

// A list's rows and the row it makes current (-1: none).
struct 목록 {
  Cursor rows;
  int current = -1;
};

// "예정별 송장발행내역": the counted tickets of one schedule, numbered 1, 2, 3 ...
// with the running sum of their volumes (not the stored counters). Own tickets
// come in any order and are listed by time; legacy loads keep their order (by
// ticket number) and show the time without ":".
목록 예정별송장(const Cursor& scheduleTickets, const QString& chkman, bool legacy);

// The ticket list of one truck: counted tickets whose truck number begins with
// the truck box's text (an empty box: every ticket), by time, customer and site.
struct 차량별 {
  목록 list;
  int 탕수 = 0;  // tickets with a volume above 0
  double 총량 = 0;
  QString 탕수글() const { return QStringLiteral("총 %1 회").arg(탕수); }
};
차량별 차량별출하현황1(const Cursor& tickets, const QString& truckBox);

// Sort columns of the hourly list (`order_key1`); anything else sorts by ticket number.
const QStringList& 시간별정렬();
// The hourly list "시간별 출하현황": every ticket (all statuses) of the trucks
// whose number begins with prefix (empty: the whole day), in the order of sortKey.
목록 시간별출하(const Cursor& tickets, const QString& prefix, const QString& sortKey);

// The hidden newest-ticket list: every ticket but status 1, highest number first.
Cursor 최근송장(const Cursor& tickets);

// The day's counted tickets per truck number exactly as written (as the
// server groups them): the trips, the largest driver name, and the time and
// site of the latest trip (the last ticket of that time), with its row.
struct 트럭하루 {
  int 회전 = 0;
  QString name, latest, site;
  int latestRow = -1;
};
using 트럭하루표 = std::map<QString, 트럭하루>;
트럭하루표 트럭별하루(const Cursor& tickets);
// The trip table's day counts out of that.
차량일운행::일횟수표 트럭별회전(const 트럭하루표& day);

// The trips-per-truck chart: counted tickets per truck and driver, by truck.
struct 회전 {
  QString cno, name;
  int 회전수 = 0;
};
std::vector<회전> 차량별출하(const Cursor& tickets);
// The chart's data text: a tab and the truck number per truck, CR LF; a tab and
// the trips right-aligned in three characters per truck, CR LF.
QString 차트자료(const std::vector<회전>& trips);

// "자차운행내역": the own trucks (`car` rows with `gubun` 1) that have counted
// tickets today, with the day's trips, the site of the latest trip and the
// month's trips (matched by the truck number's numeric value, 0 when none).
struct 월운행 {
  QString cno;
  int 회전 = 0;
};
Cursor 자차운행내역(const Cursor& tickets, const Cursor& ownTrucks, const std::vector<월운행>& month);
Cursor 자차운행내역(const 트럭하루표& day, const Cursor& ownTrucks, const std::vector<월운행>& month);

// The month and year totals by customer class of the page "총출하현황", from
// the shipped volume per date and customer code of 1 January .. the work date
// (counted tickets only).
struct 일자별량 {
  QDate date;
  QString scode;
  double lube = 0;
};
struct 년현황결과 {
  Cursor month1;                                       // `sodbf\month1`: one row per date
  std::array<double, 일집계::k구분수> 당월{}, 금년{};  // by class
  double 당월계 = 0, 금년계 = 0;
  QString 월별;  // "1월:   123.00\r" ... to the work month
};
년현황결과 년현황(const std::vector<일자별량>& rows, const QDate& workDate);

// The water-truck list of the page "물차현황": the day's `wator` rows by truck
// and time.
목록 물차(const Cursor& wator);

}  // namespace 요약
