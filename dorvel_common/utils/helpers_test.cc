/*
 * Writes small files into a fresh temporary directory and runs both readers on the same paths. The
 * first test fixes how content is cut into lines and which part becomes the secret. The second
 * fixes the error texts for a missing file and for a directory, and checks that no partial result
 * comes with them.
 */
#include "dorvel_common/utils/helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace dorvel::utils {
namespace {

namespace fs = std::filesystem;

// A temporary directory, removed with its content even when a test fails.
class SecretFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "dorvel-helpers-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a writable buffer, and the directory's real
    // name is known only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& content) {
    const std::string path = (dir_ / name).string();
    // The stream is a temporary and closes at the end of this statement, so the content is written
    // out before a reader opens the file.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  fs::path dir_;
};

TEST_F(SecretFilesTest, LinesAndSecretAreTakenByteForByte) {
  struct Case {
    const char* what;
    std::string content;
    std::vector<std::string> lines;
    std::string secret;
    // Empty when the read is expected to succeed.
    std::string secret_error;
  };
  // The first two cases both give an empty secret, but only the file with no content is an error.
  // The last content needs its length of 3 spelled out, as a bare literal would end at the zero
  // byte after "k".
  const Case cases[] = {
      {"no content", "", {""}, "", "empty file"},
      {"one newline", "\n", {"", ""}, "", ""},
      {"empty first line", "\nkey\n", {"", "key", ""}, "", ""},
      {"no newline", "key", {"key"}, "key", ""},
      {"ends in a newline", "key\nmore\n", {"key", "more", ""}, "key", ""},
      {"carriage returns stay", "key\r\nmore\r\n", {"key\r", "more\r", ""},
       "key\r", ""},
      {"blanks and tabs stay", " \tkey \t\nx", {" \tkey \t", "x"}, " \tkey \t",
       ""},
      {"other bytes stay", std::string("k\0\xff", 3), {std::string("k\0\xff", 3)},
       std::string("k\0\xff", 3), ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Write("secret" + std::to_string(n++), c.content);
    const auto lines = ReadStringsFromFile(path);
    EXPECT_TRUE(lines.err.ok());
    EXPECT_EQ(lines.value, c.lines);
    const auto secret = ReadFirstStringFromFile(path);
    EXPECT_EQ(secret.value, c.secret);
    EXPECT_EQ(secret.err.message(), c.secret_error);
    EXPECT_EQ(secret.err.ok(), c.secret_error.empty());
  }
}

TEST_F(SecretFilesTest, UnreadableFilesNameThePathAndTheCause) {
  const std::string missing = (dir_ / "no such").string();
  const std::string directory = dir_.string();
  // A directory can be opened for reading, so its failure comes from the read and carries that
  // prefix; the missing file fails at the open.
  const struct {
    std::string path;
    std::string error;
  } cases[] = {
      {missing, "open " + missing + ": no such file or directory"},
      {directory, "read " + directory + ": is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto lines = ReadStringsFromFile(c.path);
    EXPECT_EQ(lines.err.message(), c.error);
    EXPECT_TRUE(lines.value.empty());
    const auto secret = ReadFirstStringFromFile(c.path);
    EXPECT_EQ(secret.err.message(), c.error);
    EXPECT_EQ(secret.value, "");
  }
}

}  // namespace
}  // namespace dorvel::utils
