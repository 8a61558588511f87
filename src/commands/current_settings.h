#pragma once

#include "core/config_table.h"

namespace zt {

// ZT.CNF's 30 slots as the file holds them, blanks and all, so that a slot
// no command touches is saved again byte for byte.
struct CurrentSettings {
  ConfigTable lines;  // the defaults when fromFile is false
  bool fromFile = false;
};

// Loads ZT.CNF as the main loop does, so that a missing file means the
// defaults here just as it does on the screens, and takes the lines as
// that one reading found them. Throws FileError.
CurrentSettings LoadCurrentSettings();

}  // namespace zt
