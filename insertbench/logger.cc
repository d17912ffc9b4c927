/*
 * Builds a stamped line apart from the clock and the stream, so that the format can be checked for
 * a fixed time.
 */
#include "insertbench/logger.h"

#include <cstdio>
#include <cstdlib>

namespace insertbench {

std::string formatLogLine(const std::tm& when, std::string_view message) {
  char prefix[64];
  const size_t prefixLength =
      std::strftime(prefix, sizeof prefix, "%Y/%m/%d %H:%M:%S ", &when);
  // strftime returns 0 when the result does not fit; the prefix is then empty.
  std::string line(prefix, prefixLength);
  line += message;
  if (line.empty() || line.back() != '\n') line += '\n';
  return line;
}

void logLine(std::string_view message) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string line = formatLogLine(local, message);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void logFatal(std::string_view message) {
  logLine(message);
  std::exit(1);
}

}  // namespace insertbench
