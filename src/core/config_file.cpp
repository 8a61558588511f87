#include "core/config_file.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include "console/field_text.h"
#include "core/file_error.h"
#include "core/line_reader.h"
#include "core/system.h"

namespace zt {
namespace {

[[noreturn]] void NotRead(const std::string& reason) {
  throw FileError(std::string(kConfigFileName) + " could not be read: " + reason);
}

using Lines = std::array<std::string, kSlots>;

[[noreturn]] void NotWritten(const std::string& reason) { NotSaved(kConfigFileName, reason); }

// The first 30 lines of the file a save writes onto, as they stand; a file
// that holds no settings stops the save.
Lines LinesToMergeWith(int fd) {
  LineReader reader(fd, kMaxLineBytes);
  Lines lines;
  for (int slot = 1; slot <= kSlots; ++slot) {
    switch (reader.Next(lines[slot - 1])) {
      case LineStatus::kLine:
        break;
      case LineStatus::kEnd:
        NotWritten("it ends after " + std::to_string(slot - 1) + " of its " + std::to_string(kSlots) + " lines");
      case LineStatus::kTooLong:
        NotWritten("line " + std::to_string(slot) + " is longer than " + std::to_string(kMaxLineBytes) + " bytes");
      case LineStatus::kError:
        NotWritten(std::strerror(reader.Error()));
    }
  }
  return lines;
}

// What a slot becomes when this run loaded `loaded` and now holds `mine`,
// and the file holds `disk` (its line as it stands, blanks and all). Blanks
// that a screen padded with change no value.
std::string MergedSlot(int slot, const std::string& mine, const std::string& loaded, const std::string& disk) {
  const std::string now = Trimmed(disk);
  if (now == loaded) return mine;  // no one else has changed it
  const std::string ours = Trimmed(mine);
  if (ours == loaded) return disk;  // only the other program has
  if (ours == now) return mine;
  NotWritten("another program changed line " + std::to_string(slot) + " since it was read, and so did this one");
}

// The file's new bytes: this run's changes since its load, written onto
// what the file holds now (current, or the defaults when it has gone). A
// table that was never loaded replaces whatever the file holds, readable
// or not.
std::string SavedBytes(const ConfigTable& table, int current) {
  const Lines disk = current >= 0 && table.Loaded() ? LinesToMergeWith(current) : DefaultSettings();
  std::string contents;
  for (int slot = 1; slot <= kSlots; ++slot) {
    const std::string& mine = table[slot];
    contents += (table.Loaded() ? MergedSlot(slot, mine, (*table.Loaded())[slot - 1], disk[slot - 1]) : mine) + "\r\n";
  }
  return contents;
}

}  // namespace

LoadedFrom LoadConfigTable(ConfigTable& table) {
  return LoadConfigFile(table) ? LoadedFrom::kFile : LoadedFrom::kDefaults;
}

std::optional<FileLines> LoadConfigFile(ConfigTable& table) {
  std::optional<FileLines> file = ReadConfigLines(kSlots);
  if (!file) {
    table = DefaultTable();
    table.MarkLoaded();
    return file;
  }
  if (file->lines.size() < kSlots)
    NotRead("it ends after " + std::to_string(file->lines.size()) + " of its " + std::to_string(kSlots) + " lines");
  for (int slot = 1; slot <= kSlots; ++slot)
    table[slot] = Trimmed(file->lines[static_cast<std::size_t>(slot - 1)].bytes);
  table.MarkLoaded();
  return file;
}

std::optional<FileLines> ReadConfigLines(std::size_t maxLines) {
  // Only a name that leads to no file means that there is none; any other
  // failure to reach an existing ZT.CNF must stop the run, lest the defaults
  // shown in its place overwrite it at the next save.
  const SettingsFile found = OpenSettingsFile(kConfigFileName);
  if (found.missing) return std::nullopt;
  if (found.file < 0) NotRead(found.error);
  const FileDescriptor file(found.file);
  LineReader reader(file.Get(), kMaxLineBytes);
  FileLines read;
  std::string line;
  for (;;) {
    const LineStatus status = reader.Next(line);
    if (read.lines.size() == maxLines) {
      // Whatever follows the lines asked for is no part of them.
      read.more = status == LineStatus::kLine || status == LineStatus::kTooLong;
      return read;
    }
    switch (status) {
      case LineStatus::kLine:
        break;
      case LineStatus::kEnd:
        return read;
      case LineStatus::kTooLong:
        NotRead("line " + std::to_string(read.lines.size() + 1) + " is longer than " +
                std::to_string(kMaxLineBytes) + " bytes");
      case LineStatus::kError:
        NotRead(std::strerror(reader.Error()));
    }
    read.lines.push_back({line, reader.End()});
  }
}

void SaveConfigTable(const ConfigTable& table) {
  SaveWhole(kConfigFileName, [&table](int current) { return SavedBytes(table, current); });
}

bool CreateConfigFile(const ConfigTable& table) {
  std::string contents;
  for (int slot = 1; slot <= kSlots; ++slot) contents += table[slot] + "\r\n";
  return CreateNewFile(kConfigFileName, contents);
}

}  // namespace zt
