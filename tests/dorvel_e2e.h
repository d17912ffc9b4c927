// Shared pieces of the end-to-end tests of `dorvel`: the texts the tool
// prints, the row type of the case tables, and a fixture that runs the built
// binary inside a fresh temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/process_runner.h"
#include "tests/scoped_temp_dir.h"

namespace dorvel::e2e {

inline const std::string kDorvel = DORVEL_BINARY;

// Characters beyond ASCII, spelled as their UTF-8 bytes.
inline constexpr std::string_view kKelvinSign = "\xe2\x84\xaa";  // U+212A

// The listing of the process-wide flags, after "Usage of PROGRAM:\n".
inline constexpr std::string_view kProcessFlagListing =
    "  -help\n    \tPrint usage\n"
    "  -v\tPrint version information\n";

// The command list, as the help road prints it on standard output.
inline constexpr std::string_view kCommandList =
    "\nCommands:\n   token      Generate token\n";

// The listing of the token command's flags, on standard error.
inline constexpr std::string_view kTokenFlagListing =
    "  -help\n    \tPrint usage\n"
    "  -secret string\n    \tpath to file with secret\n";

// Whether `text` is a whole version line: "DORVEL, version " and a text of
// the shape ^[0-9]{2}\.[0-9]{2}-[0-9]+-g[0-9a-f]{7}$, then a newline.
bool IsVersionLine(std::string_view text);

inline std::string S(std::string_view text) { return std::string(text); }

// The process-wide usage text for the program path `program`.
inline std::string ProcessUsage(std::string_view program) {
  return "Usage of " + S(program) + ":\n" + S(kProcessFlagListing);
}

// The part of the token command's usage text that goes to standard output,
// for the command word as typed.
inline std::string TokenUsageOut(std::string_view word) {
  return "Usage:\t\ndorvel " + S(word) + " <beamtime id>\n\nGenerate token\n";
}

// The command's line of the command list, for the command word as typed.
inline std::string TokenListLine(std::string_view padded_word) {
  return "   " + S(padded_word) + " Generate token\n";
}

inline std::string UnknownCommand(std::string_view word) {
  return "wrong dorvel command: " + S(word) + "\nType 'dorvel --help'\n";
}

inline std::string NotDefined(std::string_view name) {
  return "flag provided but not defined: -" + S(name) + "\n";
}

inline std::string BadSyntax(std::string_view argument) {
  return "bad flag syntax: " + S(argument) + "\n";
}

inline std::string NeedsArgument(std::string_view name) {
  return "flag needs an argument: -" + S(name) + "\n";
}

// `quoted` is the refused value as the parser quotes it, quotes included.
inline std::string InvalidBoolean(std::string_view quoted,
                                  std::string_view name) {
  return "invalid boolean value " + S(quoted) + " for -" + S(name) +
         ": parsing " + S(quoted) + ": invalid syntax\n";
}

// One run of the tool and what it must print and return. Arguments and
// expected texts may hold "{tmp}", which stands for the absolute path of
// the test's temporary directory.
struct Case {
  std::string name;               // test name: letters, digits, underscores
  std::vector<std::string> args;  // after the program path
  std::string out;
  std::string err;
  int status = 0;
};

inline std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// Runs the tool with its working directory in a fresh temporary directory,
// so relative secret paths resolve there and nothing outside is touched.
class DorvelTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(tmp_.path().empty()); }

  // Replaces every "{tmp}" in `text` with the temporary directory's path.
  std::string Expand(std::string text) const;

  Outcome RunDorvel(const std::vector<std::string>& args,
                    Streams streams = Streams::kSeparate,
                    const std::string& argv0 = "dorvel") const;
  Outcome RunArgv(std::vector<std::string> argv,
                  Streams streams = Streams::kSeparate,
                  bool ignore_sigpipe = false) const;

  // Runs `c` and checks both streams and the exit status byte for byte.
  void ExpectCase(const Case& c) const;

  ScopedTempDir tmp_;
};

// Checks that `outcome` is a normal exit with `status` and the given texts.
void ExpectExit(const Outcome& outcome, const std::string& out,
                const std::string& err, int status);

}  // namespace dorvel::e2e
