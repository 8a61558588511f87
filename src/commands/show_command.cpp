// --show and --get.
#include <optional>
#include <string>

#include "commands/command_messages.h"
#include "commands/current_settings.h"
#include "commands/json_text.h"
#include "commands/setting_names.h"
#include "commands/settings_commands.h"
#include "commands/shown_lines.h"
#include "commands/slot_rules.h"
#include "commands/value_text.h"
#include "core/config_file.h"
#include "core/file_error.h"

namespace zt {
namespace {

// The settings, or nothing after the message of a file that cannot be read
// (with json, on out as well, as a JSON object that a script reads for it).
std::optional<CurrentSettings> Current(bool json, const CommandStreams& io) {
  try {
    CurrentSettings current = LoadCurrentSettings();
    if (!current.fromFile)
      io.err << "ztsetup: no " << kConfigFileName << ' ' << InThisDirectory() << ": these are the defaults\n";
    return current;
  } catch (const FileError& error) {
    if (json) PrintJsonError(error.what(), io);
    FileFailure(error, io);
    return std::nullopt;
  }
}

// ValueOfLine first drops the padding that is no part of the slot's value; ShowBytes then writes
// the rest in the encoding of out.
std::string Shown(const ConfigTable& lines, int slot, TextEncoding encoding) {
  return ShowBytes(ValueOfLine(slot, lines[slot]), encoding);
}

// The letter of the set in force, or nothing after a message that the
// print characters make none.
std::optional<std::string> GetPrintSet(const ConfigTable& lines, const CommandStreams& io) {
  if (const auto set = PrintSetOfTable(lines)) return std::string(1, set->letter);
  const auto quoted = [&](int slot) { return Quoted(ValueOfLine(slot, lines[slot]), io.encoding); };
  io.err << "ztsetup: " << io.file << ": FormRuleChar, FormLeftChar and FormRightChar (" << quoted(FormRuleChar)
         << ", " << quoted(FormLeftChar) << ", " << quoted(FormRightChar)
         << ") are none of the print-character sets A to F\n";
  return std::nullopt;
}

}  // namespace

// JSON is UTF-8 whatever the locale: what is not is escaped.
void PrintJsonError(std::string_view message, const CommandStreams& io) {
  const std::string_view name = kConfigFileName;
  const std::string named = message.starts_with(name) ? io.file + std::string(message.substr(name.size()))
                                                      : std::string(message);
  io.out << "{\"error\":" << JsonOfText(ShowText(named, TextEncoding::kUtf8)) << "}\n";
}

int ShowSettings(bool json, const CommandStreams& io) {
  const auto current = Current(json, io);
  if (!current) return kFailed;
  if (json) {
    io.out << '{';
    for (int slot = 1; slot <= kSlots; ++slot)
      io.out << (slot == 1 ? "" : ",") << JsonOfText(SlotName(slot)) << ':'
             << JsonOfBytes(ValueOfLine(slot, current->lines[slot]));
    const auto set = PrintSetOfTable(current->lines);
    io.out << ',' << JsonOfText(kPrintSetName) << ':' << (set ? JsonOfText(std::string(1, set->letter)) : "null");
    io.out << "}\n";
    return kDone;
  }
  for (const std::string& line : ShownLines(current->lines, io.encoding)) io.out << line << '\n';
  return kDone;
}

int GetSettings(std::span<const std::string> names, const CommandStreams& io) {
  for (const std::string& name : names)
    if (!SlotOfName(name) && !IsPrintSetName(name)) {
      io.err << "ztsetup: " << UnknownSetting(name, io.encoding) << '\n';
      return kBadCommand;
    }
  const auto current = Current(false, io);
  if (!current) return kFailed;
  // All or nothing: a script that reads a line a name never reads another's.
  std::string values;
  for (const std::string& name : names) {
    const auto slot = SlotOfName(name);
    const auto value = slot ? Shown(current->lines, *slot, io.encoding) : GetPrintSet(current->lines, io);
    if (!value) return kFailed;
    values += *value + '\n';
  }
  io.out << values;
  return kDone;
}

}  // namespace zt
