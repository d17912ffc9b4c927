// Output writers of the administration tool.
//
// Everything the tool prints goes through a Writer. The writer on a file
// descriptor holds no buffer: each Write has reached the descriptor when it
// returns, so pieces printed on standard output and standard error keep
// their order on a shared terminal or pipe, and nothing is lost when the
// process ends through exit().
//
// A write is not checked where it is made: a writer keeps the first failure
// of its writes, and the run looks at it once, where it would end with
// success (SuccessStatus), so a product that never reached standard output
// is not reported as a success.

#ifndef DORVEL_COMMON_IO_WRITER_H_
#define DORVEL_COMMON_IO_WRITER_H_

#include <string>
#include <string_view>

#include "dorvel_common/error/error.h"

namespace dorvel::io {

class Writer {
 public:
  virtual ~Writer() = default;
  // Writes `text` whole, or keeps the failure for err(). After a failure
  // the writer writes nothing more, so what follows a lost piece is not
  // printed without it.
  virtual void Write(std::string_view text) = 0;
  // The first failed write's error, or no error.
  virtual Error err() const { return Error(); }
};

// Writes straight to a file descriptor with write(2). A write that the
// system takes only in part, or that a signal interrupts, is carried on
// from where it stopped. A write to a pipe whose reader has gone away ends
// the process by SIGPIPE. Any other failure is kept as
// "write NAME: cause".
class FdWriter : public Writer {
 public:
  // `name` names the stream in the error, such as "/dev/stdout".
  constexpr FdWriter(int fd, const char* name) : fd_(fd), name_(name) {}
  void Write(std::string_view text) override;
  Error err() const override { return err_; }

 private:
  int fd_;
  const char* name_;
  Error err_;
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

// The process's standard output ("/dev/stdout") and standard error
// ("/dev/stderr").
Writer& Stdout();
Writer& Stderr();

// The exit status of a run that has done its work: 0, or, when a write on
// standard output failed, 1 after that write's error and a newline on
// standard error.
int SuccessStatus();

// Restores the default action of SIGPIPE, so that a write to a pipe whose
// reader has gone away ends the process by that signal, even when the
// parent started the tool with SIGPIPE ignored.
void DefaultBrokenPipe();

}  // namespace dorvel::io

#endif  // DORVEL_COMMON_IO_WRITER_H_
