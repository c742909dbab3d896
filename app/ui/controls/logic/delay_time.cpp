#include "delay_time.h"

#include <QEventLoop>
#include <QTimer>

#include "core/clock.h"

void delay_time(double seconds, const Clock& clock) {
  const qint64 start = clock.monotonicMs();
  const qint64 wait = qint64(seconds * 1000.0 + 0.5);
  if (wait <= 0) return;
  QEventLoop loop;
  QTimer tick;
  tick.setInterval(5);
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    if (clock.monotonicMs() - start >= wait) loop.quit();
  });
  tick.start();
  if (clock.monotonicMs() - start < wait) loop.exec();
}
