// Output writers of the administration tool.
//
// Everything the tool prints goes through a Writer. The writer on a file
// descriptor holds no buffer: each Write has reached the descriptor when it
// returns, so pieces printed on standard output and standard error keep
// their order on a shared terminal or pipe, and nothing is lost when the
// process ends through exit().

#ifndef DORVEL_COMMON_IO_WRITER_H_
#define DORVEL_COMMON_IO_WRITER_H_

#include <string>
#include <string_view>

namespace dorvel::io {

class Writer {
 public:
  virtual ~Writer() = default;
  // Writes `text` whole. A failed write is not reported: the tool does not
  // look at the outcome of its writes.
  virtual void Write(std::string_view text) = 0;
};

// Writes straight to a file descriptor with write(2).
class FdWriter : public Writer {
 public:
  explicit constexpr FdWriter(int fd) : fd_(fd) {}
  void Write(std::string_view text) override;

 private:
  int fd_;
};

// Collects what is written; used where output is to be looked at, as in tests.
class StringWriter : public Writer {
 public:
  void Write(std::string_view text) override { text_.append(text); }
  const std::string& text() const { return text_; }
  void Clear() { text_.clear(); }

 private:
  std::string text_;
};

// The process's standard output and standard error.
Writer& Stdout();
Writer& Stderr();

// Restores the default action of SIGPIPE, so that a write to a pipe whose
// reader has gone away ends the process by that signal, even when the
// parent started the tool with SIGPIPE ignored.
void DefaultBrokenPipe();

}  // namespace dorvel::io

#endif  // DORVEL_COMMON_IO_WRITER_H_
