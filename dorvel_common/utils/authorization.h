// The token signer: a beamtime's access token is the HMAC-SHA256 of its id
// under the service's secret, in URL-safe base64 with "=" padding (always
// 44 characters).

#ifndef DORVEL_COMMON_UTILS_AUTHORIZATION_H_
#define DORVEL_COMMON_UTILS_AUTHORIZATION_H_

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "dorvel_common/error/error.h"

namespace dorvel::utils {

// Claims handed to a signer: values of any type, each carrying its type.
using Claims = std::vector<std::any>;

struct HMACAuth {
  std::string Key;  // the secret, its bytes taken as they stand

  // The token of the text that the one claim refers to. Only a list of
  // exactly one claim, a pointer to a std::string (const or not, not null),
  // is accepted; every other list gives the empty text and "Wrong claims".
  Result<std::string> GenerateToken(const Claims& val) const;

  // The name of the signer's scheme: "Bearer".
  std::string Name() const;
};

HMACAuth NewHMACAuth(std::string key);

// The token of `value` under `key`. Every key and value, empty ones
// included, give a 44-character token.
std::string generateHMACToken(std::string_view value, std::string_view key);

}  // namespace dorvel::utils

#endif  // DORVEL_COMMON_UTILS_AUTHORIZATION_H_
