// The token command: its usage text and flag errors, and the token it
// prints for a beamtime from a real secret file.
//
// The expected tokens were computed apart from the tool, with
//   printf %s 'ID' | openssl dgst -sha256 -mac HMAC -macopt hexkey:KEYHEX
//     -binary | base64 | tr '+/' '-_'
// (one command line), where KEYHEX is the secret's bytes in hex; the empty
// secret was signed with the key 00, which HMAC pads to the same block as
// the empty key.

#include <sys/stat.h>
#include <unistd.h>

#include "tests/dorvel_e2e.h"

namespace dorvel::e2e {
namespace {

const std::string kK = S(kKelvinSign);

// Tokens of the beamtime "bt-1234" unless the name says otherwise.
const std::string kTokF = "EZycfGxrH7xC6Zbq40E3yr5elLpACDrv6K6yajRwUpQ=\n";
const std::string kTokFUpperId =  // BT-1234
    "5pLKrh0CNKA9-v_pHrwKUAh_wcNv6dh12kWzogNuuKs=\n";
const std::string kTokFDashX = "91g6C9QL7ArOOcxrlJ7yyK4cLmzYjm88QDoc44O0au8=\n";
const std::string kTokFDash = "lWn-j3KyvAD-O2bbAQUufDmiPLIai4YY-RydJN7ZSGM=\n";
const std::string kTokFDashHelp =
    "n3gL6uaWRGjp7PTbnId74YXydbmyhm-AOC4shCd1glo=\n";
const std::string kTokFDescription =
    "wJTSn2I0-jN8u1YQ1e-DLCEXmPvBKBH9wNggVzsT_Us=\n";
const std::string kTokFRawBytes =  // b, U+00E9, byte 0xff
    "xeurY3x6ydH3XHF74BfKqF4s7X88Olc_e0Pz4D70yV0=\n";
const std::string kTokG = "NhaVG6bLZUXv24cDJhuUc0tSYXmVvE5y7wTAfMHRq4o=\n";
const std::string kTokCrlf = "pXPRUaU6vuKkORtpjmhVq5AkTVp_DwcUOuVcU86P8gY=\n";
const std::string kTokLf = "VQsubDQo3ey9qKBGtv9qPGwqdhGw5tNI1fDMtHbBuag=\n";
const std::string kTokEmpty = "3iMRy8Fwcw-5XtC0TKxW0ZTP4WVqCMEVBZFTe1JQRVo=\n";
const std::string kTokBlanks = "vqA6dCj0NyuGzQRFFbMjjKZZZP21jtD0dmt9uDnIRjM=\n";
const std::string kTokLong = "8lX4RCavs5WswPIF1YGOh9B3139I5rXx6U2Mbi-mK7I=\n";
const std::string kTokNul = "Dxu1BvTXLjFpUFGz-xyrJNlTxDuCY1DPWSZr41RuKWY=\n";
const std::string kTokDashHelpFile =
    "bYzbbivP0jt3C5_bUn7bnlBhIpdTJDXefSL0VMPTbPo=\n";

const std::string kIdMissed = "beamtime id missed \n";
const std::string kSecretMissed = "secret file missed \n";
const std::string kListing = S(kTokenFlagListing);
const std::string kUsageOut = TokenUsageOut("token");

// The secret files every case can use, in the working directory.
class TokenCommandTest : public DorvelTest,
                         public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    DorvelTest::SetUp();
    const struct {
      const char* name;
      std::string content;
    } files[] = {
        {"f.key", "secret-F\n"},
        {"g.key", "other-G"},
        {"multi.key", "secret-F\nsecond line\n"},
        {"crlf.key", "crlf-key\r\nsecond\r\n"},
        {"lf.key", "crlf-key\nsecond\n"},
        {"empty.key", ""},
        {"nl-first.key", "\nafter-newline\n"},
        {"nl-only.key", "\n"},
        {"blanks.key", " \tspaced key\t \nrest\n"},
        {"long.key",  // 100 bytes: longer than the HMAC block
         "0123456789012345678901234567890123456789"
         "0123456789012345678901234567890123456789"
         "01234567890123456789\n"},
        {"nul.key", std::string("ab\0cd\nrest", 10)},
        {"-help", "dash-help-key\n"},
    };
    for (const auto& f : files) ASSERT_TRUE(tmp_.WriteFile(f.name, f.content));
    ASSERT_TRUE(tmp_.MakeDir("dir.key"));
  }
};

TEST_P(TokenCommandTest, PrintsAndExits) { ExpectCase(GetParam()); }

std::vector<Case> UsageCases() {
  return {
      // -help: the usage text, status 0; nothing is checked or read.
      {"Help", {"token", "-help"}, kUsageOut, kListing, 0},
      {"HelpWithDoubleDash", {"token", "--help"}, kUsageOut, kListing, 0},
      {"HelpWithTrueValue", {"token", "-help=T"}, kUsageOut, kListing, 0},
      {"HelpShowsWordAsTyped",
       {"TOKEN", "-help"},
       TokenUsageOut("TOKEN"),
       kListing,
       0},
      {"HelpShowsKelvinSignAsTyped",
       {"to" + kK + "en", "-help"},
       TokenUsageOut("to" + kK + "en"),
       kListing,
       0},
      {"HelpAfterSecretOfMissingFile",
       {"token", "-secret", "missing.key", "-help"},
       kUsageOut,
       kListing,
       0},
      {"HelpAfterSecretAndBeforeId",
       {"token", "-secret", "f.key", "-help", "bt-1234"},
       kUsageOut,
       kListing,
       0},
      // -h: the same usage text, status 2.
      {"H", {"token", "-h"}, kUsageOut, kListing, 2},
      {"HWithDoubleDash", {"token", "--h"}, kUsageOut, kListing, 2},
      {"HWithValue", {"token", "-h=1"}, kUsageOut, kListing, 2},
      // Flag errors: the message, the usage text, status 2.
      {"Undefined",
       {"token", "-x", "bt-1234"},
       kUsageOut,
       NotDefined("x") + kListing,
       2},
      {"UndefinedNamesKeepTheirCase",
       {"token", "-Secret", "f.key", "bt-1234"},
       kUsageOut,
       NotDefined("Secret") + kListing,
       2},
      {"UndefinedWinsOverHelp",
       {"token", "-help", "-x", "bt-1234"},
       kUsageOut,
       NotDefined("x") + kListing,
       2},
      {"UndefinedAfterGoodFlags",
       {"token", "-secret", "f.key", "-help=false", "-v", "bt-1234"},
       kUsageOut,
       NotDefined("v") + kListing,
       2},
      {"SecretWithoutValue",
       {"token", "-secret"},
       kUsageOut,
       NeedsArgument("secret") + kListing,
       2},
      {"SecretWithoutValueDoubleDash",
       {"token", "--secret"},
       kUsageOut,
       NeedsArgument("secret") + kListing,
       2},
      {"TripleDash",
       {"token", "---x"},
       kUsageOut,
       BadSyntax("---x") + kListing,
       2},
      {"EmptyName",
       {"token", "-=x"},
       kUsageOut,
       BadSyntax("-=x") + kListing,
       2},
      {"HelpMaybe",
       {"token", "-help=maybe"},
       kUsageOut,
       InvalidBoolean("\"maybe\"", "help") + kListing,
       2},
      {"HelpEmptyValue",
       {"token", "-help="},
       kUsageOut,
       InvalidBoolean("\"\"", "help") + kListing,
       2},
      // Flags that do not ask for help let the command go on.
      {"HelpOff",
       {"token", "-help=false", "-secret", "f.key", "bt-1234"},
       kTokF,
       "",
       0},
      {"HelpOnThenOff",
       {"token", "-help", "-help=0", "-secret", "f.key", "bt-1234"},
       kTokF,
       "",
       0},
      {"SecretTakesDashHelpAsPath",
       {"token", "-secret", "-help", "bt-1234"},
       kTokDashHelpFile,
       "",
       0},
      {"HelpAfterIdIsNoFlag",
       {"token", "bt-1234", "-help"},
       "",
       kSecretMissed,
       1},
      {"HelpAfterDoubleDashIsNoFlag",
       {"token", "--", "-help"},
       "",
       kSecretMissed,
       1},
      {"HelpAfterDoubleDashIsTheId",
       {"token", "-secret", "f.key", "--", "-help"},
       kTokFDashHelp,
       "",
       0},
  };
}

INSTANTIATE_TEST_SUITE_P(Usage, TokenCommandTest,
                         ::testing::ValuesIn(UsageCases()), CaseName);

std::vector<Case> TokenCases() {
  auto sign = [](std::string name, std::string file, std::string id,
                 std::string token) -> Case {
    return {std::move(name), {"token", "-secret", file, id}, token, "", 0};
  };
  auto fails = [](std::string name, std::vector<std::string> args,
                  std::string err) -> Case {
    return {std::move(name), std::move(args), "", std::move(err), 1};
  };
  return {
      // The flag's spellings, the word's case, and what follows the id.
      sign("Token", "f.key", "bt-1234", kTokF),
      {"SecretWithDoubleDash",
       {"token", "--secret", "f.key", "bt-1234"},
       kTokF,
       "",
       0},
      {"SecretWithEquals", {"token", "-secret=f.key", "bt-1234"}, kTokF, "", 0},
      {"SecretWithDoubleDashAndEquals",
       {"token", "--secret=f.key", "bt-1234"},
       kTokF,
       "",
       0},
      {"UpperWord", {"TOKEN", "-secret", "f.key", "bt-1234"}, kTokF, "", 0},
      {"ArgumentsAfterIdIgnored",
       {"token", "-secret", "f.key", "bt-1234", "-x", "-h", "y"},
       kTokF,
       "",
       0},
      {"LastSecretCounts",
       {"token", "-secret", "f.key", "-secret", "g.key", "bt-1234"},
       kTokG,
       "",
       0},
      {"AbsoluteSecretPath",
       {"token", "-secret", "{tmp}/g.key", "bt-1234"},
       kTokG,
       "",
       0},
      // The id is signed byte for byte, as typed.
      sign("IdCaseMatters", "f.key", "BT-1234", kTokFUpperId),
      sign("IdLoneDash", "f.key", "-", kTokFDash),
      sign("IdDescription", "f.key", "description", kTokFDescription),
      sign("IdRawBytes", "f.key", "b\xc3\xa9\xff", kTokFRawBytes),
      {"IdAfterDoubleDash",
       {"token", "-secret", "f.key", "--", "-x"},
       kTokFDashX,
       "",
       0},
      // The secret is the first line of the file, byte for byte.
      sign("SecretWithoutNewline", "g.key", "bt-1234", kTokG),
      sign("SecretIsFirstLineOnly", "multi.key", "bt-1234", kTokF),
      sign("SecretKeepsCarriageReturn", "crlf.key", "bt-1234", kTokCrlf),
      sign("SecretOfBareNewlines", "lf.key", "bt-1234", kTokLf),
      sign("SecretKeepsBlanksAndTabs", "blanks.key", "bt-1234", kTokBlanks),
      sign("SecretLongerThanBlock", "long.key", "bt-1234", kTokLong),
      sign("SecretWithNulByte", "nul.key", "bt-1234", kTokNul),
      sign("SecretEmptyFirstLine", "nl-first.key", "bt-1234", kTokEmpty),
      sign("SecretOneNewlineOnly", "nl-only.key", "bt-1234", kTokEmpty),
      // The id is checked first, then the secret file, then it is read.
      fails("NoArguments", {"token"}, kIdMissed),
      fails("SecretButNoId", {"token", "-secret", "f.key"}, kIdMissed),
      fails("MissingFileButNoId", {"token", "-secret", "missing.key"},
            kIdMissed),
      fails("EmptyId", {"token", "-secret", "f.key", ""}, kIdMissed),
      fails("EmptyIdAndNoSecret", {"token", ""}, kIdMissed),
      fails("DoubleDashButNoId", {"token", "-secret", "f.key", "--"},
            kIdMissed),
      fails("IdButNoSecret", {"token", "bt-1234"}, kSecretMissed),
      fails("SecretAfterId", {"token", "bt-1234", "-secret", "f.key"},
            kSecretMissed),
      fails("LoneDashIdButNoSecret", {"token", "-"}, kSecretMissed),
      fails("SecretEmptyWithEquals", {"token", "-secret=", "bt-1234"},
            kSecretMissed),
      fails("SecretEmptyArgument", {"token", "-secret", "", "bt-1234"},
            kSecretMissed),
      // Secret files that cannot be used.
      fails("MissingFile", {"token", "-secret", "missing.key", "bt-1234"},
            "open missing.key: no such file or directory\n"),
      fails("MissingFileAbsolute",
            {"token", "-secret", "{tmp}/missing.key", "bt-1234"},
            "open {tmp}/missing.key: no such file or directory\n"),
      fails("PathThroughAFile", {"token", "-secret", "f.key/x", "bt-1234"},
            "open f.key/x: not a directory\n"),
      fails("Directory", {"token", "-secret", "dir.key", "bt-1234"},
            "read dir.key: is a directory\n"),
      fails("EmptyFile", {"token", "-secret", "empty.key", "bt-1234"},
            "empty file\n"),
  };
}

INSTANTIATE_TEST_SUITE_P(Token, TokenCommandTest,
                         ::testing::ValuesIn(TokenCases()), CaseName);

// Root may read any file, so this case only means something for other users.
TEST_F(DorvelTest, TokenRefusesUnreadableSecretFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root can read a file of mode 000";
  ASSERT_TRUE(tmp_.WriteFile("locked.key", "secret-F\n"));
  ASSERT_EQ(::chmod((tmp_.path() + "/locked.key").c_str(), 0), 0);
  ExpectExit(RunDorvel({"token", "-secret", "locked.key", "bt-1234"}), "",
             "open locked.key: permission denied\n", 1);
}

}  // namespace
}  // namespace dorvel::e2e
