// The version report of the administration tool.

#ifndef DORVEL_COMMON_VERSION_VERSION_H_
#define DORVEL_COMMON_VERSION_VERSION_H_

#include <string_view>

#include "dorvel_common/io/writer.h"

namespace dorvel::version {

// Declares the flag -v ("Print version information") on the process-wide
// flag set, parses the process arguments with it (a parse failure ends the
// process with status 2) and, when -v is on, writes "NAME, version VERSION\n"
// to `w`. Returns whether it wrote the version line. Call it once per run:
// it declares -v each time.
bool ShowVersion(io::Writer& w, std::string_view name);

}  // namespace dorvel::version

#endif  // DORVEL_COMMON_VERSION_VERSION_H_
