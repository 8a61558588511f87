#include "core/config_file.h"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include "console/choice.h"
#include "console/field_text.h"
#include "core/file_error.h"
#include "core/file_kind.h"
#include "core/file_ops.h"
#include "core/file_replace.h"
#include "core/line_reader.h"
#include "core/link_walk.h"

namespace zt {
namespace {

constexpr std::size_t kMaxNameBytes = 79;

// Never waits (a FIFO or a device opens at once) and never takes a
// terminal as the controlling one.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

[[noreturn]] void NotRead(const std::string& reason) {
  throw FileError(std::string(kConfigFileName) + " could not be read: " + reason);
}

// Only a name that leads to no file means that there is none; any other
// failure to reach an existing ZT.CNF must stop the run, lest the defaults
// shown in its place overwrite it at the next save.
bool Missing(int error) { return error == ENOENT || error == ENOTDIR; }

// Only a regular file holds settings; reading a FIFO or a device could wait
// for ever or never end.
void CheckRegular(int fd) {
  struct stat status {};
  if (Files().Fstat(fd, &status) != 0) NotRead(std::strerror(errno));
  if (!S_ISREG(status.st_mode)) NotRead(NotRegularReason(status.st_mode));
}

using Lines = std::array<std::string, kSlots>;

// The first 30 lines as they stand, or why the file holds no settings.
std::string ReadLines(int fd, Lines& lines) {
  LineReader reader(fd, kMaxLineBytes);
  for (int slot = 1; slot <= kSlots; ++slot) {
    switch (reader.Next(lines[slot - 1])) {
      case LineStatus::kLine:
        break;
      case LineStatus::kEnd:
        return "it ends after " + std::to_string(slot - 1) + " of its " + std::to_string(kSlots) + " lines";
      case LineStatus::kTooLong:
        return "line " + std::to_string(slot) + " is longer than " + std::to_string(kMaxLineBytes) + " bytes";
      case LineStatus::kError:
        return std::strerror(reader.Error());
    }
  }
  return {};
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
  NotSaved(kConfigFileName, "another program changed line " + std::to_string(slot) +
                                " since it was read, and so did this one");
}

// The file's new bytes: this run's changes since its load, written onto
// what the file holds now (current, or the defaults when it has gone). A
// table that was never loaded replaces whatever the file holds, readable
// or not.
std::string SavedBytes(const ConfigTable& table, int current) {
  Lines disk = DefaultSettings();
  if (current >= 0 && table.Loaded()) {
    if (std::string problem = ReadLines(current, disk); !problem.empty()) NotSaved(kConfigFileName, problem);
  }
  std::string contents;
  for (int slot = 1; slot <= kSlots; ++slot) {
    const std::string& mine = table[slot];
    contents += (table.Loaded() ? MergedSlot(slot, mine, (*table.Loaded())[slot - 1], disk[slot - 1]) : mine) + "\r\n";
  }
  return contents;
}

}  // namespace

void FileExists(std::string_view name, std::int16_t& result) {
  result = 0;
  name = name.substr(0, std::min({name.find('\0'), name.size(), kMaxNameBytes}));
  if (name.empty()) return;
  const int fd = Files().Open(std::string(name).c_str(), kReadFlags, 0);
  if (fd < 0) return;
  Files().Close(fd);
  result = -1;
}

void LoadConfigTable(ConfigTable& table) { LoadConfigFile(table); }

std::optional<FileLines> LoadConfigFile(ConfigTable& table) {
  std::optional<FileLines> file = ReadConfigLines(kSlots);
  KeyCode = file ? -1 : 0;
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
  const LinkEnd end = FollowLinks(kConfigFileName);
  if (end.error != 0 && !Missing(end.error)) NotRead(std::strerror(end.error));
  if (!end.exists) return std::nullopt;
  // The walk has followed every link it may; the end must be no link now.
  const FileDescriptor file(Files().Open(end.path.c_str(), kReadFlags | O_NOFOLLOW, 0));
  if (file.Get() < 0) {
    if (Missing(errno)) return std::nullopt;
    NotRead(std::strerror(errno));
  }
  CheckRegular(file.Get());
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
  ReplaceFile(kConfigFileName, [&table](int current) { return SavedBytes(table, current); });
}

}  // namespace zt
