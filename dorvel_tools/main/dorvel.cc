// dorvel, the administration tool of the beamtime service.
//
//   dorvel [-v] [-help] COMMAND [ARGS...]
//
// -v prints the version line; -help, or no command, prints the usage text
// and the command list. Otherwise the command runs; its error is printed on
// standard error and ends the run with status 1. A run that would end with
// status 0 ends with status 1 instead when a write on standard output failed
// (io::SuccessStatus).

#include <string>
#include <vector>

#include "dorvel_common/flag/command_line.h"
#include "dorvel_common/io/writer.h"
#include "dorvel_common/version/version.h"
#include "dorvel_tools/cli/cli.h"

namespace {

// The process-wide -help, set before the command word.
bool flHelp = false;

}  // namespace

int main(int argc, char** argv) {
  using namespace dorvel;
  io::DefaultBrokenPipe();
  // Without even a program path the tool goes by its own name.
  flag::InitCommandLine(argc, argv, "dorvel");
  flag::FlagSet& flags = flag::CommandLine();
  flags.BoolVar(&flHelp, "help", false, "Print usage");

  if (version::ShowVersion(io::Stdout(), "DORVEL")) return io::SuccessStatus();

  // The same arguments as in ShowVersion: this parse cannot fail.
  (void)flags.Parse(flag::ProcessArgs());
  const std::vector<std::string>& left = flags.Args();
  if (!flHelp && !left.empty()) {
    const std::vector<std::string> args(left.begin() + 1, left.end());
    const Error err = cli::DoCommand(left.front(), args);
    if (!err.ok()) {
      io::Stderr().Write(err.message() + "\n");
      return 1;
    }
    return io::SuccessStatus();
  }
  flags.Usage();
  cli::PrintAllCommands();
  return io::SuccessStatus();
}
