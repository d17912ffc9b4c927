#include "dorvel_common/io/writer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace dorvel::io {
namespace {

TEST(FdWriterTest, KeepsTheFirstFailureUnderTheStreamsName) {
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  FdWriter to_full(full, "/dev/stdout");
  EXPECT_TRUE(to_full.err().ok());
  to_full.Write("token\n");
  to_full.Write("more\n");
  EXPECT_EQ(to_full.err().message(),
            "write /dev/stdout: no space left on device");
  ::close(full);

  FdWriter to_nothing(-1, "/dev/stdout");
  to_nothing.Write("token\n");
  EXPECT_EQ(to_nothing.err().message(), "write /dev/stdout: bad file descriptor");
}

void Interrupted(int) {}

// A signal that interrupts a write, before any byte went or after some did,
// does not lose or repeat a byte: the writer carries on from where the
// system stopped.
TEST(FdWriterTest, CarriesOnAfterInterruptedAndShortWrites) {
  struct sigaction action {};
  action.sa_handler = Interrupted;  // no SA_RESTART: write(2) returns early
  struct sigaction before {};
  ASSERT_EQ(::sigaction(SIGUSR1, &action, &before), 0);

  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  std::string sent(4 << 20, '\0');
  for (size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<char>(i * 7 + i / 251);

  const pthread_t writer_thread = ::pthread_self();
  std::atomic<bool> writing{true};
  std::string received;
  std::thread reader([&] {
    char buf[1000];  // small reads, so the writer blocks again and again
    for (;;) {
      if (writing) ::pthread_kill(writer_thread, SIGUSR1);
      const ssize_t n = ::read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      received.append(buf, static_cast<size_t>(n));
    }
  });

  FdWriter writer(fds[1], "pipe");
  writer.Write(sent);
  writing = false;
  ::close(fds[1]);
  reader.join();
  ::close(fds[0]);
  ::sigaction(SIGUSR1, &before, nullptr);

  EXPECT_TRUE(writer.err().ok()) << writer.err().message();
  EXPECT_EQ(received.size(), sent.size());
  EXPECT_TRUE(received == sent);
}

}  // namespace
}  // namespace dorvel::io
