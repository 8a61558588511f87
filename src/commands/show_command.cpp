// --show and --get.
#include <optional>
#include <string>

#include "commands/command_messages.h"
#include "commands/current_settings.h"
#include "commands/json_text.h"
#include "commands/setting_names.h"
#include "commands/settings_commands.h"
#include "commands/slot_rules.h"
#include "commands/value_text.h"
#include "core/config_file.h"
#include "core/file_error.h"

namespace zt {
namespace {

// The settings, or nothing after the message of a file that cannot be read.
std::optional<CurrentSettings> Current(const CommandStreams& io) {
  try {
    CurrentSettings current = LoadCurrentSettings();
    if (!current.fromFile)
      io.err << "ztsetup: no " << kConfigFileName << ' ' << InThisDirectory() << ": these are the defaults\n";
    return current;
  } catch (const FileError& error) {
    FileFailure(error, io);
    return std::nullopt;
  }
}

std::string Shown(const ConfigTable& lines, int slot, TextEncoding encoding) {
  return ShowBytes(ValueOfLine(slot, lines[slot]), encoding);
}

int GetPrintSet(const ConfigTable& lines, const CommandStreams& io) {
  const std::string rule = ValueOfLine(FormRuleChar, lines[FormRuleChar]);
  const std::string left = ValueOfLine(FormLeftChar, lines[FormLeftChar]);
  const std::string right = ValueOfLine(FormRightChar, lines[FormRightChar]);
  if (const auto set = PrintSetOf(rule, left, right)) {
    io.out << set->letter << '\n';
    return kDone;
  }
  io.err << "ztsetup: " << kConfigFileName << ": FormRuleChar, FormLeftChar and FormRightChar ("
         << Quoted(rule, io.encoding) << ", " << Quoted(left, io.encoding) << ", " << Quoted(right, io.encoding)
         << ") are none of the print-character sets A to F\n";
  return kFailed;
}

}  // namespace

int ShowSettings(bool json, const CommandStreams& io) {
  const auto current = Current(io);
  if (!current) return kFailed;
  if (json) {
    io.out << '{';
    for (int slot = 1; slot <= kSlots; ++slot)
      io.out << (slot == 1 ? "" : ",") << JsonOfText(SlotName(slot)) << ':'
             << JsonOfBytes(ValueOfLine(slot, current->lines[slot]));
    io.out << "}\n";
    return kDone;
  }
  for (int slot = 1; slot <= kSlots; ++slot)
    io.out << SlotName(slot) << '=' << Shown(current->lines, slot, io.encoding) << '\n';
  return kDone;
}

int GetSetting(std::string_view name, const CommandStreams& io) {
  const auto slot = SlotOfName(name);
  if (!slot && !IsPrintSetName(name)) {
    io.err << "ztsetup: unknown setting " << QuotedArgument(name, io.encoding) << "; the settings are:\n" << NameList();
    return kBadCommand;
  }
  const auto current = Current(io);
  if (!current) return kFailed;
  if (!slot) return GetPrintSet(current->lines, io);
  io.out << Shown(current->lines, *slot, io.encoding) << '\n';
  return kDone;
}

}  // namespace zt
