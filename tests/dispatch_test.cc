// Dispatch of the command word and the command's line in description mode.

#include "tests/dorvel_e2e.h"

namespace dorvel::e2e {
namespace {

const std::string kK = S(kKelvinSign);
const std::string kTokenF = "EZycfGxrH7xC6Zbq40E3yr5elLpACDrv6K6yajRwUpQ=\n";
const std::string kSecretMissed = "secret file missed \n";

Case RunsToken(std::string name, std::string word) {
  return {std::move(name), {word, "-secret", "f.key", "bt-1234"}, kTokenF,
          "", 0};
}

Case Unknown(std::string name, std::string word) {
  return {std::move(name), {word}, "", UnknownCommand(word), 1};
}

std::vector<Case> DispatchCases() {
  return {
      // The word is matched without regard to letter case; KELVIN SIGN
      // lower-cases to k anywhere but in the first place.
      RunsToken("Lower", "token"),
      RunsToken("Upper", "TOKEN"),
      RunsToken("Capitalised", "Token"),
      RunsToken("Mixed", "tOkEn"),
      RunsToken("KelvinSign", "to" + kK + "en"),
      RunsToken("UpperWithKelvinSign", "TO" + kK + "EN"),
      // Description mode: the line of the command list, the word as typed,
      // padded by characters, not bytes.
      {"Description",
       {"token", "description"},
       TokenListLine("token     "),
       "",
       0},
      {"DescriptionAsTyped",
       {"TOKEN", "description"},
       TokenListLine("TOKEN     "),
       "",
       0},
      {"DescriptionKelvinSignPadsByCharacters",
       {"to" + kK + "en", "description"},
       TokenListLine("to" + kK + "en     "),
       "",
       0},
      // Anything but exactly the one argument "description" is no
      // description mode: the command does its usual work.
      {"DescriptionCapitalised",
       {"token", "Description"},
       "",
       kSecretMissed,
       1},
      {"DescriptionUpper", {"token", "DESCRIPTION"}, "", kSecretMissed, 1},
      {"DescriptionWithBlank", {"token", "description "}, "", kSecretMissed, 1},
      {"DescriptionThenMore",
       {"token", "description", "x"},
       "",
       kSecretMissed,
       1},
      {"DescriptionAfterOther",
       {"token", "x", "description"},
       "",
       kSecretMissed,
       1},
      // Words that name no command: the error shows the word as typed.
      Unknown("Foo", "foo"),
      Unknown("Longer", "tokens"),
      Unknown("Shorter", "toke"),
      Unknown("TrailingBlank", "token "),
      Unknown("LeadingBlank", " token"),
      Unknown("OperationName", "commandtoken"),
      Unknown("OperationNameAsWritten", "CommandToken"),
      Unknown("DescriptionWord", "description"),
      Unknown("KelvinSignFirst", kK + "oken"),
      Unknown("CyrillicO", "t\xd0\x9e" "ken"),      // U+041E
      Unknown("GreekEpsilon", "tok\xce\x95n"),      // U+0395
      Unknown("FullwidthN", "toke\xef\xbc\xae"),    // U+FF2E
      Unknown("InvalidByte", "tok\xff" "en"),
      Unknown("TruncatedKelvinSign", "to\xe2\x84" "en"),
  };
}

class DispatchTest : public DorvelTest,
                     public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    DorvelTest::SetUp();
    ASSERT_TRUE(tmp_.WriteFile("f.key", "secret-F\n"));
  }
};

TEST_P(DispatchTest, PrintsAndExits) { ExpectCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Dorvel, DispatchTest,
                         ::testing::ValuesIn(DispatchCases()), CaseName);

}  // namespace
}  // namespace dorvel::e2e
