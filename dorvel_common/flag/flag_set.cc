/*
 * Parses arguments in steps: Parse calls ParseOne until that reports the end of the flags or a
 * failure, and the two share an iterator that moves past what has been used. ParseOne looks a name
 * up in the map and writes through the pointer kept there, so bound variables must outlive the
 * parsing. Values stored before a failure stay stored.
 */
#include "dorvel_common/flag/flag_set.h"

#include <cstdlib>

#include "dorvel_common/text/quote.h"

namespace dorvel::flag {

namespace {

// The accepted spellings of a truth value; false and the parse error
// otherwise.
Result<bool> ParseBool(std::string_view s) {
  if (s == "1" || s == "t" || s == "T" || s == "TRUE" || s == "true" ||
      s == "True") {
    return {true, Error()};
  }
  if (s == "0" || s == "f" || s == "F" || s == "FALSE" || s == "false" ||
      s == "False") {
    return {false, Error()};
  }
  return {false, Error::New("parsing " + text::Quote(s) + ": invalid syntax")};
}

// Looks at the text and not at the kind, so a text flag whose default is "0" is listed without it
// too.
bool IsZeroValue(std::string_view default_text) {
  return default_text.empty() || default_text == "0" || default_text == "false";
}

}  // namespace

FlagSet::FlagSet(std::string name, ErrorHandling handling)
    : name_(std::move(name)), handling_(handling), output_(&io::Stderr()) {}

void FlagSet::BoolVar(bool* target, std::string_view name, bool value,
                      std::string_view usage) {
  *target = value;
  flags_.insert_or_assign(
      std::string(name),
      Flag{Kind::kBool, std::string(usage), value ? "true" : "false", target,
           nullptr});
}

void FlagSet::StringVar(std::string* target, std::string_view name,
                        std::string_view value, std::string_view usage) {
  *target = std::string(value);
  flags_.insert_or_assign(
      std::string(name),
      Flag{Kind::kString, std::string(usage), std::string(value), nullptr,
           target});
}

void FlagSet::Usage() const {
  if (usage_) {
    usage_();
    return;
  }
  output_->Write("Usage of " + name_ + ":\n");
  PrintDefaults();
}

void FlagSet::PrintDefaults() const {
  for (const auto& [name, flag] : flags_) {
    std::string entry = "  -" + name;
    if (flag.kind == Kind::kString) entry += " string";
    // A boolean flag with a one-byte name makes 4 bytes ("  -v") and keeps its help on the same
    // line; "  -ab" makes 5 and does not.
    entry += entry.size() <= 4 ? "\t" : "\n    \t";
    entry += flag.usage;
    if (!IsZeroValue(flag.default_text)) {
      entry += " (default ";
      entry += flag.kind == Kind::kString ? text::Quote(flag.default_text)
                                          : flag.default_text;
      entry += ")";
    }
    entry += "\n";
    output_->Write(entry);
  }
}

Error FlagSet::Fail(std::string message) {
  output_->Write(message + "\n");
  Usage();
  return Error::New(std::move(message));
}

FlagSet::Step FlagSet::ParseOne(std::vector<std::string>::const_iterator& next,
                                std::vector<std::string>::const_iterator end,
                                Error& err) {
  if (next == end) return Step::kDone;
  const std::string& s = *next;
  if (s.size() < 2 || s[0] != '-') return Step::kDone;
  size_t dashes = 1;
  if (s[1] == '-') {
    dashes = 2;
    if (s.size() == 2) {  // "--" ends the flags and is removed
      ++next;
      return Step::kDone;
    }
  }
  std::string_view name = std::string_view(s).substr(dashes);
  if (name.empty() || name[0] == '-' || name[0] == '=') {
    err = Fail("bad flag syntax: " + s);
    return Step::kFailed;
  }
  // The argument is used up before the name is looked up, so an undefined flag is not among the
  // leftovers, while bad syntax above stays there.
  ++next;

  bool has_value = false;
  std::string_view value;
  // The first = splits: "secret=a=b" gives the name secret and the value a=b. The name cannot be
  // empty, since a leading = was refused above.
  if (const size_t eq = name.find('='); eq != std::string_view::npos) {
    value = name.substr(eq + 1);
    name = name.substr(0, eq);
    has_value = true;
  }

  const auto it = flags_.find(name);
  if (it == flags_.end()) {
    // Reached only when the caller has not defined the name; a defined help flag is set like any
    // other.
    if (name == "help" || name == "h") {
      Usage();
      err = Error::New(std::string(kHelpRequested));
      return Step::kFailed;
    }
    err = Fail("flag provided but not defined: -" + std::string(name));
    return Step::kFailed;
  }
  Flag& flag = it->second;

  if (flag.kind == Kind::kBool) {
    if (!has_value) {
      *flag.bool_target = true;
      return Step::kFlag;
    }
    // A bad value parses as false and is stored before the error is looked at, so "-v -v=maybe"
    // leaves v false.
    const Result<bool> parsed = ParseBool(value);
    *flag.bool_target = parsed.value;
    if (!parsed.err.ok()) {
      err = Fail("invalid boolean value " + text::Quote(value) + " for -" +
                 std::string(name) + ": " + parsed.err.message());
      return Step::kFailed;
    }
    return Step::kFlag;
  }

  if (!has_value) {
    if (next == end) {
      err = Fail("flag needs an argument: -" + std::string(name));
      return Step::kFailed;
    }
    value = *next;
    ++next;
  }
  *flag.string_target = std::string(value);
  return Step::kFlag;
}

Error FlagSet::Parse(const std::vector<std::string>& args) {
  auto next = args.cbegin();
  Error err;
  Step step;
  while ((step = ParseOne(next, args.cend(), err)) == Step::kFlag) {
  }
  // Filled after a failure as well, so a kContinue caller can still read what was left.
  args_.assign(next, args.cend());
  if (step == Step::kFailed && handling_ == ErrorHandling::kExit) std::exit(2);
  return err;
}

}  // namespace dorvel::flag
