#pragma once
// The station behind the demo host: started as the start program starts a
// dispatch station (settings, server connections, local tables), then the plant
// side a dispatch console holds: both queues, both serial lines opened from the
// station's settings, both plant links, the registration, the schedule poll and
// the ticket issue, printing to the station's print settings ("print.ini"; a
// folder without them gets one PDF file per ticket in "TICKETS"). No widgets:
// the window sits on top.

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/clock.h"
#include "core/console.h"
#include "db/server_connector.h"
#include "layout_printer.h"
#include "plant_ticket_issuer.h"
#include "plant_link.h"
#include "plant_ports.h"
#include "registration.h"
#include "schedule_day.h"
#include "serial_byte_link.h"
#include "startup/start_sequence.h"
#include "station.h"

// The console the plant side calls (`dspch`): the schedule reload and the poll
// switch.
class DemoConsole final : public Console {
 public:
  void setConsoleEnabled(bool e) override { enabled_ = e; }
  bool consoleEnabled() const override { return enabled_; }
  void tot_yejung() override {
    if (reload) reload();
  }
  void setPollEnabled(bool e) override { poll_ = e; }
  bool pollEnabled() const override { return poll_; }
  void focusScheduleGrid() override {}
  void setOrderEntry(const OrderEntry& e) override { entry_ = e; }
  OrderEntry orderEntry() const override { return entry_; }

  std::function<void()> reload;

 private:
  bool enabled_ = true;
  bool poll_ = true;
  OrderEntry entry_;
};

class PlantDemoStation final : private StartHost {
 public:
  PlantDemoStation(const QString& workFolder, DialogService& dialogs, const Clock& clock = SystemClock::instance());
  ~PlantDemoStation() override;

  // The start steps, then the plant side. False when the demo must end; the
  // message has been shown.
  bool start();
  // The exit steps; also run by the destructor.
  void finish();

  // True from the open console until the exit steps.
  bool plantSideOpen() const { return p1_ && p2_ && issuer_; }

  Station& station() { return *station_; }
  Globals& g() { return station_->g; }
  PlantQueue& queue(int plant) { return plant == 2 ? *q2_ : *q1_; }
  Plant1Link& plant1() { return *p1_; }
  Plant2Link& plant2() { return *p2_; }
  PlantLinkBase& link(int plant) { return plant == 2 ? static_cast<PlantLinkBase&>(*p2_) : *p1_; }
  ProductionRegistration& registration() { return *reg_; }
  PlantTicketIssuer& issuer() { return *issuer_; }
  // Where printer output goes when the folder has no print settings.
  QString ticketFolder() const;
  DemoConsole& console() { return console_; }
  // "device: 열림" or why the port is not open.
  const QString& portState(int plant) const { return portState_[plant == 2 ? 1 : 0]; }
  // The day's traffic log file.
  QString logPath() const;

  // The working date's lines, as last read.
  const std::vector<ScheduleLine>& lines() const { return lines_; }
  const ScheduleLine* line(int code) const;
  bool reloadSchedule(QString* error = nullptr);
  // Called after the schedule was read again (the poll saw a change).
  std::function<void()> onScheduleChanged;

  // Registers one load of the schedule line on the plant.
  RegistrationResult registerLoad(int plant, int code, const DemoEntry& entry);

 private:
  // StartHost: the demo has no menu, no update step and no error handler of its
  // own.
  void sizeMainWindow() override {}
  void setIconAndLayouts() override {}
  void installErrorHandler() override {}
  bool runUpdateStep() override { return true; }
  void installMenu() override {}
  bool openConsole() override;

  void openPort(int plant, SerialByteLink& line);

  DialogService& dialogs_;
  const Clock& clock_;
  std::unique_ptr<Station> station_;
  QtDatabaseOpener opener_;
  std::unique_ptr<StartSequence> sequence_;
  DemoConsole console_;
  PlantOperationGate gate_;
  QtTimerFactory timers_;
  std::unique_ptr<SongjangNumbers> numbers_;
  ProcessRunner runner_;
  std::unique_ptr<LayoutPrinter> printer_;
  std::unique_ptr<PlantTicketIssuer> issuer_;
  SerialByteLink line1_, line2_;
  std::unique_ptr<PlantQueue> q1_, q2_;
  std::unique_ptr<Plant1Link> p1_;
  std::unique_ptr<Plant2Link> p2_;
  std::unique_ptr<ProductionRegistration> reg_;
  std::unique_ptr<SchedulePoll> poll_;
  QString portState_[2];
  std::vector<ScheduleLine> lines_;
  bool started_ = false, finished_ = false;
};
