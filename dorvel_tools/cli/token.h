// The token command: `dorvel token -secret FILE ID` prints the access token
// of the beamtime ID under the secret read from the first line of FILE.

#ifndef DORVEL_TOOLS_CLI_TOKEN_H_
#define DORVEL_TOOLS_CLI_TOKEN_H_

#include <string>
#include <string_view>

#include "dorvel_common/error/error.h"
#include "dorvel_tools/cli/command.h"

namespace dorvel::cli {

// The parsed options of one run of the token command.
struct tokenFlags {
  std::string BeamtimeID;  // the first argument left after the flags
  std::string SecretFile;  // the value of -secret
};

// Prints the token of the beamtime on outBuf. Errors: "beamtime id missed ",
// "secret file missed ", or the secret file's read error, unchanged. -help
// ends the process after the usage text, with status 0 (1 when the usage
// text did not reach standard output); a bad flag ends it with status 2.
Error CommandToken(command& cmd);

// Parses the token command's arguments; `message_string` is the description
// that the usage text shows. The beamtime id is checked before the secret
// file.
Result<tokenFlags> parseTokenFlags(const command& cmd,
                                   std::string message_string);

// The access token of the beamtime `id` under `secret`. The secret is taken
// over by the signer, not copied: it may be as long as its file's first line.
std::string generateToken(const std::string& id, std::string secret);

}  // namespace dorvel::cli

#endif  // DORVEL_TOOLS_CLI_TOKEN_H_
