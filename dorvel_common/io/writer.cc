#include "dorvel_common/io/writer.h"

#include <cerrno>
#include <csignal>

#include <unistd.h>

namespace dorvel::io {

void FdWriter::Write(std::string_view text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      // With SIGPIPE at its default action the process has already ended on
      // a broken pipe; should the signal be blocked, end it the same way.
      if (errno == EPIPE) ::raise(SIGPIPE);
      return;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
}

Writer& Stdout() {
  static FdWriter w(STDOUT_FILENO);
  return w;
}

Writer& Stderr() {
  static FdWriter w(STDERR_FILENO);
  return w;
}

void DefaultBrokenPipe() {
  ::signal(SIGPIPE, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace dorvel::io
