// --defaults [--force].
#include <sys/stat.h>

#include "commands/command_messages.h"
#include "commands/settings_commands.h"
#include "core/config_file.h"
#include "core/file_error.h"
#include "core/file_ops.h"

namespace zt {

// No load comes first: the file to be replaced may be one that no load can
// read, and a missing file gives the defaults anyway.
int WriteDefaults(bool force, const CommandStreams& io) {
  struct stat status {};
  if (!force && Files().Lstat(kConfigFileName, &status) == 0) {
    io.err << "ztsetup: " << kConfigFileName << " already exists " << InThisDirectory()
           << "; --defaults --force replaces it\n";
    return kFailed;
  }
  try {
    SaveConfigTable(DefaultTable());
  } catch (const FileError& error) {
    return FileFailure(error, io);
  }
  return kDone;
}

}  // namespace zt
