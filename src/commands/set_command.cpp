// --set NAME=VALUE... and --unset NAME...: every value by the rules of the
// screen that edits its slot, and then the screens' own save, or nothing at
// all.
#include "commands/set_command.h"

#include <optional>
#include <string>
#include <vector>

#include "commands/command_messages.h"
#include "commands/current_settings.h"
#include "commands/setting_names.h"
#include "commands/shown_lines.h"
#include "commands/slot_rules.h"
#include "commands/value_text.h"
#include "core/file_error.h"

namespace zt {
namespace {

// Slots count from 1, so 0 cannot be taken for one.
constexpr int kPrintSet = 0;  // the slot of a PrintSet assignment

// One edit the command asks for, gathered before ZT.CNF is loaded, so that a bad name or an
// unreadable value ends the command without touching the file.
struct Change {
  int slot;          // kPrintSet for PrintSet
  std::string name;  // as the settings are named
  std::string bytes;
  bool toDefault = false;  // --unset: bytes unused
};

// Relies on the three print characters being neighbouring slots, in the order rule, left, right.
bool IsPrintChar(int slot) { return slot >= FormRuleChar && slot <= FormRightChar; }

// Any slot but the first two gives the right character, so callers check IsPrintChar first.
char SetChar(const PrintCharSet& set, int slot) {
  return slot == FormRuleChar ? set.rule : slot == FormLeftChar ? set.left : set.right;
}

// Set or Unset turns the arguments into changes, and Apply tries them on a copy of the loaded
// table and saves it only if refusals_ is still empty. The refusals, notes and flag gathered on
// the way are never reset, so an object serves one command.
class SetCommand {
 public:
  SetCommand(const CommandStreams& io, const WriteOptions& options) : io_(io), options_(options) {}

  // An unknown name ends the command at once with its own message. Values that cannot be read are
  // gathered instead, so that one run reports them all.
  int Set(std::span<const Assignment> assignments, std::string_view source) {
    std::vector<Change> changes;
    for (const Assignment& assignment : assignments) {
      const std::string at =
          assignment.line > 0 ? "line " + std::to_string(assignment.line) + " of " + std::string(source) + ": " : "";
      const auto slot = Slot(assignment.name);
      if (!slot) return Unknown(at, assignment.name);
      const std::string name = *slot == kPrintSet ? std::string(kPrintSetName) : SlotName(*slot);
      std::string error;
      if (auto bytes = ReadBytes(assignment.value, io_.encoding, error))
        changes.push_back({*slot, name, std::move(*bytes)});
      else
        Refuse(at + name + "=" + QuotedArgument(assignment.value, io_.encoding) + ": " + error);
    }
    if (!refusals_.empty()) return Refused();
    return Apply(changes);
  }

  // There is no value to read here, so only an unknown name can stop the command before Apply.
  int Unset(std::span<const std::string> names) {
    std::vector<Change> changes;
    for (const std::string& given : names) {
      const auto slot = Slot(given);
      if (!slot) return Unknown("", given);
      changes.push_back({*slot, *slot == kPrintSet ? std::string(kPrintSetName) : SlotName(*slot), {}, true});
    }
    return Apply(changes);
  }

 private:
  static std::optional<int> Slot(std::string_view name) {
    if (IsPrintSetName(name)) return kPrintSet;
    return SlotOfName(name);
  }

  int Unknown(const std::string& at, std::string_view name) {
    io_.err << "ztsetup: " << io_.file << " not changed: " << at << UnknownSetting(name, io_.encoding) << '\n';
    return kBadCommand;
  }

  // The order matters: before_ is filled first because the later steps compare with it, and the
  // save comes last because any step before it may refuse.
  int Apply(std::vector<Change>& changes) {
    CurrentSettings current;
    try {
      current = LoadCurrentSettings();
    } catch (const FileError& error) {
      return FileFailure(error, io_);
    }
    before_ = current.lines;
    // Comes before the changes are taken: each overwrites what an earlier one put in its slot, so
    // a disagreement would otherwise be settled by the order of the arguments.
    ResolvePrintSet(changes);
    if (!refusals_.empty()) return Refused();
    // A copy, so that current.lines stays as loaded for the diff.
    ConfigTable table = current.lines;
    for (const Change& change : changes) Take(change, table);
    // Waits until all changes are in: three characters given one by one pass through mixes on the
    // way from one set to another.
    if (printCharsChanged_) CheckPrintSet(table);
    if (!refusals_.empty()) return Refused();
    // Reached only when nothing is refused, so a note never speaks of a value that was then turned
    // down. A dry run prints the notes too.
    for (const std::string& note : notes_) io_.err << "ztsetup: " << io_.file << ": " << note << '\n';
    if (options_.dryRun) return DryRun(current, table);
    try {
      SaveConfigTable(table);
    } catch (const FileError& error) {
      return FileFailure(error, io_);
    }
    return kDone;
  }

  int DryRun(const CurrentSettings& current, const ConfigTable& table) {
    if (!current.fromFile)
      io_.err << "ztsetup: no " << kConfigFileName << ' ' << InThisDirectory() << ": the diff is from the defaults\n";
    PrintDiff(current.lines, table, io_);
    return kDone;
  }

  // PrintSet and a print character of the same command that disagree: the
  // one that changes ZT.CNF wins over one that only repeats it (as the
  // lines of --show, edited in one place, give both), and where both would
  // change it, neither is guessed at.
  void ResolvePrintSet(std::vector<Change>& changes) {
    // With several PrintSet assignments the last counts, as it would in Take. The pointers
    // gathered here point into changes and are dead once Drop replaces it, so each Drop is
    // followed by a return.
    const Change* printSet = nullptr;
    for (const Change& change : changes)
      if (change.slot == kPrintSet && !change.toDefault) printSet = &change;
    if (printSet == nullptr) return;
    const auto set = PrintSetOfLetter(printSet->bytes);
    if (!set) return;  // refused on its own
    std::vector<const Change*> odd;
    // Gathers only the characters that differ from the letter's set; one that agrees with it needs
    // no decision.
    for (const Change& change : changes)
      if (IsPrintChar(change.slot) && !change.toDefault && change.bytes != std::string(1, SetChar(*set, change.slot)))
        odd.push_back(&change);
    if (odd.empty()) return;
    const auto now = PrintSetOfTable(before_);
    // PrintSet only repeats the file, so it gives way. With set A in ZT.CNF, PrintSet=A and
    // another FormRuleChar leave just the FormRuleChar change, which CheckPrintSet still judges.
    if (now && now->letter == set->letter) return Drop(changes, {printSet});
    bool repeats = true;
    // The opposite case: with set A in ZT.CNF, PrintSet=B beside A's own characters drops those
    // that differ from B's, and B is stored. One character that is new to the file is enough to
    // refuse instead.
    for (const Change* change : odd) repeats = repeats && change->bytes == ValueOfLine(change->slot, before_[change->slot]);
    if (repeats) return Drop(changes, odd);
    const Change& first = *odd.front();
    Refuse(std::string(kPrintSetName) + "=" + Quoted(printSet->bytes, io_.encoding) + " and " + first.name + "=" +
           QuotedCut(first.bytes, kQuotedValueBytes, io_.encoding) + " disagree: set " + set->letter + " has " +
           Quoted(std::string(1, SetChar(*set, first.slot)), io_.encoding) + " there; give only one of them");
  }

  // Tells changes apart by address, not by content, so an equal change given twice is dropped only
  // where it was meant. The old vector must stay in place until the loop ends.
  static void Drop(std::vector<Change>& changes, const std::vector<const Change*>& dropped) {
    std::vector<Change> kept;
    for (const Change& change : changes) {
      bool drop = false;
      for (const Change* gone : dropped) drop = drop || gone == &change;
      if (!drop) kept.push_back(change);
    }
    changes = std::move(kept);
  }

  // Puts one change into the table or adds a refusal. A refusal does not stop the loop in Apply,
  // so every value is judged in the same run.
  void Take(const Change& change, ConfigTable& table) {
    if (change.toDefault) return TakeDefault(change, table);
    const std::string quoted = change.name + "=" + QuotedCut(change.bytes, kQuotedValueBytes, io_.encoding);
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
    // What ZT.CNF holds already is no change, however it reads.
    const bool same = ruling.stored == ValueOfLine(change.slot, before_[change.slot]);
    // A value with a warning is refused unless --as-typed is given, and then it is stored with a
    // note. One equal to what the file holds passes with neither, so the lines of --show can be
    // given back unchanged.
    if (!ruling.warning.empty() && !same) {
      if (!options_.asTyped) return Refuse(quoted + ": " + ruling.warning + "; --as-typed stores it as typed");
      notes_.push_back(quoted + " is stored as its screen stores it, but " + ruling.warning);
    }
    if (ruling.cut)
      notes_.push_back(change.name + ": a value of " + std::to_string(change.bytes.size()) +
                       " characters is longer than its field of " + std::to_string(ruling.width) +
                       " and is stored cut to it, as " + Quoted(ruling.stored, io_.encoding));
    table[change.slot] = ruling.stored;
    if (IsPrintChar(change.slot)) printCharsChanged_ = true;
  }

  // PrintSet stands for three slots, so its default is theirs; its own number, 0, never comes up
  // in the loop.
  void TakeDefault(const Change& change, ConfigTable& table) {
    const ConfigTable defaults = DefaultTable();
    for (int slot = 1; slot <= kSlots; ++slot)
      if (slot == change.slot || (change.slot == kPrintSet && IsPrintChar(slot))) table[slot] = defaults[slot];
    // Putting back one character alone can break a set: the default rule beside the left and right
    // of another set has to be checked like a typed value.
    if (change.slot == kPrintSet || IsPrintChar(change.slot)) printCharsChanged_ = true;
  }

  // No screen stores a mix of two sets.
  // Three that ZT.CNF holds already are no change, whatever made them.
  void CheckPrintSet(const ConfigTable& table) {
    if (PrintSetOf(table[FormRuleChar], table[FormLeftChar], table[FormRightChar])) return;
    bool kept = true;
    for (int slot = FormRuleChar; slot <= FormRightChar; ++slot) kept = kept && table[slot] == before_[slot];
    if (kept) return;
    Refuse("FormRuleChar, FormLeftChar and FormRightChar would be " + Quoted(table[FormRuleChar], io_.encoding) +
           ", " + Quoted(table[FormLeftChar], io_.encoding) + ", " + Quoted(table[FormRightChar], io_.encoding) +
           ", none of the print-character sets A to F (PrintSet=LETTER sets all three)");
  }

  // Returns nothing, so that a void step can refuse and leave in one statement.
  void Refuse(const std::string& why) { refusals_.push_back(why); }

  // Prints a line for each refusal gathered; its callers return at once, before any save.
  int Refused() {
    for (const std::string& why : refusals_) io_.err << "ztsetup: " << io_.file << " not changed: " << why << '\n';
    return kBadCommand;
  }

  const CommandStreams& io_;
  const WriteOptions& options_;
  // The lines as loaded, against which "no change" is measured; empty of meaning until Apply sets
  // it.
  ConfigTable before_;
  std::vector<std::string> refusals_;
  std::vector<std::string> notes_;
  bool printCharsChanged_ = false;
};

}  // namespace

int SetSettingsOf(std::span<const Assignment> assignments, std::string_view source, const CommandStreams& io,
                  const WriteOptions& options) {
  return SetCommand(io, options).Set(assignments, source);
}

int SetSettings(std::span<const Assignment> assignments, const CommandStreams& io, const WriteOptions& options) {
  // The empty source goes unprinted as long as no assignment has a line number above 0.
  return SetSettingsOf(assignments, "", io, options);
}

int UnsetSettings(std::span<const std::string> names, const CommandStreams& io, const WriteOptions& options) {
  return SetCommand(io, options).Unset(names);
}

}  // namespace zt
