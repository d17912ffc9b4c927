/*
 * Checks the line format against fixed times, then the two functions that write to standard error.
 * Those stamp the current time, so their tests match the shape of the stamp and compare only the
 * text after it exactly.
 */
#include "insertbench/logger.h"

#include "insertbench/testing/stamp.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace insertbench {
namespace {

constexpr const char* kLinePattern =
    "^[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} ";

// std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2. The
// weekday and day of the year stay 0, as the log format does not use them.
std::tm at(int year, int month, int day, int hour, int minute, int second) {
  std::tm when{};
  when.tm_year = year - 1900;
  when.tm_mon = month - 1;
  when.tm_mday = day;
  when.tm_hour = hour;
  when.tm_min = minute;
  when.tm_sec = second;
  return when;
}

TEST(FormatLogLine, Table) {
  struct Case {
    std::tm when;
    std::string message;
    std::string line;
  };
  const Case cases[] = {
      {at(2024, 3, 5, 7, 8, 9), "write 5 records/sec",
       "2024/03/05 07:08:09 write 5 records/sec\n"},
      {at(1999, 12, 31, 23, 59, 59), "ends in a newline\n",
       "1999/12/31 23:59:59 ends in a newline\n"},
      {at(2030, 1, 1, 0, 0, 0), "", "2030/01/01 00:00:00 \n"},
      {at(2030, 1, 1, 12, 0, 0), "two\nlines", "2030/01/01 12:00:00 two\nlines\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatLogLine(c.when, c.message), c.line);
  }
}

TEST(LogLine, OneStampedLineOnStandardError) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  logLine("write 7 records/sec");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  const std::string logged = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(testing::startsWithStamp(logged)) << logged;
  EXPECT_EQ(testing::afterStamp(logged), "write 7 records/sec\n");
}

// logFatal() does not return, so EXPECT_EXIT runs it in a child process and matches that process's
// status and standard error.
TEST(LogFatal, LogsAndEndsWithStatusOne) {
  EXPECT_EXIT(logFatal("No suitable servers found"),
              ::testing::ExitedWithCode(1),
              std::string(kLinePattern) + "No suitable servers found\n$");
}

}  // namespace
}  // namespace insertbench
