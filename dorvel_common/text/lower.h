// Lower-casing of command words.
//
// Each character of UTF-8 text is replaced by its lower-case form under the
// Unicode simple case mapping (one character for one). Of the characters
// beyond ASCII only KELVIN SIGN (U+212A) and LATIN CAPITAL LETTER I WITH DOT
// ABOVE (U+0130) become ASCII letters (k and i). A byte that is not part of
// a valid UTF-8 character is kept as it stands.

#ifndef DORVEL_COMMON_TEXT_LOWER_H_
#define DORVEL_COMMON_TEXT_LOWER_H_

#include <string>
#include <string_view>

namespace dorvel::text {

std::string ToLower(std::string_view s);

// The capital of an ASCII small letter; every other byte unchanged.
char AsciiUpper(char c);

}  // namespace dorvel::text

#endif  // DORVEL_COMMON_TEXT_LOWER_H_
