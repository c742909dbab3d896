/*
 * Puts QTimer behind the PlantTimer interface; each tick passes to the owner's callback.
 */
#include "app/core/plant_timers.h"

#include <QTimer>

namespace {

class QtPlantTimer final : public PlantTimer {
 public:
  explicit QtPlantTimer(bool singleShot) {
    timer_.setSingleShot(singleShot);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      // Looked up at each tick, so the callback may be set or replaced after create(); while
      // empty, ticks do nothing.
      if (timeout) timeout();
    });
  }
  void start(int ms) override { timer_.start(ms); }
  void stop() override { timer_.stop(); }
  bool isActive() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
};

}  // namespace

std::unique_ptr<PlantTimer> QtTimerFactory::create(bool singleShot) {
  return std::make_unique<QtPlantTimer>(singleShot);
}
