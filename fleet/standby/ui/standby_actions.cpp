/*
 * Carries dispatch and water-truck changes into the standby store and then refreshes the host's
 * queue panel. Both actions stop first if refuseViewOnly refuses. The host is optional: without it
 * the store is still written, and the refresh is skipped.
 */
#include "fleet/standby/ui/standby_actions.h"

#include "fleet/standby/ui/standby_panel.h"
#include "fleet/trips/trip_table.h"

namespace 대기동작 {

namespace {

void refreshPanel(대기환경& env) {
  if (env.host)
    if (StandbyPanel* panel = env.host->car_standby1()) panel->firstRowCurrent();
}

}  // namespace

void standbyupdate(대기환경& env, const QString& date, const QString& carno, const QString& planNo,
                   const QString& invoiceNo, const QString& hhmm, const QString& status) {
  if (env.refuseViewOnly()) return;
  const 차량대기자료::결과 r = env.store.standbyupdate(date, carno, planNo, invoiceNo, hhmm, status);
  // No standby row for that date changes nothing, so the host gets a notice and the panel is not
  // refreshed.
  if (r.kind == 차량대기자료::결과::종류::Nothing) {
    if (env.host) env.host->notice(r.message);
    return;
  }
  if (!env.report(r, QStringLiteral("standbyupdate"))) return;
  refreshPanel(env);
}

void waterupdw(대기환경& env, 차량일운행* trips, const QString& carno, const QString& direction,
               const std::function<void()>& truckPanel) {
  if (env.refuseViewOnly()) return;
  const int k = direction == QLatin1String("UP") ? 1 : direction == QLatin1String("DW") ? -1 : 0;
  // The trip list and the standby row are updated independently: a truck missing from the list
  // brings a message, yet its standby row is still attempted.
  if (trips) {
    if (trips->waterupdw(carno, direction)) {
      if (truckPanel) truckPanel();
    } else {
      env.station.dialogs.show({차량일운행::kNotListed, 차량일운행::kNotListedTitle, DialogService::Icon::Question});
    }
  }
  const 차량대기자료::결과 r = env.store.물차회전(carno, env.planDate(), k);
  if (r.kind == 차량대기자료::결과::종류::Nothing) {
    env.station.dialogs.show({r.message, QStringLiteral("차량확인"), DialogService::Icon::Question});
  } else {
    env.report(r, QStringLiteral("waterupdw"));
  }
  // Runs whatever the store's outcome was.
  refreshPanel(env);
}

}  // namespace 대기동작
