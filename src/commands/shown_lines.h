// The lines --show prints for the 30 slots, and the diff of two such lists
// that --dry-run prints.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/settings_commands.h"
#include "core/config_table.h"
#include "screens/print_chars_screen.h"

namespace zt {

// The set that the three print characters of the slots make, if any.
std::optional<PrintCharSet> PrintSetOfTable(const ConfigTable& lines);

// Name=value for each slot in slot order, escaped for the encoding, and
// last PrintSet=LETTER, or the comment "# PrintSet: none of the sets" where
// the three print characters make none, which --set-from passes over: its
// lines give back the same slots.
std::vector<std::string> ShownLines(const ConfigTable& lines, TextEncoding encoding);

// The lines of --show that differ from before to after, as a unified diff
// without context ("diff -U0"), both sides named io.file; nothing when no
// line differs.
void PrintDiff(const ConfigTable& before, const ConfigTable& after, const CommandStreams& io);

}  // namespace zt
