// The process-wide flags -help and -v, the version line and the help road,
// as seen from the command line.

#include "tests/dorvel_e2e.h"

namespace dorvel::e2e {
namespace {

const std::string kHelpOut = S(kCommandList);
const std::string kUsage = ProcessUsage("dorvel");

std::vector<Case> ProcessFlagCases() {
  std::vector<Case> cases = {
      // The help road: usage text on stderr, command list on stdout.
      {"NoArguments", {}, kHelpOut, kUsage, 0},
      {"Help", {"-help"}, kHelpOut, kUsage, 0},
      {"HelpWithDoubleDash", {"--help"}, kHelpOut, kUsage, 0},
      {"DoubleDashAlone", {"--"}, kHelpOut, kUsage, 0},
      {"HelpOff", {"-help=false"}, kHelpOut, kUsage, 0},
      {"VersionOff", {"-v=false"}, kHelpOut, kUsage, 0},
      {"VersionZero", {"-v=0"}, kHelpOut, kUsage, 0},
      {"VersionOnThenOff", {"-v=1", "-v=0"}, kHelpOut, kUsage, 0},
      // -help keeps the command from running, even one that would fail.
      {"HelpBeforeCommand",
       {"-help", "token", "-secret", "f.key", "bt-1234"},
       kHelpOut,
       kUsage,
       0},
      {"HelpBeforeUnknownCommand", {"-help", "foo"}, kHelpOut, kUsage, 0},
      {"HelpBeforeFailingCommand", {"-help", "token"}, kHelpOut, kUsage, 0},
      {"HelpBeforeLoneDash", {"-help", "-"}, kHelpOut, kUsage, 0},
      // A false -help lets the command run.
      {"HelpOffThenCommand",
       {"-help=false", "token", "-secret", "f.key", "bt-1234"},
       "EZycfGxrH7xC6Zbq40E3yr5elLpACDrv6K6yajRwUpQ=\n",
       "",
       0},
      {"HelpOffThenUnknownCommand",
       {"-help=false", "foo"},
       "",
       UnknownCommand("foo"),
       1},
      // Arguments that end the flags become the command word.
      {"DoubleDashThenVersionFlag", {"--", "-v"}, "", UnknownCommand("-v"), 1},
      {"DoubleDashThenDoubleDash", {"--", "--"}, "", UnknownCommand("--"), 1},
      {"LoneDash", {"-"}, "", UnknownCommand("-"), 1},
      {"EmptyArgument", {""}, "", UnknownCommand(""), 1},
      {"EmptyArgumentBeforeFlag", {"", "-v"}, "", UnknownCommand(""), 1},
      // A flag after the command word belongs to the command.
      {"VersionFlagAfterCommand",
       {"token", "-v"},
       TokenUsageOut("token"),
       NotDefined("v") + S(kTokenFlagListing),
       2},
      // -h is no flag of the process: the usage text alone, status 2.
      {"H", {"-h"}, "", kUsage, 2},
      {"HWithDoubleDash", {"--h"}, "", kUsage, 2},
      {"HWithValue", {"-h=1"}, "", kUsage, 2},
      {"HWithBadValue", {"-h=maybe"}, "", kUsage, 2},
      {"VersionThenH", {"-v", "-h"}, "", kUsage, 2},
      {"HelpThenH", {"-help", "-h"}, "", kUsage, 2},
      {"HThenUndefined", {"-h", "-x"}, "", kUsage, 2},
      // Undefined names: the message, then the usage text; status 2.
      {"Undefined", {"-x"}, "", NotDefined("x") + kUsage, 2},
      {"UndefinedWithValue", {"--x=1"}, "", NotDefined("x") + kUsage, 2},
      {"VersionThenUndefined", {"-v", "-x"}, "", NotDefined("x") + kUsage, 2},
      {"UndefinedThenH", {"-x", "-h"}, "", NotDefined("x") + kUsage, 2},
      {"HelpThenUndefined", {"-help", "-x"}, "", NotDefined("x") + kUsage, 2},
      {"NamesKeepTheirCase", {"-V"}, "", NotDefined("V") + kUsage, 2},
      {"HelpInCapitals", {"-Help"}, "", NotDefined("Help") + kUsage, 2},
      // Names that begin with "-" or "=".
      {"TripleDash", {"---x"}, "", BadSyntax("---x") + kUsage, 2},
      {"EmptyName", {"-=x"}, "", BadSyntax("-=x") + kUsage, 2},
      {"EmptyNameDoubleDash", {"--=x"}, "", BadSyntax("--=x") + kUsage, 2},
      // Values that are no truth value, quoted with their special bytes
      // escaped.
      {"VersionMaybe",
       {"-v=maybe"},
       "",
       InvalidBoolean("\"maybe\"", "v") + kUsage,
       2},
      {"VersionEmptyValue",
       {"-v="},
       "",
       InvalidBoolean("\"\"", "v") + kUsage,
       2},
      {"HelpEmptyValue",
       {"-help="},
       "",
       InvalidBoolean("\"\"", "help") + kUsage,
       2},
      {"ValueWithQuotesAndControls",
       {"-v=a\"b\\c\td\ne\a\b\f\r\v\x01\x1f\x7f"},
       "",
       InvalidBoolean("\"a\\\"b\\\\c\\td\\ne\\a\\b\\f\\r\\v\\x01\\x1f\\x7f\"",
                      "v") +
           kUsage,
       2},
      {"ValueWithInvalidUtf8",
       // A lone byte, an overlong NUL and an encoded surrogate.
       {"-v=\xff\xc0\x80\xed\xa0\x80"},
       "",
       InvalidBoolean("\"\\xff\\xc0\\x80\\xed\\xa0\\x80\"", "v") + kUsage,
       2},
      {"ValueWithUnicode",
       // é and KELVIN SIGN are printable and kept; ZERO WIDTH SPACE,
       // NEXT LINE and a private-use character are not.
       {"-v=\xc3\xa9\xe2\x84\xaa\xe2\x80\x8b\xc2\x85\xee\x80\x80"},
       "",
       InvalidBoolean("\"\xc3\xa9\xe2\x84\xaa\\u200b\\u0085\\ue000\"", "v") +
           kUsage,
       2},
      {"ValueBeyondBasicPlane",
       // U+1F600 is printable; U+10FFFF is not.
       {"-v=\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf"},
       "",
       InvalidBoolean("\"\xf0\x9f\x98\x80\\U0010ffff\"", "v") + kUsage,
       2},
  };

  // The accepted spellings of a truth value; anything else is refused.
  for (const char* off : {"0", "f", "F", "FALSE", "false", "False"}) {
    cases.push_back({std::string("VersionOffSpelled_") + off,
                     {std::string("-v=") + off},
                     kHelpOut,
                     kUsage,
                     0});
  }
  int refused = 0;
  for (const char* bad :
       {"tRUE", "yes", "on", "2", "+1", " true", "true ", "tru", "FaLsE"}) {
    const std::string quoted = std::string("\"") + bad + "\"";
    cases.push_back({"VersionRefusedSpelling_" + std::to_string(refused++),
                     {std::string("-v=") + bad},
                     "",
                     InvalidBoolean(quoted, "v") + kUsage,
                     2});
  }
  return cases;
}

class ProcessFlagsTest : public DorvelTest,
                         public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    DorvelTest::SetUp();
    ASSERT_TRUE(tmp_.WriteFile("f.key", "secret-F\n"));
  }
};

TEST_P(ProcessFlagsTest, PrintsAndExits) { ExpectCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Dorvel, ProcessFlagsTest,
                         ::testing::ValuesIn(ProcessFlagCases()), CaseName);

// Every argument vector here prints the version line on stdout alone and
// ends with status 0, whatever follows -v.
struct VersionCase {
  std::string name;
  std::vector<std::string> args;
};

class VersionTest : public DorvelTest,
                    public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionTest, PrintsVersionLineOnly) {
  const VersionCase& c = GetParam();
  SCOPED_TRACE("dorvel arguments: " + DescribeArgv(c.args));
  const Outcome outcome = RunDorvel(c.args);
  EXPECT_TRUE(outcome.exited && outcome.exit_code == 0)
      << DescribeEnd(outcome);
  EXPECT_TRUE(IsVersionLine(outcome.out))
      << "standard output: " << ::testing::PrintToString(outcome.out);
  EXPECT_EQ(outcome.err, "");
}

std::vector<VersionCase> VersionCases() {
  std::vector<VersionCase> cases = {
      {"Alone", {"-v"}},
      {"DoubleDash", {"--v"}},
      {"BeforeHelp", {"-v", "-help"}},
      {"AfterHelp", {"-help", "-v"}},
      {"BeforeCommand", {"-v", "token", "-x"}},
      {"BeforeUnknownCommand", {"-v", "foo"}},
      {"BooleanTakesNoNextArgument", {"-v", "false"}},
      {"OffThenOn", {"-v=0", "-v"}},
      {"BeforeDoubleDash", {"-v", "--", "-x"}},
  };
  for (const char* on : {"1", "t", "T", "TRUE", "true", "True"}) {
    cases.push_back({std::string("OnSpelled_") + on,
                     {std::string("-v=") + on}});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(
    Dorvel, VersionTest, ::testing::ValuesIn(VersionCases()),
    [](const ::testing::TestParamInfo<VersionCase>& info) {
      return info.param.name;
    });

// The version text is fixed by the build: every run prints the same line.
TEST_F(DorvelTest, VersionLineIsTheSameInEveryRun) {
  const Outcome first = RunDorvel({"-v"});
  const Outcome second = RunDorvel({"-v=true", "token"}, Streams::kSeparate,
                                   "/elsewhere/named-otherwise");
  EXPECT_EQ(first.out, second.out);
  EXPECT_TRUE(IsVersionLine(second.out))
      << ::testing::PrintToString(second.out);
}

// The shape check that the version cases rely on accepts the one shape.
TEST(VersionLineShape, AcceptsOnlyTheReleaseDescription) {
  EXPECT_TRUE(IsVersionLine("DORVEL, version 01.02-0-gabcdef0\n"));
  EXPECT_TRUE(IsVersionLine("DORVEL, version 24.10-137-g0123456\n"));
  for (const char* bad : {
           "DORVEL, version 01.02-0-gabcdef0",       // no newline
           "DORVEL, version 01.02-0-gabcdef0\n\n",   // more after it
           "DORVEL, version 1.02-0-gabcdef0\n",      // one-digit number
           "DORVEL, version 01.02--gabcdef0\n",      // no commit count
           "DORVEL, version 01.02-0-gABCDEF0\n",     // capital hex
           "DORVEL, version 01.02-0-gabcdef01\n",    // eight hex digits
           "DORVEL, version 01.02-0-abcdef0\n",      // no g
           "dorvel, version 01.02-0-gabcdef0\n",
       }) {
    EXPECT_FALSE(IsVersionLine(bad)) << bad;
  }
}

}  // namespace
}  // namespace dorvel::e2e
