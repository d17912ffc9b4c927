#include "dorvel_common/utils/authorization.h"

#include <gtest/gtest.h>

#include <nettle/hmac.h>
#include <sys/mman.h>

#include <climits>
#include <cstdint>
#include <string>
#include <type_traits>

namespace dorvel::utils {
namespace {

// The HMAC-SHA256 test vectors of RFC 4231 (cases 1 to 4, 6 and 7; case 5
// truncates its output), each MAC re-encoded in the token alphabet.
struct Vector {
  const char* what;
  // Key and value are std::string so that long runs of one byte can be built by count, as in the
  // 131-byte keys.
  std::string key;
  std::string value;
  const char* mac_hex;  // as published, for the reader
  const char* token;
};

// The key of case 4 comes from a literal, which is copied up to its first zero byte; it starts at
// 01 and holds none, so all 25 bytes arrive. The last two entries differ by one carriage return in
// the key and have different tokens: a stray byte at the end of a secret is part of the secret.
const Vector kVectors[] = {
    {"case 1", std::string(20, '\x0b'), "Hi There",
     "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7",
     "sDRMYdjbOFNcqK_OrwvxK4gdwgDJgz2nJuk3bC4yz_c="},
    {"case 2", "Jefe", "what do ya want for nothing?",
     "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843",
     "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM="},
    {"case 3", std::string(20, '\xaa'), std::string(50, '\xdd'),
     "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe",
     "dz6pHjaADkaFTbjr0JGBpylZCYs--MEi2WNVFM7VZf4="},
    {"case 4",
     "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10\x11\x12"
     "\x13\x14\x15\x16\x17\x18\x19",
     std::string(50, '\xcd'),
     "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b",
     "glWKOJpEPA6kzIGYmfIIOoXw-qPlePgHei4_9GcpZls="},
    {"case 6: key longer than a block", std::string(131, '\xaa'),
     "Test Using Larger Than Block-Size Key - Hash Key First",
     "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54",
     "YOQxWR7gtn8Niiaqy_W3f44LxiE3KMUUBUYEDw7jf1Q="},
    {"case 7: key and value longer than a block", std::string(131, '\xaa'),
     "This is a test using a larger than block-size key and a larger than "
     "block-size data. The key needs to be hashed before being used by the "
     "HMAC algorithm.",
     "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2",
     "mwn_pxuUL8snY1-81bDpRL_cY2RPBxOTin9RU1w6NeI="},
    {"empty key and value", "", "",
     "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad",
     "thNnmggU2ex3L5XXeMNfxf8Wl8STcVZTxscSFEKSxa0="},
    {"key with a carriage return", "secret\r", "beam1",
     "4f219a1334f897b4cb39b3616d92e463235fa84c501d08b2a614bcbeba954fdb",
     "TyGaEzT4l7TLObNhbZLkYyNfqExQHQiyphS8vrqVT9s="},
    {"key without it", "secret", "beam1",
     "0cb60efe1605803b42e9ddb062fd4ce8fe4700fc1ea003c2b1c465fc47308f2a",
     "DLYO_hYFgDtC6d2wYv1M6P5HAPweoAPCscRl_Ecwjyo="},
};

TEST(AuthorizationTest, PublishedVectorsInTheTokenAlphabet) {
  for (const Vector& v : kVectors) {
    SCOPED_TRACE(v.what);
    const std::string token = generateHMACToken(v.value, v.key);
    EXPECT_EQ(token, v.token);
    // The 32 bytes of the MAC split into ten groups of three, which give 40 characters, and two
    // bytes over, which give three characters and one "=": 44.
    EXPECT_EQ(token.size(), 44u);
    // Repeated calls under the same key give the same token.
    EXPECT_EQ(generateHMACToken(v.value, v.key), token);
  }
}

// The library takes the key's length as a size_t, the type of the text's
// own length, so no key is narrowed on its way in.
static_assert(std::is_same_v<decltype(&hmac_sha256_set_key),
                             void (*)(hmac_sha256_ctx*, size_t, const uint8_t*)>);

// A key longer than INT_MAX bytes is signed whole: HMAC hashes a key longer
// than the block first, so its token is the token under that digest. The
// key is 2 GiB + 5 zero bytes of a mapping that is never written, so it
// takes no memory. Its SHA-256 digest and the token were computed apart
// from the tool, with head -c 2147483653 /dev/zero | sha256sum and
//   printf %s 11012345 | openssl dgst -sha256 -mac HMAC -macopt hexkey:DIGEST
//     -binary | basenc --base64url
// (one command line).
TEST(AuthorizationTest, KeyLongerThanIntMaxIsSignedWhole) {
  const size_t length = size_t{1} << 31 | 5;
  static_assert((size_t{1} << 31 | 5) > size_t{INT_MAX});
  void* zeros = ::mmap(nullptr, length, PROT_READ,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(zeros, MAP_FAILED);
  const std::string_view key(static_cast<const char*>(zeros), length);
  const std::string token = generateHMACToken("11012345", key);
  ::munmap(zeros, length);

  const unsigned char digest[] = {
      0x68, 0xbd, 0xfc, 0xb6, 0x56, 0xaf, 0x30, 0x67, 0xb8, 0x11, 0x0b,
      0x5c, 0xc8, 0x39, 0xb4, 0xe1, 0x2b, 0x18, 0x0e, 0xf1, 0x1e, 0x86,
      0x01, 0x1b, 0x8d, 0xf4, 0xa7, 0x09, 0xfe, 0x2c, 0x2f, 0x67};
  const std::string_view digest_key(reinterpret_cast<const char*>(digest),
                                    sizeof digest);
  EXPECT_EQ(token, generateHMACToken("11012345", digest_key));
  EXPECT_EQ(token, "HRJgPq5tzxo1-Cy_PfYSXwUTZPewz9hMD0_SErfdOGY=");
}

TEST(AuthorizationTest, GenerateTokenTakesExactlyOneReferenceToAText) {
  const HMACAuth auth = NewHMACAuth("Jefe");
  std::string value = "what do ya want for nothing?";
  const std::string& const_value = value;
  const char* expected = "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=";

  // The braces build a list of one std::any, which records the exact pointer type. Here that is
  // std::string*, and below const std::string*; a cast to one does not match the other, so both
  // need a test.
  const Result<std::string> by_pointer = auth.GenerateToken({&value});
  EXPECT_TRUE(by_pointer.err.ok());
  EXPECT_EQ(by_pointer.value, expected);
  const Result<std::string> by_const_pointer = auth.GenerateToken({&const_value});
  EXPECT_TRUE(by_const_pointer.err.ok());
  EXPECT_EQ(by_const_pointer.value, expected);

  struct Refused {
    const char* what;
    Claims claims;
  };
  std::string other = "x";
  // The entries fail by count, by type or by a null pointer. The C string holds the same
  // characters as the accepted value, so it is refused for its type alone. The null pointer has an
  // accepted type and passes the cast; its null value then counts as referring to no text.
  const Refused refused[] = {
      {"no claim", {}},
      {"two texts", {&value, &other}},
      {"a text by value", {value}},
      {"a number", {42}},
      {"a C string", {"what do ya want for nothing?"}},
      {"a null reference", {static_cast<std::string*>(nullptr)}},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.what);
    const Result<std::string> result = auth.GenerateToken(r.claims);
    EXPECT_EQ(result.err.message(), "Wrong claims");
    EXPECT_EQ(result.value, "");
  }
}

TEST(AuthorizationTest, NameIsBearer) {
  EXPECT_EQ(NewHMACAuth("").Name(), "Bearer");
  EXPECT_EQ(NewHMACAuth("k").Name(), "Bearer");
}

}  // namespace
}  // namespace dorvel::utils
