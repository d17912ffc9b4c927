// Reading the two counts of the command line: records and collections.

#ifndef INSERTBENCH_COUNT_H_
#define INSERTBENCH_COUNT_H_

#include <cstdint>
#include <string_view>

namespace insertbench {

// The count that `text` gives. An optional "+" or "-" and one or more decimal
// digits read as that number (leading zeros allowed); a number beyond the
// signed 64-bit range reads as the nearest limit. Every other text reads as 0,
// except that once the digits read so far exceed 18446744073709551615 the text
// reads as the limit of its sign, whatever follows them. Never fails.
int64_t readCount(std::string_view text);

}  // namespace insertbench

#endif  // INSERTBENCH_COUNT_H_
