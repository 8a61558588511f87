// The actions of the command line on the ZT.CNF of the current directory.
// Each returns the exit status: kDone, kFailed (ZT.CNF could not be read or
// written, or a check found a fault) or kBadCommand (a bad argument or a
// refused value; nothing is written then). What they print for the user
// goes to out, and every message, each naming ZT.CNF and the reason, to err.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <span>
#include <string_view>

#include "commands/command_line.h"
#include "core/config_file.h"
#include "platform/locale_encoding.h"

namespace zt {

inline constexpr int kDone = 0;
inline constexpr int kFailed = 1;
inline constexpr int kBadCommand = 2;

struct CommandStreams {
  std::ostream& out;
  std::ostream& err;
  TextEncoding encoding;  // of the text on the command line and in out
  // ZT.CNF as the messages name it: with the -C folders before it, as
  // they were given, so that a script that runs on many folders says which.
  std::string file = kConfigFileName;
};

// How --set, --set-from, --unset and --defaults write.
struct WriteOptions {
  bool asTyped = false;  // a rate that reads as another number stored as typed, with a warning
  bool dryRun = false;   // the lines of --show that would change, as a unified diff; nothing written
};

// Every slot as Name=value, one a line in slot order, then PrintSet=LETTER
// (or a comment line where the print characters are of no set); or with
// json one JSON object of the names and values in that order, PrintSet's
// null where there is no set. The defaults, and a message saying so,
// without a ZT.CNF. A file that cannot be read gives, with json, a JSON
// object {"error":MESSAGE} as well as the message.
int ShowSettings(bool json, const CommandStreams& io);

// Each value asked for, one a line in the order asked, PrintSet's as the
// letter of the print-character set in force.
int GetSettings(std::span<const std::string> names, const CommandStreams& io);

// Checks every value by its screen's rules and writes ZT.CNF through the
// screens' own save, the other slots kept byte for byte; one refused value
// refuses the whole command. A rate the screen takes but that reads as
// another number (0,07 as 0) is refused unless asTyped, or unless ZT.CNF
// holds it already.
int SetSettings(std::span<const Assignment> assignments, const CommandStreams& io, const WriteOptions& options = {});

// SetSettings for the NAME=VALUE lines of a file ("-": standard input), as
// --show writes them; blank lines and lines that begin with # are passed
// over. A line that is no NAME=VALUE refuses them all, and so does input
// longer than kMaxSetFromBytes.
inline constexpr std::size_t kMaxSetFromBytes = std::size_t{1} << 20;
int SetSettingsFrom(const std::string& file, const CommandStreams& io, const WriteOptions& options = {});

// Gives each named setting its default, as SetSettings writes.
int UnsetSettings(std::span<const std::string> names, const CommandStreams& io, const WriteOptions& options = {});

// Reports each line of ZT.CNF that neither a screen nor the defaults could
// have left there, and a file that is not 30 lines ended by CR LF; with
// json as one JSON object, {"ok":...,"faults":[{"lines":[FIRST,LAST],
// "message":...},...]}, the lines empty for a fault of the whole file, or
// {"error":MESSAGE} when there is no file to check.
int CheckSettings(bool json, const CommandStreams& io);

// Writes a ZT.CNF of the defaults; an existing one only with force.
int WriteDefaults(bool force, const CommandStreams& io, const WriteOptions& options = {});

// The message of a FileError, the file named as io names it, and status kFailed.
int FileFailure(const std::exception& error, const CommandStreams& io);

// A FileError's message on out as the JSON object {"error":MESSAGE}, for
// --show --json and --check --json.
void PrintJsonError(std::string_view message, const CommandStreams& io);

}  // namespace zt
