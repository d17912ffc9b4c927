// The process-wide flag set and the process arguments that it parses.
//
// InitCommandLine runs once, first thing in main: it names the set after the
// program path as started (the first element of the argument vector) and
// keeps the arguments after it. The set ends the process on a parse failure
// and writes to standard error.

#ifndef DORVEL_COMMON_FLAG_COMMAND_LINE_H_
#define DORVEL_COMMON_FLAG_COMMAND_LINE_H_

#include <string>
#include <string_view>
#include <vector>

#include "dorvel_common/flag/flag_set.h"

namespace dorvel::flag {

// `fallback_name` names the set when the argument vector is empty and so
// holds no program path.
void InitCommandLine(int argc, const char* const* argv,
                     std::string_view fallback_name);

FlagSet& CommandLine();

// The process arguments after the program path.
const std::vector<std::string>& ProcessArgs();

}  // namespace dorvel::flag

#endif  // DORVEL_COMMON_FLAG_COMMAND_LINE_H_
