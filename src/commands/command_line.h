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

#include "platform/keys/key_decoder.h"

namespace zt {

enum class Action { kScreens, kHelp, kVersion, kShow, kGet, kSet, kSetFrom, kCheck, kDefaults };

struct Assignment {
  std::string name;
  std::string value;  // as given, before its escapes are read
};

struct CommandLine {
  Action action = Action::kScreens;
  std::vector<std::string> directories;  // -C, each from the one before, as make and git take them
  std::string name;                      // --get
  std::vector<Assignment> assignments;   // --set, in order
  std::string setFrom;                   // --set-from: a file, or "-" for standard input
  bool force = false;                    // --defaults --force
  bool json = false;                     // --show --json, --check --json
};

struct ParsedCommandLine {
  CommandLine command;
  std::string error;  // empty when the arguments make a command
};

// The arguments after the program's name; an argument that a message
// names is quoted for text of that encoding.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args, TextEncoding encoding);

}  // namespace zt
