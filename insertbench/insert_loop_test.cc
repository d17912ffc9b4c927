#include "insertbench/insert_loop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace insertbench {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST(CollectionName, ColFollowedByTheNumber) {
  EXPECT_STREQ(CollectionName(1).c_str(), "col1");
  EXPECT_STREQ(CollectionName(10).c_str(), "col10");
  EXPECT_STREQ(CollectionName(kMax).c_str(), "col9223372036854775807");
}

// Counts whose per-collection count is 0 or less write nothing; the loop
// must end at once without touching the client (here none at all), also for
// a collection count that a literal loop would spin through for ages.
TEST(WriteRecords, NoPassWhenNothingIsToBeWritten) {
  struct Case {
    int64_t nRecords;
    int64_t nCollections;
  };
  const Case cases[] = {
      {5, kMax}, {5, 10}, {100, 0}, {100, -3}, {100, kMin},
      {-100, 4}, {0, 5},  {kMin, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nRecords) + " " +
                 std::to_string(c.nCollections));
    EXPECT_TRUE(writeRecords(nullptr, c.nRecords, c.nCollections).ok());
  }
}

}  // namespace
}  // namespace insertbench
