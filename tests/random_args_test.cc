// A seeded run of a few thousand random argument vectors through the built
// tool: whatever the bytes, the process-wide flags, the command word and the
// command's flags must end the run cleanly with status 0, 1 or 2.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <thread>

#include "tests/dorvel_e2e.h"

namespace dorvel::e2e {
namespace {

constexpr std::uint32_t kSeed = 20240611;
constexpr int kRuns = 3000;
constexpr int kMaxReported = 10;

// Pieces that steer the vectors towards the flag and dispatch paths.
const std::vector<std::string>& Pieces() {
  static const std::vector<std::string> pieces = {
      "-", "--", "=", "h", "help", "v", "secret", "token", "TOKEN", "tOkEn",
      "to\xe2\x84\xaa" "en", "\xe2\x84\xaa", "\xc4\xb0", "description",
      "true", "false", "1", "0", "T", "maybe", "bt-1234", " ", "\t", "\n",
      "\"", "\\", "\xff", "\xc3", "\xe2\x84", "\xed\xa0\x80",
      "\xf4\x90\x80\x80",
      "%s", "%", "x", "-secret", "-secret=secret", "-help", "--help", "-h",
      "-v", "-v=", "---",
  };
  return pieces;
}

// Spellings of the command word, one of which often starts the arguments.
const std::vector<std::string>& CommandWords() {
  static const std::vector<std::string> words = {
      "token", "TOKEN", "tOkEn", "to\xe2\x84\xaa" "en", "\xe2\x84\xaaoken"};
  return words;
}

class Generator {
 public:
  explicit Generator(std::uint32_t seed) : rng_(seed) {}

  std::vector<std::string> Argv() {
    std::vector<std::string> argv;
    if (Below(50) == 0) return argv;  // not even a program path
    const int start = Below(10);
    if (start < 7) {
      argv.push_back("dorvel");
    } else if (start < 8) {
      argv.push_back("");
    } else {
      argv.push_back(Argument());
    }
    if (Below(2) == 0) {
      argv.push_back(CommandWords()[static_cast<size_t>(
          Below(static_cast<int>(CommandWords().size())))]);
      if (Below(2) == 0) {  // often a secret file, real or not
        static const char* const kFiles[] = {"secret", "token", "h", "help",
                                             "v", "missing"};
        argv.push_back(Below(2) == 0 ? "-secret" : "--secret");
        argv.push_back(Below(4) == 0 ? Argument() : kFiles[Below(6)]);
      }
    }
    const int extra = Below(7);
    for (int i = 0; i < extra; ++i) argv.push_back(Argument());
    return argv;
  }

 private:
  int Below(int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(rng_);
  }

  // No "/" and no "." in any argument: every path the tool may open is a
  // plain name in its working directory, the test's temporary directory.
  char Byte() {
    for (;;) {
      const char c = static_cast<char>(Below(255) + 1);
      if (c != '/' && c != '.') return c;
    }
  }

  std::string Argument() {
    std::string arg;
    if (Below(8) == 0) return arg;  // the empty argument
    const int pieces = 1 + Below(3);
    for (int i = 0; i < pieces; ++i) {
      if (Below(5) == 0) {
        arg += Byte();
      } else {
        arg += Pieces()[static_cast<size_t>(
            Below(static_cast<int>(Pieces().size())))];
      }
    }
    return arg;
  }

  std::mt19937 rng_;
};

// What every run must satisfy, whatever its arguments. Empty when it does.
std::string Violation(const Outcome& o) {
  if (!o.failure.empty()) return o.failure;
  if (!o.exited) return "ended by " + DescribeEnd(o);
  if (o.exit_code < 0 || o.exit_code > 2) return "ended with " + DescribeEnd(o);
  if (o.err.find("Sanitizer") != std::string::npos ||
      o.err.find("runtime error:") != std::string::npos) {
    return "sanitizer report on standard error";
  }
  if (!o.out.empty() && o.out.back() != '\n') {
    return "standard output does not end in a newline";
  }
  if (!o.err.empty() && o.err.back() != '\n') {
    return "standard error does not end in a newline";
  }
  if (o.exit_code == 0 && o.out.empty()) {
    return "status 0 with nothing on standard output";
  }
  if (o.exit_code == 1 && (o.err.empty() || !o.out.empty())) {
    return "status 1 without an error text alone on standard error";
  }
  if (o.exit_code == 2 && o.err.empty()) {
    return "status 2 with nothing on standard error";
  }
  return "";
}

TEST_F(DorvelTest, RandomArgumentVectorsEndCleanly) {
  // Files that the random vectors can name as secret files.
  ASSERT_TRUE(tmp_.WriteFile("secret", "seeded-secret\n"));
  ASSERT_TRUE(tmp_.WriteFile("token", "t"));
  ASSERT_TRUE(tmp_.WriteFile("h", ""));
  ASSERT_TRUE(tmp_.WriteFile("help", "\n"));
  ASSERT_TRUE(tmp_.MakeDir("v"));

  Generator generate(kSeed);
  std::vector<std::vector<std::string>> vectors(kRuns);
  for (auto& argv : vectors) argv = generate.Argv();

  std::vector<Outcome> outcomes(kRuns);
  const unsigned workers =
      std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> pool;
  for (unsigned w = 0; w < workers; ++w) {
    pool.emplace_back([&, w] {
      for (size_t i = w; i < vectors.size(); i += workers) {
        Invocation inv;
        inv.argv = vectors[i];
        inv.cwd = tmp_.path();
        outcomes[i] = RunProgram(kDorvel, inv);
      }
    });
  }
  for (std::thread& t : pool) t.join();

  // The generator must keep reaching every ending, a printed token among
  // them; otherwise the run proves little.
  int endings[3] = {0, 0, 0};
  int tokens = 0;
  for (const Outcome& o : outcomes) {
    if (o.exited && o.exit_code >= 0 && o.exit_code <= 2) {
      ++endings[o.exit_code];
    }
    if (o.exited && o.exit_code == 0 && o.out.size() == 45) ++tokens;
  }
  EXPECT_GT(endings[0], 0);
  EXPECT_GT(endings[1], 0);
  EXPECT_GT(endings[2], 0);
  EXPECT_GT(tokens, 0);
  std::printf(
      "seed %u: %d runs ended with 0, %d with 1, %d with 2; %d tokens\n",
      kSeed, endings[0], endings[1], endings[2], tokens);

  int reported = 0;
  for (size_t i = 0; i < vectors.size() && reported < kMaxReported; ++i) {
    const std::string violation = Violation(outcomes[i]);
    if (violation.empty()) continue;
    ++reported;
    ADD_FAILURE() << "seed " << kSeed << ", run " << i << ": " << violation
                  << "\n  argv: " << DescribeArgv(vectors[i])
                  << "\n  stdout: " << ::testing::PrintToString(outcomes[i].out)
                  << "\n  stderr: "
                  << ::testing::PrintToString(outcomes[i].err);
  }
}

}  // namespace
}  // namespace dorvel::e2e
