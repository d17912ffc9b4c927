#include "insertbench/count.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace insertbench {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST(ReadCount, Table) {
  struct Case {
    std::string text;
    int64_t count;
  };
  const Case cases[] = {
      // Numbers, signs and leading zeros.
      {"0", 0},
      {"7", 7},
      {"007", 7},
      {"+20", 20},
      {"-100", -100},
      {"-0", 0},
      {"00000000000000000000000000001", 1},
      // The 64-bit limits, and saturation beyond them.
      {"9223372036854775807", kMax},
      {"9223372036854775808", kMax},
      {"-9223372036854775808", kMin},
      {"-9223372036854775809", kMin},
      {"18446744073709551615", kMax},
      {"18446744073709551616", kMax},
      {"99999999999999999999", kMax},
      {"-99999999999999999999", kMin},
      // Digits already beyond the unsigned maximum before the junk: the
      // limit; digits still within it: 0.
      {"99999999999999999999x", kMax},
      {"-184467440737095516160 ", kMin},
      {"18446744073709551615x", 0},
      {"9223372036854775808x", 0},
      // Everything else.
      {"", 0},
      {"+", 0},
      {"-", 0},
      {"+-5", 0},
      {"--5", 0},
      {" 5", 0},
      {"5 ", 0},
      {"1 0", 0},
      {"1.5", 0},
      {"1e3", 0},
      {"1_000", 0},
      {"0x10", 0},
      {"abc", 0},
      {"x", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readCount(c.text), c.count) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace insertbench
