#include "insertbench/driver_counters.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace insertbench {
namespace {

// The file behind a mapping, as /proc/self/maps names it.
struct MappedFile {
  unsigned major = 0;
  unsigned minor = 0;
  ino_t inode = 0;
};

bool parseHex(std::string_view text, unsigned& value) {
  const char* const last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value, 16);
  return !text.empty() && error == std::errc() && end == last;
}

// Finds a mapping of the file that has the name `path`. A mapping whose file
// has lost its name shows as "PATH (deleted)" and does not count.
Error findMapping(const std::string& path, std::optional<MappedFile>& found) {
  found.reset();
  std::ifstream maps("/proc/self/maps");
  if (!maps) return Error::New("cannot read /proc/self/maps");
  // Each line: range, permissions, offset, device as hex major:minor, inode,
  // then the path after the spaces that align it.
  for (std::string line; std::getline(maps, line);) {
    std::istringstream fields(line);
    std::string range, perms, offset, device;
    MappedFile file;
    if (!(fields >> range >> perms >> offset >> device >> file.inode)) continue;
    std::string mappedPath;
    std::getline(fields >> std::ws, mappedPath);
    if (mappedPath != path) continue;
    const std::string_view dev = device;
    const size_t colon = dev.find(':');
    if (colon == std::string_view::npos || !parseHex(dev.substr(0, colon), file.major) ||
        !parseHex(dev.substr(colon + 1), file.minor)) {
      return Error::New("unreadable mapping in /proc/self/maps: " + line);
    }
    found = file;
    return Error();
  }
  if (maps.bad()) return Error::New("cannot read /proc/self/maps");
  return Error();
}

}  // namespace

std::string driverCountersPath(pid_t pid) {
  return "/dev/shm/mongoc-" + std::to_string(static_cast<unsigned>(pid));
}

Error removeDriverCountersName() {
  const std::string path = driverCountersPath(::getpid());
  std::optional<MappedFile> mapped;
  if (Error err = findMapping(path, mapped); !err.ok()) return err;
  if (!mapped) return Error();

  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0) {
    if (errno == ENOENT) return Error();
    return Error::New("cannot look at " + path + ": " + std::strerror(errno));
  }
  if (major(named.st_dev) != mapped->major || minor(named.st_dev) != mapped->minor ||
      named.st_ino != mapped->inode) {
    return Error();  // the name leads to a file that is not this process's
  }
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    return Error::New("cannot remove " + path + ": " + std::strerror(errno));
  }
  return Error();
}

}  // namespace insertbench
