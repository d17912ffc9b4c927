/*
 * Turns the typed word into an operation name, looks that name up in the table and runs the
 * operation found. The list printer walks a table and calls the operations with the single
 * argument "description", so that a command supplies its own line. Both the list header and those
 * lines go through outBuf, which can be pointed at another writer.
 */
#include "dorvel_tools/cli/cli.h"

#include <algorithm>
#include <array>

#include "dorvel_common/text/lower.h"
#include "dorvel_tools/cli/token.h"

namespace dorvel::cli {

namespace {

constexpr std::string_view kPrefix = "Command";

constexpr std::array kCommands = {
    CommandEntry{"CommandToken", CommandToken},
};

// The list is printed in table order, so this check keeps it sorted by name. The lookup is a
// linear search and does not depend on the order.
static_assert(std::is_sorted(kCommands.begin(), kCommands.end(),
                             [](const CommandEntry& a, const CommandEntry& b) {
                               return a.name < b.name;
                             }),
              "commandTable must be in ascending name order");

}  // namespace

const std::span<const CommandEntry> commandTable(kCommands);

io::Writer* outBuf = &io::Stdout();

std::string commandName(std::string_view name) {
  std::string op(kPrefix);
  if (name.empty()) return op;
  // The first byte is folded apart from the rest: "tOkEn" becomes "T" and "oken", which gives
  // "CommandToken".
  op.push_back(text::AsciiUpper(name[0]));
  op += text::ToLower(name.substr(1));
  return op;
}

Error DoCommand(std::string_view name, const std::vector<std::string>& args) {
  const auto unknown = [&] {
    return Error::New("wrong dorvel command: " + std::string(name) +
                      "\nType 'dorvel --help'");
  };
  if (name.empty()) return unknown();
  const std::string op = commandName(name);
  command cmd;
  const auto it = std::find_if(
      commandTable.begin(), commandTable.end(),
      [&](const CommandEntry& e) { return e.name == op; });
  if (it == commandTable.end()) return unknown();
  // The record keeps the word as typed, which the usage text then shows.
  cmd.name = std::string(name);
  cmd.args = args;
  return it->operation(cmd);
}

void printCommandList(std::span<const CommandEntry> table) {
  outBuf->Write("\nCommands:\n");
  command cmd;
  for (const CommandEntry& entry : table) {
    if (!entry.name.starts_with(kPrefix)) continue;
    // "CommandToken" becomes "commandtoken", and dropping the 7 bytes of the prefix leaves
    // "token".
    cmd.name = text::ToLower(entry.name).substr(kPrefix.size());
    cmd.args = {"description"};
    // A command's error in description mode is not reported.
    (void)entry.operation(cmd);
  }
}

void PrintAllCommands() { printCommandList(commandTable); }

}  // namespace dorvel::cli
