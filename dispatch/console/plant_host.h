#pragma once
// The plant side that the dispatch console holds while it runs: both plant
// queues, both serial lines (opened from the station's settings; a view-only
// station opens none), both plant links with their 500 ms timers, the
// production registration, the ticket issue and the 10 s schedule poll
// `TmrYejung`; after the shipping server was away, the tickets left unsettled
// are reconciled as at start. close() gives everything back in the order
// nothing can tick into closed tables.

#include <QString>
#include <memory>

#include "app/core/console.h"
#include "app/station.h"
#include "dispatch/console/ticket_issuer_factory.h"
#include "plant/operation_gate.h"
#include "plant/plant_link.h"
#include "plant/plant_ports.h"
#include "plant/registration.h"
#include "plant/serial_byte_link.h"
#include "plant/songjang.h"

class PlantHost {
 public:
  // timers: QtTimerFactory in the console, ManualTimers in tests.
  PlantHost(Station& station, Console& console, TimerFactory& timers);
  ~PlantHost();
  PlantHost(const PlantHost&) = delete;
  PlantHost& operator=(const PlantHost&) = delete;

  // Opens queues, ports and links and starts the timers. scheduleExists tells
  // the registration whether the work date has a schedule of a number. False
  // when the queues cannot be opened (the message is for the operator); a port
  // that does not open is only noted (portState) and logged.
  bool open(std::function<bool(int)> scheduleExists, QString* error);
  void close();
  bool isOpen() const { return p1_ != nullptr; }

  PlantQueue& queue(int plant) { return plant == 2 ? *q2_ : *q1_; }
  Plant1Link& plant1() { return *p1_; }
  Plant2Link& plant2() { return *p2_; }
  ProductionRegistration& registration() { return *reg_; }
  PlantTicketIssuer& issuer() { return *issue_.issuer; }
  SchedulePoll& poll() { return *poll_; }
  PlantOperationGate& gate() { return gate_; }
  SerialByteLink& line(int plant) { return plant == 2 ? line2_ : line1_; }
  // "device 열림", "n호기 포트를 열지 않습니다 (설정)" or why the port did not open.
  const QString& portState(int plant) const { return portState_[plant == 2 ? 1 : 0]; }

 private:
  void openPort(int plant, SerialByteLink& line);

  Station& s_;
  Console& console_;
  TimerFactory& timers_;
  PlantOperationGate gate_;
  std::unique_ptr<SongjangNumbers> numbers_;
  ProcessRunner runner_;
  TicketIssue issue_;
  SerialByteLink line1_, line2_;
  std::unique_ptr<PlantQueue> q1_, q2_;
  std::unique_ptr<Plant1Link> p1_;
  std::unique_ptr<Plant2Link> p2_;
  std::unique_ptr<ProductionRegistration> reg_;
  std::unique_ptr<SchedulePoll> poll_;
  QString portState_[2];
  int backListener_ = 0;  // the keeper's call once the shipping server is back
};
