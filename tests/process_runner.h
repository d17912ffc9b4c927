// Runs a program as a child process with a chosen argument vector and
// collects what it writes and how it ended. The end-to-end tests use it to
// run the built `dorvel` exactly as a shell or a script would.
#pragma once

#include <string>
#include <vector>

namespace dorvel::e2e {

// How the child's standard output and standard error are connected.
enum class Streams {
  kSeparate,      // one pipe each: Outcome::out and Outcome::err
  kShared,        // both on one pipe, in the order written: Outcome::out
  kStdoutClosed,  // stdout is a pipe whose reader is already gone;
                  // stderr is collected in Outcome::err
  kStdoutFull,    // stdout is /dev/full, where every write fails with
                  // ENOSPC; stderr is collected in Outcome::err
  kStdoutNotOpen,  // the child starts with no descriptor 1 at all;
                   // stderr is collected in Outcome::err
};

struct Invocation {
  // The whole argument vector, argv[0] included. May be empty: the child is
  // then started with argv = {NULL}.
  std::vector<std::string> argv;
  // Working directory of the child; empty keeps the parent's.
  std::string cwd;
  Streams streams = Streams::kSeparate;
  // Start the child with SIGPIPE ignored, as some shells and daemons do.
  bool ignore_sigpipe = false;
};

struct Outcome {
  std::string out;
  std::string err;
  bool exited = false;  // ended through exit; exit_code is valid
  int exit_code = -1;
  bool signaled = false;  // ended by a signal; term_signal is valid
  int term_signal = 0;
  long max_rss_kib = 0;  // the child's peak resident memory
  // Not empty when the child could not be run or did not end in time.
  std::string failure;
};

// Runs `program` with `inv` and waits for it. The child's standard input is
// /dev/null. A child that runs longer than `timeout_seconds` is killed and
// reported through Outcome::failure. Safe to call from several threads.
[[nodiscard]] Outcome RunProgram(const std::string& program,
                                 const Invocation& inv,
                                 int timeout_seconds = 60);

// "exit 2", "signal 13 (Broken pipe)" or the failure text.
std::string DescribeEnd(const Outcome& outcome);

// The arguments as a readable, C-escaped list for failure messages.
std::string DescribeArgv(const std::vector<std::string>& argv);

}  // namespace dorvel::e2e
