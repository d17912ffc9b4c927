// Readers of text files, by which the token command takes the secret from
// its secret file.
//
// A file's content is taken byte for byte and cut at every newline byte into
// lines: n newlines give n + 1 lines, and nothing is trimmed (a carriage
// return before a newline stays in its line).

#ifndef DORVEL_COMMON_UTILS_HELPERS_H_
#define DORVEL_COMMON_UTILS_HELPERS_H_

#include <string>
#include <vector>

#include "dorvel_common/error/error.h"

namespace dorvel::utils {

// All lines of the file `fname`, read whole into memory, or an empty list
// and the read's error: "open FNAME: cause" when the file cannot be opened,
// "read FNAME: cause" when reading it fails (as for a directory), the cause
// in lower case.
Result<std::vector<std::string>> ReadStringsFromFile(const std::string& fname);

// The first line of the file `fname` (the secret), or the empty text and an
// error: the read's error, as above, or "empty file" for a file with no
// content. Reading stops at the first newline byte, so what follows the
// first line is neither held in memory nor waited for, and the line itself
// is held once: a line of N bytes takes about N bytes of memory.
Result<std::string> ReadFirstStringFromFile(const std::string& fname);

}  // namespace dorvel::utils

#endif  // DORVEL_COMMON_UTILS_HELPERS_H_
