/*
 * Moves a test into a temporary directory of its own and back, and writes and reads files there as
 * raw bytes. The helpers resolve a relative name against the process's current directory, so they
 * reach the scratch folder only while a ScratchFolder lives. The settings-file helpers go through
 * the same two file functions, and the byte builders at the end make the CR LF form that
 * ConfigFileLines takes apart.
 */
#include "support/scratch_folder.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "core/config_file.h"

namespace zt::test {

ScratchFolder::ScratchFolder() : home_(std::filesystem::current_path()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "ztsetup-XXXXXX").string();
  // mkdtemp writes the real name over the X's in place, so it needs the writable buffer, and
  // pattern holds the new folder's path afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
  folder_ = pattern;
  std::filesystem::current_path(folder_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The folder is left before it is removed. The error_code overloads matter here, since an
  // exception leaving a destructor would end the whole test program.
  std::filesystem::current_path(home_, ignored);
  if (ignored) ADD_FAILURE() << "could not go back to " << home_ << ": " << ignored.message();
  // A test may have left a read-only or odd entry; removal must not fail the run.
  std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                               ignored);
  std::filesystem::remove_all(folder_, ignored);
}

void WriteFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // ASSERT_TRUE only returns from this function: the test counts as failed, but its next line
  // still runs.
  ASSERT_TRUE(out.good()) << name;
}

std::string ReadFile(const std::string& name) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(name, error)) return "(not a regular file)";
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> Entries(const std::string& directory) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.insert(entry.path().filename().string());
  return names;
}

void WriteConfigFile(std::string_view bytes) { WriteFile(kConfigFileName, bytes); }

std::string ReadConfigFile() { return ReadFile(kConfigFileName); }

std::vector<std::string> ConfigFileLines() {
  std::vector<std::string> lines;
  const std::string bytes = ReadConfigFile();
  // An empty file gives no lines. For "a\r\n\r\n" the position goes 0, 3, 5 and the lines are "a"
  // and an empty one.
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) throw std::runtime_error("ZT.CNF ends without CR LF");
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

Settings TableSettings(const ConfigTable& table) {
  Settings values;
  // Table slots count from 1, array elements from 0.
  for (int slot = 1; slot <= kSlots; ++slot) values[slot - 1] = table[slot];
  return values;
}

std::string ConfigBytes(std::span<const std::string> lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

std::string FramedConfigBytes(std::span<const std::string> lines) {
  std::string bytes;
  // The line "12" becomes two blanks, 12, one blank, then CR LF.
  for (const std::string& line : lines) bytes += "  " + line + " \r\n";
  return bytes;
}

}  // namespace zt::test
