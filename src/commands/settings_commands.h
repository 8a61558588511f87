// The actions of the command line on the ZT.CNF of the current directory.
// Each returns the exit status: kDone, kFailed (ZT.CNF could not be read or
// written, or a check found a fault) or kBadCommand (a bad argument or a
// refused value; nothing is written then). What they print for the user
// goes to out, and every message, each naming ZT.CNF and the reason, to err.
#pragma once

#include <ostream>
#include <string>
#include <span>
#include <string_view>

#include "commands/command_line.h"
#include "platform/keys/key_decoder.h"

namespace zt {

inline constexpr int kDone = 0;
inline constexpr int kFailed = 1;
inline constexpr int kBadCommand = 2;

struct CommandStreams {
  std::ostream& out;
  std::ostream& err;
  TextEncoding encoding;  // of the text on the command line and in out
};

// Every slot as Name=value, one a line in slot order, or with json one JSON
// object of the names and values in that order; the defaults, and a message
// saying so, without a ZT.CNF.
int ShowSettings(bool json, const CommandStreams& io);

// One value, or the letter of the print-character set in force.
int GetSetting(std::string_view name, const CommandStreams& io);

// Checks every value by its screen's rules and writes ZT.CNF through the
// screens' own save, the other slots kept byte for byte; one refused value
// refuses the whole command.
int SetSettings(std::span<const Assignment> assignments, const CommandStreams& io);

// SetSettings for the NAME=VALUE lines of a file ("-": standard input), as
// --show writes them; blank lines and lines that begin with # are passed
// over. A line that is no NAME=VALUE refuses them all.
int SetSettingsFrom(const std::string& file, const CommandStreams& io);

// Reports each line of ZT.CNF that neither a screen nor the defaults could
// have left there, and a file that is not 30 lines ended by CR LF; with
// json as one JSON object, {"ok":...,"faults":[{"lines":[FIRST,LAST],
// "message":...},...]}, the lines empty for a fault of the whole file.
int CheckSettings(bool json, const CommandStreams& io);

// Writes a ZT.CNF of the defaults; an existing one only with force.
int WriteDefaults(bool force, const CommandStreams& io);

// The message of a FileError, and status kFailed.
int FileFailure(const std::exception& error, const CommandStreams& io);

}  // namespace zt
