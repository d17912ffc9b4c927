/*
 * Makes a uniquely named directory on construction and deletes it on destruction; an empty path_
 * marks a failed creation, which the other members check first.
 */
#include "tests/scoped_temp_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace dorvel::e2e {

ScopedTempDir::ScopedTempDir() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "dorvel-e2e-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (::mkdtemp(buf.data()) != nullptr) path_ = buf.data();
}

ScopedTempDir::~ScopedTempDir() {
  if (path_.empty()) return;
  std::error_code ec;
  // Files made unreadable by a test must not stop the clean-up.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

bool ScopedTempDir::WriteFile(std::string_view name,
                              std::string_view content) const {
  // Joined to an empty path_, `name` would resolve against the working directory.
  if (path_.empty()) return false;
  std::ofstream file(std::filesystem::path(path_) / name,
                     std::ios::binary | std::ios::trunc);
  file.write(content.data(), static_cast<std::streamsize>(content.size()));
  // Closing flushes buffered bytes, so a late write error still shows in the result.
  file.close();
  return static_cast<bool>(file);
}

bool ScopedTempDir::MakeDir(std::string_view name) const {
  if (path_.empty()) return false;
  std::error_code ec;
  // Also false, with ec clear, when the directory already exists.
  return std::filesystem::create_directory(std::filesystem::path(path_) / name,
                                           ec);
}

}  // namespace dorvel::e2e
