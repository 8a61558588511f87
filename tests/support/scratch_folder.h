// A fresh empty folder for each test, so that ZT.CNF and everything beside
// it belong to that test alone, and the bytes of the files in it.
#pragma once

#include <array>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/config_table.h"

namespace zt::test {

// Made by mkdtemp, and the current directory while the object lives; the
// previous directory comes back, and the folder goes with all in it, at the
// end. Throws std::runtime_error when no folder can be made.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

 private:
  std::filesystem::path home_;
  std::filesystem::path folder_;
};

// A fixture whose every test runs in a scratch folder of its own.
class ScratchFolderTest : public ::testing::Test {
 private:
  ScratchFolder folder_;
};

// Files in the current directory, as bytes.
void WriteFile(const std::string& name, std::string_view bytes);
// The bytes of a regular file; a missing file, a directory, FIFO or device
// reads as "(not a regular file)", since reading it could fail or wait.
std::string ReadFile(const std::string& name);
// The names in a directory, to see that nothing was created or left behind.
std::set<std::string> Entries(const std::string& directory = ".");

// ZT.CNF, the settings file of the current directory.
void WriteConfigFile(std::string_view bytes);
std::string ReadConfigFile();
// Its lines without their CR LF ends; throws std::runtime_error when the
// file does not end in CR LF.
std::vector<std::string> ConfigFileLines();

using Settings = std::array<std::string, kSlots>;
Settings TableSettings(const ConfigTable& table);

// The file as the program writes it: each line as it stands, then CR LF.
std::string ConfigBytes(std::span<const std::string> lines);
// The file with blanks around every value, which a load drops, so that any
// save shows in the bytes even when it changes no value.
std::string FramedConfigBytes(std::span<const std::string> lines);

}  // namespace zt::test
