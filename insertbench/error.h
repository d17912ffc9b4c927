// Error values of the write benchmark.
//
// An operation that can fail returns an Error: an empty one on success, else
// one holding the message text, exactly as the database client or the step
// that failed gave it. The entry point logs it as the fatal line.

#ifndef INSERTBENCH_ERROR_H_
#define INSERTBENCH_ERROR_H_

#include <string>
#include <utility>

namespace insertbench {

class [[nodiscard]] Error {
 public:
  // No error.
  Error() = default;

  // An error whose text is `message`.
  static Error New(std::string message) { return Error(std::move(message)); }

  bool ok() const { return !failed_; }
  const std::string& message() const { return message_; }

 private:
  explicit Error(std::string message)
      : failed_(true), message_(std::move(message)) {}

  bool failed_ = false;
  std::string message_;
};

}  // namespace insertbench

#endif  // INSERTBENCH_ERROR_H_
