/*
 * Checks the version text of the build against the release shape, and tries the shape check itself
 * on good and bad samples.
 */
#include "dorvel_common/version/version_lib.h"

#include <gtest/gtest.h>

#include <string_view>

namespace dorvel::version {
namespace {

// NN.NN-N-gXXXXXXX: a release, the commits since it, seven lower-case hex
// digits of the commit.
bool HasReleaseShape(std::string_view v) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto hex = [&](char c) { return digit(c) || (c >= 'a' && c <= 'f'); };
  // The shortest good text, such as "01.00-0-g0000000", has 16 characters. The size is tested
  // first, which makes the fixed indexes valid.
  if (v.size() < 16 || !digit(v[0]) || !digit(v[1]) || v[2] != '.' ||
      !digit(v[3]) || !digit(v[4]) || v[5] != '-') {
    return false;
  }
  size_t i = 6;
  while (i < v.size() && digit(v[i])) ++i;
  // An i still at 6 means no commit count. Once "-g" is found, i + 2 is within the text, so the
  // subtraction cannot wrap.
  if (i == 6 || v.substr(i, 2) != "-g" || v.size() - (i + 2) != 7) return false;
  for (char c : v.substr(i + 2)) {
    if (!hex(c)) return false;
  }
  return true;
}

TEST(VersionTest, TextHasTheReleaseShape) {
  EXPECT_TRUE(HasReleaseShape(version)) << version;
  EXPECT_TRUE(HasReleaseShape("01.00-0-g0000000"));
  EXPECT_TRUE(HasReleaseShape("12.34-567-gabcdef0"));
  for (std::string_view bad : {"1.00-0-g0000000", "01.00-0-g000000", "01.00--g0000000",
                               "01.00-0-gABCDEF0", "01.00-0-g00000000", "01.00-0-0000000"}) {
    EXPECT_FALSE(HasReleaseShape(bad)) << bad;
  }
}

}  // namespace
}  // namespace dorvel::version
