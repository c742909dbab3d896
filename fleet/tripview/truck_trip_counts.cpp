/*
 * Groups ticket rows by trimmed truck number into trips, summed LUBE and a driver name, returned
 * in the text order of the map's keys.
 */
#include "fleet/tripview/truck_trip_counts.h"

#include <map>

std::vector<차량별운행> 차량별운행현황(const Cursor& tickets) {
  std::map<QString, 차량별운행> by;
  for (int i = 0; i < tickets.rowCount(); ++i) {
    if (tickets.value(i, QStringLiteral("CHEK")).toString().trimmed() == QLatin1String("1")) continue;
    const QString cno = tickets.value(i, QStringLiteral("CNO")).toString().trimmed();
    차량별운행& r = by[cno];
    r.cno = cno;
    // The first name that is not blank, in cursor order, stays.
    if (r.name.isEmpty()) r.name = tickets.value(i, QStringLiteral("NAME")).toString().trimmed();
    r.회전수 += 1;
    r.출하량 += tickets.value(i, QStringLiteral("LUBE")).toDouble();
  }
  std::vector<차량별운행> out;
  for (auto& [cno, r] : by) out.push_back(r);
  return out;
}
