// The memory that the token command takes for its secret file: what it
// holds is the file's first line, not the file.

#include <filesystem>
#include <string>

#include "tests/dorvel_e2e.h"

namespace dorvel::e2e {
namespace {

// The token of "bt-1234" under the 12-byte secret "service-key1", and under
// a secret of 32 MiB + 1 bytes "k" (computed apart from the tool, through
// the SHA-256 digest of the long key, which HMAC signs with in its place).
const std::string kTokSmall = "9bIJ_7PCzvHZ3koGVX89bcsCuR1xE30o3bqknREwDwg=\n";
const std::string kTokLong = "FHPa4h9oDtd7KcA8Zxp6L1bn1BUpm27-FsPQmMjl7NM=\n";
constexpr size_t kLongLine = (size_t{32} << 20) + 1;

class SecretMemoryTest : public DorvelTest {
 protected:
  void SetUp() override {
    DorvelTest::SetUp();
    ASSERT_TRUE(tmp_.WriteFile("small.key", "service-key1\n"));
  }

  // The peak resident memory of a token run with the secret file `name`,
  // less that of the run with the 12-byte secret alone, in KiB.
  long ExtraMemoryKib(const std::string& name, const std::string& token) {
    const Outcome small = RunDorvel({"token", "-secret", "small.key", "bt-1234"});
    ExpectExit(small, kTokSmall, "", 0);
    const Outcome run = RunDorvel({"token", "-secret", name, "bt-1234"});
    ExpectExit(run, token, "", 0);
    return run.max_rss_kib - small.max_rss_kib;
  }
};

// 1 GiB behind a 12-byte first line (a sparse file, so the test writes
// little) is neither read nor held.
TEST_F(SecretMemoryTest, ContentBehindTheFirstLineTakesNoMemory) {
  ASSERT_TRUE(tmp_.WriteFile("behind.key", "service-key1\nrest"));
  std::filesystem::resize_file(tmp_.path() + "/behind.key", size_t{1} << 30);
  EXPECT_LT(ExtraMemoryKib("behind.key", kTokSmall), 4 * 1024);
}

// A first line of 32 MiB + 1 bytes is held once: a buffer that doubled as
// it grew would have held two copies at its last growth.
TEST_F(SecretMemoryTest, LongFirstLineIsHeldOnce) {
  ASSERT_TRUE(tmp_.WriteFile("long.key", std::string(kLongLine, 'k') + "\nrest\n"));
  const long line_kib = static_cast<long>(kLongLine / 1024);
  EXPECT_LT(ExtraMemoryKib("long.key", kTokLong), line_kib * 3 / 2);
}

}  // namespace
}  // namespace dorvel::e2e
