// --defaults [--force].
#include "commands/command_messages.h"
#include "commands/settings_commands.h"
#include "core/config_file.h"
#include "core/file_error.h"

namespace zt {

// No load comes first: the file to be replaced may be one that no load can
// read, and a missing file gives the defaults anyway. Without --force only
// a new file is made: one that another program creates meanwhile, or a
// link of that name, is never replaced or written through.
int WriteDefaults(bool force, const CommandStreams& io) {
  try {
    if (force) {
      SaveConfigTable(DefaultTable());
    } else if (!CreateConfigFile(DefaultTable())) {
      io.err << "ztsetup: " << kConfigFileName << " already exists " << InThisDirectory()
             << "; --defaults --force replaces it\n";
      return kFailed;
    }
  } catch (const FileError& error) {
    return FileFailure(error, io);
  }
  return kDone;
}

}  // namespace zt
