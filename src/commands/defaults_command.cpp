// --defaults [--force].
#include "commands/command_messages.h"
#include "commands/current_settings.h"
#include "commands/shown_lines.h"
#include "commands/settings_commands.h"
#include "core/config_file.h"
#include "core/file_error.h"

namespace zt {
namespace {

int AlreadyThere(const CommandStreams& io) {
  io.err << "ztsetup: " << kConfigFileName << " already exists " << InThisDirectory()
         << "; --defaults --force replaces it\n";
  return kFailed;
}

// What --defaults would change, or its refusal of a file that is there
// without force.
int DryRun(bool force, const CommandStreams& io) {
  const CurrentSettings current = LoadCurrentSettings();
  if (current.fromFile && !force) return AlreadyThere(io);
  PrintDiff(current.lines, DefaultTable(), io);
  return kDone;
}

}  // namespace

// No load comes first: the file to be replaced may be one that no load can
// read, and a missing file gives the defaults anyway. Without --force only
// a new file is made: one that another program creates meanwhile, or a
// link of that name, is never replaced or written through.
int WriteDefaults(bool force, const CommandStreams& io, const WriteOptions& options) {
  try {
    if (options.dryRun) return DryRun(force, io);
    if (force) {
      SaveConfigTable(DefaultTable());
    } else if (!CreateConfigFile(DefaultTable())) {
      return AlreadyThere(io);
    }
  } catch (const FileError& error) {
    return FileFailure(error, io);
  }
  return kDone;
}

}  // namespace zt
