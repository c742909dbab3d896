#pragma once
// The time source of the system. State machines and day-file names take a Clock
// so that tests can move time (midnight included) without waiting.

#include <QDateTime>

class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDateTime now() const = 0;
  // A monotonic reading in milliseconds for measuring waits; it never jumps at
  // midnight or when the wall clock is set.
  virtual qint64 monotonicMs() const = 0;
  QDate today() const { return now().date(); }
};

// The PC's clock.
class SystemClock final : public Clock {
 public:
  QDateTime now() const override;
  qint64 monotonicMs() const override;
  static SystemClock& instance();
};

// A clock that tests set and advance by hand.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 12, 21), QTime(8, 0)))
      : now_(start) {}
  QDateTime now() const override { return now_; }
  qint64 monotonicMs() const override { return mono_; }
  void advanceMs(qint64 ms) {
    now_ = now_.addMSecs(ms);
    mono_ += ms;
  }
  void set(const QDateTime& t) { now_ = t; }

 private:
  QDateTime now_;
  qint64 mono_ = 0;
};
