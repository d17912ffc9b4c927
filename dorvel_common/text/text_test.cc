/*
 * Checks lower-casing, character counting, padding and quoting against tables of input and
 * expected results, with one sweep over the code points beyond ASCII. Many rows hold multi-byte or
 * invalid UTF-8, because a valid character counts once whatever its length and an invalid byte
 * counts by itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "dorvel_common/text/lower.h"
#include "dorvel_common/text/quote.h"
#include "dorvel_common/text/width.h"

namespace dorvel::text {
namespace {

TEST(LowerTest, SimpleCaseMapping) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"ToKEN", "token"},
      {"to\u212Aen", "token"},          // KELVIN SIGN becomes k
      {"\u0130D", "id"},                // I WITH DOT ABOVE becomes i
      {"\u00C9T\u00C9", "\u00E9t\u00E9"},  // É -> é: beyond ASCII stays beyond
      {"\u017F", "\u017F"},             // long s is already small: never s
      {"\u0391\u03A9", "\u03B1\u03C9"},  // Greek capitals
      {"a\xffZ\xe2\x84", "a\xffz\xe2\x84"},  // invalid bytes stand as they are
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToLower(c.in), c.out) << c.in;
  }
}

TEST(LowerTest, NoOtherCharacterBeyondAsciiBecomesAnAsciiLetter) {
  for (char32_t cp = 0x80; cp <= 0x10FFFF; ++cp) {
    // Surrogates have no valid UTF-8 form, so there is no character to test.
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string s;
    // Encoding by hand keeps the input independent of AppendUtf8, which ToLower uses for its
    // output. U+0130 becomes the bytes C4 B0.
    if (cp < 0x800) {
      s = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
    } else if (cp < 0x10000) {
      s = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
           static_cast<char>(0x80 | (cp & 0x3F))};
    } else {
      s = {static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
           static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
    }
    const std::string lower = ToLower(s);
    // Without the cast, a byte from 0x80 up would be negative where char is signed and would pass
    // as ASCII.
    const bool ascii = lower.size() == 1 && static_cast<unsigned char>(lower[0]) < 0x80;
    if (cp == 0x212A) {
      EXPECT_EQ(lower, "k");
    } else if (cp == 0x130) {
      EXPECT_EQ(lower, "i");
    } else {
      // ASSERT stops at the first wrong character instead of reporting a long run of them.
      ASSERT_FALSE(ascii) << "U+" << std::hex << static_cast<uint32_t>(cp);
    }
  }
}

TEST(WidthTest, CountsCharactersNotBytes) {
  const struct {
    std::string in;
    size_t count;
  } cases[] = {
      {"", 0},
      {"token", 5},
      {"to\u212Aen", 5},            // 7 bytes
      {"\U0001D11E", 1},            // four-byte character
      {"\xff\xfe", 2},              // invalid bytes count one each
      {"\xe2\x84", 2},              // a cut-off character: each byte counts
      {"\xc0\xaf", 2},              // overlong form
      {"\xed\xa0\x80", 3},          // surrogate
      {"\xf4\x90\x80\x80", 4},      // beyond U+10FFFF
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CharacterCount(c.in), c.count) << c.in;
  }
}

TEST(WidthTest, PadRightFillsToTheWidthAndNeverCuts) {
  EXPECT_EQ(PadRight("token", 10), "token     ");
  // KELVIN SIGN has three bytes but counts as one character, so five blanks are added, as for
  // "token".
  EXPECT_EQ(PadRight("to\u212Aen", 10), "to\u212Aen     ");
  EXPECT_EQ(PadRight("abcdefghij", 10), "abcdefghij");
  EXPECT_EQ(PadRight("abcdefghijk", 10), "abcdefghijk");
  EXPECT_EQ(PadRight("", 3), "   ");
}

TEST(QuoteTest, EscapesWhatCannotBeSeen) {
  // The row that begins with a zero byte gives its length, 3, because a plain literal would end at
  // that byte.
  const struct {
    std::string in, out;
  } cases[] = {
      {"", R"("")"},
      {"maybe", R"("maybe")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {"\a\b\f\n\r\t\v", R"("\a\b\f\n\r\t\v")"},
      {std::string("\0\x1f\x7f", 3), R"("\x00\x1f\x7f")"},
      {"\xff", R"("\xff")"},
      {"\u00e9\u212A \U0001D11E", "\"\u00e9\u212A \U0001D11E\""},  // printable
      {"\u00a0\u200b\U000E0001", R"("\u00a0\u200b\U000e0001")"},  // not printable
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Quote(c.in), c.out);
  }
}

}  // namespace
}  // namespace dorvel::text
