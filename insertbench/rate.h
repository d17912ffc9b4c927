// The rate that a run reports: records asked for per second of inserting.

#ifndef INSERTBENCH_RATE_H_
#define INSERTBENCH_RATE_H_

#include <cstdint>
#include <string>

namespace insertbench {

// `elapsedNs` nanoseconds as seconds in double precision: the whole seconds
// plus the remaining nanoseconds divided by 1e9.
double elapsedSeconds(int64_t elapsedNs);

// `nRecords` divided by the elapsed seconds, truncated toward zero (1234.9
// gives 1234, -2.5 gives -2). A quotient that is no whole number in the signed
// 64-bit range has this defined result instead: one at or beyond a limit
// (also an infinite one, from an elapsed time of 0) saturates at that limit,
// and one that is not a number (0 records in no time) gives 0.
int64_t recordsPerSecond(int64_t nRecords, int64_t elapsedNs);

// The rate line's message: "write <rate> records/sec".
std::string rateMessage(int64_t rate);

}  // namespace insertbench

#endif  // INSERTBENCH_RATE_H_
