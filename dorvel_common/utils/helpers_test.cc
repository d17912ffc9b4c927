/*
 * Runs both readers on real files in a fresh temporary directory and checks the text and the error
 * they return. Most cases write a file, read it back and compare it byte for byte, so trimming or
 * newline conversion would show. The long lines are sized around the reader's 64 KiB chunk, and
 * the FIFO case uses a second thread as its writer.
 */
#include "dorvel_common/utils/helpers.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace dorvel::utils {
namespace {

namespace fs = std::filesystem;

// A temporary directory, removed with its content even when a test fails.
class SecretFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "dorvel-helpers-XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself, so the directory's real name can be taken
    // from it only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& content) {
    const std::string path = (dir_ / name).string();
    // The temporary stream is flushed and closed at the end of this statement, so the content is
    // in the file before a reader opens the path.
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
    std::string secret_error;
  };
  // The first two rows both expect an empty secret, but only the file without a single byte is an
  // error; a lone newline ends a valid empty line.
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
  // A directory can be opened read-only and fails only at the read, so the two rows reach the two
  // different error prefixes.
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

// First lines around and beyond the size in which the file is read, with and
// without more content behind them.
TEST_F(SecretFilesTest, LongFirstLinesAreReadWhole) {
  const size_t kChunk = 64 * 1024;
  int n = 0;
  // The reader measures a file first only when it exceeds 65536 bytes. With a newline behind it, a
  // line of 65535 bytes fills one chunk exactly and is read in one pass; one of 65536 is measured
  // first, its newline being the first byte of the second chunk.
  for (const size_t length : {kChunk - 1, kChunk, kChunk + 1, 3 * kChunk + 17}) {
    std::string line(length, 'k');
    // Marks at uneven distances (offset 0 gets 'a', offset 997 gets 'j') make a repeated or
    // swapped chunk visible, which a run of equal letters would hide.
    for (size_t i = 0; i < length; i += 997) line[i] = static_cast<char>('a' + i % 26);
    for (const std::string& rest : {std::string(), std::string("\n"),
                                    "\n" + std::string(2 * kChunk, 'r')}) {
      SCOPED_TRACE("line of " + std::to_string(length) + " bytes, then " +
                   std::to_string(rest.size()));
      const std::string path = Write("long" + std::to_string(n++), line + rest);
      const auto secret = ReadFirstStringFromFile(path);
      EXPECT_TRUE(secret.err.ok()) << secret.err.message();
      EXPECT_EQ(secret.value.size(), length);
      EXPECT_TRUE(secret.value == line);
    }
  }
}

// The reader stops at the first newline: a FIFO that has delivered its
// first line and stays open gives that line at once, without waiting for
// the writer to close it.
TEST_F(SecretFilesTest, FifoGivesItsFirstLineWhileStillOpen) {
  const std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::atomic<bool> read_done{false};
  std::atomic<bool> closed{false};
  std::thread writer([&] {
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;
    const std::string content = "fifo-secret\nmore";
    (void)!::write(fd, content.data(), content.size());
    // The time limit lets a reader that waits for the end of the FIFO get it, so the test fails
    // instead of hanging.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!read_done && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Set before the close, so a reader released only by the close finds it already true.
    closed = true;
    ::close(fd);
  });
  const auto secret = ReadFirstStringFromFile(fifo);
  EXPECT_FALSE(closed) << "the reader waited for the end of the FIFO";
  // Lets the writer leave its loop; without this the join would last until the time limit.
  read_done = true;
  writer.join();
  EXPECT_TRUE(secret.err.ok()) << secret.err.message();
  EXPECT_EQ(secret.value, "fifo-secret");
}

}  // namespace
}  // namespace dorvel::utils
