/*
 * Lower-cases text one decoded character at a time, treating ASCII directly and leaving other
 * characters to ICU's u_tolower.
 */
#include "dorvel_common/text/lower.h"

#include <unicode/uchar.h>

#include "dorvel_common/text/utf8.h"

namespace dorvel::text {

std::string ToLower(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t pos = 0; pos < s.size();) {
    const Utf8Char c = DecodeUtf8(s, pos);
    if (!c.valid) {
      out.push_back(s[pos]);
    } else if (c.code_point < 0x80) {
      const char b = s[pos];
      out.push_back(b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
    } else {
      AppendUtf8(static_cast<char32_t>(u_tolower(static_cast<UChar32>(c.code_point))),
                 out);
    }
    // Moves by the bytes read, not by those written: U+212A takes three and gives one, k.
    pos += c.size;
  }
  return out;
}

char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace dorvel::text
