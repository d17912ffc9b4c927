// Reading UTF-8 text one character at a time.
//
// Command-line texts are byte strings that may hold anything. A valid UTF-8
// sequence is one character; every byte that is not part of a valid sequence
// is a character of its own. Overlong forms, surrogates and code points
// beyond U+10FFFF are not valid.

#ifndef DORVEL_COMMON_TEXT_UTF8_H_
#define DORVEL_COMMON_TEXT_UTF8_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace dorvel::text {

struct Utf8Char {
  char32_t code_point;  // the character; for an invalid byte, the byte value
  size_t size;          // bytes taken from the text, at least 1
  bool valid;           // false for a byte that is not part of a valid sequence
};

// Decodes the character that starts at `pos`; `pos` must be below s.size().
Utf8Char DecodeUtf8(std::string_view s, size_t pos);

// Appends the UTF-8 encoding of a valid code point to `out`.
void AppendUtf8(char32_t code_point, std::string& out);

}  // namespace dorvel::text

#endif  // DORVEL_COMMON_TEXT_UTF8_H_
