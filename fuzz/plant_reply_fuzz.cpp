// Feeds arbitrary line bytes to both plants' reception and reply parsers. The
// first byte picks how the input is cut into arrivals and how much time passes
// between them, so split, merged and overlong receptions are all explored. The
// same bytes then drive both plant links as a script of operations, with the
// invariants of the queues checked after every step (plant_link_drive).
#include <cstddef>
#include <cstdint>

#include <QCoreApplication>

#include "app/core/plant_timers.h"
#include "fuzz/plant_link_drive.h"
#include "plant/byte_link.h"
#include "plant/plant_replies.h"
#include "plant/reception.h"
#include "tests/support/fake_byte_link.h"
#include "tests/support/manual_timers.h"

namespace {

void parsePlant1(const QByteArray& text) {
  for (const auto& m : plantreply::splitPlant1(text)) {
    if (m.wellFormed) {
      (void)plantreply::plant1Caption(m.rule, m.batch());
      if (m.b.size() != 2 || m.t.size() != 2) __builtin_trap();
    } else if (m.rule != plantreply::Rule1::None) {
      __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);  // the local store's SQL driver
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int chunk = 1 + (data[0] & 0x1f);
  const int pause = (data[0] >> 5) * 150;  // 0 .. 1050 ms between arrivals
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

  // Whole texts straight into the parsers (the plant-1 parser reads from the
  // first STX on, as it is handed a reception).
  parsePlant1(bytes);
  (void)plantreply::plant2Letters(bytes);

  // The same bytes through the receptions, in pieces.
  ManualClock clock;
  ManualTimers timers(&clock);
  FakeByteLink line1, line2;
  Plant1Reception r1(line1, clock, timers);
  Plant2Reception r2(line2, timers);
  qsizetype received = 0;
  r1.onReception = [&](const QByteArray& t) {
    if (t.size() > kReceptionLimit) __builtin_trap();
    received += t.size();
    parsePlant1(fromFirstStx(t));
  };
  r1.log = [](const QString&) {};
  r2.onReception = [](const QByteArray& t) {
    if (t.size() > kReceptionLimit) __builtin_trap();
    (void)plantreply::plant2Letters(t);
  };
  for (qsizetype at = 0; at < bytes.size(); at += chunk) {
    const QByteArray piece = bytes.mid(at, chunk);
    line1.arrive(piece);
    line2.arrive(piece);
    timers.advance(pause);
  }
  line1.emptyNotice();
  timers.advance(5000);
  if (r1.collecting()) __builtin_trap();  // every reception ends
  if (bytes.size() <= kReceptionLimit && received > bytes.size()) __builtin_trap();

  fuzzdrive::drive(data + 1, size - 1);
  return 0;
}
