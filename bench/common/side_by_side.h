#pragma once
// Side-by-side timing for the benchmarks: the system's work and its baseline
// run in turn in one loop (which of the two goes first alternates), so both
// see the same machine from one moment to the next. The figures are the
// medians of the rounds and their ratio; the machine is shared, so the ratio
// is the figure that says most.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace sidebyside {

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <class F>
double milliseconds(F&& work) {
  const auto t0 = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Runs `system` and `baseline` once per benchmark iteration and reports
// system_ms, baseline_ms (medians) and their ratio. The iteration time is the
// system's.
template <class System, class Baseline>
void run(benchmark::State& state, System&& system, Baseline&& baseline, const std::string& baselineName = "baseline") {
  std::vector<double> sys, base;
  for (auto _ : state) {
    double s = 0, b = 0;
    if (sys.size() % 2) {
      b = milliseconds(baseline);
      s = milliseconds(system);
    } else {
      s = milliseconds(system);
      b = milliseconds(baseline);
    }
    sys.push_back(s);
    base.push_back(b);
    state.SetIterationTime(s / 1000.0);
  }
  const double ms = median(sys), mb = median(base);
  state.counters["system_ms"] = ms;
  state.counters[baselineName + "_ms"] = mb;
  state.counters["ratio"] = mb > 0 ? ms / mb : 0;
}

}  // namespace sidebyside
