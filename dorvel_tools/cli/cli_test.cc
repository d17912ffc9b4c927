/*
 * Runs the dispatcher, the command list and the help output with outBuf pointed at a string, so
 * that the printed text can be compared exactly. The tests follow a word from its folding through
 * the lookup to the errors that come back, and then cover the list lines and the flag set. No test
 * gets as far as reading a secret, so no file is needed.
 */
#include "dorvel_tools/cli/cli.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dorvel_common/io/writer.h"
#include "dorvel_tools/cli/token.h"

namespace dorvel::cli {
namespace {

// Points outBuf at a string for the length of a test.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // outBuf is shared by the whole process, so the old writer is kept and put back for the next
    // test.
    saved_ = outBuf;
    outBuf = &out_;
  }
  void TearDown() override { outBuf = saved_; }

  io::StringWriter out_;
  io::Writer* saved_ = nullptr;
};

TEST_F(CliTest, CommandWordFolding) {
  // U+212A, the Kelvin sign, lower-cases to a plain "k", so inside the word it still leads to the
  // command. At the start its three bytes are split between the two foldings and stay as they are,
  // which matches nothing. U+0130 lower-cases to "i".
  const struct {
    std::string word, op;
  } cases[] = {
      {"token", "CommandToken"},
      {"TOKEN", "CommandToken"},
      {"tOkEn", "CommandToken"},
      {"to\u212Aen", "CommandToken"},
      {"\u212Aoken", "Command\xe2\x84\xaaoken"},  // the first byte is taken alone
      {"t\u0130", "CommandTi"},
      {"token ", "CommandToken "},
      {"1x", "Command1x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(commandName(c.word), c.op) << c.word;
  }
}

TEST_F(CliTest, WordsThatNameNoCommand) {
  // The operation name is not itself a command word: "CommandToken" folds to
  // "CommandCommandtoken". The arguments would be valid in form, so the refusal comes from the
  // word alone.
  for (const std::string word :
       {"", "foo", "tokens", "toke", "token ", " token", "commandtoken",
        "CommandToken", "description", "\u212Aoken", "t\xc3\xb6ken", "tok\xff"}) {
    const Error err = DoCommand(word, {"-secret", "/nonexistent", "id"});
    EXPECT_EQ(err.message(), "wrong dorvel command: " + word + "\nType 'dorvel --help'");
  }
  EXPECT_EQ(out_.text(), "");
}

TEST_F(CliTest, CommandErrorsComeBackUnchanged) {
  // With no arguments both the id and the secret file are missing, and the id is reported. Giving
  // the id moves the failure on to the secret file.
  EXPECT_EQ(DoCommand("Token", {}).message(), "beamtime id missed ");
  EXPECT_EQ(DoCommand("TOKEN", {"id"}).message(), "secret file missed ");
}

TEST_F(CliTest, DescriptionModeLines) {
  // "token" has 5 characters and gets 5 blanks of padding plus the separating one. The word with
  // the Kelvin sign takes 7 bytes but is also 5 characters, so it is padded alike. Names of 10 or
  // more characters get the separator alone and are not cut.
  const struct {
    std::string name;
    std::vector<std::string> args;
    std::string line;  // "" when the hook answers false
  } cases[] = {
      {"token", {"description"}, "   token      Generate token\n"},
      {"to\u212Aen", {"description"}, "   to\u212Aen      Generate token\n"},
      {"abcdefghij", {"description"}, "   abcdefghij Generate token\n"},
      {"abcdefghijkl", {"description"}, "   abcdefghijkl Generate token\n"},
      {"token", {"Description"}, ""},
      {"token", {"description "}, ""},
      {"token", {"description", "x"}, ""},
      {"token", {"x", "description"}, ""},
      {"token", {}, ""},
  };
  for (const auto& c : cases) {
    out_.Clear();
    const command cmd{c.name, c.args};
    EXPECT_EQ(cmd.description("Generate token"), !c.line.empty()) << c.name;
    EXPECT_EQ(out_.text(), c.line);
  }
}

TEST_F(CliTest, CommandList) {
  PrintAllCommands();
  EXPECT_EQ(out_.text(), "\nCommands:\n   token      Generate token\n");

  out_.Clear();
  printCommandList({});
  EXPECT_EQ(out_.text(), "\nCommands:\n");
}

// Prints its list line and then fails, to show that the line stays while the error is dropped.
Error Failing(command& cmd) {
  (void)cmd.description("Always fails");
  return Error::New("not listed");
}

TEST_F(CliTest, CommandListSkipsForeignEntriesAndDropsErrors) {
  // "Other" lacks the prefix, so its operation is not called and no line appears for it.
  const CommandEntry table[] = {
      {"CommandAaaa", Failing},
      {"CommandToken", CommandToken},
      {"Other", Failing},
  };
  printCommandList(table);
  EXPECT_EQ(out_.text(),
            "\nCommands:\n"
            "   aaaa       Always fails\n"
            "   token      Generate token\n");
}

TEST_F(CliTest, CommandFlagSetSharesTheHelpValue) {
  const command cmd{"TOKEN", {}};
  // Starts from true so that the reset made by the new set can be seen.
  flHelp = true;
  auto set = cmd.createDefaultFlagset("Generate token", "<beamtime id>");
  EXPECT_FALSE(flHelp);  // making a set clears it
  io::StringWriter err;
  // The usage text goes to outBuf and the flag listing to the set's own output, so the two are
  // caught in separate strings.
  set->SetOutput(&err);
  EXPECT_FALSE(printHelp(*set));
  EXPECT_EQ(out_.text() + err.text(), "");

  ASSERT_TRUE(set->Parse({"-help"}).ok());
  EXPECT_TRUE(printHelp(*set));
  EXPECT_EQ(out_.text(), "Usage:\t\ndorvel TOKEN <beamtime id>\n\nGenerate token\n");
  EXPECT_EQ(err.text(), "  -help\n    \tPrint usage\n");
}

}  // namespace
}  // namespace dorvel::cli
