#pragma once
// Collecting what a panel sends into receptions, event-driven.
//
// Plant 1: a reception starts with the first bytes, grows in 0.2 s steps while
// bytes keep coming and ends after the first quiet step or once 1.5 s have
// passed since its start (measured on the monotonic clock, so it also ends
// across midnight). Plant 2: one read, then a 0.2 s wait. Both bound what they
// hold; later bytes start the next reception.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

#include "app/core/clock.h"
#include "app/core/plant_timers.h"
#include "plant/byte_link.h"

inline constexpr int kReceptionLimit = 4096;

class Plant1Reception {
 public:
  static constexpr int kStepMs = 200;
  static constexpr int kCapMs = 1500;

  Plant1Reception(ByteLink& link, const Clock& clock, TimerFactory& timers);

  // A finished reception (at most kReceptionLimit bytes).
  std::function<void(const QByteArray&)> onReception;
  // Log lines: "event 1 rcv:" + text + "->", "event1-0 rcv:" + previous + "->",
  // the text with its control and non-text bytes escaped (plantlog::escaped).
  std::function<void(const QString&)> log;

  bool collecting() const { return collecting_; }
  // Feeds the ready-read notice of the line (connected by the constructor).
  void readyRead();

 private:
  void step();
  void finish();
  void take();

  ByteLink& link_;
  const Clock& clock_;
  std::unique_ptr<PlantTimer> timer_;
  QByteArray text_;      // the reception being collected
  QByteArray previous_;  // the last finished reception
  bool collecting_ = false;
  bool grew_ = false;
  bool overflow_ = false;
  qint64 startMs_ = 0;
};

class Plant2Reception {
 public:
  static constexpr int kWaitMs = 200;

  Plant2Reception(ByteLink& link, TimerFactory& timers);
  std::function<void(const QByteArray&)> onReception;
  void readyRead();

 private:
  ByteLink& link_;
  std::unique_ptr<PlantTimer> timer_;
  QByteArray text_;
};

// The text a reception hands to the plant-1 parser: from its first STX on;
// empty when there is none or only blanks follow.
QByteArray fromFirstStx(const QByteArray& reception);
