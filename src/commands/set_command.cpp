// --set NAME=VALUE...: every value by the rules of the screen that edits its
// slot, and then the screens' own save, or nothing at all.
#include <optional>
#include <string>
#include <vector>

#include "commands/command_messages.h"
#include "commands/current_settings.h"
#include "commands/setting_names.h"
#include "commands/settings_commands.h"
#include "commands/slot_rules.h"
#include "commands/value_text.h"
#include "core/config_file.h"
#include "core/file_error.h"

namespace zt {
namespace {

constexpr int kPrintSet = 0;  // the slot of a PrintSet assignment

struct Change {
  int slot;  // kPrintSet for PrintSet
  std::string name;  // as the settings are named
  std::string bytes;
};

class SetCommand {
 public:
  explicit SetCommand(const CommandStreams& io) : io_(io) {}

  int Run(std::span<const Assignment> assignments) {
    std::vector<Change> changes;
    for (const Assignment& assignment : assignments) {
      const auto slot = SlotOfName(assignment.name);
      if (!slot && !IsPrintSetName(assignment.name)) {
        io_.err << "ztsetup: unknown setting " << QuotedArgument(assignment.name, io_.encoding)
                << "; the settings are:\n" << NameList();
        return kBadCommand;
      }
      const std::string name = slot ? SlotName(*slot) : std::string(kPrintSetName);
      std::string error;
      if (auto bytes = ReadBytes(assignment.value, io_.encoding, error))
        changes.push_back({slot.value_or(kPrintSet), name, std::move(*bytes)});
      else
        Refuse(name + "=" + QuotedArgument(assignment.value, io_.encoding) + ": " + error);
    }
    if (!refusals_.empty()) return Refused();
    return Apply(changes);
  }

 private:
  int Apply(const std::vector<Change>& changes) {
    CurrentSettings current;
    try {
      current = LoadCurrentSettings();
    } catch (const FileError& error) {
      return FileFailure(error, io_);
    }
    ConfigTable table = current.lines;
    for (const Change& change : changes) Take(change, table);
    if (printCharsChanged_) CheckPrintSet(table);
    if (!refusals_.empty()) return Refused();
    for (const std::string& note : notes_) io_.err << "ztsetup: " << kConfigFileName << ": " << note << '\n';
    try {
      SaveConfigTable(table);
    } catch (const FileError& error) {
      return FileFailure(error, io_);
    }
    return kDone;
  }

  void Take(const Change& change, ConfigTable& table) {
    const std::string quoted = change.name + "=" + Quoted(change.bytes, io_.encoding);
    if (change.slot == kPrintSet) {
      const auto set = PrintSetOfLetter(change.bytes);
      if (!set) return Refuse(quoted + ": it takes a letter A to F");
      table[FormRuleChar] = std::string(1, set->rule);
      table[FormLeftChar] = std::string(1, set->left);
      table[FormRightChar] = std::string(1, set->right);
      printCharsChanged_ = true;
      return;
    }
    const Ruling ruling = RuleOn(change.slot, change.bytes);
    if (!ruling.refusal.empty()) {
      const std::string about = ruling.offending.empty() ? "" : " (" + Quoted(ruling.offending, io_.encoding) + ")";
      return Refuse(quoted + ": " + ruling.refusal + about);
    }
    if (ruling.cut)
      notes_.push_back(quoted + " is longer than its field of " + std::to_string(ruling.width) +
                       " characters and is stored cut to it, as " + Quoted(ruling.stored, io_.encoding));
    if (!ruling.warning.empty())
      notes_.push_back(quoted + " is stored as its screen stores it, but " + ruling.warning);
    table[change.slot] = ruling.stored;
    if (change.slot >= FormRuleChar && change.slot <= FormRightChar) printCharsChanged_ = true;
  }

  // No screen stores a mix of two sets.
  void CheckPrintSet(const ConfigTable& table) {
    if (PrintSetOf(table[FormRuleChar], table[FormLeftChar], table[FormRightChar])) return;
    Refuse("FormRuleChar, FormLeftChar and FormRightChar would be " + Quoted(table[FormRuleChar], io_.encoding) +
           ", " + Quoted(table[FormLeftChar], io_.encoding) + ", " + Quoted(table[FormRightChar], io_.encoding) +
           ", none of the print-character sets A to F (PrintSet=LETTER sets all three)");
  }

  void Refuse(const std::string& why) { refusals_.push_back(why); }

  int Refused() {
    for (const std::string& why : refusals_)
      io_.err << "ztsetup: " << kConfigFileName << " not changed: " << why << '\n';
    return kBadCommand;
  }

  const CommandStreams& io_;
  std::vector<std::string> refusals_;
  std::vector<std::string> notes_;
  bool printCharsChanged_ = false;
};

}  // namespace

int SetSettings(std::span<const Assignment> assignments, const CommandStreams& io) {
  return SetCommand(io).Run(assignments);
}

}  // namespace zt
