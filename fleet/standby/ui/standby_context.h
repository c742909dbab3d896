#pragma once
// What the standby forms share: the station, the truck database's store and
// the host that carries the standby panel (the console in a plant, the demo
// host here).

#include <QString>
#include <functional>

#include "app/station.h"
#include "fleet/standby/standby_codes.h"
#include "fleet/standby/standby_store.h"

class StandbyPanel;

// What the standby forms ask of their host console: `enabled`, the standby
// timer `tmrStandby`, the loading indicator `CReady`, the notice box `text27`
// and the standby panel `car_standby1`.
class 대기판호스트 {
 public:
  virtual ~대기판호스트() = default;
  virtual void setHostEnabled(bool on) = 0;
  virtual void setStandbyTimer(bool on) = 0;
  virtual void runStandbyTimer() = 0;
  virtual void showLoading(bool on) = 0;
  virtual void notice(const QString& text) = 0;
  virtual StandbyPanel* car_standby1() = 0;
};

struct 대기환경 {
  Station& station;
  차량대기자료& store;
  대기판호스트* host = nullptr;

  // The working date as the truck database writes it.
  QString planDate() const { return 대기글::계획일(station.g.yydate); }
  // The view-only check of every write; shows the text and answers true.
  bool refuseViewOnly() const;
  // Shows a store outcome that is not plain success; true when it was one.
  bool report(const 차량대기자료::결과& r, const QString& program) const;
};
