/*
 * Serves wall time and elapsed time from one shared object.
 */
#include "app/core/clock.h"

#include <QElapsedTimer>

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }

qint64 SystemClock::monotonicMs() const {
  // The first call starts it, so only differences between readings count.
  static QElapsedTimer timer = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return timer.elapsed();
}

SystemClock& SystemClock::instance() {
  static SystemClock clock;
  return clock;
}
