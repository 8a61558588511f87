#include "commands/run_command.h"

#include <cerrno>
#include <cstring>

#include "commands/command_line.h"
#include "commands/command_messages.h"
#include "commands/help_text.h"
#include "core/system.h"

namespace zt {
namespace {

bool EnterDirectories(const CommandLine& command, const CommandStreams& io) {
  for (const std::string& directory : command.directories) {
    if (EnterDirectory(directory) == 0) continue;
    io.err << "ztsetup: cannot use the ZT.CNF of " << QuotedArgument(directory, io.encoding) << ": "
           << std::strerror(errno) << '\n';
    return false;
  }
  return true;
}

int RunAction(const CommandLine& command, int (*runScreens)(), const CommandStreams& io) {
  switch (command.action) {
    case Action::kScreens: return runScreens();
    case Action::kShow: return ShowSettings(command.json, io);
    case Action::kGet: return GetSetting(command.name, io);
    case Action::kSet: {
      const HeldSignals held;
      return SetSettings(command.assignments, io);
    }
    case Action::kSetFrom: return SetSettingsFrom(command.setFrom, io);  // holds them once read
    case Action::kCheck: return CheckSettings(command.json, io);
    case Action::kDefaults: {
      const HeldSignals held;
      return WriteDefaults(command.force, io);
    }
    case Action::kHelp:
    case Action::kVersion: break;
  }
  return kBadCommand;
}

}  // namespace

int RunCommandLine(std::span<const std::string_view> args, int (*runScreens)(), const CommandStreams& io) {
  const ParsedCommandLine parsed = ParseCommandLine(args, io.encoding);
  if (!parsed.error.empty()) {
    io.err << "ztsetup: " << parsed.error << "; see 'ztsetup --help'\n";
    return kBadCommand;
  }
  const CommandLine& command = parsed.command;
  if (command.action == Action::kHelp) {
    io.out << kHelpText;
    return kDone;
  }
  if (command.action == Action::kVersion) {
    io.out << "ztsetup " << ZT_VERSION << '\n';
    return kDone;
  }
  if (!EnterDirectories(command, io)) return kFailed;
  return RunAction(command, runScreens, io);
}

}  // namespace zt
