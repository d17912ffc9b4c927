// insertbench when the server is not there, goes away during a run, or the
// run is stopped by a signal. The runs without a server wait out the
// driver's 30-second server selection, once for the drop and once more for
// the first insert.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "insertbench/driver_counters.h"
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

// The number of threads of `run` (0 once it is gone).
int threadsOf(const Process& run) {
  std::ifstream status("/proc/" + std::to_string(run.pid()) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("Threads:")) return std::atoi(line.c_str() + 8);
  }
  return 0;
}

// Waits until `run` is past its start-up: the driver's monitoring thread,
// which connectDb starts, runs beside the main one.
bool waitPastStartUp(Process& run) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline && run.running()) {
    if (threadsOf(run) >= 2) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Whether `run` has its driver counters in /dev/shm mapped, named or not.
bool mapsDriverCounters(const Process& run) {
  std::ifstream maps("/proc/" + std::to_string(run.pid()) + "/maps");
  const std::string counters = driverCountersPath(run.pid());
  for (std::string line; std::getline(maps, line);) {
    if (line.ends_with(counters) || line.ends_with(counters + " (deleted)")) return true;
  }
  return false;
}

// A run stopped by a signal skips the driver's exit-time clean-up, so the
// name of its counters file must be gone before: else each interrupted run
// leaves a file in /dev/shm, and a later process with its pid starts with a
// driver warning on standard error. The runs wait for a missing server.
TEST(Interrupted, RunsLeaveNothingInDevShm) {
  Error err = enterPrivateShm();
  ASSERT_TRUE(err.ok()) << err.message();

  struct Run {
    explicit Run(int signo) : signo(signo) {}
    int signo;
    TempDir dir;
    Process process;
  };
  Run runs[] = {Run(SIGTERM), Run(SIGINT)};
  for (Run& run : runs) {
    ASSERT_TRUE(startInsertbench(run.process, {"10", "2"}, run.dir.path()).ok());
  }
  for (Run& run : runs) {
    ASSERT_TRUE(waitPastStartUp(run.process)) << "the run did not get past its start-up";
    // Else the empty /dev/shm below would prove nothing.
    ASSERT_TRUE(mapsDriverCounters(run.process)) << "the driver keeps no counters in /dev/shm";
    run.process.signal(run.signo);
  }
  for (Run& run : runs) {
    const RunResult result = finishInsertbench(run.process, run.dir.path());
    EXPECT_EQ(result.status, 128 + run.signo);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
  }
  std::vector<std::string> left;
  std::error_code listed;
  for (std::filesystem::directory_iterator it("/dev/shm", listed), end; !listed && it != end;
       it.increment(listed)) {
    left.push_back(it->path().filename().string());
  }
  EXPECT_FALSE(listed) << listed.message();
  EXPECT_EQ(left, std::vector<std::string>{});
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
