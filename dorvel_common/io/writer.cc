#include "dorvel_common/io/writer.h"

#include <cerrno>
#include <csignal>

#include <unistd.h>

#include "dorvel_common/error/system_error.h"

namespace dorvel::io {

void FdWriter::Write(std::string_view text) {
  if (!err_.ok()) return;
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      // With SIGPIPE at its default action the process has already ended on
      // a broken pipe; should the signal be blocked, end it the same way.
      if (errno == EPIPE) ::raise(SIGPIPE);
      err_ = SystemError("write", name_, errno);
      return;
    }
    if (n == 0) {
      // write(2) takes no byte of a non-empty buffer only on a device that
      // cannot go on; trying again would not end.
      err_ = Error::New("write " + std::string(name_) + ": short write");
      return;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
}

Writer& Stdout() {
  static FdWriter w(STDOUT_FILENO, "/dev/stdout");
  return w;
}

Writer& Stderr() {
  static FdWriter w(STDERR_FILENO, "/dev/stderr");
  return w;
}

int SuccessStatus() {
  const Error err = Stdout().err();
  if (err.ok()) return 0;
  Stderr().Write(err.message() + "\n");
  return 1;
}

void DefaultBrokenPipe() {
  ::signal(SIGPIPE, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace dorvel::io
