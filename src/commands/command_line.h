// The command line of ztsetup: one action, the directories to work in, and
// what the action takes. A pure reading of the arguments; nothing is done.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

enum class Action { kScreens, kHelp, kVersion, kShow, kGet, kSet, kCheck, kDefaults };

struct Assignment {
  std::string name;
  std::string value;  // as given, before its escapes are read
};

struct CommandLine {
  Action action = Action::kScreens;
  std::vector<std::string> directories;  // -C, each from the one before, as make and git take them
  std::string name;                      // --get
  std::vector<Assignment> assignments;   // --set, in order
  bool force = false;                    // --defaults --force
};

struct ParsedCommandLine {
  CommandLine command;
  std::string error;  // empty when the arguments make a command
};

// The arguments after the program's name.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args);

}  // namespace zt
