#include "office/console/office_poll.h"

#include <cmath>

namespace {
// The figures are volumes with two decimals and whole numbers: compared in
// hundredths, so a sum read twice never differs by a rounding of its own.
bool differs(double a, double b) { return std::llround(a * 100) != std::llround(b * 100); }
}  // namespace

사무감시::결과 사무감시::확인(const QDate& day, QString* error) {
  if (g_.work == 1 || g_.poll_hold > 0) return 결과::쉼;
  const std::optional<double> top = reads_.최고송장번호(day, error);
  if (!top) return 결과::실패;
  if (differs(*top, g_.oso_tlastmodified)) {
    g_.oso_tlastmodified = *top;
    return 결과::변경;
  }
  const auto sums = reads_.예정합(day, error);
  if (!sums) return 결과::실패;
  if (differs(sums->ye, g_.oye_tlastmodified) || differs(sums->hon, g_.oho_tlastmodified)) {
    g_.oye_tlastmodified = sums->ye;
    g_.oho_tlastmodified = sums->hon;
    return 결과::변경;
  }
  return 결과::같음;
}
