// The benchmark's logger: one line on standard error per call, prefixed with
// the local date and time, "YYYY/MM/DD HH:MM:SS ".

#ifndef INSERTBENCH_LOGGER_H_
#define INSERTBENCH_LOGGER_H_

#include <ctime>
#include <string>
#include <string_view>

namespace insertbench {

// The line for `message` logged at the local time `when`: the time prefix,
// the message, and a newline unless the message already ends with one.
std::string formatLogLine(const std::tm& when, std::string_view message);

// Writes the line for `message` at the current local time to standard error
// in one piece.
void logLine(std::string_view message);

// Logs `message` and ends the process with status 1. It ends through
// std::exit, so the database driver's exit-time clean-up still runs.
[[noreturn]] void logFatal(std::string_view message);

}  // namespace insertbench

#endif  // INSERTBENCH_LOGGER_H_
