#include "tests/process_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

extern char** environ;

namespace dorvel::e2e {
namespace {

// A file descriptor that is closed when it goes out of scope.
class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  // A copy would close the same number twice, and by then another thread might have been given
  // that number for its own file.
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { Close(); }
  int get() const { return fd_; }
  void Reset(int fd) {
    Close();
    fd_ = fd;
  }
  void Close() {
    // -1 marks "no descriptor", so closing twice is harmless; the poll loop in RunProgram reads
    // the same mark as "this pipe is finished".
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

struct Pipe {
  Fd read;
  Fd write;
};

// Both ends close on exec, so a pipe made for one child never leaks into
// another child started at the same time from another thread.
bool MakePipe(Pipe& p, std::string& failure) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    failure = std::string("pipe2: ") + std::strerror(errno);
    return false;
  }
  p.read.Reset(fds[0]);
  p.write.Reset(fds[1]);
  return true;
}

// Only async-signal-safe calls from here to execve: the parent may have
// other threads, whose locks the child does not own.
// With `close_stdout` descriptor 1 is closed once the others are in place.
[[noreturn]] void StartChild(const char* program, char* const* argv,
                             const char* cwd, int in_fd, int out_fd,
                             int err_fd, bool close_stdout,
                             bool ignore_sigpipe, int report_fd) {
  int step_errno = 0;
  if (::dup2(in_fd, STDIN_FILENO) < 0 || ::dup2(out_fd, STDOUT_FILENO) < 0 ||
      ::dup2(err_fd, STDERR_FILENO) < 0 ||
      (close_stdout && ::close(STDOUT_FILENO) != 0)) {
    step_errno = errno;
  } else {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = ignore_sigpipe ? SIG_IGN : SIG_DFL;
    ::sigaction(SIGPIPE, &action, nullptr);
    if (cwd != nullptr && ::chdir(cwd) != 0) {
      step_errno = errno;
    } else {
      ::execve(program, argv, environ);
      step_errno = errno;
    }
  }
  // The report pipe closes on a successful exec; bytes on it mean failure.
  ssize_t ignored = ::write(report_fd, &step_errno, sizeof step_errno);
  (void)ignored;
  ::_exit(127);
}

// Appends what is readable on `fd` to `sink`; closes `fd` at end of file.
void Drain(Fd& fd, std::string& sink) {
  char buf[4096];
  // One read per call, so a talkative stream cannot hold up the others; whatever exceeds 4096
  // bytes makes the next poll return at once.
  ssize_t n = ::read(fd.get(), buf, sizeof buf);
  if (n > 0) {
    sink.append(buf, static_cast<size_t>(n));
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    fd.Close();
  }
}

}  // namespace

Outcome RunProgram(const std::string& program, const Invocation& inv,
                   int timeout_seconds) {
  Outcome result;

  // Everything the child needs is built before fork.
  std::vector<char*> argv;
  argv.reserve(inv.argv.size() + 1);
  for (const std::string& arg : inv.argv) {
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  const char* cwd = inv.cwd.empty() ? nullptr : inv.cwd.c_str();

  Fd in(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) {
    result.failure = std::string("open /dev/null: ") + std::strerror(errno);
    return result;
  }
  Pipe out, err, report;
  if (!MakePipe(out, result.failure) || !MakePipe(report, result.failure)) {
    return result;
  }
  if (inv.streams != Streams::kShared && !MakePipe(err, result.failure)) {
    return result;
  }
  if (inv.streams == Streams::kStdoutClosed) out.read.Close();
  if (inv.streams == Streams::kStdoutFull) {
    out.read.Close();
    out.write.Reset(::open("/dev/full", O_WRONLY | O_CLOEXEC));
    if (out.write.get() < 0) {
      result.failure = std::string("open /dev/full: ") + std::strerror(errno);
      return result;
    }
  }
  const int err_fd =
      inv.streams == Streams::kShared ? out.write.get() : err.write.get();

  const pid_t pid = ::fork();
  if (pid < 0) {
    result.failure = std::string("fork: ") + std::strerror(errno);
    return result;
  }
  if (pid == 0) {
    StartChild(program.c_str(), argv.data(), cwd, in.get(), out.write.get(),
               err_fd, inv.streams == Streams::kStdoutNotOpen,
               inv.ignore_sigpipe, report.write.get());
  }
  in.Close();
  out.write.Close();
  err.write.Close();
  report.write.Close();

  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  auto remaining_ms = [&deadline] {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
  };

  std::string report_bytes;
  bool timed_out = false;
  while (out.read.get() >= 0 || err.read.get() >= 0 ||
         report.read.get() >= 0) {
    pollfd fds[3];
    Fd* owners[3];
    std::string* sinks[3];
    nfds_t count = 0;
    auto watch = [&](Fd& fd, std::string& sink) {
      if (fd.get() < 0) return;
      fds[count] = pollfd{fd.get(), POLLIN, 0};
      owners[count] = &fd;
      sinks[count] = &sink;
      ++count;
    };
    watch(out.read, result.out);
    watch(err.read, result.err);
    watch(report.read, report_bytes);
    const int wait_ms = remaining_ms();
    if (wait_ms == 0) {
      timed_out = true;
      break;
    }
    const int ready = ::poll(fds, count, wait_ms);
    if (ready < 0 && errno != EINTR) {
      result.failure = std::string("poll: ") + std::strerror(errno);
      break;
    }
    for (nfds_t i = 0; ready > 0 && i < count; ++i) {
      if (fds[i].revents != 0) Drain(*owners[i], *sinks[i]);
    }
  }

  int status = 0;
  struct rusage usage {};
  while (!timed_out) {
    const pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) {
      result.failure = std::string("waitpid: ") + std::strerror(errno);
      return result;
    }
    if (remaining_ms() == 0) {
      timed_out = true;
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  if (timed_out) {
    ::kill(pid, SIGKILL);  // our own child, by its id
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }

  if (timed_out) {
    result.failure = "did not end within " + std::to_string(timeout_seconds) +
                     " seconds; killed";
    return result;
  }
  if (report_bytes.size() >= sizeof(int)) {
    int child_errno = 0;
    std::memcpy(&child_errno, report_bytes.data(), sizeof child_errno);
    result.failure = "could not start " + program + ": " +
                     std::strerror(child_errno);
    return result;
  }
  result.max_rss_kib = usage.ru_maxrss;
  if (WIFEXITED(status)) {
    result.exited = true;
    result.exit_code = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signaled = true;
    result.term_signal = WTERMSIG(status);
  }
  return result;
}

std::string DescribeEnd(const Outcome& outcome) {
  // The failure text comes first, since a run that failed may have no valid exit code or signal.
  if (!outcome.failure.empty()) return outcome.failure;
  if (outcome.exited) return "exit " + std::to_string(outcome.exit_code);
  if (outcome.signaled) {
    return "signal " + std::to_string(outcome.term_signal) + " (" +
           strsignal(outcome.term_signal) + ")";
  }
  return "unknown end";
}

std::string DescribeArgv(const std::vector<std::string>& argv) {
  std::string text = "{";
  for (size_t i = 0; i < argv.size(); ++i) {
    if (i > 0) text += ", ";
    text += '"';
    // Unsigned, so that byte 0xff becomes \xff; as a negative char it would be widened to ffffffff
    // by the format. A newline comes out as \x0a.
    for (unsigned char c : argv[i]) {
      if (c == '"' || c == '\\') {
        text += '\\';
        text += static_cast<char>(c);
      } else if (c >= 0x20 && c < 0x7f) {
        text += static_cast<char>(c);
      } else {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", c);
        text += hex;
      }
    }
    text += '"';
  }
  return text + "}";
}

}  // namespace dorvel::e2e
