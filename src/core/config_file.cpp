#include "core/config_file.h"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include "console/choice.h"
#include "core/file_error.h"
#include "core/file_kind.h"
#include "core/file_ops.h"
#include "core/file_replace.h"
#include "core/line_reader.h"

namespace zt {
namespace {

constexpr std::size_t kMaxNameBytes = 79;

// Never waits (a FIFO or a device opens at once) and never takes a
// terminal as the controlling one.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

[[noreturn]] void NotRead(const std::string& reason) {
  throw FileError(std::string(kConfigFileName) + " could not be read: " + reason);
}

// Only a regular file holds settings; reading a FIFO or a device could wait
// for ever or never end.
void CheckRegular(int fd) {
  struct stat status {};
  if (Files().Fstat(fd, &status) != 0) NotRead(std::strerror(errno));
  if (!S_ISREG(status.st_mode)) NotRead(NotRegularReason(status.st_mode));
}

void TrimBlanks(std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  text.erase(text.find_last_not_of(' ') + 1);
  text.erase(0, first);
}

std::string ReadSlot(LineReader& reader, int slot) {
  std::string line;
  switch (reader.Next(line)) {
    case LineStatus::kLine:
      break;
    case LineStatus::kEnd:
      NotRead("it ends after " + std::to_string(slot - 1) + " of its " + std::to_string(kSlots) + " lines");
    case LineStatus::kTooLong:
      NotRead("line " + std::to_string(slot) + " is longer than " + std::to_string(kMaxLineBytes) + " bytes");
    case LineStatus::kFailed:
      NotRead(std::strerror(reader.Error()));
  }
  TrimBlanks(line);
  return line;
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

void LoadConfigTable(ConfigTable& table) {
  FileExists(kConfigFileName, KeyCode);
  if (KeyCode == 0) {
    table = DefaultTable();
    return;
  }
  const FileDescriptor file(Files().Open(kConfigFileName, kReadFlags, 0));
  if (file.Get() < 0) NotRead(std::strerror(errno));
  CheckRegular(file.Get());
  LineReader reader(file.Get(), kMaxLineBytes);
  std::array<std::string, kSlots> lines;
  for (int slot = 1; slot <= kSlots; ++slot) lines[slot - 1] = ReadSlot(reader, slot);
  for (int slot = 1; slot <= kSlots; ++slot) table[slot] = std::move(lines[slot - 1]);
}

std::optional<FileLines> ReadConfigLines(std::size_t maxLines) {
  const FileDescriptor file(Files().Open(kConfigFileName, kReadFlags, 0));
  if (file.Get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    NotRead(std::strerror(errno));
  }
  CheckRegular(file.Get());
  LineReader reader(file.Get(), kMaxLineBytes);
  FileLines read;
  std::string line;
  for (;;) {
    switch (reader.Next(line)) {
      case LineStatus::kLine:
        break;
      case LineStatus::kEnd:
        return read;
      case LineStatus::kTooLong:
        NotRead("line " + std::to_string(read.lines.size() + 1) + " is longer than " +
                std::to_string(kMaxLineBytes) + " bytes");
      case LineStatus::kFailed:
        NotRead(std::strerror(reader.Error()));
    }
    if (read.lines.size() == maxLines) {
      read.more = true;
      return read;
    }
    read.lines.push_back({line, reader.End()});
  }
}

void SaveConfigTable(const ConfigTable& table) {
  std::string contents;
  for (int slot = 1; slot <= kSlots; ++slot) contents += table[slot] + "\r\n";
  ReplaceFile(kConfigFileName, contents);
}

}  // namespace zt
