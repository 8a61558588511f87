/*
 * Copies the lines of one reading of ZT.CNF, counted from 0, into slots counted from 1, or keeps
 * the defaults.
 */
#include "commands/current_settings.h"

#include "core/config_file.h"

namespace zt {

CurrentSettings LoadCurrentSettings() {
  CurrentSettings current;
  const auto file = LoadConfigFile(current.lines);
  if (!file) return current;
  for (int slot = 1; slot <= kSlots; ++slot)
    current.lines[slot] = file->lines[static_cast<std::size_t>(slot - 1)].bytes;
  current.fromFile = true;
  return current;
}

}  // namespace zt
