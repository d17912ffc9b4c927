/*
 * Reads a whole file into memory with POSIX calls and then cuts it at the newlines. The first-line
 * reader is built on the line reader, so both report the same open and read errors. A failure
 * travels as an errno value until SystemError joins it with the operation and the path. Running
 * out of memory while collecting or cutting the content becomes ENOMEM in that same form.
 */
#include "dorvel_common/utils/helpers.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace dorvel::utils {

namespace {

Error SystemError(const char* op, const std::string& fname, int errnum) {
  std::string cause = std::strerror(errnum);
  for (char& c : cause) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return Error::New(std::string(op) + " " + fname + ": " + cause);
}

// Appends everything that can still be read from `fd` to `content`; the
// errno of a failed read, or 0.
int ReadAll(int fd, std::string& content) {
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return 0;
    if (n < 0) {
      // A signal came before any byte was read, so nothing is lost by reading again.
      if (errno == EINTR) continue;
      return errno;
    }
    try {
      content.append(buffer, static_cast<size_t>(n));
    } catch (const std::bad_alloc&) {
      return ENOMEM;
    } catch (const std::length_error&) {
      return ENOMEM;
    }
  }
}

Result<std::string> ReadFile(const std::string& fname) {
  const int fd = ::open(fname.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {"", SystemError("open", fname, errno)};
  std::string content;
  // The errno is held in a variable before the close, which may change it.
  const int errnum = ReadAll(fd, content);
  ::close(fd);
  if (errnum != 0) return {"", SystemError("read", fname, errnum)};
  return {std::move(content), Error()};
}

}  // namespace

Result<std::vector<std::string>> ReadStringsFromFile(const std::string& fname) {
  Result<std::string> file = ReadFile(fname);
  if (!file.err.ok()) return {{}, file.err};
  std::vector<std::string> lines;
  try {
    size_t start = 0;
    for (;;) {
      const size_t nl = file.value.find('\n', start);
      if (nl == std::string::npos) {
        // What follows the last newline is a line even when empty: "key\nmore\n" gives "key",
        // "more" and "".
        lines.push_back(file.value.substr(start));
        break;
      }
      lines.push_back(file.value.substr(start, nl - start));
      start = nl + 1;
    }
  } catch (const std::bad_alloc&) {
    // A file too large to be held twice in memory fails like a failed read.
    return {{}, SystemError("read", fname, ENOMEM)};
  }
  return {std::move(lines), Error()};
}

Result<std::string> ReadFirstStringFromFile(const std::string& fname) {
  Result<std::vector<std::string>> lines = ReadStringsFromFile(fname);
  if (!lines.err.ok()) return {"", lines.err};
  // No content gives one empty line, while "\n" gives two, so an empty first line is not an error
  // there. There is at least one line, so index 0 exists.
  if (lines.value.size() == 1 && lines.value[0].empty()) {
    return {"", Error::New("empty file")};
  }
  return {std::move(lines.value[0]), Error()};
}

}  // namespace dorvel::utils
