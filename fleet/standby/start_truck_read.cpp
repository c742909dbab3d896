/*
 * Makes one read per call; a failure is weighed against the first attempt's start time.
 */
#include "fleet/standby/start_truck_read.h"

시작차량읽기::단계 시작차량읽기::시도() {
  if (!startedMs_) startedMs_ = clock_.monotonicMs();
  if (const std::optional<QString> v = read_()) {
    value_ = *v;
    return 단계::Read;
  }
  return clock_.monotonicMs() - *startedMs_ >= kRetryForMs ? 단계::Failed : 단계::Retry;
}
