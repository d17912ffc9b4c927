// What the end-to-end tests of insertbench stand on: a network namespace of
// the test's own, so that 127.0.0.1:27017 belongs to it alone; a /dev/shm of
// its own; a temporary directory; a FerretDB server started in it; runs of
// the insertbench program with their output and status; and a client that
// reads back what a run left in the database "test".

#ifndef INSERTBENCH_TESTING_HARNESS_H_
#define INSERTBENCH_TESTING_HARNESS_H_

#include <mongoc/mongoc.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "insertbench/error.h"
#include "insertbench/message_record.h"

namespace insertbench::testing {

// Moves the process into a network namespace of its own and brings its
// loopback up. As root a network namespace alone; otherwise a user namespace
// that maps the caller to root comes with it. Must run before any thread.
[[nodiscard]] Error enterPrivateNetwork();

// Moves the process into a mount namespace of its own, with a fresh, empty
// tmpfs on /dev/shm that the processes it starts from then on share. The
// name of this process's own driver counters goes from the shared /dev/shm
// first, since the driver's unlink at exit would look for it in the new one.
// Needs root, or the user namespace of enterPrivateNetwork().
[[nodiscard]] Error enterPrivateShm();

// A fresh directory under the system's temporary one, removed with all it
// holds when the owner goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A child process whose standard output and standard error go to files, and
// which is killed if the test process dies first.
class Process {
 public:
  Process() = default;
  ~Process();  // kills the process if it still runs
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Starts `argv`, argv[0] being the program's path.
  [[nodiscard]] Error start(const std::vector<std::string>& argv,
                            const std::filesystem::path& stdoutPath,
                            const std::filesystem::path& stderrPath);
  pid_t pid() const { return pid_; }
  bool running();
  void signal(int signo);
  // The exit status, or 128 + the signal's number for a process killed by a
  // signal. Waits for the end.
  int wait();

 private:
  pid_t pid_ = -1;
  int status_ = -1;
};

// The outcome of one run of insertbench.
struct RunResult {
  int status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
  std::chrono::duration<double> took{};
};

// Runs insertbench with `args` and waits for its end; its output files go
// into `dir`.
RunResult runInsertbench(const std::vector<std::string>& args,
                         const std::filesystem::path& dir);

// Starts insertbench with `args` and returns at once; finishInsertbench()
// waits for its end and collects its output.
[[nodiscard]] Error startInsertbench(Process& process,
                                     const std::vector<std::string>& args,
                                     const std::filesystem::path& dir);
RunResult finishInsertbench(Process& process, const std::filesystem::path& dir);

// The lines of `text`, each without its newline.
std::vector<std::string> linesOf(const std::string& text);

// A FerretDB server on 127.0.0.1:27017, with its SQLite data and its log in
// the folder "ferretdb" of `dir`; a restart finds the data of the last run.
class FerretDb {
 public:
  explicit FerretDb(const std::filesystem::path& dir) : dir_(dir / "ferretdb") {}

  // Starts the server (with the debug log when `debugLog`) and waits until
  // its port answers.
  [[nodiscard]] Error start(bool debugLog = false);
  // Ends the server at once, as a crash would.
  void kill();
  std::string log() const;

 private:
  std::filesystem::path dir_;
  Process process_;
};

// A client of the server on 127.0.0.1:27017 that reads and writes the
// database "test" behind insertbench's back.
class Reader {
 public:
  Reader();
  ~Reader();
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // The names of the collections in "test", sorted.
  std::vector<std::string> collections();
  // The documents of `collection`, in the order of their "_id".
  std::vector<OwnedBson> documents(const std::string& collection);
  // The "_id" of every document of `collection`, ascending.
  std::vector<int64_t> ids(const std::string& collection);
  int64_t count(const std::string& collection);
  [[nodiscard]] Error insert(const std::string& collection,
                             const bson_t* document);

 private:
  mongoc_client_t* client_;
};

}  // namespace insertbench::testing

#endif  // INSERTBENCH_TESTING_HARNESS_H_
