#include "dorvel_common/utils/helpers.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dorvel_common/error/system_error.h"

namespace dorvel::utils {

namespace {

constexpr size_t kChunk = 64 * 1024;

// The errno of a read(2) that failed for good, or 0 with `n` bytes read
// (0 at the end).
int ReadChunk(int fd, char* buffer, size_t& n) {
  for (;;) {
    const ssize_t got = ::read(fd, buffer, kChunk);
    if (got >= 0) {
      n = static_cast<size_t>(got);
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

// Runs `grow`, which enlarges a text; ENOMEM when memory runs out, else 0.
template <typename Grow>
int Allocating(Grow grow) {
  try {
    grow();
  } catch (const std::bad_alloc&) {
    return ENOMEM;
  } catch (const std::length_error&) {
    return ENOMEM;
  }
  return 0;
}

// Appends everything that can still be read from `fd` to `content`; the
// errno of a failed read, or 0.
int ReadAll(int fd, std::string& content) {
  char buffer[kChunk];
  for (;;) {
    size_t n = 0;
    if (const int errnum = ReadChunk(fd, buffer, n)) return errnum;
    if (n == 0) return 0;
    const int errnum = Allocating([&] { content.append(buffer, n); });
    if (errnum != 0) return errnum;
  }
}

// Reads `fd` from where it stands up to its first newline byte, or to its
// end when it has none. `length` counts the bytes before the newline, which
// are appended to `*line` unless `line` is null, and `content` tells
// whether there was any byte at all. The errno of a failed read, or 0.
int ScanLine(int fd, std::string* line, size_t& length, bool& content) {
  char buffer[kChunk];
  length = 0;
  for (;;) {
    size_t n = 0;
    if (const int errnum = ReadChunk(fd, buffer, n)) return errnum;
    if (n == 0) return 0;
    content = true;
    const char* newline = static_cast<const char*>(std::memchr(buffer, '\n', n));
    const size_t take = newline == nullptr ? n : static_cast<size_t>(newline - buffer);
    length += take;
    if (line != nullptr) {
      const int errnum = Allocating([&] { line->append(buffer, take); });
      if (errnum != 0) return errnum;
    }
    if (newline != nullptr) return 0;
  }
}

// Reads the first line of the open file `fd`. A line that grows while it is
// read is copied at every growth of its buffer, which takes up to twice its
// size; so a regular file too large for one read, which can be read again
// from its start, has its line measured first and then read into a buffer of
// that size. A file that changed in between is still read right, only with
// growths again.
int ReadFirstLine(int fd, std::string& line, bool& content) {
  size_t length = 0;
  struct stat st;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      st.st_size > static_cast<off_t>(kChunk)) {
    bool measured_content = false;
    int errnum = ScanLine(fd, nullptr, length, measured_content);
    if (errnum != 0) return errnum;
    if (::lseek(fd, 0, SEEK_SET) != 0) return errno;
    errnum = Allocating([&] { line.reserve(length); });
    if (errnum != 0) return errnum;
  }
  return ScanLine(fd, &line, length, content);
}

// Opens `fname` for reading, hands it to `read`, which returns the errno of
// a failed read or 0, and closes it: the error "open FNAME: cause" or
// "read FNAME: cause", or none.
template <typename Read>
Error ReadFile(const std::string& fname, Read read) {
  const int fd = ::open(fname.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return SystemError("open", fname, errno);
  const int errnum = read(fd);
  ::close(fd);
  if (errnum != 0) return SystemError("read", fname, errnum);
  return Error();
}

}  // namespace

Result<std::vector<std::string>> ReadStringsFromFile(const std::string& fname) {
  std::string content;
  if (Error err = ReadFile(fname, [&](int fd) { return ReadAll(fd, content); });
      !err.ok()) {
    return {{}, err};
  }

  std::vector<std::string> lines;
  try {
    size_t start = 0;
    for (;;) {
      const size_t nl = content.find('\n', start);
      if (nl == std::string::npos) {
        lines.push_back(content.substr(start));
        break;
      }
      lines.push_back(content.substr(start, nl - start));
      start = nl + 1;
    }
  } catch (const std::bad_alloc&) {
    // A file too large to be held twice in memory fails like a failed read.
    return {{}, SystemError("read", fname, ENOMEM)};
  }
  return {std::move(lines), Error()};
}

Result<std::string> ReadFirstStringFromFile(const std::string& fname) {
  std::string line;
  bool content = false;
  if (Error err = ReadFile(fname, [&](int fd) { return ReadFirstLine(fd, line, content); });
      !err.ok()) {
    return {"", err};
  }
  if (!content) return {"", Error::New("empty file")};
  return {std::move(line), Error()};
}

}  // namespace dorvel::utils
