/*
 * Answers a bad command line, --help and --version first, so that these work even where a -C
 * directory cannot be entered. Then it changes the process's working directory, one -C at a time,
 * and hands the action streams that also carry the file's name for messages.
 */
#include "commands/run_command.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "commands/command_line.h"
#include "commands/command_messages.h"
#include "commands/help_text.h"
#include "commands/value_text.h"
#include "core/config_file.h"
#include "core/system.h"

namespace zt {
namespace {

bool EnterDirectories(const CommandLine& command, const CommandStreams& io) {
  for (const std::string& directory : command.directories) {
    // The first directory that cannot be entered ends the run before any action starts.
    if (EnterDirectory(directory) == 0) continue;
    io.err << "ztsetup: cannot use the ZT.CNF of " << QuotedArgument(directory, io.encoding) << ": "
           << std::strerror(errno) << '\n';
    return false;
  }
  return true;
}

// ZT.CNF with the -C folders before it, each from the one before.
std::string NamedFile(const CommandLine& command, TextEncoding encoding) {
  if (command.directories.empty()) return kConfigFileName;
  std::filesystem::path path;
  // An absolute directory replaces the path so far, just as entering it does: a then b gives
  // a/b/ZT.CNF, a then /b gives /b/ZT.CNF.
  for (const std::string& directory : command.directories) path /= directory;
  return ShowText((path / kConfigFileName).string(), encoding);
}

int RunAction(const CommandLine& command, int (*runScreens)(), const CommandStreams& io) {
  const WriteOptions options{command.asTyped, command.dryRun};
  switch (command.action) {
    case Action::kScreens: return runScreens();
    case Action::kShow: return ShowSettings(command.json, io);
    case Action::kGet: return GetSettings(command.names, io);
    case Action::kSet: {
      // Lives until the return value is computed, so the signals wait through the load, the checks
      // and the save alike.
      const HeldSignals held;
      return SetSettings(command.assignments, io, options);
    }
    case Action::kSetFrom: return SetSettingsFrom(command.setFrom, io, options);  // holds them once read
    case Action::kUnset: {
      const HeldSignals held;
      return UnsetSettings(command.names, io, options);
    }
    case Action::kCheck: return CheckSettings(command.json, io);
    case Action::kDefaults: {
      const HeldSignals held;
      return WriteDefaults(command.force, io, options);
    }
    // RunCommandLine answers these two before it gets here.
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
  // Made after the directories are entered but from the -C arguments as given, so messages name
  // the file the user's way.
  const CommandStreams named{io.out, io.err, io.encoding, NamedFile(command, io.encoding)};
  return RunAction(command, runScreens, named);
}

}  // namespace zt
