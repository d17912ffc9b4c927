/*
 * Pins the rate arithmetic at its edges: the split into whole seconds and a remainder, truncation
 * toward zero, and the results defined for quotients that no signed 64-bit integer can hold.
 */
#include "insertbench/rate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace insertbench {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST(ElapsedSeconds, WholeSecondsPlusTheRest) {
  EXPECT_DOUBLE_EQ(elapsedSeconds(0), 0.0);
  EXPECT_DOUBLE_EQ(elapsedSeconds(1'500'000'000), 1.5);
  EXPECT_DOUBLE_EQ(elapsedSeconds(250), 250e-9);
  // The largest count splits into 9223372036 whole seconds and 854775807 ns; EXPECT_DOUBLE_EQ
  // tolerates 4 ULPs, so the sum need not equal the literal bit for bit.
  EXPECT_DOUBLE_EQ(elapsedSeconds(kMax), 9223372036.854775807);
}

TEST(RecordsPerSecond, Table) {
  struct Case {
    int64_t nRecords;
    int64_t elapsedNs;
    int64_t rate;
  };
  const Case cases[] = {
      {1000, 1'000'000'000, 1000},
      {1000, 3'000'000'000, 333},     // truncated
      {5, 2'000'000'000, 2},          // 2.5
      {-5, 2'000'000'000, -2},        // -2.5, toward zero
      {-100, 3'000'000'000, -33},
      {0, 1'000'000'000, 0},
      {1'000'000, 500'000'000, 2'000'000},
      // Not finite or out of range: saturate, and 0 for 0 / 0.
      {5, 0, kMax},
      {-5, 0, kMin},
      {0, 0, 0},
      {kMax, 1, kMax},
      {kMin, 1, kMin},
      {kMax, 1'000'000'000, kMax},  // the quotient rounds to 2^63
      {kMin, 1'000'000'000, kMin},  // exactly -2^63
  };
  for (const Case& c : cases) {
    // A mismatch does not stop the loop, so the streamed inputs tell which row failed.
    EXPECT_EQ(recordsPerSecond(c.nRecords, c.elapsedNs), c.rate)
        << c.nRecords << " records in " << c.elapsedNs << " ns";
  }
}

TEST(RateMessage, WholeNumberInDecimal) {
  EXPECT_EQ(rateMessage(1234), "write 1234 records/sec");
  EXPECT_EQ(rateMessage(-25), "write -25 records/sec");
  // The minimum has no positive counterpart in int64_t, so negating before formatting would
  // overflow.
  EXPECT_EQ(rateMessage(kMin), "write -9223372036854775808 records/sec");
}

}  // namespace
}  // namespace insertbench
