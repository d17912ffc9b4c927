// insertbench when the server is not there, or goes away during a run. The
// runs without a server wait out the driver's 30-second server selection,
// once for the drop and once more for the first insert.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "insertbench/testing/checks.h"
#include "insertbench/testing/harness.h"

namespace insertbench::testing {
namespace {

TEST(NoServer, FirstInsertEndsTheRunWithTheSelectionError) {
  TempDir dir;
  const RunResult result = runInsertbench({"10", "2"}, dir.path());
  expectFatalLine(result, "No suitable servers found");
  EXPECT_GE(result.took.count(), 55.0);
  EXPECT_LT(result.took.count(), 90.0);
}

TEST(NoServer, NoInsertsStillLogTheRateAfterTheDrop) {
  TempDir dir;
  const RunResult result = runInsertbench({"100", "0"}, dir.path());
  EXPECT_TRUE(expectRateLine(result));
  EXPECT_GE(result.took.count(), 28.0);
  EXPECT_LT(result.took.count(), 55.0);
}

// The server dies during a run: the run ends with a fatal line, and after a
// restart on the same data every record acknowledged before the kill is
// there, col1 holding the ids 1 to k without a gap.
TEST(ServerKilled, RunEndsAndAcknowledgedRecordsStay) {
  TempDir dir;
  FerretDb server(dir.path());
  Error err = server.start();
  ASSERT_TRUE(err.ok()) << err.message();

  Process run;
  ASSERT_TRUE(startInsertbench(run, {"1000000", "1"}, dir.path()).ok());
  int64_t seen = 0;
  {
    Reader reader;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((seen = reader.count("col1")) < 50 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ASSERT_GE(seen, 50) << "the run wrote too little before the kill";
  server.kill();

  const RunResult result = finishInsertbench(run, dir.path());
  expectFatalLine(result, "");
  EXPECT_EQ(result.err.find("records/sec"), std::string::npos);

  err = server.start();
  ASSERT_TRUE(err.ok()) << err.message();
  Reader reader;
  const std::vector<int64_t> ids = reader.ids("col1");
  ASSERT_GE(static_cast<int64_t>(ids.size()), seen);
  std::vector<int64_t> expected(ids.size());
  std::iota(expected.begin(), expected.end(), 1);
  EXPECT_EQ(ids, expected);
}

}  // namespace
}  // namespace insertbench::testing
