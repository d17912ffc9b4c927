// Width of text in characters, for the padded columns of the command list.

#ifndef DORVEL_COMMON_TEXT_WIDTH_H_
#define DORVEL_COMMON_TEXT_WIDTH_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace dorvel::text {

// The number of characters in `s`: a valid UTF-8 character counts as one,
// and so does each byte that is not part of one.
size_t CharacterCount(std::string_view s);

// `s` followed by blanks up to `width` characters; a longer `s` is returned
// whole, with nothing added and nothing cut.
std::string PadRight(std::string_view s, size_t width);

}  // namespace dorvel::text

#endif  // DORVEL_COMMON_TEXT_WIDTH_H_
