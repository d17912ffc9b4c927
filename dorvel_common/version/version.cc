#include "dorvel_common/version/version.h"

#include <string>

#include "dorvel_common/flag/command_line.h"
#include "dorvel_common/version/version_lib.h"

namespace dorvel::version {

bool ShowVersion(io::Writer& w, std::string_view name) {
  // The process-wide set keeps the binding for the whole run, and main
  // parses it a second time, so the value lives as long as the process.
  static bool flVersion = false;
  flag::FlagSet& flags = flag::CommandLine();
  flags.BoolVar(&flVersion, "v", false, "Print version information");
  // With ErrorHandling::kExit a failed parse does not return.
  (void)flags.Parse(flag::ProcessArgs());
  if (!flVersion) return false;
  w.Write(std::string(name) + ", version " + version + "\n");
  return true;
}

}  // namespace dorvel::version
