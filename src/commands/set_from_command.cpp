// --set-from FILE: the NAME=VALUE lines --show writes, given back to --set
// all at once.
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "commands/command_messages.h"
#include "commands/input_text.h"
#include "commands/set_command.h"
#include "core/config_file.h"
#include "core/system.h"

namespace zt {
namespace {

constexpr std::string_view kStandardInput = "-";

// The whole of fd, or the reason it could not be had.
std::optional<std::string> ReadAll(int fd, std::string& error) {
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const long got = ReadFrom(fd, buffer, sizeof buffer);
    if (got == 0) return bytes;
    if (got < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
    // No list of 30 settings comes near it; standard input may never end.
    if (bytes.size() > kMaxSetFromBytes) {
      error = "it is longer than " + std::to_string(kMaxSetFromBytes) + " bytes, which no list of settings is";
      return std::nullopt;
    }
  }
}

std::optional<std::string> ReadInput(const std::string& file, std::string& error) {
  if (file == kStandardInput) return ReadAll(kStandardInputFile, error);
  const FileDescriptor fd(OpenInput(file));
  if (fd.Get() < 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  return ReadAll(fd.Get(), error);
}

bool Blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// The assignments of the lines; a line that is none stops the reading with
// its number in error's message.
std::optional<std::vector<Assignment>> Assignments(std::string_view text, const std::string& where,
                                                   const CommandStreams& io) {
  std::vector<Assignment> assignments;
  for (int number = 1; !text.empty(); ++number) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // a file of another system's ends
    if (Blank(line) || line[0] == '#') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) {
      io.err << "ztsetup: " << io.file << " not changed: line " << number << " of " << where
             << " is no NAME=VALUE: " << QuotedArgument(line, io.encoding) << '\n';
      return std::nullopt;
    }
    assignments.push_back({std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)), number});
  }
  return assignments;
}

}  // namespace

int SetSettingsFrom(const std::string& file, const CommandStreams& io, const WriteOptions& options) {
  const std::string where = file == kStandardInput ? "standard input" : QuotedArgument(file, io.encoding);
  std::string error;
  const auto text = ReadInput(file, error);
  if (!text) {
    io.err << "ztsetup: " << io.file << " not changed: cannot read " << where << ": " << error << '\n';
    return kBadCommand;
  }
  const auto assignments = Assignments(Utf8Input(*text), where, io);
  if (!assignments) return kBadCommand;
  if (assignments->empty()) {
    io.err << "ztsetup: " << io.file << " not changed: no NAME=VALUE line in " << where << '\n';
    return kDone;
  }
  // Not while the input is read: an interrupt must end a wait for standard input.
  const HeldSignals held;
  return SetSettingsOf(*assignments, where, io, options);
}

}  // namespace zt
