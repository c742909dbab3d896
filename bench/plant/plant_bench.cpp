// Building an order frame and parsing a reply: the work the console does for
// every send and every panel message.
#include <benchmark/benchmark.h>

#include "plant/plant_frames.h"
#include "plant/plant_replies.h"

namespace {

// Gives three orders numbered 57 to 59 with equal values in both code fields and both volume
// fields.
plantframe::Rows3 threeOrders() {
  plantframe::Rows3 rows;
  for (int i = 0; i < 3; ++i) {
    QueueRow& r = rows[i];
    r.code = i + 1;
    r.cono = 57 + i;
    r.t_bcode = r.bcode = "1240";
    r.lube = r.s_lube = 6.0;
    r.cno = "5054";
    r.hyun = QString::fromUtf8("행복아파트 101동");
  }
  return rows;
}

// The rows are made once outside the loop. Each round times both steps, filling the slots and
// building the frame from them.
void BM_Plant1Frame(benchmark::State& state) {
  const auto rows = threeOrders();
  for (auto _ : state) {
    const auto s = plantframe::bpdata_put(rows);
    benchmark::DoNotOptimize(plantframe::plant1Frame(s.slot));
  }
}
BENCHMARK(BM_Plant1Frame);

void BM_Plant2Frame(benchmark::State& state) {
  const auto rows = threeOrders();
  for (auto _ : state) benchmark::DoNotOptimize(plantframe::plant2Frame(plantframe::bpdata2_put(rows)));
}
BENCHMARK(BM_Plant2Frame);

void BM_Plant1Reply(benchmark::State& state) {
  // The start byte is a literal of its own because a hex escape takes in all hex digits after it:
  // "\x020000" would be read as one character. The whole reply is 17 bytes.
  const QByteArray text = QByteArray("\x02") + "0000000057" + "0103" + "1" + "\x03";
  for (auto _ : state) benchmark::DoNotOptimize(plantreply::splitPlant1(text));
}
BENCHMARK(BM_Plant1Reply);

void BM_Plant2Reply(benchmark::State& state) {
  const QByteArray text("  BBN  ");
  for (auto _ : state) benchmark::DoNotOptimize(plantreply::plant2Letters(text));
}
BENCHMARK(BM_Plant2Reply);

}  // namespace

BENCHMARK_MAIN();
