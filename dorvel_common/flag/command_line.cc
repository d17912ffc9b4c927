/*
 * Keeps one flag set and one argument list for the whole process in function-local statics;
 * InitCommandLine fills both, and the accessors hand out references to them.
 */
#include "dorvel_common/flag/command_line.h"

#include <memory>

namespace dorvel::flag {

namespace {

std::unique_ptr<FlagSet>& Set() {
  static std::unique_ptr<FlagSet> set;
  return set;
}

std::vector<std::string>& Args() {
  static std::vector<std::string> args;
  return args;
}

}  // namespace

void InitCommandLine(int argc, const char* const* argv,
                     std::string_view fallback_name) {
  std::string name(fallback_name);
  Args().clear();
  if (argc > 0 && argv != nullptr && argv[0] != nullptr) {
    name = argv[0];
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) Args().emplace_back(argv[i]);
  }
  // Destroys any earlier set, so flags must be defined after this call and older references must
  // not be used.
  Set() = std::make_unique<FlagSet>(std::move(name), ErrorHandling::kExit);
}

FlagSet& CommandLine() {
  if (!Set()) InitCommandLine(0, nullptr, "");
  return *Set();
}

const std::vector<std::string>& ProcessArgs() { return Args(); }

}  // namespace dorvel::flag
