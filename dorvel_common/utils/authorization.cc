#include "dorvel_common/utils/authorization.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace dorvel::utils {

namespace {

// The text a claim refers to, or null when it refers to no text.
const std::string* ClaimedText(const std::any& claim) {
  if (const auto* p = std::any_cast<std::string*>(&claim)) return *p;
  if (const auto* p = std::any_cast<const std::string*>(&claim)) return *p;
  return nullptr;
}

}  // namespace

std::string generateHMACToken(std::string_view value, std::string_view key) {
  // OpenSSL refuses a null key pointer, so an empty key gets a real one.
  static const unsigned char kNoBytes[1] = {0};
  const unsigned char* key_bytes =
      key.empty() ? kNoBytes : reinterpret_cast<const unsigned char*>(key.data());
  const unsigned char* value_bytes =
      value.empty() ? kNoBytes
                    : reinterpret_cast<const unsigned char*>(value.data());

  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int mac_size = 0;
  HMAC(EVP_sha256(), key_bytes, static_cast<int>(key.size()), value_bytes,
       value.size(), mac, &mac_size);

  // 32 bytes give 44 characters of base64 and a terminating zero.
  unsigned char encoded[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
  const int n = EVP_EncodeBlock(encoded, mac, static_cast<int>(mac_size));
  std::string token(reinterpret_cast<const char*>(encoded),
                    static_cast<size_t>(n));
  for (char& c : token) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  return token;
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
