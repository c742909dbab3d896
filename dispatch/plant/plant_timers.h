#pragma once
// Timers of the plant state machines behind a small interface, so the state
// machines run on QTimer in the console and on a hand-driven timer in tests.

#include <functional>
#include <memory>
#include <vector>

#include "core/clock.h"

class PlantTimer {
 public:
  virtual ~PlantTimer() = default;
  virtual void start(int ms) = 0;  // (re)starts; a repeating timer keeps its interval
  virtual void stop() = 0;
  virtual bool isActive() const = 0;
  std::function<void()> timeout;
};

class TimerFactory {
 public:
  virtual ~TimerFactory() = default;
  virtual std::unique_ptr<PlantTimer> create(bool singleShot) = 0;
};

// QTimer-backed timers for the running console.
class QtTimerFactory final : public TimerFactory {
 public:
  std::unique_ptr<PlantTimer> create(bool singleShot) override;
};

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
