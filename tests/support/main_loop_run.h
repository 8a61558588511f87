// A choice screen reached from the main menu and run to the end of the
// program, to see when ZT.CNF is written.
#pragma once

#include <optional>
#include <string>

#include "support/scratch_folder.h"

namespace zt::test {

// What the main loop does after the screen returns.
enum class Then {
  kSaves,  // writes ZT.CNF and shows the main menu again
  kMenu,   // shows the main menu again, nothing written
  kExits,  // ends the program, nothing written
};

// In a fresh folder, without ZT.CNF or with file as its framed bytes: the
// main loop takes the keys (and F10 after them unless they end the
// program), all of them, with only that many error tones; ZT.CNF then holds
// saved where the screen's end saves, else what it held before.
void ExpectMainLoopRun(const std::string& keys, Then then, int tones, const std::optional<Settings>& file,
                       const Settings& saved);

}  // namespace zt::test
