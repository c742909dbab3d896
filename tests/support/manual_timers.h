#pragma once
// Plant timers that a test drives by hand, so the link state machines run
// through their windows without waiting.

#include <memory>
#include <vector>

#include "app/core/clock.h"
#include "app/core/plant_timers.h"

// Timers that fire only when a test advances time; they move a ManualClock
// along, so windows measured on the clock and on the timers agree.
class ManualTimers final : public TimerFactory {
 public:
  explicit ManualTimers(ManualClock* clock = nullptr) : clock_(clock) {}
  ~ManualTimers() override;
  std::unique_ptr<PlantTimer> create(bool singleShot) override;
  // Advances time by ms, firing every timer that falls due, in time order.
  void advance(long long ms);
  long long now() const { return now_; }

  struct Entry;

 private:
  friend class ManualTimer;
  ManualClock* clock_;
  long long now_ = 0;
  std::vector<Entry*> entries_;
};
