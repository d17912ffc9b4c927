// A fresh directory under the system's temporary directory, removed with
// everything in it when the owner goes out of scope, also when a test
// assertion has failed.
#pragma once

#include <string>
#include <string_view>

namespace dorvel::e2e {

class ScopedTempDir {
 public:
  ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;
  ~ScopedTempDir();

  // Absolute path of the directory; empty when it could not be made.
  const std::string& path() const { return path_; }

  // Writes `content` byte for byte to the file `name` inside the directory.
  // Returns false on failure.
  [[nodiscard]] bool WriteFile(std::string_view name,
                               std::string_view content) const;
  // Makes the directory `name` inside the directory.
  [[nodiscard]] bool MakeDir(std::string_view name) const;

 private:
  std::string path_;
};

}  // namespace dorvel::e2e
