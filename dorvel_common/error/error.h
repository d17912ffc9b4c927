// Error values of the administration tool.
//
// An operation that can fail returns an Error beside its result: an empty
// Error on success, else one holding the message text. Messages are printed
// exactly as stored, so a trailing blank in one ("beamtime id missed ") is
// part of the message. The first error is handed up unchanged to the entry
// point, which prints it.

#ifndef DORVEL_COMMON_ERROR_ERROR_H_
#define DORVEL_COMMON_ERROR_ERROR_H_

#include <string>
#include <utility>

namespace dorvel {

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

// A value together with the error of the operation that made it. On failure
// `value` holds whatever the operation had made so far (often nothing).
template <typename T>
struct [[nodiscard]] Result {
  T value{};
  Error err;
};

}  // namespace dorvel

#endif  // DORVEL_COMMON_ERROR_ERROR_H_
