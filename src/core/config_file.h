// ZT.CNF: the settings file in the current directory, 30 lines of code page
// 437 bytes, line k holding slot k followed by CR LF.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/config_table.h"
#include "core/line_reader.h"

namespace zt {

inline constexpr char kConfigFileName[] = "ZT.CNF";

// The longest line a load takes; a longer one stops the load, as a file that
// big is no settings file.
inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

// Where a load took the 30 slots from.
enum class LoadedFrom { kFile, kDefaults };

// Fills all 30 slots from ZT.CNF, each line without the blanks at its ends,
// or with the defaults when there is no such file (no such name, or a name
// whose links lead nowhere), marks the table as loaded and says which of
// the two it was. Links are followed only as the system's files room
// allows (OpenSettingsFile in core/system.h). A file that ends before its
// 30th line, is not a regular file, or fails to open or read for any other
// reason than that it is not there throws FileError; the table is then
// unchanged.
LoadedFrom LoadConfigTable(ConfigTable& table);

// Writes the 30 slots, each followed by CR LF, so that ZT.CNF holds the old
// contents or the new, never a part (see SaveWhole in core/system.h). For
// a table that was loaded, only the slots changed since the load are this
// save's: the others take what ZT.CNF holds at the save (another program
// may have written it meanwhile; a file gone meanwhile holds the defaults).
// A slot that both this run and another program changed, to different values,
// stops the save. A table never loaded is written exactly as it stands.
// Values are written as they stand, padding included. Any failure throws
// FileError and leaves ZT.CNF as it was.
void SaveConfigTable(const ConfigTable& table);

// Writes the 30 slots as they stand into a new ZT.CNF (see CreateNewFile in
// core/system.h): false, with nothing written, when a file or a link of
// that name is there, even one that came during the save.
bool CreateConfigFile(const ConfigTable& table);

// A line of ZT.CNF as it stands: every byte up to its end, blanks included.
struct FileLine {
  std::string bytes;
  LineEnd end;
};

// ZT.CNF's first maxLines lines as they stand, untrimmed, with how each
// ended, and whether more lines follow them: the one reading of the file
// that every load is made of, found as LoadConfigTable finds it (links
// followed only as the files room allows), for what has to look at the file
// itself rather than at the slots a load makes of it. std::nullopt when
// there is no file of that name; a file that is not a regular file, fails
// to open or read, or has a line longer than kMaxLineBytes among those
// lines throws FileError as LoadConfigTable does.
struct FileLines {
  std::vector<FileLine> lines;
  bool more = false;
};
std::optional<FileLines> ReadConfigLines(std::size_t maxLines);

// LoadConfigTable, which also gives the file's 30 lines as it read them
// (ReadConfigLines), or std::nullopt when the defaults stand in; for the
// command line, which shows and keeps the lines as they stand, from the
// same single reading.
std::optional<FileLines> LoadConfigFile(ConfigTable& table);

}  // namespace zt
