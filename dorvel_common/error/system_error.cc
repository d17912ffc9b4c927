/*
 * Joins operation, name and cause into one message; only the cause is lower-cased, so capitals in
 * a file name stay as given.
 */
#include "dorvel_common/error/system_error.h"

#include <cstring>
#include <string>

namespace dorvel {

Error SystemError(std::string_view op, std::string_view name, int errnum) {
  std::string cause = std::strerror(errnum);
  for (char& c : cause) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  std::string message(op);
  message += ' ';
  message += name;
  message += ": ";
  message += cause;
  return Error::New(std::move(message));
}

}  // namespace dorvel
