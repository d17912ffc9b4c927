// The driver's counters of the test process itself, in the system's
// /dev/shm: their name goes and their mapping stays; a file that takes the
// name but is not the mapped one stays too.

#include "insertbench/driver_counters.h"

#include <gtest/gtest.h>
#include <mongoc/mongoc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace insertbench {
namespace {

std::string countersPath() { return driverCountersPath(::getpid()); }

bool named(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

// The lines of /proc/self/maps for the file once or still named `path`.
std::vector<std::string> mappingsOf(const std::string& path) {
  std::ifstream maps("/proc/self/maps");
  std::vector<std::string> lines;
  for (std::string line; std::getline(maps, line);) {
    if (line.ends_with(path) || line.ends_with(path + " (deleted)")) lines.push_back(line);
  }
  return lines;
}

TEST(DriverCounters, NameGoesMappingStays) {
  const std::string path = countersPath();
  if (mappingsOf(path).empty()) GTEST_SKIP() << "the driver keeps its counters in private memory";
  ASSERT_TRUE(named(path));

  Error err = removeDriverCountersName();
  ASSERT_TRUE(err.ok()) << err.message();
  EXPECT_FALSE(named(path));
  const std::vector<std::string> mappings = mappingsOf(path);
  ASSERT_FALSE(mappings.empty());
  for (const std::string& line : mappings) EXPECT_TRUE(line.ends_with(" (deleted)")) << line;

  // Once gone, the name is no error; and the driver still counts into the
  // mapping (a client counts itself in and out).
  err = removeDriverCountersName();
  EXPECT_TRUE(err.ok()) << err.message();
  mongoc_client_destroy(mongoc_client_new("mongodb://localhost:27017"));
}

// Another process's file under this process's name: one left by an earlier
// process with this pid, or one of a process with this pid in another pid
// namespace.
TEST(DriverCounters, AnotherFileUnderTheNameStays) {
  const std::string path = countersPath();
  Error err = removeDriverCountersName();
  ASSERT_TRUE(err.ok()) << err.message();
  // Still there, the name was another file's to begin with; else one is made.
  const bool madeHere = !named(path);
  if (madeHere) std::ofstream(path) << "another process's counters";

  err = removeDriverCountersName();
  EXPECT_TRUE(err.ok()) << err.message();
  EXPECT_TRUE(named(path));
  std::error_code ignored;
  if (madeHere) std::filesystem::remove(path, ignored);
}

}  // namespace
}  // namespace insertbench
