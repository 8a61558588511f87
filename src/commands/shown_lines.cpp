/*
 * Turns the slots into display lines and compares two such lists by position. ShownLines reads
 * each slot through ValueOfLine and ends with a line for the print-character set, which
 * PrintSetOfTable works out from three slots. PrintDiff builds both lists in one encoding and
 * writes each run of differing lines as a hunk.
 */
#include "commands/shown_lines.h"

#include "commands/setting_names.h"
#include "commands/slot_rules.h"
#include "commands/value_text.h"

namespace zt {
namespace {

// "@@ -3,2 +3,2 @@": a count of one is left out, as diff leaves it.
std::string HunkHeader(std::size_t first, std::size_t count) {
  // Lines are replaced, not added or removed, so one range serves both sides; first counts from 0,
  // so 4 with a count of 1 gives "5".
  const std::string range = std::to_string(first + 1) + (count == 1 ? "" : "," + std::to_string(count));
  return "@@ -" + range + " +" + range + " @@";
}

}  // namespace

std::optional<PrintCharSet> PrintSetOfTable(const ConfigTable& lines) {
  return PrintSetOf(ValueOfLine(FormRuleChar, lines[FormRuleChar]), ValueOfLine(FormLeftChar, lines[FormLeftChar]),
                    ValueOfLine(FormRightChar, lines[FormRightChar]));
}

std::vector<std::string> ShownLines(const ConfigTable& lines, TextEncoding encoding) {
  std::vector<std::string> shown;
  for (int slot = 1; slot <= kSlots; ++slot)
    shown.push_back(SlotName(slot) + "=" + ShowBytes(ValueOfLine(slot, lines[slot]), encoding));
  const auto set = PrintSetOfTable(lines);
  // A line is added in either case: both lists keep the same length, which PrintDiff needs to
  // compare them by index.
  shown.push_back(set ? std::string(kPrintSetName) + "=" + set->letter
                      : "# " + std::string(kPrintSetName) + ": none of the sets");
  return shown;
}

void PrintDiff(const ConfigTable& before, const ConfigTable& after, const CommandStreams& io) {
  const std::vector<std::string> old = ShownLines(before, io.encoding);
  const std::vector<std::string> now = ShownLines(after, io.encoding);
  bool headed = false;
  for (std::size_t line = 0; line < old.size();) {
    if (old[line] == now[line]) {
      ++line;
      continue;
    }
    // The run ends at the first equal line: new characters in slots 16 to 18 that also change the
    // letter give two hunks, at "16,3" and at "31".
    std::size_t end = line;
    while (end < old.size() && old[end] != now[end]) ++end;
    if (!headed) io.out << "--- " << io.file << "\n+++ " << io.file << '\n';
    headed = true;
    io.out << HunkHeader(line, end - line) << '\n';
    for (std::size_t k = line; k < end; ++k) io.out << '-' << old[k] << '\n';
    for (std::size_t k = line; k < end; ++k) io.out << '+' << now[k] << '\n';
    line = end;
  }
}

}  // namespace zt
