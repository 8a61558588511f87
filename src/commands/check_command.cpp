// --check: every line of ZT.CNF that neither a screen nor the defaults could
// have left there, by the same rules --set takes values by.
#include <string>
#include <vector>

#include "commands/command_messages.h"
#include "commands/json_text.h"
#include "commands/setting_names.h"
#include "commands/settings_commands.h"
#include "commands/slot_rules.h"
#include "console/field_text.h"
#include "core/config_file.h"
#include "core/file_error.h"

namespace zt {
namespace {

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
// stores for its value, or that form without its outer blanks, as a load
// and the next screen's save leave it (and as the defaults stand).
std::optional<std::string> SlotFault(int slot, const std::string& line, TextEncoding encoding) {
  const std::string value = ValueOfLine(slot, line);
  const Ruling ruling = RuleOn(slot, value);
  if (!ruling.refusal.empty())
    return ruling.refusal + (ruling.offending.empty() ? "" : " (" + Quoted(ruling.offending, encoding) + ")");
  if (ruling.cut) return "longer than its field of " + std::to_string(ruling.width) + " characters";
  if (line != ruling.stored && line != Trimmed(ruling.stored))
    return "its screen stores " + Quoted(ruling.stored, encoding);
  return std::nullopt;
}

struct Fault {
  int first = 0;  // the lines it is about, 0 for the whole file
  int last = 0;
  std::string message;
};

class Check {
 public:
  // JSON is UTF-8 whatever the locale; the text is in the locale's encoding.
  Check(const FileLines& file, bool json, const CommandStreams& io)
      : file_(file), json_(json), io_(io), encoding_(json ? TextEncoding::kUtf8 : io.encoding) {}

  int Run() {
    CheckLineCount();
    CheckLineEnds();
    for (int slot = 1; slot <= Lines(); ++slot)
      if (slot < FormRuleChar || slot > FormRightChar) CheckSlot(slot);
    if (Lines() >= FormRightChar) CheckPrintChars();
    if (json_) WriteJson();
    else WriteText();
    return faults_.empty() ? kDone : kFailed;
  }

 private:
  int Lines() const { return static_cast<int>(file_.lines.size()); }
  const std::string& Line(int slot) const { return file_.lines[static_cast<std::size_t>(slot - 1)].bytes; }
  std::string Quote(const std::string& bytes) const { return Quoted(bytes, encoding_); }
  std::string Assigned(int slot) const { return SlotName(slot) + "=" + Quote(Line(slot)); }

  void Add(int first, int last, const std::string& message) { faults_.push_back({first, last, message}); }

  void CheckLineCount() {
    if (file_.more)
      Add(0, 0,
          "more than " + std::to_string(kSlots) + " lines; a load reads only the first " + std::to_string(kSlots));
    else if (Lines() < kSlots)
      Add(0, 0, std::to_string(Lines()) + " lines, not " + std::to_string(kSlots) + "; the screens cannot load it");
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
      Add(first, first, "ends in " + std::string(EndName(end)) + ", not CR LF" + others);
    }
  }

  void CheckSlot(int slot) {
    if (const auto fault = SlotFault(slot, Line(slot), encoding_)) Add(slot, slot, Assigned(slot) + ": " + *fault);
  }

  // Each line that is no print character; else the three as one set: the
  // line that keeps them from the one set the other two agree with, or all
  // three.
  void CheckPrintChars() {
    bool refused = false;
    for (int slot = FormRuleChar; slot <= FormRightChar; ++slot) {
      const Ruling ruling = RuleOn(slot, Line(slot));
      if (ruling.refusal.empty()) continue;
      Add(slot, slot, Assigned(slot) + ": " + ruling.refusal);
      refused = true;
    }
    if (refused || PrintSetOf(Line(FormRuleChar), Line(FormLeftChar), Line(FormRightChar))) return;
    const std::vector<OddChar> odd = OddPrintChars();
    if (odd.empty()) {
      Add(FormRuleChar, FormRightChar,
          "FormRuleChar, FormLeftChar and FormRightChar " + Quote(Line(FormRuleChar)) + ", " +
              Quote(Line(FormLeftChar)) + ", " + Quote(Line(FormRightChar)) +
              " are none of the print-character sets A to F");
      return;
    }
    // Where two sets each miss by a line, the first such line is named, and the other.
    std::string others;
    for (std::size_t k = 1; k < odd.size(); ++k)
      others += (k == 1 ? " (or line " : ", or line ") + std::to_string(odd[k].slot) + ", which set " +
                std::string(1, odd[k].set.letter) + " has as " + SetCharText(odd[k]);
    Add(odd[0].slot, odd[0].slot,
        Assigned(odd[0].slot) + ": the other two print characters are those of set " +
            std::string(1, odd[0].set.letter) + ", which has " + SetCharText(odd[0]) + " here" +
            (others.empty() ? "" : others + ")"));
  }

  static char SetChar(const PrintCharSet& set, int slot) {
    return slot == FormRuleChar ? set.rule : slot == FormLeftChar ? set.left : set.right;
  }

  struct OddChar {
    int slot;
    PrintCharSet set;
  };

  // What the set has on the line, quoted.
  std::string SetCharText(const OddChar& odd) const { return Quote(std::string(1, SetChar(odd.set, odd.slot))); }

  // Each set that all but one of the three lines agree with, and that
  // line, in the order of the lines.
  std::vector<OddChar> OddPrintChars() const {
    std::vector<OddChar> odd;
    for (int slot = FormRuleChar; slot <= FormRightChar; ++slot)
      for (const PrintCharSet& set : PrintCharSets())
        if (DiffersOnlyAt(set, slot)) odd.push_back({slot, set});
    return odd;
  }

  bool DiffersOnlyAt(const PrintCharSet& set, int odd) const {
    for (int slot = FormRuleChar; slot <= FormRightChar; ++slot)
      if ((Line(slot) == std::string(1, SetChar(set, slot))) == (slot == odd)) return false;
    return true;
  }

  void WriteText() const {
    for (const Fault& fault : faults_) {
      std::string at = io_.file;
      if (fault.first > 0) at += ":" + std::to_string(fault.first);
      if (fault.last > fault.first) at += "-" + std::to_string(fault.last);
      io_.out << at << ": " << fault.message << '\n';
    }
    if (faults_.empty())
      io_.out << io_.file << ": " << kSlots << " lines, each as a screen or the defaults leave it\n";
  }

  void WriteJson() const {
    io_.out << "{\"ok\":" << (faults_.empty() ? "true" : "false") << ",\"faults\":[";
    for (std::size_t k = 0; k < faults_.size(); ++k) {
      const Fault& fault = faults_[k];
      io_.out << (k == 0 ? "" : ",") << "{\"lines\":[";
      if (fault.first > 0) io_.out << fault.first << ',' << fault.last;
      io_.out << "],\"message\":" << JsonOfText(fault.message) << '}';
    }
    io_.out << "]}\n";
  }

  const FileLines& file_;
  bool json_;
  const CommandStreams& io_;
  TextEncoding encoding_;
  std::vector<Fault> faults_;
};

}  // namespace

int CheckSettings(bool json, const CommandStreams& io) {
  std::optional<FileLines> file;
  try {
    file = ReadConfigLines(kSlots);
  } catch (const FileError& error) {
    if (json) PrintJsonError(error.what(), io);
    return FileFailure(error, io);
  }
  if (!file) {
    const std::string message =
        "no " + std::string(kConfigFileName) + ' ' + InThisDirectory() + " (ZT.EXE and the screens take the defaults)";
    if (json) PrintJsonError(message, io);
    io.err << "ztsetup: " << message << '\n';
    return kFailed;
  }
  return Check(*file, json, io).Run();
}

}  // namespace zt
