#pragma once
// A host console for the truck standby side: the standby queue panel
// `car_standby1` with the standby timer `tmrStandby` (every 10 s it reads the
// change stamp and reloads the panel when another station moved it), the
// loading indicator `CReady`, the notice box `text27`, and buttons for dispatch
// marking, water-truck trips, the status panel, the credited-trips form and
// the per-truck trip view. The truck database opens when the host is built.

#include <QTimer>
#include <QWidget>
#include <memory>

#include "app/core/console.h"
#include "fleet/standby/stamp_watch.h"
#include "fleet/standby/standby_store.h"
#include "fleet/standby/ui/standby_context.h"

class DayRecordEditor;
class QLabel;
class QLineEdit;
class QPushButton;
class StandbyManagementForm;
class 차량일운행;

class FleetStandbyHost final : public QWidget, public Console, public 대기판호스트 {
 public:
  static constexpr int kStandbyTickMs = 10000;

  FleetStandbyHost(Station& station, QWidget* parent = nullptr);
  ~FleetStandbyHost() override;

  bool truckDatabaseOpen() const { return open_; }
  // The standby timer's event: reloads the panel when the stamp moved.
  void standbyTick();
  int reloads() const { return reloads_; }

  void markDispatch();  // "standbyupdate" with the boxes' truck, ticket and time
  void waterTrip(const QString& direction);
  void showStatusPanel();
  void openCreditedTrips();
  void openTripView();
  void openManagement(const QString& carno);

  StandbyManagementForm* managementForm() const { return management_; }
  DayRecordEditor* statusPanel() const { return status_; }
  QLineEdit* truckBox() const { return truck_; }
  QLineEdit* ticketBox() const { return ticket_; }
  QLineEdit* timeBox() const { return time_; }
  QLineEdit* text27() const { return text27_; }
  QLabel* cReady() const { return ready_; }
  QTimer& tmrStandby() { return timer_; }
  대기환경& env() { return env_; }
  차량대기자료& store() { return *store_; }

  // 대기판호스트
  void setHostEnabled(bool on) override { setEnabled(on); }
  void setStandbyTimer(bool on) override;
  void runStandbyTimer() override { standbyTick(); }
  void showLoading(bool on) override;
  void notice(const QString& text) override;
  StandbyPanel* car_standby1() override { return panel_; }

  // Console
  void setConsoleEnabled(bool e) override { setEnabled(e); }
  bool consoleEnabled() const override { return isEnabled(); }
  void setPollEnabled(bool e) override { poll_ = e; }
  bool pollEnabled() const override { return poll_; }
  void tot_yejung() override {}
  void focusScheduleGrid() override {}
  void setOrderEntry(const OrderEntry& e) override { entry_ = e; }
  OrderEntry orderEntry() const override { return entry_; }

 private:
  QWidget* formParent();

  Station& s_;
  bool open_ = false;
  std::unique_ptr<차량대기자료> store_;
  대기환경 env_;
  std::unique_ptr<대기변경감시> watch_;
  std::unique_ptr<차량일운행> trips_;
  StandbyPanel* panel_ = nullptr;
  DayRecordEditor* status_ = nullptr;
  StandbyManagementForm* management_ = nullptr;
  QLineEdit *truck_, *ticket_, *time_, *text27_;
  QLabel* ready_;
  QTimer timer_;
  bool poll_ = true;
  OrderEntry entry_;
  int reloads_ = 0;
};
