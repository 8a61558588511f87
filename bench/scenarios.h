// What the benchmark runs: each program in each terminal set-up, with the
// marker that shows its first page has been painted and the key script that
// follows. Data only.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "terminal_watch.h"

namespace zt::bench {

enum class StepKind {
  kMove,         // moves within a page: a menu bar, the next field, a cursor jump
  kPageChange,   // leads to another page (compared with a fresh paint of that page)
  kTypedAtEnd,   // a character typed at the end of a field's text
  kTypedInside,  // a character typed inside the text, in insert mode
  kLeftRight,    // Left or Right inside a field
  kEdit,         // a deletion in a field
  kEsc,          // a lone Esc, timed to the first byte of its answer
  kLeave,        // ends the program
};

struct Step {
  std::string_view key;  // key name as for EncodeKey
  StepKind kind;
  std::string_view expect = {};  // text the answer must show; else the script is out of step
  std::string_view before = {};  // TypedInside: the field's cells before the key ...
  std::string_view after = {};   // ... and after it, to count the changed cells
};

struct Scenario {
  std::string name;               // as printed: "ztsetup", "dialog --menu"
  std::string program;            // "ztsetup" (the --program path), "dialog", "whiptail"
  std::vector<std::string> args;  // the program's arguments
  std::string term;
  ReplyMode replies = ReplyMode::kLegacy;
  std::string_view startMarker;  // shown once the first page is painted
  std::span<const Step> script;
  bool freshPaintProbe = false;  // measure a fresh paint after every page change
};

std::vector<Scenario> AllScenarios();
std::string_view KindName(StepKind kind);
// Cells that differ between before and after (the longer one's extra cells count).
std::size_t ChangedCells(const Step& step);

}  // namespace zt::bench
