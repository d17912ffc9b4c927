// How the tool meets the process around it: the program path in the usage
// text, an empty argument vector, the order of its two output streams on
// one pipe, and a reader of its output that has gone away.

#include <signal.h>

#include "tests/dorvel_e2e.h"

namespace dorvel::e2e {
namespace {

const std::string kOddPath = "/some/odd path/dorvel-x";

struct ProgramPathCase {
  std::string name;
  std::string argv0;
  Case run;
};

class ProgramPathTest : public DorvelTest,
                        public ::testing::WithParamInterface<ProgramPathCase> {
};

// The process-wide usage text names the program exactly as started; the
// texts of the command layer always say "dorvel".
TEST_P(ProgramPathTest, UsageNamesProgramAsStarted) {
  const ProgramPathCase& p = GetParam();
  SCOPED_TRACE("argv[0] " + DescribeArgv({p.argv0}) + ", arguments " +
               DescribeArgv(p.run.args));
  ExpectExit(RunDorvel(p.run.args, Streams::kSeparate, p.argv0), p.run.out,
             p.run.err, p.run.status);
}

INSTANTIATE_TEST_SUITE_P(
    Dorvel, ProgramPathTest,
    ::testing::Values(
        ProgramPathCase{"OddPathHelp",
                        kOddPath,
                        {"", {}, S(kCommandList), ProcessUsage(kOddPath), 0}},
        ProgramPathCase{"OddPathH",
                        kOddPath,
                        {"", {"-h"}, "", ProcessUsage(kOddPath), 2}},
        ProgramPathCase{"OddPathUndefined",
                        kOddPath,
                        {"",
                         {"-x"},
                         "",
                         NotDefined("x") + ProcessUsage(kOddPath),
                         2}},
        ProgramPathCase{"OddPathTokenUsage",
                        kOddPath,
                        {"",
                         {"token", "-help"},
                         TokenUsageOut("token"),
                         S(kTokenFlagListing),
                         0}},
        ProgramPathCase{"OddPathUnknownCommand",
                        kOddPath,
                        {"", {"foo"}, "", UnknownCommand("foo"), 1}},
        ProgramPathCase{"EmptyPath",
                        "",
                        {"", {}, S(kCommandList), ProcessUsage(""), 0}},
        ProgramPathCase{"RawBytesPath",
                        "dorvel\xff\nx",
                        {"",
                         {"-help"},
                         S(kCommandList),
                         ProcessUsage("dorvel\xff\nx"),
                         0}}),
    [](const ::testing::TestParamInfo<ProgramPathCase>& info) {
      return info.param.name;
    });

// Started with argv = {NULL}, the tool names itself "dorvel". Linux since
// 5.18 hands such a program the vector {""} instead; the probe tells which
// of the two the tool is given here.
TEST_F(DorvelTest, EmptyArgumentVectorTakesTheHelpRoad) {
  Invocation probe;
  const Outcome seen = RunProgram(ARGC_PROBE_BINARY, probe);
  ASSERT_TRUE(seen.exited) << DescribeEnd(seen);
  ASSERT_TRUE(seen.exit_code == 0 || seen.exit_code == 1) << seen.exit_code;
  const std::string program = seen.exit_code == 0 ? "dorvel" : "";

  ExpectExit(RunArgv({}), S(kCommandList), ProcessUsage(program), 0);
}

struct SharedPipeCase {
  std::string name;
  std::vector<std::string> args;
  std::string both;  // stdout and stderr as they interleave
  int status;
};

class SharedPipeTest : public DorvelTest,
                       public ::testing::WithParamInterface<SharedPipeCase> {};

// With both streams on one pipe, every piece arrives in the order printed.
TEST_P(SharedPipeTest, PiecesKeepTheirOrder) {
  const SharedPipeCase& c = GetParam();
  SCOPED_TRACE("dorvel arguments: " + DescribeArgv(c.args));
  const Outcome outcome = RunDorvel(c.args, Streams::kShared);
  EXPECT_TRUE(outcome.exited && outcome.exit_code == c.status)
      << "expected exit " << c.status << ", got " << DescribeEnd(outcome);
  EXPECT_EQ(outcome.out, c.both);
}

INSTANTIATE_TEST_SUITE_P(
    Dorvel, SharedPipeTest,
    ::testing::Values(
        // usage (stderr), then the command list (stdout)
        SharedPipeCase{"NoArguments", {},
                       ProcessUsage("dorvel") + S(kCommandList), 0},
        // message (stderr), usage lines (stdout), listing (stderr)
        SharedPipeCase{"TokenUndefinedFlag",
                       {"token", "-x", "bt-1234"},
                       NotDefined("x") + TokenUsageOut("token") +
                           S(kTokenFlagListing),
                       2},
        SharedPipeCase{"TokenSecretWithoutValue",
                       {"token", "-secret"},
                       NeedsArgument("secret") + TokenUsageOut("token") +
                           S(kTokenFlagListing),
                       2},
        // usage lines (stdout), listing (stderr)
        SharedPipeCase{"TokenHelp",
                       {"token", "-help"},
                       TokenUsageOut("token") + S(kTokenFlagListing),
                       0},
        SharedPipeCase{"TokenH",
                       {"token", "-h"},
                       TokenUsageOut("token") + S(kTokenFlagListing),
                       2}),
    [](const ::testing::TestParamInfo<SharedPipeCase>& info) {
      return info.param.name;
    });

// A reader that has gone away ends the tool by SIGPIPE, also when it was
// started with SIGPIPE ignored; what it wrote to stderr before stays there.
TEST_F(DorvelTest, WriteToClosedPipeEndsBySigpipe) {
  const struct {
    std::vector<std::string> args;
    std::string err_before;
  } cases[] = {
      {{"token", "description"}, ""},
      {{}, ProcessUsage("dorvel")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("dorvel arguments: " + DescribeArgv(c.args));
    std::vector<std::string> argv{"dorvel"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const Outcome outcome =
        RunArgv(argv, Streams::kStdoutClosed, /*ignore_sigpipe=*/true);
    EXPECT_TRUE(outcome.signaled && outcome.term_signal == SIGPIPE)
        << DescribeEnd(outcome);
    EXPECT_EQ(outcome.err, c.err_before);
  }
}

}  // namespace
}  // namespace dorvel::e2e

namespace dorvel::e2e {
namespace {

struct FailedWriteCase {
  std::string name;
  std::vector<std::string> args;
  std::string err_before;  // what the road writes on stderr by itself
  int status;              // the status when stdout takes nothing
};

class FailedWriteTest : public DorvelTest,
                        public ::testing::WithParamInterface<FailedWriteCase> {
 protected:
  void SetUp() override {
    DorvelTest::SetUp();
    ASSERT_TRUE(tmp_.WriteFile("f.key", "secret-F\n"));
  }
};

// A road whose product goes to standard output fails when that product
// cannot be written: the write's error follows what the road wrote on
// standard error, once, and the status is 1. A road that ends with status 2
// keeps it and adds nothing.
TEST_P(FailedWriteTest, IsReportedOnce) {
  const FailedWriteCase& c = GetParam();
  const struct {
    Streams streams;
    const char* cause;
  } outputs[] = {
      {Streams::kStdoutFull, "no space left on device"},
      {Streams::kStdoutNotOpen, "bad file descriptor"},
  };
  for (const auto& output : outputs) {
    SCOPED_TRACE(std::string("dorvel arguments: ") + DescribeArgv(c.args) +
                 ", standard output: " + output.cause);
    const std::string report =
        c.status == 1 ? "write /dev/stdout: " + S(output.cause) + "\n" : "";
    ExpectExit(RunDorvel(c.args, output.streams), "", c.err_before + report,
               c.status);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dorvel, FailedWriteTest,
    ::testing::Values(
        FailedWriteCase{"Token", {"token", "-secret", "f.key", "bt-1234"}, "", 1},
        FailedWriteCase{"Version", {"-v"}, "", 1},
        FailedWriteCase{"CommandList", {}, ProcessUsage("dorvel"), 1},
        FailedWriteCase{"HelpCommandList", {"-help"}, ProcessUsage("dorvel"), 1},
        FailedWriteCase{"TokenUsage", {"token", "-help"}, S(kTokenFlagListing), 1},
        FailedWriteCase{"TokenListLine", {"token", "description"}, "", 1},
        FailedWriteCase{"TokenH", {"token", "-h"}, S(kTokenFlagListing), 2},
        FailedWriteCase{"TokenUndefinedFlag",
                        {"token", "-x", "bt-1234"},
                        NotDefined("x") + S(kTokenFlagListing),
                        2}),
    [](const ::testing::TestParamInfo<FailedWriteCase>& info) {
      return info.param.name;
    });

}  // namespace
}  // namespace dorvel::e2e
