#include "dorvel_common/version/version_lib.h"

#include <gtest/gtest.h>

#include <regex>

namespace dorvel::version {
namespace {

TEST(VersionTest, TextHasTheReleaseShape) {
  EXPECT_TRUE(std::regex_match(version, std::regex("[0-9]{2}\\.[0-9]{2}-[0-9]+-g[0-9a-f]{7}")))
      << version;
}

}  // namespace
}  // namespace dorvel::version
