/*
 * Builds the quoted form by walking the text with DecodeUtf8 and choosing for each character a
 * short escape, a hex escape or the character itself. ICU's general categories decide what is
 * printable beyond ASCII.
 */
#include "dorvel_common/text/quote.h"

#include <unicode/uchar.h>

#include "dorvel_common/text/utf8.h"

namespace dorvel::text {

namespace {

void AppendHex(char32_t value, int digits, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Runs from the highest digit down and keeps leading zeros: 0xA0 with 4 digits uses the shifts
  // 12, 8, 4 and 0 and gives 00a0.
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
    out.push_back(kHex[(value >> shift) & 0xF]);
  }
}

// Letters, marks, numbers, punctuation, symbols and the ASCII blank.
bool IsPrintable(char32_t cp) {
  // The blank is a separator, a category absent from the masks below, so it needs its own test;
  // U+00A0 stays unprintable.
  if (cp == U' ') return true;
  const uint32_t mask = U_GET_GC_MASK(static_cast<UChar32>(cp));
  return (mask & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK | U_GC_P_MASK |
                  U_GC_S_MASK)) != 0;
}

}  // namespace

std::string Quote(std::string_view s) {
  std::string out = "\"";
  for (size_t pos = 0; pos < s.size();) {
    const Utf8Char c = DecodeUtf8(s, pos);
    pos += c.size;
    if (!c.valid) {
      out += "\\x";
      // For an invalid byte code_point is the byte value, so two digits are enough.
      AppendHex(c.code_point, 2, out);
      continue;
    }
    switch (c.code_point) {
      case U'"': out += "\\\""; continue;
      case U'\\': out += "\\\\"; continue;
      case U'\a': out += "\\a"; continue;
      case U'\b': out += "\\b"; continue;
      case U'\f': out += "\\f"; continue;
      case U'\n': out += "\\n"; continue;
      case U'\r': out += "\\r"; continue;
      case U'\t': out += "\\t"; continue;
      case U'\v': out += "\\v"; continue;
      default: break;
    }
    if (c.code_point < 0x80 && (c.code_point < 0x20 || c.code_point == 0x7F)) {
      out += "\\x";
      AppendHex(c.code_point, 2, out);
    } else if (c.code_point < 0x80 || IsPrintable(c.code_point)) {
      AppendUtf8(c.code_point, out);
    } else if (c.code_point < 0x10000) {
      out += "\\u";
      AppendHex(c.code_point, 4, out);
    } else {
      out += "\\U";
      AppendHex(c.code_point, 8, out);
    }
  }
  out += "\"";
  return out;
}

}  // namespace dorvel::text
