// Errors of failed system calls, in the form the tool prints them:
// "OP NAME: cause", the cause being the system's description of the error
// number in lower case ("open s.txt: no such file or directory",
// "write /dev/stdout: no space left on device").

#ifndef DORVEL_COMMON_ERROR_SYSTEM_ERROR_H_
#define DORVEL_COMMON_ERROR_SYSTEM_ERROR_H_

#include <string_view>

#include "dorvel_common/error/error.h"

namespace dorvel {

Error SystemError(std::string_view op, std::string_view name, int errnum);

}  // namespace dorvel

#endif  // DORVEL_COMMON_ERROR_SYSTEM_ERROR_H_
