/*
 * Starts the insertbench program and a FerretDB server as child processes for the end-to-end
 * tests, and reads back what the server stored. enterPrivateNetwork() and enterPrivateShm() change
 * the caller's own namespaces, which children started afterwards inherit. Process carries both
 * kinds of child: its output goes to files in a given directory, which are read back as text.
 * FerretDb::start() returns without error only once the fixed port answers, and Reader queries
 * that same port through its own driver client.
 */
#include "insertbench/testing/harness.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "insertbench/driver_counters.h"

#ifndef INSERTBENCH_PATH
#error "INSERTBENCH_PATH must name the insertbench program"
#endif
#ifndef FERRETDB_PATH
#error "FERRETDB_PATH must name the ferretdb program"
#endif

namespace insertbench::testing {
namespace {

// Reads errno, so callers build the error before the clean-up calls that could change it.
Error systemError(const std::string& what) {
  return Error::New(what + ": " + std::strerror(errno));
}

Error writeFile(const char* path, const std::string& text) {
  std::ofstream file(path);
  file << text;
  // Closed before the check because the stream buffers the text: a write the kernel refuses, as
  // for the /proc map files, may only show at the flush.
  file.close();
  if (!file) return Error::New(std::string("cannot write ") + path);
  return Error();
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

bool portAnswers() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(27017);
  server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool answered =
      ::connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
  ::close(fd);
  return answered;
}

}  // namespace

// Gives the caller a loopback of its own, so port 27017 cannot clash with a server outside. Call
// it before starting threads: unshare() refuses a new user namespace to a process with several
// threads.
Error enterPrivateNetwork() {
  // Taken before unshare(): in a new user namespace without mappings, both calls would return the
  // overflow id.
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (uid == 0) {
    if (::unshare(CLONE_NEWNET) != 0) return systemError("unshare(CLONE_NEWNET)");
  } else {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) {
      return systemError("unshare(CLONE_NEWUSER | CLONE_NEWNET)");
    }
    // The kernel lets an unprivileged process write gid_map only after setgroups is denied, so
    // this comes first.
    if (Error err = writeFile("/proc/self/setgroups", "deny"); !err.ok()) return err;
    // Inside id, outside id, length: for user 1000 the line "0 1000 1" makes that one user appear
    // as 0.
    if (Error err = writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
        !err.ok()) {
      return err;
    }
    if (Error err = writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
        !err.ok()) {
      return err;
    }
  }
  // Loopback starts down in a new network namespace. Any socket will do for the interface
  // requests; the flags are read first so that only IFF_UP changes.
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return systemError("socket");
  ifreq request{};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  bool up = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
  if (up) {
    request.ifr_flags |= IFF_UP;
    up = ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
  }
  Error err = up ? Error() : systemError("bringing lo up");
  ::close(fd);
  return err;
}

// Without root, enterPrivateNetwork() has to run first, since its user namespace grants the
// capability needed here. The counters' name is removed before the mount, as the tmpfs then hides
// the /dev/shm that holds it.
Error enterPrivateShm() {
  if (Error err = removeDriverCountersName(); !err.ok()) return err;
  if (::unshare(CLONE_NEWNS) != 0) return systemError("unshare(CLONE_NEWNS)");
  // Private, so that the tmpfs below stays in this namespace.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return systemError("making the mounts private");
  }
  if (::mount("tmpfs", "/dev/shm", "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0) {
    return systemError("mounting a tmpfs on /dev/shm");
  }
  return Error();
}

TempDir::TempDir() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "insertbench-test-XXXXXX").string();
  // mkdtemp() replaces the X characters in place, so `pattern` afterwards holds the real path.
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// A negative status_ marks a child not yet reaped; it is killed and waited for, so no process or
// zombie outlives the object.
Process::~Process() {
  if (pid_ > 0 && status_ < 0) {
    ::kill(pid_, SIGKILL);
    wait();
  }
}

// Success means only that the fork worked: a program that cannot be executed shows up later as
// status 127 from wait().
Error Process::start(const std::vector<std::string>& argv,
                     const std::filesystem::path& stdoutPath,
                     const std::filesystem::path& stderrPath) {
  // Everything the child needs is made before the fork.
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int out = ::open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int err = ::open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (in < 0 || out < 0 || err < 0) {
    Error failed = systemError("opening the output files");
    for (const int fd : {in, out, err}) {
      if (fd >= 0) ::close(fd);
    }
    return failed;
  }
  // Lets the child notice a parent that died before the death signal was armed: getppid() then
  // differs, and the child exits.
  const pid_t parent = ::getpid();

  pid_ = ::fork();
  if (pid_ == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(127);
    // The stop signals act as by default, whatever the test process was
    // started with (a background job of a shell ignores SIGINT).
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(in);
  ::close(out);
  ::close(err);
  if (pid_ < 0) return systemError("fork");
  status_ = -1;
  return Error();
}

// Polls without blocking. When it finds the child ended, it has also reaped it, so the status is
// kept for a later wait().
bool Process::running() {
  if (pid_ <= 0 || status_ >= 0) return false;
  int raw = 0;
  if (::waitpid(pid_, &raw, WNOHANG) != pid_) return true;
  // An exit status stays as it is; death by a signal gives 128 plus its number, so SIGKILL (9)
  // gives 137.
  status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return false;
}

void Process::signal(int signo) {
  // Once the child is reaped, its pid may belong to another process, so nothing is sent.
  if (pid_ > 0 && status_ < 0) ::kill(pid_, signo);
}

int Process::wait() {
  if (pid_ <= 0 || status_ >= 0) return status_;
  int raw = 0;
  while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
  }
  status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return status_;
}

// The file names are fixed, so a second run in the same `dir` overwrites the first one's output.
Error startInsertbench(Process& process, const std::vector<std::string>& args,
                       const std::filesystem::path& dir) {
  std::vector<std::string> argv = {INSERTBENCH_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  return process.start(argv, dir / "insertbench.out", dir / "insertbench.err");
}

RunResult finishInsertbench(Process& process, const std::filesystem::path& dir) {
  RunResult result;
  // Waiting comes first, so the files are read after the program has written its last line.
  result.status = process.wait();
  result.out = readFile(dir / "insertbench.out");
  result.err = readFile(dir / "insertbench.err");
  return result;
}

RunResult runInsertbench(const std::vector<std::string>& args,
                         const std::filesystem::path& dir) {
  Process process;
  const auto began = std::chrono::steady_clock::now();
  if (Error err = startInsertbench(process, args, dir); !err.ok()) {
    RunResult result;
    result.err = err.message();
    return result;
  }
  RunResult result = finishInsertbench(process, dir);
  // Covers process start and reading the output too, so it is an upper bound on the insert time:
  // 1000 records with `took` at 2 s mean a rate of at least 500.
  result.took = std::chrono::steady_clock::now() - began;
  return result;
}

// A final newline adds no empty line: "a\nb\n" gives two lines, and empty text gives none.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

Error FerretDb::start(bool debugLog) {
  std::error_code made;
  std::filesystem::create_directories(dir_, made);
  if (made) return Error::New("cannot make " + dir_.string() + ": " + made.message());
  const std::string dir = dir_.string();
  std::vector<std::string> argv = {
      FERRETDB_PATH,
      "--handler=sqlite",
      "--sqlite-url=file:" + dir + "/",
      "--state-dir=" + dir,
      "--listen-addr=127.0.0.1:27017",
      "--telemetry=disable",
      "--debug-addr=-",
      std::string("--log-level=") + (debugLog ? "debug" : "warn"),
  };
  if (Error err = process_.start(argv, dir_ / "ferretdb.out", dir_ / "ferretdb.log");
      !err.ok()) {
    return err;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!portAnswers()) {
    // Checked in every round, so a server that fails early is reported with its log at once, not
    // after the 30 seconds.
    if (!process_.running()) return Error::New("ferretdb ended at start:\n" + log());
    if (std::chrono::steady_clock::now() > deadline) {
      return Error::New("ferretdb does not answer on 127.0.0.1:27017:\n" + log());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return Error();
}

void FerretDb::kill() {
  process_.signal(SIGKILL);
  // Reaping the server here means its log no longer grows when the caller reads it.
  process_.wait();
}

std::string FerretDb::log() const { return readFile(dir_ / "ferretdb.log"); }

// The driver connects on first use, so a Reader can be made before the server is started.
Reader::Reader()
    : client_(mongoc_client_new(
          "mongodb://127.0.0.1:27017/?serverSelectionTimeoutMS=10000")) {}

Reader::~Reader() { mongoc_client_destroy(client_); }

std::vector<std::string> Reader::collections() {
  mongoc_database_t* database = mongoc_client_get_database(client_, "test");
  bson_error_t error;
  char** names = mongoc_database_get_collection_names_with_opts(database, nullptr, &error);
  std::vector<std::string> result;
  if (names == nullptr) {
    // A failure becomes a single odd name, so a comparison with the expected names fails and shows
    // the driver's message.
    result.push_back(std::string("<error: ") + error.message + ">");
  } else {
    for (char** name = names; *name != nullptr; ++name) result.emplace_back(*name);
    bson_strfreev(names);
  }
  mongoc_database_destroy(database);
  // Sorted as text, which puts "col10" before "col2"; expected lists need the same order.
  std::sort(result.begin(), result.end());
  return result;
}

std::vector<OwnedBson> Reader::documents(const std::string& collection) {
  mongoc_collection_t* handle = mongoc_client_get_collection(client_, "test", collection.c_str());
  bson_t* filter = bson_new();
  // Sorted by _id, so that tests can match documents by position.
  bson_t* opts = BCON_NEW("sort", "{", "_id", BCON_INT32(1), "}");
  mongoc_cursor_t* cursor = mongoc_collection_find_with_opts(handle, filter, opts, nullptr);
  std::vector<OwnedBson> result;
  // The cursor owns each document only until its next step, hence the copies below.
  const bson_t* document;
  while (mongoc_cursor_next(cursor, &document)) result.emplace_back(bson_copy(document));
  bson_error_t error;
  // The loop ends alike on exhaustion and on failure. After a failure the partial result gives way
  // to one document with only an "error" element.
  if (mongoc_cursor_error(cursor, &error)) {
    result.clear();
    result.emplace_back(BCON_NEW("error", BCON_UTF8(error.message)));
  }
  mongoc_cursor_destroy(cursor);
  bson_destroy(opts);
  bson_destroy(filter);
  mongoc_collection_destroy(handle);
  return result;
}

std::vector<int64_t> Reader::ids(const std::string& collection) {
  std::vector<int64_t> result;
  for (const OwnedBson& document : documents(collection)) {
    bson_iter_t it;
    // Accepts 32-bit and 64-bit ids alike. A document without "_id" gives -1, so a failed read
    // yields the single id -1.
    result.push_back(bson_iter_init_find(&it, document.get(), "_id") ? bson_iter_as_int64(&it)
                                                                      : -1);
  }
  return result;
}

// The empty filter matches every document; the driver returns -1 on failure.
int64_t Reader::count(const std::string& collection) {
  mongoc_collection_t* handle = mongoc_client_get_collection(client_, "test", collection.c_str());
  bson_t filter = BSON_INITIALIZER;
  bson_error_t error;
  const int64_t n =
      mongoc_collection_count_documents(handle, &filter, nullptr, nullptr, nullptr, &error);
  bson_destroy(&filter);
  mongoc_collection_destroy(handle);
  return n;
}

Error Reader::insert(const std::string& collection, const bson_t* document) {
  mongoc_collection_t* handle = mongoc_client_get_collection(client_, "test", collection.c_str());
  bson_error_t error;
  const bool inserted =
      mongoc_collection_insert_one(handle, document, nullptr, nullptr, &error);
  mongoc_collection_destroy(handle);
  return inserted ? Error() : Error::New(error.message);
}

}  // namespace insertbench::testing
