/*
 * Counts characters by stepping from one decoded character to the next, and pads only when the
 * text is short, since the unsigned difference would otherwise wrap.
 */
#include "dorvel_common/text/width.h"

#include "dorvel_common/text/utf8.h"

namespace dorvel::text {

size_t CharacterCount(std::string_view s) {
  size_t count = 0;
  for (size_t pos = 0; pos < s.size(); pos += DecodeUtf8(s, pos).size) ++count;
  return count;
}

std::string PadRight(std::string_view s, size_t width) {
  std::string out(s);
  const size_t count = CharacterCount(s);
  if (count < width) out.append(width - count, ' ');
  return out;
}

}  // namespace dorvel::text
