#pragma once
// A write transaction that the server aborted only because another station's
// transaction met it — a deadlock the server broke, a serialization failure,
// or an embedded file that stayed busy for the whole busy timeout — succeeds
// when it is simply run again. The writes that take several rows run through
// 다시쓰기, which runs the whole transaction again a bounded number of times
// before the failure reaches the operator.

#include <QString>
#include <utility>

namespace 다시쓰기 {

// Runs of one transaction in all, the first included.
inline constexpr int kAttempts = 3;

// Whether the database's error text tells of such an abort: PostgreSQL's
// states 40P01 (deadlock) and 40001 (serialization), SQL Server's deadlock
// victim (1205), SQLite's busy or locked file.
bool 다시할만함(const QString& error);

// Runs `attempt` (one whole transaction, returning its result) until it
// succeeds, fails for another reason, or kAttempts runs were made; `retryable`
// tells from a result whether it is worth another run.
template <class Attempt, class Retryable>
auto 실행(Attempt&& attempt, Retryable&& retryable) {
  for (int run = 1;; ++run) {
    auto result = attempt();
    if (run >= kAttempts || !retryable(result)) return result;
  }
}

}  // namespace 다시쓰기
