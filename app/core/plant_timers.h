#pragma once
// Timers of the plant state machines behind a small interface, so the state
// machines run on QTimer in the console and on a hand-driven timer in tests
// (ManualTimers, with the test support).

#include <functional>
#include <memory>
#include <vector>

#include "app/core/clock.h"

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

