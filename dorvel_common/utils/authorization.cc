#include "dorvel_common/utils/authorization.h"

#include <nettle/base64.h>
#include <nettle/hmac.h>
#include <nettle/sha2.h>

#include <cstdint>

namespace dorvel::utils {

namespace {

// The text a claim refers to, or null when it refers to no text.
const std::string* ClaimedText(const std::any& claim) {
  if (const auto* p = std::any_cast<std::string*>(&claim)) return *p;
  if (const auto* p = std::any_cast<const std::string*>(&claim)) return *p;
  return nullptr;
}

const uint8_t* Bytes(std::string_view text) {
  return reinterpret_cast<const uint8_t*>(text.data());
}

}  // namespace

std::string generateHMACToken(std::string_view value, std::string_view key) {
  // Nettle takes every length as a size_t and has no failure: a key or a
  // value of any length reaches the HMAC whole, and a key longer than the
  // hash block is replaced by its digest inside set_key.
  hmac_sha256_ctx hmac;
  hmac_sha256_set_key(&hmac, key.size(), Bytes(key));
  hmac_sha256_update(&hmac, value.size(), Bytes(value));
  uint8_t mac[SHA256_DIGEST_SIZE];
  hmac_sha256_digest(&hmac, sizeof mac, mac);

  // The URL-safe alphabet; the final step writes the "=" padding.
  base64_encode_ctx base64;
  base64url_encode_init(&base64);
  char token[BASE64_ENCODE_LENGTH(SHA256_DIGEST_SIZE) +
             BASE64_ENCODE_FINAL_LENGTH];
  size_t n = base64_encode_update(&base64, token, sizeof mac, mac);
  n += base64_encode_final(&base64, token + n);
  return std::string(token, n);
}

Result<std::string> HMACAuth::GenerateToken(const Claims& val) const {
  if (val.size() != 1) return {"", Error::New("Wrong claims")};
  const std::string* text = ClaimedText(val.front());
  if (text == nullptr) return {"", Error::New("Wrong claims")};
  return {generateHMACToken(*text, Key), Error()};
}

std::string HMACAuth::Name() const { return "Bearer"; }

HMACAuth NewHMACAuth(std::string key) { return HMACAuth{std::move(key)}; }

}  // namespace dorvel::utils
