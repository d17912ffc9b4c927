#include "dorvel_tools/cli/token.h"

#include <cstdlib>

#include "dorvel_common/io/writer.h"
#include "dorvel_common/utils/authorization.h"
#include "dorvel_common/utils/helpers.h"
#include "dorvel_tools/cli/cli.h"

namespace dorvel::cli {

namespace {

constexpr std::string_view kDescription = "Generate token";

}  // namespace

Result<tokenFlags> parseTokenFlags(const command& cmd,
                                   std::string message_string) {
  Result<tokenFlags> result;
  tokenFlags& flags = result.value;
  auto set = cmd.createDefaultFlagset(std::move(message_string), "<beamtime id>");
  set->StringVar(&flags.SecretFile, "secret", "", "path to file with secret");
  // A failed parse ends the process inside the call.
  (void)set->Parse(cmd.args);
  if (printHelp(*set)) std::exit(io::SuccessStatus());

  if (!set->Args().empty()) flags.BeamtimeID = set->Args().front();
  if (flags.BeamtimeID.empty()) {
    result.err = Error::New("beamtime id missed ");
  } else if (flags.SecretFile.empty()) {
    result.err = Error::New("secret file missed ");
  }
  return result;
}

std::string generateToken(const std::string& id, std::string secret) {
  const utils::HMACAuth auth = utils::NewHMACAuth(std::move(secret));
  // One claim that refers to a text is never refused.
  return auth.GenerateToken({&id}).value;
}

Error CommandToken(command& cmd) {
  if (cmd.description(kDescription)) return Error();
  Result<tokenFlags> flags = parseTokenFlags(cmd, std::string(kDescription));
  if (!flags.err.ok()) return flags.err;
  Result<std::string> secret =
      utils::ReadFirstStringFromFile(flags.value.SecretFile);
  if (!secret.err.ok()) return secret.err;
  outBuf->Write(generateToken(flags.value.BeamtimeID, std::move(secret.value)) +
                "\n");
  return Error();
}

}  // namespace dorvel::cli
