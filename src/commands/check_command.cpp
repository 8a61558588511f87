// --check: every line of ZT.CNF that neither a screen nor the defaults could
// have left there, by the same rules --set takes values by.
#include <string>
#include <vector>

#include "commands/command_messages.h"
#include "commands/setting_names.h"
#include "commands/settings_commands.h"
#include "commands/slot_rules.h"
#include "console/field_text.h"
#include "core/config_file.h"
#include "core/file_error.h"

namespace zt {
namespace {

// The prefix of a message about one line, counted from 1: At(12) gives "ZT.CNF:12: ".
std::string At(int line) { return std::string(kConfigFileName) + ":" + std::to_string(line) + ": "; }

std::string_view EndName(LineEnd end) {
  switch (end) {
    case LineEnd::kCr: return "a lone CR";
    case LineEnd::kLf: return "a lone LF";
    case LineEnd::kNone: return "no line end";
    case LineEnd::kCrLf: break;
  }
  return "CR LF";
}

// A line is as a screen leaves it when it is the form the slot's screen
// stores for its value, or that form without its padding, as a load and the
// next screen's save leave it (and as the defaults stand).
std::optional<std::string> SlotFault(int slot, const std::string& line, TextEncoding encoding) {
  // The order matters: a refusal is reported before a cut, and the stored form is compared only
  // once the value was accepted at full length.
  const std::string value = ValueOfLine(slot, line);
  const Ruling ruling = RuleOn(slot, value);
  if (!ruling.refusal.empty())
    return ruling.refusal + (ruling.offending.empty() ? "" : " (" + Quoted(ruling.offending, encoding) + ")");
  if (ruling.cut) return "longer than its field of " + std::to_string(ruling.width) + " characters";
  const std::string unpadded = WithoutTrailingBlanks(ruling.stored);
  // If the stored form is "AB" and three blanks, the line may hold all three or none; "AB" with
  // one blank is reported.
  if (line != ruling.stored && line != unpadded) return "its screen stores " + Quoted(ruling.stored, encoding);
  return std::nullopt;
}

// One pass over a file already read. Each finding goes through Fault, which prints it and counts
// it, and the count alone decides the result of Run, so one call reports many faults instead of
// stopping at the first.
class Check {
 public:
  Check(const FileLines& file, const CommandStreams& io) : file_(file), io_(io) {}

  int Run() {
    CheckLineCount();
    CheckLineEnds();
    // Runs to the lines present, so a short file still has those checked. The slots from
    // FormRuleChar to FormRightChar are left out because they are judged together, which needs all
    // of them to be there.
    for (int slot = 1; slot <= Lines(); ++slot)
      if (slot < FormRuleChar || slot > FormRightChar) CheckSlot(slot);
    if (Lines() >= FormRightChar) CheckPrintChars();
    if (faults_ > 0) return kFailed;
    io_.out << kConfigFileName << ": " << kSlots << " lines, each as a screen or the defaults leave it\n";
    return kDone;
  }

 private:
  int Lines() const { return static_cast<int>(file_.lines.size()); }
  // Slots count from 1 and the vector from 0; the caller keeps slot within 1 to Lines(), as
  // nothing is checked here.
  const std::string& Line(int slot) const { return file_.lines[static_cast<std::size_t>(slot - 1)].bytes; }

  void Fault(const std::string& message) {
    io_.out << message << '\n';
    ++faults_;
  }

  void CheckLineCount() {
    if (file_.more)
      Fault(std::string(kConfigFileName) + ": more than " + std::to_string(kSlots) +
            " lines; a load reads only the first " + std::to_string(kSlots));
    else if (Lines() < kSlots)
      Fault(std::string(kConfigFileName) + ": " + std::to_string(Lines()) + " lines, not " + std::to_string(kSlots) +
            "; the screens cannot load it");
  }

  // One message for all the lines that end alike, at the first of them.
  void CheckLineEnds() {
    for (const LineEnd end : {LineEnd::kCr, LineEnd::kLf, LineEnd::kNone}) {
      int first = 0, count = 0;
      for (int line = 1; line <= Lines(); ++line) {
        if (file_.lines[static_cast<std::size_t>(line - 1)].end != end) continue;
        if (count++ == 0) first = line;
      }
      if (count == 0) continue;
      const std::string others = count > 1 ? " (and " + std::to_string(count - 1) + " lines after it)" : "";
      Fault(At(first) + "ends in " + std::string(EndName(end)) + ", not CR LF" + others);
    }
  }

  void CheckSlot(int slot) {
    const auto fault = SlotFault(slot, Line(slot), io_.encoding);
    if (fault) Fault(At(slot) + SlotName(slot) + "=" + Quoted(Line(slot), io_.encoding) + ": " + *fault);
  }

  void CheckPrintChars() {
    for (int slot = FormRuleChar; slot <= FormRightChar; ++slot) {
      const Ruling ruling = RuleOn(slot, Line(slot));
      // Returns at the first refusal, so a refused character does not bring a second message about
      // the set.
      if (!ruling.refusal.empty())
        return Fault(At(slot) + SlotName(slot) + "=" + Quoted(Line(slot), io_.encoding) + ": " + ruling.refusal);
    }
    // Characters that pass one by one can still be a mixture, so the three are looked up as a
    // combination; a mismatch is reported at the first one's line.
    if (PrintSetOf(Line(FormRuleChar), Line(FormLeftChar), Line(FormRightChar))) return;
    Fault(At(FormRuleChar) + "FormRuleChar, FormLeftChar and FormRightChar " +
          Quoted(Line(FormRuleChar), io_.encoding) + ", " + Quoted(Line(FormLeftChar), io_.encoding) + ", " +
          Quoted(Line(FormRightChar), io_.encoding) + " are none of the print-character sets A to F");
  }

  // Both are references: the file and the streams must outlive the Check, as they do in
  // CheckSettings.
  const FileLines& file_;
  const CommandStreams& io_;
  int faults_ = 0;
};

}  // namespace

int CheckSettings(const CommandStreams& io) {
  std::optional<FileLines> file;
  try {
    file = ReadConfigLines(kSlots);
  } catch (const FileError& error) {
    return FileFailure(error, io);
  }
  // A missing file arrives as an empty optional and a failed read as FileError. Both are told
  // apart from faults in the content, which go to io.out.
  if (!file) {
    io.err << "ztsetup: no " << kConfigFileName << ' ' << InThisDirectory()
           << " (ZT.EXE and the screens take the defaults)\n";
    return kFailed;
  }
  return Check(*file, io).Run();
}

}  // namespace zt
