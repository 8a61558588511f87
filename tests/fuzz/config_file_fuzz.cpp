// ZT.CNF's load and save against any file contents.
//
// Input: the bytes of ZT.CNF. Every input is written to ZT.CNF in a private
// folder (made once, removed at exit), loaded, saved and loaded again. The
// file code's relative names are taken inside that folder by the system-call
// seam, so the fuzzer's own paths (corpus, artifacts) keep their meaning.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/config_file.h"
#include "core/file_error.h"
#include "platform/posix_files/file_ops.h"
#include "fuzz_check.h"

namespace zt::fuzz {
namespace {

namespace fs = std::filesystem;

// The real calls with relative names moved into folder. Syncing is skipped:
// a file that lives for one input needs no durability, and a disk would
// slow every save down to its speed. Reads can be cut to readLimit bytes,
// so that a line end falls across two reads.
class PrivateFolderFiles : public FileOps {
 public:
  std::string folder;
  std::size_t readLimit = 0;  // 0: as many as asked for

  int Open(const char* path, int flags, mode_t mode) override { return FileOps::Open(In(path), flags, mode); }
  ssize_t Read(int fd, void* buffer, std::size_t size) override {
    return FileOps::Read(fd, buffer, readLimit == 0 ? size : std::min(size, readLimit));
  }
  int Lstat(const char* path, struct stat* status) override { return FileOps::Lstat(In(path), status); }
  int Stat(const char* path, struct stat* status) override { return FileOps::Stat(In(path), status); }
  ssize_t Readlink(const char* path, char* buffer, std::size_t size) override {
    return FileOps::Readlink(In(path), buffer, size);
  }
  int AccessWrite(const char* path) override { return FileOps::AccessWrite(In(path)); }
  int Fsync(int) override { return 0; }
  int Exchange(const char* first, const char* second) override {
    const std::string inFirst = In(first);
    return FileOps::Exchange(inFirst.c_str(), In(second));
  }
  int Rename(const char* from, const char* to) override {
    const std::string inFrom = In(from);
    return FileOps::Rename(inFrom.c_str(), In(to));
  }
  int RenameNoReplace(const char* from, const char* to) override {
    const std::string inFrom = In(from);
    return FileOps::RenameNoReplace(inFrom.c_str(), In(to));
  }
  int Unlink(const char* path) override { return FileOps::Unlink(In(path)); }

 private:
  // Valid until the next call.
  const char* In(const char* path) {
    moved_ = path[0] == '/' ? path : folder + "/" + path;
    return moved_.c_str();
  }
  std::string moved_;
};

PrivateFolderFiles files;

std::string FilePath() { return files.folder + "/" + kConfigFileName; }

void WriteConfigFile(std::string_view bytes) {
  std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Require(out.good(), "the input can be written to ZT.CNF");
}

std::string ReadConfigFile() {
  std::ifstream in(FilePath(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void RemoveFolder() {
  std::error_code ignored;
  fs::remove_all(files.folder, ignored);
}

// The lines of a file as a load must see them, worked out apart from the
// loader: a line ends at CR LF, a lone CR or a lone LF; the last may lack
// its end; every other byte is the line's.
std::vector<std::string> Lines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] != '\r' && bytes[at] != '\n') {
      line += bytes[at];
      continue;
    }
    if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') ++at;
    lines.push_back(std::move(line));
    line.clear();
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string SavedBytes(const ConfigTable& table) {
  std::string bytes;
  for (int slot = 1; slot <= kSlots; ++slot) bytes += table[slot] + "\r\n";
  return bytes;
}

// A table that no load gives, to see whether a failed load left it alone.
ConfigTable Marked() {
  ConfigTable table;
  for (int slot = 1; slot <= kSlots; ++slot) table[slot] = "\r" + std::to_string(slot);
  return table;
}

// Loads with reads of at most readLimit bytes; false when the load threw.
bool Load(ConfigTable& table, std::size_t readLimit) {
  files.readLimit = readLimit;
  try {
    Require(LoadConfigTable(table) == LoadedFrom::kFile, "a file that is there is reported as read");
  } catch (const FileError&) {
    return false;
  }
  return true;
}

void CheckSlots(const ConfigTable& table, const std::vector<std::string>& lines) {
  for (int slot = 1; slot <= kSlots; ++slot) {
    const std::string& value = table[slot];
    Require(value.find_first_of("\r\n") == std::string::npos, "a slot holds no CR or LF");
    Require(value.empty() || (value.front() != ' ' && value.back() != ' '), "a slot has no blanks at its ends");
    Require(value == Trimmed(lines[static_cast<std::size_t>(slot - 1)]), "slot k is line k without its outer blanks");
  }
}

void CheckSaveAndReload(const ConfigTable& table) {
  SaveConfigTable(table);
  Require(ReadConfigFile() == SavedBytes(table), "a save writes the 30 slots, each followed by CR LF");
  Require(std::distance(fs::directory_iterator(files.folder), fs::directory_iterator()) == 1,
          "a save leaves no file but ZT.CNF behind");
  ConfigTable reloaded = Marked();
  Require(Load(reloaded, 0), "a saved table loads");
  Require(reloaded == table, "a saved table loads as it was saved");
}

}  // namespace
}  // namespace zt::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace zt::fuzz;
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") + "/zt-config-fuzz-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  files.folder = folder;
  zt::InstallFileOps(&files);
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zt;
  using namespace zt::fuzz;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  WriteConfigFile(input);
  const std::vector<std::string> lines = Lines(input);

  ConfigTable table = Marked();
  const bool loaded = Load(table, 0);
  Require(ReadConfigFile() == input, "a load leaves ZT.CNF as it was");
  ConfigTable inPieces = Marked();
  Require(Load(inPieces, 1 + size % 3) == loaded && inPieces == table, "a load does not depend on how reads cut the file");
  if (!loaded) {
    Require(lines.size() < kSlots, "a load fails only for a file of fewer than 30 lines");
    Require(table == Marked(), "a failed load leaves the table as it was");
    return 0;
  }
  Require(lines.size() >= kSlots, "a file of fewer than 30 lines does not load");
  CheckSlots(table, lines);
  CheckSaveAndReload(table);
  return 0;
}
