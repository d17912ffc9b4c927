// Dispatch of the command word and the command list of the administration
// tool.
//
// commandTable holds one entry per command, keyed by its operation name:
// "Command" followed by the command word with its first letter in upper case
// and the rest in lower case ("CommandToken"). The same table drives the
// dispatch and the list, so a listed command is always reachable.

#ifndef DORVEL_TOOLS_CLI_CLI_H_
#define DORVEL_TOOLS_CLI_CLI_H_

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dorvel_common/error/error.h"
#include "dorvel_common/io/writer.h"
#include "dorvel_tools/cli/command.h"

namespace dorvel::cli {

using CommandOperation = Error (*)(command&);

struct CommandEntry {
  std::string_view name;  // the operation name, such as "CommandToken"
  CommandOperation operation;
};

// In ascending byte order of the names.
extern const std::span<const CommandEntry> commandTable;

// The tool's output writer: standard output. Writes through it are not held
// in a buffer, so they keep their place among the writes to standard error.
extern io::Writer* outBuf;

// Runs the command that the word `name` names, with `args`, and returns its
// error unchanged; for a word that names no command (the empty word
// included), the error "wrong dorvel command: NAME\nType 'dorvel --help'".
// A word names a command when its first byte is the command's first letter
// in either case and the rest, lower-cased, equals the rest of the command.
Error DoCommand(std::string_view name, const std::vector<std::string>& args);

// Prints the command list on outBuf: "\nCommands:\n", then the line of each
// command of commandTable, in name order.
void PrintAllCommands();

// PrintAllCommands over another table.
void printCommandList(std::span<const CommandEntry> table);

// The operation name that the command word `name` is looked up by.
std::string commandName(std::string_view name);

}  // namespace dorvel::cli

#endif  // DORVEL_TOOLS_CLI_CLI_H_
