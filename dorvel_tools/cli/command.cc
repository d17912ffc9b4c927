/*
 * Holds what the commands share: the hook that prints a list line, the maker of a flag set with
 * -help, and the step that shows the usage on request. The usage routine is stored in the set when
 * it is made and runs later, when printHelp finds flHelp on.
 */
#include "dorvel_tools/cli/command.h"

#include "dorvel_common/io/writer.h"
#include "dorvel_common/text/width.h"
#include "dorvel_tools/cli/cli.h"

namespace dorvel::cli {

bool flHelp = false;

bool command::description(std::string_view d) const {
  if (args.size() != 1 || args[0] != "description") return false;
  outBuf->Write("   " + text::PadRight(name, 10) + " " + std::string(d) + "\n");
  return true;
}

std::unique_ptr<flag::FlagSet> command::createDefaultFlagset(
    std::string description, std::string args) const {
  auto flags = std::make_unique<flag::FlagSet>(name, flag::ErrorHandling::kExit);
  flags->BoolVar(&flHelp, "help", false, "Print usage");
  // The usage routine lives inside the set it lists, so it holds a plain pointer. That pointer
  // stays valid when ownership passes to the caller.
  flag::FlagSet* set = flags.get();
  flags->SetUsage([this, set, description = std::move(description),
                   args = std::move(args)] {
    outBuf->Write("Usage:\t\ndorvel " + name + " " + args);
    outBuf->Write("\n\n" + description + "\n");
    set->PrintDefaults();
  });
  return flags;
}

bool printHelp(const flag::FlagSet& f) {
  if (!flHelp) return false;
  f.Usage();
  return true;
}

}  // namespace dorvel::cli
