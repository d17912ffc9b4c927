/*
 * Turns an expected result into a run of the built binary plus gtest checks. ExpectCase fills in
 * the temporary path, sends the arguments through RunDorvel and RunArgv to RunProgram, and hands
 * the outcome to ExpectExit. The checks there are non-fatal, so one run can report a wrong status
 * and wrong texts together.
 */
#include "tests/dorvel_e2e.h"

#include <utility>

namespace dorvel::e2e {

bool IsVersionLine(std::string_view text) {
  static constexpr std::string_view kPrefix = "DORVEL, version ";
  if (text.substr(0, kPrefix.size()) != kPrefix) return false;
  size_t at = kPrefix.size();
  // Greedy, without backtracking: it moves `at` past at most `max` matching characters and fails
  // below `min`. With "gabcdef01\n", the hex step stops after seven digits and leaves "1\n", which
  // the final comparison refuses.
  auto take = [&](auto is_wanted, size_t min, size_t max) {
    size_t n = 0;
    while (at < text.size() && n < max && is_wanted(text[at])) ++at, ++n;
    return n >= min;
  };
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  auto hex = [digit](char c) { return digit(c) || (c >= 'a' && c <= 'f'); };
  auto is = [](char want) { return [want](char c) { return c == want; }; };
  return take(digit, 2, 2) && take(is('.'), 1, 1) && take(digit, 2, 2) &&
         take(is('-'), 1, 1) && take(digit, 1, text.size()) &&
         take(is('-'), 1, 1) && take(is('g'), 1, 1) && take(hex, 7, 7) &&
         text.substr(at) == "\n";
}

std::string DorvelTest::Expand(std::string text) const {
  static constexpr std::string_view kMark = "{tmp}";
  // The search resumes behind the inserted path, so a path that itself held the mark would not be
  // expanded again and the loop ends.
  for (size_t at = text.find(kMark); at != std::string::npos;
       at = text.find(kMark, at + tmp_.path().size())) {
    text.replace(at, kMark.size(), tmp_.path());
  }
  return text;
}

Outcome DorvelTest::RunDorvel(const std::vector<std::string>& args,
                              Streams streams,
                              const std::string& argv0) const {
  std::vector<std::string> argv{argv0};
  // Only the arguments are expanded; argv0 reaches the program unchanged.
  for (const std::string& arg : args) argv.push_back(Expand(arg));
  return RunArgv(std::move(argv), streams);
}

Outcome DorvelTest::RunArgv(std::vector<std::string> argv, Streams streams,
                            bool ignore_sigpipe) const {
  Invocation inv;
  inv.argv = std::move(argv);
  inv.cwd = tmp_.path();
  inv.streams = streams;
  inv.ignore_sigpipe = ignore_sigpipe;
  return RunProgram(kDorvel, inv);
}

void DorvelTest::ExpectCase(const Case& c) const {
  SCOPED_TRACE("dorvel arguments: " + DescribeArgv(c.args));
  ExpectExit(RunDorvel(c.args), Expand(c.out), Expand(c.err), c.status);
}

void ExpectExit(const Outcome& outcome, const std::string& out,
                const std::string& err, int status) {
  // The exit code counts only after a normal exit, so a signal or a failed start is reported
  // through DescribeEnd.
  EXPECT_TRUE(outcome.exited && outcome.exit_code == status)
      << "expected exit " << status << ", got " << DescribeEnd(outcome);
  EXPECT_EQ(outcome.out, out) << "standard output";
  EXPECT_EQ(outcome.err, err) << "standard error";
}

}  // namespace dorvel::e2e
