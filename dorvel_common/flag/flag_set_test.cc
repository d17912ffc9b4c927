/*
 * Tests the flag set through its public methods, with a StringWriter in place of standard error so
 * that messages can be compared as text. A table covers single argument lists with their exact
 * output, and further tests cover truth values, defaults, the listing layout and the exit status.
 * A last test feeds random lists and checks only what must hold for any input. Except in the exit
 * test, the sets use kContinue, because kExit would end the test program at the first failure.
 */
#include "dorvel_common/flag/flag_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace dorvel::flag {
namespace {

using Args = std::vector<std::string>;

// The flag sets of the tool: -help, -v and the text flag -secret, with a
// usage routine that only marks where it ran.
struct Fixture {
  // The usage routine captures this, so a fixture has to stay where it was built.
  explicit Fixture(bool define_help) : set("test", ErrorHandling::kContinue) {
    set.SetOutput(&out);
    // When left out, "-help" is an undefined name and takes the help-request path instead of
    // setting the variable.
    if (define_help) set.BoolVar(&help, "help", false, "Print usage");
    set.BoolVar(&v, "v", false, "Print version information");
    set.StringVar(&secret, "secret", "", "path to file with secret");
    set.SetUsage([this] { out.Write("<usage>\n"); });
  }
  // Declared before the set, so it is destroyed after the set that points to it.
  io::StringWriter out;
  FlagSet set;
  bool help = false;
  bool v = false;
  std::string secret;
};

TEST(FlagSetTest, ParsesByTheToolsRules) {
  struct Case {
    Args args;
    bool help, v;
    std::string secret;
    Args left;
    std::string output;  // messages and usage written; "" when none
    bool define_help = true;
  };
  const Case cases[] = {
      {{}, false, false, "", {}, ""},
      {{"-v", "token", "-help"}, false, true, "", {"token", "-help"}, ""},
      {{"--v", "--help"}, true, true, "", {}, ""},
      {{"--", "-v"}, false, false, "", {"-v"}, ""},
      {{"-v", "--"}, false, true, "", {}, ""},
      {{"-", "-v"}, false, false, "", {"-", "-v"}, ""},
      {{"", "-v"}, false, false, "", {"", "-v"}, ""},
      {{"-v", "false"}, false, true, "", {"false"}, ""},
      {{"-secret", "-x", "id"}, false, false, "-x", {"id"}, ""},
      {{"-secret", "-help", "id"}, false, false, "-help", {"id"}, ""},
      {{"-secret", "--"}, false, false, "--", {}, ""},
      {{"-secret=", "id"}, false, false, "", {"id"}, ""},
      {{"--secret=a=b"}, false, false, "a=b", {}, ""},
      {{"-secret", "f", "-secret=g", "id"}, false, false, "g", {"id"}, ""},
      {{"-help", "-help=false"}, false, false, "", {}, ""},
      {{"-secret"}, false, false, "", {},
       "flag needs an argument: -secret\n<usage>\n"},
      {{"---x"}, false, false, "", {}, "bad flag syntax: ---x\n<usage>\n"},
      {{"-=x"}, false, false, "", {}, "bad flag syntax: -=x\n<usage>\n"},
      {{"--=x"}, false, false, "", {}, "bad flag syntax: --=x\n<usage>\n"},
      {{"-x=1", "-v"}, false, false, "", {"-v"},
       "flag provided but not defined: -x\n<usage>\n"},
      {{"-V"}, false, false, "", {}, "flag provided but not defined: -V\n<usage>\n"},
      {{"-v", "-x"}, false, true, "", {}, "flag provided but not defined: -x\n<usage>\n"},
      {{"-h"}, false, false, "", {}, "<usage>\n"},
      {{"--h=1"}, false, false, "", {}, "<usage>\n"},
      {{"-help"}, false, false, "", {}, "<usage>\n", false},
      {{"-help=x"}, false, false, "", {}, "<usage>\n", false},
      {{"-v=maybe"}, false, false, "", {},
       "invalid boolean value \"maybe\" for -v: parsing \"maybe\": invalid syntax\n<usage>\n"},
      {{"-v", "-v="}, false, false, "", {},
       "invalid boolean value \"\" for -v: parsing \"\": invalid syntax\n<usage>\n"},
      {{"-help=a\"\n"}, false, false, "", {},
       "invalid boolean value \"a\\\"\\n\" for -help: parsing \"a\\\"\\n\": invalid "
       "syntax\n<usage>\n"},
  };
  for (const Case& c : cases) {
    std::string trace;
    // The brackets make empty arguments and blanks visible in a failure message.
    for (const std::string& a : c.args) trace += "[" + a + "] ";
    SCOPED_TRACE(trace);
    // A new fixture for each row, since a parse changes the bound variables and the output text.
    Fixture f(c.define_help);
    const Error err = f.set.Parse(c.args);
    // Empty expected output stands for success: even a help request, which has no message, runs
    // the usage routine and leaves its mark.
    EXPECT_EQ(err.ok(), c.output.empty());
    EXPECT_EQ(f.out.text(), c.output);
    EXPECT_EQ(f.help, c.help);
    EXPECT_EQ(f.v, c.v);
    EXPECT_EQ(f.secret, c.secret);
    // Leftovers are compared after a success only, so the left column of a failing row is not
    // checked.
    if (err.ok()) {
      EXPECT_EQ(f.set.Args(), c.left);
    }
  }
}

TEST(FlagSetTest, AcceptsEveryTruthValueSpelling) {
  const struct {
    const char* value;
    bool want;
  } cases[] = {{"1", true},  {"t", true},  {"T", true},      {"TRUE", true},
               {"true", true}, {"True", true}, {"0", false},   {"f", false},
               {"F", false}, {"FALSE", false}, {"false", false}, {"False", false}};
  for (const auto& c : cases) {
    Fixture f(true);
    // Starts from the opposite value, so a parse that stored nothing would be caught by the
    // comparison below.
    f.v = !c.want;
    EXPECT_TRUE(f.set.Parse({std::string("-v=") + c.value}).ok()) << c.value;
    EXPECT_EQ(f.v, c.want) << c.value;
  }
  // Spellings are matched exactly: mixed case such as "tRUE" is refused, and blanks are not
  // trimmed.
  for (const char* bad : {"yes", "tRUE", "2", " true", "true "}) {
    Fixture f(true);
    EXPECT_FALSE(f.set.Parse({std::string("-v=") + bad}).ok()) << bad;
  }
}

TEST(FlagSetTest, DefiningAFlagStoresItsDefault) {
  FlagSet set("x", ErrorHandling::kContinue);
  // Both variables start with values other than the defaults, and nothing is parsed, so a change
  // can come only from the definitions.
  bool b = true;
  std::string s = "old";
  set.BoolVar(&b, "b", false, "");
  set.StringVar(&s, "s", "new", "");
  EXPECT_FALSE(b);
  EXPECT_EQ(s, "new");
}

TEST(FlagSetTest, DefaultsListingLayout) {
  io::StringWriter out;
  FlagSet set("prog", ErrorHandling::kContinue);
  set.SetOutput(&out);
  // Several flags share these two variables, which does no harm here because the listing prints
  // the default text kept with each flag. Defining "Z" sets b back to false, yet "on" is still
  // listed with default true.
  bool b = false;
  std::string s;
  set.BoolVar(&b, "v", false, "Print version information");
  set.StringVar(&s, "secret", "", "path to file with secret");
  set.BoolVar(&b, "help", false, "Print usage");
  set.BoolVar(&b, "ab", false, "two letters");
  set.StringVar(&s, "s", "", "short text");
  set.BoolVar(&b, "on", true, "shown default");
  set.StringVar(&s, "name", "a b", "shown\ndefault");
  set.StringVar(&s, "zero", "0", "hidden default");
  set.BoolVar(&b, "Z", false, "capitals sort first");
  // No usage routine was set, so this writes the heading with the name of the set and then the
  // listing.
  set.Usage();
  EXPECT_EQ(out.text(),
            "Usage of prog:\n"
            "  -Z\tcapitals sort first\n"
            "  -ab\n    \ttwo letters\n"
            "  -help\n    \tPrint usage\n"
            "  -name string\n    \tshown\ndefault (default \"a b\")\n"
            "  -on\n    \tshown default (default true)\n"
            "  -s string\n    \tshort text\n"
            "  -secret string\n    \tpath to file with secret\n"
            "  -v\tPrint version information\n"
            "  -zero string\n    \thidden default\n");
}

TEST(FlagSetDeathTest, ExitModeEndsTheProcessWithStatusTwo) {
  // Three ways to fail: an undefined name, a help request and a bad value.
  for (const Args& args : {Args{"-x"}, Args{"-h"}, Args{"-v=maybe"}}) {
    // The block runs in a child process, and the check fails if Parse returns. The empty pattern
    // matches whatever standard error holds; the messages themselves go to the StringWriter.
    EXPECT_EXIT(
        {
          FlagSet set("prog", ErrorHandling::kExit);
          io::StringWriter out;
          set.SetOutput(&out);
          bool v = false;
          set.BoolVar(&v, "v", false, "");
          (void)set.Parse(args);
        },
        ::testing::ExitedWithCode(2), "")
        << args[0];
  }
}

}  // namespace
}  // namespace dorvel::flag

namespace dorvel::flag {
namespace {

// Random argument lists, made of pieces that the parser treats specially and
// of arbitrary bytes: every parse ends, leaves a tail of its arguments, and
// writes its usage exactly when it fails.
TEST(FlagSetTest, RandomArgumentLists) {
  // Joined pieces can form dashes, names, = and values in any order. The three-byte piece is one
  // valid UTF-8 character (KELVIN SIGN), while \xff is never valid, so quoted messages can meet
  // both kinds.
  const std::vector<std::string> pieces = {
      "-", "--", "---", "=", "h", "help", "v", "secret", "x", "true", "maybe",
      "", "\xe2\x84\xaa", "\xff", "\n", "\"", "\\", "0", "T"};
  uint64_t state = 0x9E3779B97F4A7C15u;  // fixed seed: failures repeat
  const auto next = [&state] {
    // A xorshift step. Zero would map to zero for ever, so the starting state must not be zero.
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (int run = 0; run < 20000; ++run) {
    // Between 0 and 5 arguments, each made of 0 to 4 parts; an argument with no parts is empty and
    // ends the flags.
    Args args(next() % 6);
    for (std::string& arg : args) {
      for (size_t n = next() % 5; n > 0; --n) {
        // About one part in four is a single arbitrary byte, which may be a zero byte.
        if (next() % 4 == 0) {
          arg.push_back(static_cast<char>(next() & 0xFF));
        } else {
          arg += pieces[next() % pieces.size()];
        }
      }
    }
    // About half the runs leave help undefined, so both meanings of the name are met.
    Fixture f(next() % 2 == 0);
    const Error err = f.set.Parse(args);
    const Args& left = f.set.Args();
    // Must come before the next check, whose subtraction would otherwise reach before the start of
    // args.
    ASSERT_LE(left.size(), args.size());
    ASSERT_TRUE(std::equal(left.begin(), left.end(), args.end() - left.size()));
    // Usage runs last on each failure, so the mark ends the output even when the message before it
    // quotes odd bytes.
    ASSERT_EQ(!err.ok(), f.out.text().ends_with("<usage>\n")) << run;
  }
}

}  // namespace
}  // namespace dorvel::flag
