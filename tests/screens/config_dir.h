// A fresh folder to run the program in, and ZT.CNF written into it or read
// back from it as bytes. The folder is the current directory while the
// object lives; the previous one comes back, and the folder goes, at its end.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "core/config_table.h"

namespace zt::test {

class ConfigDir {
 public:
  ConfigDir() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zt-screens-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    std::filesystem::current_path(folder_);
  }
  ~ConfigDir() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  ConfigDir(const ConfigDir&) = delete;
  ConfigDir& operator=(const ConfigDir&) = delete;

 private:
  std::filesystem::path previous_;
  std::filesystem::path folder_;
};

using Settings = std::array<std::string, kSlots>;

// The file as the program writes it: each slot as it stands, then CR LF.
inline std::string ConfigBytes(const Settings& values) {
  std::string bytes;
  for (const std::string& value : values) bytes += value + "\r\n";
  return bytes;
}

inline Settings TableSettings(const ConfigTable& table) {
  Settings values;
  for (int slot = 1; slot <= kSlots; ++slot) values[slot - 1] = table[slot];
  return values;
}

// The file with blanks around every value, which a load drops, so that any
// save shows in the bytes even when it changes no value.
inline std::string FramedConfigBytes(const Settings& values) {
  std::string bytes;
  for (const std::string& value : values) bytes += "  " + value + " \r\n";
  return bytes;
}

inline void WriteConfigFile(const std::string& bytes) {
  std::ofstream("ZT.CNF", std::ios::binary) << bytes;
}

// The bytes of ZT.CNF, or nothing when there is no such file.
inline std::optional<std::string> ReadConfigFile() {
  std::ifstream file("ZT.CNF", std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace zt::test
