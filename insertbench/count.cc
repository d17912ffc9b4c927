/*
 * Gathers the digits of a count in an unsigned magnitude and applies the sign only at the end, so
 * that both signed limits can be checked before anything overflows.
 */
#include "insertbench/count.h"

#include <limits>

namespace insertbench {

int64_t readCount(std::string_view text) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  constexpr uint64_t kUnsignedMax = std::numeric_limits<uint64_t>::max();
  constexpr uint64_t kMinMagnitude = uint64_t{1} << 63;

  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return 0;

  uint64_t magnitude = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return 0;
    // The test below runs before the multiplication. With magnitude 1844674407370955161, digit 5
    // still fits, but digit 6 lowers the bound to 1844674407370955160 and gives the limit.
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    // Beyond the unsigned maximum already: the limit, whatever follows.
    if (magnitude > (kUnsignedMax - digit) / 10) return negative ? kMin : kMax;
    magnitude = magnitude * 10 + digit;
  }
  if (!negative) {
    return magnitude > static_cast<uint64_t>(kMax)
               ? kMax
               : static_cast<int64_t>(magnitude);
  }
  // 2^63 has no positive int64_t, so negating it below would overflow.
  if (magnitude >= kMinMagnitude) return kMin;
  return -static_cast<int64_t>(magnitude);
}

}  // namespace insertbench
