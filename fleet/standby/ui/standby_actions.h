#pragma once
// The standby operations a console runs: dispatch marking `standbyupdate`
// after a ticket, and the water-truck trip `waterupdw` on both the console's
// trip table and the truck's work-day row; each refreshes the standby panel.

#include <QString>
#include <functional>

#include "fleet/standby/ui/standby_context.h"

class 차량일운행;

namespace 대기동작 {

// Marks the truck's row of the date as out on delivery; a truck without a
// row gets the notice "금일 운행 차량이 아님니다" in the host's notice box.
void standbyupdate(대기환경& env, const QString& date, const QString& carno, const QString& planNo,
                   const QString& invoiceNo, const QString& hhmm, const QString& status);

// One water-truck trip more ("UP") or less ("DW") for the truck; any other
// direction changes nothing but still refreshes both panels. `truckPanel`
// runs the console's truck summary panel's row change (may be empty).
void waterupdw(대기환경& env, 차량일운행* trips, const QString& carno, const QString& direction,
               const std::function<void()>& truckPanel = {});

}  // namespace 대기동작
