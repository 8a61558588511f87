/*
 * Turns the program's arguments into a ParsedCommandLine in one pass from left to right. Run gives
 * Take the argument at next_, and Take sets a flag or hands over to a helper that moves the same
 * next_ past the operands it uses. The first error ends the pass. The caller gets it beside
 * whatever had been read by then, so error has to be tested before command is used.
 */
#include "commands/command_line.h"

#include <optional>

namespace zt {
namespace {

struct ActionOption {
  std::string_view option;
  Action action;
};

constexpr ActionOption kActions[] = {
    {"--help", Action::kHelp}, {"-h", Action::kHelp},      {"--version", Action::kVersion},
    {"--show", Action::kShow}, {"--get", Action::kGet},    {"--set", Action::kSet},
    {"--check", Action::kCheck}, {"--defaults", Action::kDefaults},
};

std::optional<Action> ActionOf(std::string_view arg) {
  for (const ActionOption& option : kActions)
    if (option.option == arg) return option.action;
  return std::nullopt;
}

class Parser {
 public:
  explicit Parser(std::span<const std::string_view> args) : args_(args) {}

  ParsedCommandLine Run() {
    while (next_ < args_.size() && error_.empty()) Take(args_[next_++]);
    // Waits for the end of the pass because --force may stand before --defaults as well as after
    // it.
    if (error_.empty() && parsed_.command.force && parsed_.command.action != Action::kDefaults)
      error_ = "--force goes only with --defaults";
    parsed_.error = error_;
    return parsed_;
  }

 private:
  void Take(std::string_view arg) {
    if (arg == "-C") return TakeDirectory();
    if (arg == "--force") {
      parsed_.command.force = true;
      return;
    }
    if (const auto action = ActionOf(arg)) return TakeAction(arg, *action);
    if (!arg.empty() && arg[0] == '-') {
      error_ = "unknown option '" + std::string(arg) + "'";
      return;
    }
    error_ = "unexpected argument '" + std::string(arg) + "'";
  }

  void TakeDirectory() {
    if (next_ == args_.size()) {
      error_ = "-C needs a directory";
      return;
    }
    // Takes the next argument whatever it looks like: in "-C --show" the directory is "--show".
    parsed_.command.directories.emplace_back(args_[next_++]);
  }

  void TakeAction(std::string_view arg, Action action) {
    CommandLine& command = parsed_.command;
    // kScreens stands for no action yet. A second --set is let through, so that "--set A=1 -C d
    // --set B=2" gathers both assignments.
    if (command.action != Action::kScreens && !(action == Action::kSet && command.action == Action::kSet)) {
      error_ = std::string(actionOption_) + " and " + std::string(arg) + " cannot go together";
      return;
    }
    command.action = action;
    actionOption_ = arg;
    if (action == Action::kGet) TakeName();
    if (action == Action::kSet) TakeAssignments();
  }

  void TakeName() {
    if (next_ == args_.size()) {
      error_ = "--get needs a setting's name";
      return;
    }
    parsed_.command.name = args_[next_++];
  }

  // NAME=VALUE arguments up to the next option; a name never begins with "-".
  void TakeAssignments() {
    // Counted from here, so that a repeated --set needs an assignment of its own.
    const std::size_t before = parsed_.command.assignments.size();
    // An empty argument enters the loop, to be refused there instead of ending the list.
    while (next_ < args_.size() && (args_[next_].empty() || args_[next_][0] != '-')) {
      const std::string_view arg = args_[next_++];
      const auto equals = arg.find('=');
      // The first "=" splits: "A=b=c" has the value "b=c" and "A=" an empty one, while "=b" is
      // refused.
      if (equals == std::string_view::npos || equals == 0) {
        error_ = "--set takes NAME=VALUE, not '" + std::string(arg) + "'";
        return;
      }
      parsed_.command.assignments.push_back({std::string(arg.substr(0, equals)), std::string(arg.substr(equals + 1))});
    }
    if (parsed_.command.assignments.size() == before) error_ = "--set needs at least one NAME=VALUE";
  }

  std::span<const std::string_view> args_;
  std::size_t next_ = 0;
  ParsedCommandLine parsed_;
  std::string error_;
  std::string_view actionOption_;
};

}  // namespace

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args) { return Parser(args).Run(); }

}  // namespace zt
