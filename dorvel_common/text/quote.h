// Quoting of a text for messages, so that the user sees exactly which bytes
// were given, blanks and control characters included.

#ifndef DORVEL_COMMON_TEXT_QUOTE_H_
#define DORVEL_COMMON_TEXT_QUOTE_H_

#include <string>
#include <string_view>

namespace dorvel::text {

// `s` in double quotes. A backslash goes before each double quote and
// backslash; \a \b \f \n \r \t \v stand for those control characters; other
// control characters, DEL and bytes that are not part of a valid UTF-8
// character are written \xHH; other unprintable characters \uHHHH or
// \UHHHHHHHH (lower-case hex). Printable characters stand as they are.
std::string Quote(std::string_view s);

}  // namespace dorvel::text

#endif  // DORVEL_COMMON_TEXT_QUOTE_H_
