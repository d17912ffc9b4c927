#include "insertbench/rate.h"

#include <cmath>
#include <limits>

namespace insertbench {

double elapsedSeconds(int64_t elapsedNs) {
  constexpr int64_t kNsPerSecond = 1'000'000'000;
  return static_cast<double>(elapsedNs / kNsPerSecond) +
         static_cast<double>(elapsedNs % kNsPerSecond) / 1e9;
}

int64_t recordsPerSecond(int64_t nRecords, int64_t elapsedNs) {
  const double quotient =
      static_cast<double>(nRecords) / elapsedSeconds(elapsedNs);
  // 2^63 is exact in double; every double below it and above -2^63 truncates
  // to a value in range. Converting one outside would be undefined.
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (std::isnan(quotient)) return 0;
  if (quotient >= kTwoTo63) return std::numeric_limits<int64_t>::max();
  if (quotient <= -kTwoTo63) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(quotient);
}

std::string rateMessage(int64_t rate) {
  return "write " + std::to_string(rate) + " records/sec";
}

}  // namespace insertbench
