// The command line of ztsetup: one action, the directories to work in, and
// what the action takes. A pure reading of the arguments; nothing is done.
//
// The forms are getopt_long's: "--get NAME" or "--get=NAME", "-C DIR" or
// "-CDIR", short options together ("-hC DIR"), a long option by any prefix
// that names no other, operands anywhere (as getopt permutes them), and
// "--" to end the options.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/locale_encoding.h"

namespace zt {

enum class Action { kScreens, kHelp, kVersion, kShow, kGet, kSet, kSetFrom, kUnset, kCheck, kDefaults };

struct Assignment {
  std::string name;
  std::string value;  // as given, before its escapes are read
  int line = 0;       // its line in --set-from's input; 0 on the command line
};

struct CommandLine {
  Action action = Action::kScreens;
  std::vector<std::string> directories;  // -C, each from the one before, as make and git take them
  std::vector<std::string> names;        // --get and --unset, in order
  std::vector<Assignment> assignments;   // --set, in order
  std::string setFrom;                   // --set-from: a file, or "-" for standard input
  bool force = false;                    // --defaults --force
  bool json = false;                     // --show --json, --check --json
  bool asTyped = false;                  // --set --as-typed, --set-from --as-typed
  bool dryRun = false;                   // --set, --set-from, --unset and --defaults: a diff, nothing written
};

struct ParsedCommandLine {
  CommandLine command;
  std::string error;  // empty when the arguments make a command
};

// The arguments after the program's name; an argument that a message
// names is quoted for text of that encoding.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args, TextEncoding encoding);

// Every option as a user writes it ("--show", "-C"), long and short forms
// alike, in the order of the option table; for the shell's completion.
std::vector<std::string> OptionNames();

}  // namespace zt
