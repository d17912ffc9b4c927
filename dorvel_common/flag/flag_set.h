// Command-line flag sets of the administration tool.
//
// A FlagSet holds boolean and text flags, each bound to a variable of the
// caller's, and parses a list of arguments into them. Parsing stops at the
// first argument that is empty, does not begin with "-", or is "-" alone,
// and after "--", which it removes; the arguments from there on are left
// over. "-name" and "--name" are the same flag; "-name=value" carries its
// value in the same argument; a text flag without "=" takes the next
// argument, whatever it holds; a boolean flag never does. A flag given more
// than once keeps its last value.
//
// On a failure the set writes the message and a newline to its output
// (standard error unless changed), then runs its usage routine. The
// undefined names "h" and "help" run the usage routine with no message. A
// set made with ErrorHandling::kExit then ends the process with status 2;
// one made with kContinue returns the error.

#ifndef DORVEL_COMMON_FLAG_FLAG_SET_H_
#define DORVEL_COMMON_FLAG_FLAG_SET_H_

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "dorvel_common/error/error.h"
#include "dorvel_common/io/writer.h"

namespace dorvel::flag {

enum class ErrorHandling { kContinue, kExit };

// The message-less error of a parse that met an undefined "h" or "help".
inline constexpr std::string_view kHelpRequested = "flag: help requested";

class FlagSet {
 public:
  FlagSet(std::string name, ErrorHandling handling);
  FlagSet(const FlagSet&) = delete;
  FlagSet& operator=(const FlagSet&) = delete;

  // Define a flag bound to `*target` and store its default there at once.
  // Defining a name again replaces the earlier definition.
  void BoolVar(bool* target, std::string_view name, bool value,
               std::string_view usage);
  void StringVar(std::string* target, std::string_view name,
                 std::string_view value, std::string_view usage);

  // Replaces the usage routine. The default one writes "Usage of NAME:\n"
  // and the defaults listing to the output.
  void SetUsage(std::function<void()> usage) { usage_ = std::move(usage); }
  void SetOutput(io::Writer* output) { output_ = output; }

  // Parses `args`, which do not include the program path.
  Error Parse(const std::vector<std::string>& args);

  // The arguments left after the last parse.
  const std::vector<std::string>& Args() const { return args_; }

  // Runs the usage routine.
  void Usage() const;

  // Writes one entry per flag, in byte order of the names, to the output:
  // "  -name", then " string" for a text flag; a tab when that is at most
  // four bytes long, else a newline, four blanks and a tab; the help text;
  // the default when it is not "", "0" or "false"; a newline.
  void PrintDefaults() const;

 private:
  enum class Kind { kBool, kString };
  struct Flag {
    Kind kind;
    std::string usage;
    std::string default_text;
    bool* bool_target = nullptr;
    std::string* string_target = nullptr;
  };
  enum class Step { kFlag, kDone, kFailed };

  Step ParseOne(std::vector<std::string>::const_iterator& next,
                std::vector<std::string>::const_iterator end, Error& err);
  Error Fail(std::string message);

  std::string name_;
  ErrorHandling handling_;
  io::Writer* output_;
  std::function<void()> usage_;
  std::map<std::string, Flag, std::less<>> flags_;
  std::vector<std::string> args_;
};

}  // namespace dorvel::flag

#endif  // DORVEL_COMMON_FLAG_FLAG_SET_H_
