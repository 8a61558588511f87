/*
 * Turns the arguments into a CommandLine or one error message, led by the kOptions table. Parser
 * walks the arguments once: Take sorts each into operand, long option or short options, and Use
 * applies an option once its value is settled. Operands are only gathered on the way, since the
 * action that gives them a meaning may come after them. CheckTogether then hands them out and
 * refuses modifiers that do not fit the action. A non-empty error_ stops the walk, so the first
 * fault met is the one reported.
 */
#include "commands/command_line.h"

#include <optional>

#include "commands/command_messages.h"

namespace zt {
namespace {

// What an option does once it is known.
enum class Kind { kAction, kDirectory, kForce, kJson, kAsTyped, kDryRun };

// As getopt_long's no_argument, required_argument and optional_argument:
// an optional value is only ever given as "--name=value".
enum class Value { kNone, kRequired, kOptional };

struct Option {
  std::string_view longName;  // empty for a short option alone
  char shortName;             // 0 for a long option alone
  Value value;
  Kind kind;
  // Read only for Kind::kAction; the modifiers and -C leave it at its default.
  Action action = Action::kScreens;
};

// The order shows in OptionNames and in the message for an ambiguous prefix. A new long name can
// make a prefix that worked before ambiguous, as "--d" already is between --defaults and
// --dry-run.
constexpr Option kOptions[] = {
    {"help", 'h', Value::kNone, Kind::kAction, Action::kHelp},
    {"version", 0, Value::kNone, Kind::kAction, Action::kVersion},
    {"show", 0, Value::kNone, Kind::kAction, Action::kShow},
    {"get", 0, Value::kRequired, Kind::kAction, Action::kGet},  // more names as operands
    {"unset", 0, Value::kRequired, Kind::kAction, Action::kUnset},
    {"set", 0, Value::kOptional, Kind::kAction, Action::kSet},  // --set=NAME=VALUE as well
    {"set-from", 0, Value::kRequired, Kind::kAction, Action::kSetFrom},
    {"check", 0, Value::kNone, Kind::kAction, Action::kCheck},
    {"defaults", 0, Value::kNone, Kind::kAction, Action::kDefaults},
    {"force", 0, Value::kNone, Kind::kForce},
    {"json", 0, Value::kNone, Kind::kJson},
    {"as-typed", 0, Value::kNone, Kind::kAsTyped},
    {"dry-run", 0, Value::kNone, Kind::kDryRun},
    {"", 'C', Value::kRequired, Kind::kDirectory},
};

// Messages name the long form whenever there is one, so a typed "-h" is reported as "--help".
std::string OptionName(const Option& option) {
  return option.longName.empty() ? std::string{'-', option.shortName} : "--" + std::string(option.longName);
}

class Parser {
 public:
  Parser(std::span<const std::string_view> args, TextEncoding encoding) : args_(args), encoding_(encoding) {}

  // Meant for one call on each Parser, as the position and all results stay in its members. On an
  // error the command may be half filled, so a caller has to look at the error first.
  ParsedCommandLine Run() {
    while (next_ < args_.size() && error_.empty()) Take(args_[next_++]);
    if (error_.empty()) CheckTogether();
    parsed_.error = error_;
    return parsed_;
  }

 private:
  // A lone "-" and an empty argument are operands, and so is everything after "--", even "--show".
  void Take(std::string_view arg) {
    if (optionsEnded_ || arg.size() < 2 || arg[0] != '-') return TakeOperand(arg);
    if (arg == "--") {
      optionsEnded_ = true;
      return;
    }
    if (arg.substr(0, 2) == "--") return TakeLong(arg);
    TakeShort(arg);
  }

  // "--name", "--name=value", "--name value", or a prefix of exactly one name.
  void TakeLong(std::string_view arg) {
    const std::string_view body = arg.substr(2);
    const std::size_t equals = body.find('=');
    // With no "=" the count is npos and the whole body is the name. Only the first "=" splits:
    // "--set=A=b=c" gives the name "set" and the value "A=b=c".
    const std::string_view name = body.substr(0, equals);
    const Option* option = LongOption(name, arg);
    if (option == nullptr) return;
    if (equals == std::string_view::npos) return Use(*option, NextValue(*option));
    if (option->value == Value::kNone) {
      error_ = OptionName(*option) + " takes no value, not " + Quote(arg);
      return;
    }
    // "--get=" passes an empty string, which counts as a value given, so Use does not report it as
    // missing.
    Use(*option, std::string(body.substr(equals + 1)));
  }

  const Option* LongOption(std::string_view name, std::string_view arg) {
    std::vector<const Option*> found;
    // Every name begins with the empty string, so "--=x" would otherwise be called ambiguous among
    // all long options.
    if (name.empty()) {
      error_ = "unknown option " + Quote(arg);
      return nullptr;
    }
    for (const Option& option : kOptions) {
      if (option.longName.empty() || option.longName.substr(0, name.size()) != name) continue;
      // An exact name wins at once over longer ones: "--set" is taken although --set-from begins
      // with it, while "--se" fits both and is refused.
      if (option.longName == name) return &option;
      found.push_back(&option);
    }
    if (found.size() == 1) return found.front();
    if (found.empty()) {
      error_ = "unknown option " + Quote(arg);
      return nullptr;
    }
    std::string names;
    for (const Option* option : found) names += (names.empty() ? "" : ", ") + OptionName(*option);
    error_ = "option " + Quote(arg) + " is ambiguous (" + names + ")";
    return nullptr;
  }

  // "-h", "-C DIR", "-CDIR", or several together, as "-hCDIR".
  void TakeShort(std::string_view arg) {
    // In "-hCDIR" the letter h is applied first, then C takes the rest, "DIR", as its value. When
    // C is the last letter, its value is the next argument.
    for (std::size_t at = 1; at < arg.size() && error_.empty(); ++at) {
      const Option* option = ShortOption(arg[at]);
      if (option == nullptr) {
        // Quotes from the unknown letter onwards: "-hxy" is reported as "-xy".
        error_ = "unknown option " + Quote(std::string{'-'} + std::string(arg.substr(at)));
        return;
      }
      if (option->value != Value::kRequired) {
        Use(*option, std::nullopt);
        continue;
      }
      if (at + 1 < arg.size()) return Use(*option, std::string(arg.substr(at + 1)));
      return Use(*option, NextValue(*option));
    }
  }

  static const Option* ShortOption(char name) {
    // A zero shortName means no short form and must not match a NUL character.
    for (const Option& option : kOptions)
      if (option.shortName != 0 && option.shortName == name) return &option;
    return nullptr;
  }

  // The argument after an option that takes a value, whatever it is, as getopt takes it.
  std::optional<std::string> NextValue(const Option& option) {
    if (option.value != Value::kRequired) return std::nullopt;
    // Moves the same index that Run uses, so the walk does not see this argument again. In "--get
    // --show" the name asked for is "--show".
    if (next_ < args_.size()) return std::string(args_[next_++]);
    return std::nullopt;
  }

  void Use(const Option& option, const std::optional<std::string>& value) {
    // The later uses of *value, here and in TakeAction, rest on this check. It fails only when the
    // arguments have run out.
    if (option.value == Value::kRequired && !value) {
      error_ = OptionName(option) + " needs " + std::string(WhatItTakes(option));
      return;
    }
    CommandLine& command = parsed_.command;
    switch (option.kind) {
      case Kind::kDirectory: command.directories.push_back(*value); return;
      case Kind::kForce: command.force = true; return;
      case Kind::kJson: command.json = true; return;
      case Kind::kAsTyped: command.asTyped = true; return;
      case Kind::kDryRun: command.dryRun = true; return;
      case Kind::kAction: return TakeAction(option, value);
    }
  }

  static std::string_view WhatItTakes(const Option& option) {
    if (option.kind == Kind::kDirectory) return "a directory";
    if (option.action == Action::kGet || option.action == Action::kUnset) return "a setting's name";
    // Only --set-from is left among the options that require a value; a new one needs its own case
    // above.
    return "a file (- for standard input)";
  }

  void TakeAction(const Option& option, const std::optional<std::string>& value) {
    CommandLine& command = parsed_.command;
    // kScreens stands for no action chosen yet. Only --set may be repeated; a second --get is
    // refused, and further names are given as operands.
    if (command.action != Action::kScreens && !(option.action == Action::kSet && command.action == Action::kSet)) {
      error_ = actionName_ + " and " + OptionName(option) + " cannot go together";
      return;
    }
    command.action = option.action;
    actionName_ = OptionName(option);
    if (option.action == Action::kGet || option.action == Action::kUnset) command.names.push_back(*value);
    if (option.action == Action::kSetFrom) command.setFrom = *value;
    // Joins the operands so that the order typed is kept: "--set A=1 --set=B=2" assigns A, then B.
    if (option.action == Action::kSet && value) operands_.push_back(*value);
  }

  // Operands are --set's NAME=VALUE pairs, or the names after the first of
  // --get and --unset, wherever they stand.
  void TakeOperand(std::string_view arg) { operands_.emplace_back(arg); }

  // Runs after the walk because a modifier may stand before its action, as in "--json --show".
  void CheckTogether() {
    CommandLine& command = parsed_.command;
    if (command.action == Action::kSet) TakeAssignments();
    else if (command.action == Action::kGet || command.action == Action::kUnset)
      command.names.insert(command.names.end(), operands_.begin(), operands_.end());
    else if (!operands_.empty()) error_ = "unexpected argument " + Quote(operands_.front());
    // Keeps an operand's message from being overwritten by one about a modifier.
    if (!error_.empty()) return;
    const Action action = command.action;
    if (command.force && action != Action::kDefaults) error_ = "--force goes only with --defaults";
    else if (command.json && action != Action::kShow && action != Action::kCheck)
      error_ = "--json goes only with --show or --check";
    else if (command.asTyped && action != Action::kSet && action != Action::kSetFrom)
      error_ = "--as-typed goes only with --set or --set-from";
    else if (command.dryRun && action != Action::kSet && action != Action::kSetFrom && action != Action::kUnset &&
             action != Action::kDefaults)
      error_ = "--dry-run goes only with --set, --set-from, --unset or --defaults";
  }

  void TakeAssignments() {
    for (const std::string& arg : operands_) {
      // Splits at the first "=": "A=b=c" gives the value "b=c", and "A=" an empty value. "=b" has
      // no name and is refused.
      const auto equals = arg.find('=');
      if (equals == std::string_view::npos || equals == 0) {
        error_ = "--set takes NAME=VALUE, not " + Quote(arg);
        return;
      }
      parsed_.command.assignments.push_back({arg.substr(0, equals), arg.substr(equals + 1)});
    }
    if (parsed_.command.assignments.empty()) error_ = "--set needs at least one NAME=VALUE";
  }

  std::string Quote(std::string_view arg) const { return QuotedArgument(arg, encoding_); }

  std::span<const std::string_view> args_;
  TextEncoding encoding_;
  // Index of the first argument not yet taken, moved on by both Run and NextValue.
  std::size_t next_ = 0;
  bool optionsEnded_ = false;
  std::vector<std::string> operands_;
  ParsedCommandLine parsed_;
  std::string error_;
  // The chosen action as messages write it, needed when a second action clashes with it.
  std::string actionName_;
};

}  // namespace

std::vector<std::string> OptionNames() {
  std::vector<std::string> names;
  for (const Option& option : kOptions) {
    if (!option.longName.empty()) names.push_back("--" + std::string(option.longName));
    if (option.shortName != 0) names.push_back(std::string{'-', option.shortName});
  }
  return names;
}

// The result holds its own copies of the strings, so the arguments need to last only for this
// call.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args, TextEncoding encoding) {
  return Parser(args, encoding).Run();
}

}  // namespace zt
