#pragma once
// Start-up of the plant lines and the 10 s schedule poll `TmrYejung`.

#include <QSqlDatabase>
#include <functional>
#include <memory>
#include <optional>

#include "app/core/console.h"
#include "app/core/globals.h"
#include "app/core/plant_timers.h"
#include "app/db/dialect.h"
#include "plant/operation_gate.h"
#include "plant/serial_byte_link.h"

namespace plantports {

// Whether the plant's port is opened at start: `bpan` at least the plant
// number and `comN_use` "1"; a view-only station opens neither port.
bool shouldOpen(int plant, const Globals& g);

// Opens the plant's port when it should be; false with the reason when it
// should but cannot (the reason is for the status line and the log).
bool open(int plant, const Globals& g, const WorkFolder& folder, SerialByteLink& link, QString* why);

// Start value of the link switch `BP1_ON` / `BP2_ON`: plant 1 on unless
// "test.txt" exists (then as `com1_use`), plant 2 as `com2_use` (on with
// "test.txt").
int linkSwitchStart(int plant, const Globals& g, bool testMode);

}  // namespace plantports

// `TmrYejung`: every 10 s the sums of the work date's (`yydate`) ordered volume
// `ye` and marks `hon`; a changed sum reloads the day, each sum on its own.
// While a plant operation holds the gate the tick waits for it to end; while
// `work` is 1 or a window holds the poll (`poll_hold`) it skips.
class SchedulePoll {
 public:
  struct Sums {
    double ye = 0, hon = 0;
  };
  // Reads the sums of the given work date.
  using Reader = std::function<std::optional<Sums>(const QDate&)>;

  SchedulePoll(Globals& g, Console& console, TimerFactory& timers, Reader reader, PlantOperationGate* gate = nullptr);
  void start() { timer_->start(10000); }
  void tick();
  // The work date the poll reads: `yydate`, today only when it cannot be read.
  QDate workDate() const;

  static std::optional<Sums> read(QSqlDatabase db, const SqlDialect& d, const QDate& date);

 private:
  Globals& g_;
  Console& console_;
  std::unique_ptr<PlantTimer> timer_;
  Reader reader_;
  PlantOperationGate* gate_;
  bool tickWaiting_ = false;
};
