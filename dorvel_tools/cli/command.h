// The command record of the administration tool and the flag sets of its
// commands.
//
// Every command is an operation on a `command` record that holds the command
// word as the user typed it and the arguments after it. A command reads its
// options with a flag set of its own, made by createDefaultFlagset, whose
// -help flag all commands share through `flHelp`.

#ifndef DORVEL_TOOLS_CLI_COMMAND_H_
#define DORVEL_TOOLS_CLI_COMMAND_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dorvel_common/flag/flag_set.h"

namespace dorvel::cli {

struct command {
  std::string name;               // the command word as typed, not folded
  std::vector<std::string> args;  // the arguments after it, as given

  // The hook of the command list. When `args` is exactly the one text
  // "description", prints the command's list line ("   %-10s %s\n" with
  // `name` and `d`, the width counted in characters) on outBuf and answers
  // true; otherwise prints nothing and answers false.
  bool description(std::string_view d) const;

  // Makes the command's flag set: named after `name`, ending the process
  // with status 2 on a parse failure, with the flag -help bound to flHelp
  // (which this resets to false) and a usage routine that prints
  // "Usage:\t\ndorvel NAME ARGS\n\nDESCRIPTION\n" on outBuf and then the
  // defaults listing on standard error. `args` is the synopsis of the
  // command's positional arguments, such as "<beamtime id>". The record must
  // outlive the set.
  std::unique_ptr<flag::FlagSet> createDefaultFlagset(std::string description,
                                                      std::string args) const;
};

// The -help value of the command flag sets (not the process-wide -help).
extern bool flHelp;

// When -help was given to `f`'s command, runs `f`'s usage routine and
// answers true; otherwise answers false.
bool printHelp(const flag::FlagSet& f);

}  // namespace dorvel::cli

#endif  // DORVEL_TOOLS_CLI_COMMAND_H_
