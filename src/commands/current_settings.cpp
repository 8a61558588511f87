#include "commands/current_settings.h"

#include <string>

#include "console/choice.h"
#include "core/config_file.h"
#include "core/file_error.h"

namespace zt {

CurrentSettings LoadCurrentSettings() {
  CurrentSettings current;
  LoadConfigTable(current.lines);
  if (KeyCode == 0) return current;
  // The file was there a moment ago; if it has gone or shrunk since, there
  // is no telling which settings are meant.
  const auto file = ReadConfigLines(kSlots);
  const std::size_t lines = file ? file->lines.size() : 0;
  if (lines < kSlots)
    throw FileError(std::string(kConfigFileName) + " could not be read: it changed while it was read (" +
                    std::to_string(lines) + " lines)");
  for (int slot = 1; slot <= kSlots; ++slot) current.lines[slot] = file->lines[slot - 1].bytes;
  current.fromFile = true;
  return current;
}

}  // namespace zt
