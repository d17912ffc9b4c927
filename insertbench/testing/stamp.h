// Recognising the time stamp that starts every line of insertbench's log.

#ifndef INSERTBENCH_TESTING_STAMP_H_
#define INSERTBENCH_TESTING_STAMP_H_

#include <string_view>

namespace insertbench::testing {

// The stamp's shape: '0' stands for any decimal digit.
inline constexpr std::string_view kStampShape = "0000/00/00 00:00:00 ";

// Whether `line` starts with a stamp "YYYY/MM/DD HH:MM:SS ".
inline bool startsWithStamp(std::string_view line) {
  if (line.size() < kStampShape.size()) return false;
  for (size_t i = 0; i < kStampShape.size(); ++i) {
    const bool digit = line[i] >= '0' && line[i] <= '9';
    if (kStampShape[i] == '0' ? !digit : line[i] != kStampShape[i]) return false;
  }
  return true;
}

// What follows the stamp of a line that starts with one.
inline std::string_view afterStamp(std::string_view line) {
  return line.substr(kStampShape.size());
}

}  // namespace insertbench::testing

#endif  // INSERTBENCH_TESTING_STAMP_H_
