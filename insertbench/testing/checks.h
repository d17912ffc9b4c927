// Checks shared by the end-to-end tests of insertbench.

#ifndef INSERTBENCH_TESTING_CHECKS_H_
#define INSERTBENCH_TESTING_CHECKS_H_

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "insertbench/testing/harness.h"
#include "insertbench/testing/stamp.h"

namespace insertbench::testing {

// Expects a run that ended with its rate line and nothing else, and returns
// the rate it logged.
inline std::optional<int64_t> expectRateLine(const RunResult& run) {
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  constexpr std::string_view kStart = "write ";
  constexpr std::string_view kEnd = " records/sec\n";
  const std::string_view line = run.err;
  if (!startsWithStamp(line) || line.find('\n') != line.size() - 1) {
    ADD_FAILURE() << "not one log line: " << run.err;
    return std::nullopt;
  }
  const std::string_view message = afterStamp(line);
  if (!message.starts_with(kStart) || !message.ends_with(kEnd)) {
    ADD_FAILURE() << "not a rate line: " << run.err;
    return std::nullopt;
  }
  const std::string_view number =
      message.substr(kStart.size(), message.size() - kStart.size() - kEnd.size());
  int64_t rate = 0;
  const auto [end, error] = std::from_chars(number.begin(), number.end(), rate);
  if (error != std::errc() || end != number.end()) {
    ADD_FAILURE() << "no whole number in the rate line: " << run.err;
    return std::nullopt;
  }
  return rate;
}

// Expects a run that ended with one fatal line whose message begins with
// `start`.
inline void expectFatalLine(const RunResult& run, std::string_view start) {
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  const std::string_view line = run.err;
  EXPECT_TRUE(startsWithStamp(line) && line.find('\n') == line.size() - 1 &&
              afterStamp(line).starts_with(start))
      << run.err;
}

}  // namespace insertbench::testing

#endif  // INSERTBENCH_TESTING_CHECKS_H_
