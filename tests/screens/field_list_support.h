// Helpers for the tests of the R and T screens: a fresh folder for ZT.CNF
// and the file's bytes.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace zt::test {
// Its own inline namespace: other tests have file helpers of the same names.
inline namespace field_list {

// Makes a fresh folder the current directory for one test and goes back
// (removing the folder) at the end, so every ZT.CNF the program touches is
// the test's own.
class ZtCnfFolder {
 public:
  ZtCnfFolder() : home_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zt-rt-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    std::filesystem::current_path(folder_);
  }
  ~ZtCnfFolder() {
    std::filesystem::current_path(home_);
    std::filesystem::remove_all(folder_);
  }
  ZtCnfFolder(const ZtCnfFolder&) = delete;
  ZtCnfFolder& operator=(const ZtCnfFolder&) = delete;

 private:
  std::filesystem::path home_;
  std::filesystem::path folder_;
};

inline std::string JoinLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

inline void WriteZtCnf(const std::vector<std::string>& lines) {
  std::ofstream("ZT.CNF", std::ios::binary) << JoinLines(lines);
}

inline std::string ReadZtCnf() {
  std::ifstream file("ZT.CNF", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The lines of ZT.CNF without their CR LF ends.
inline std::vector<std::string> ZtCnfLines() {
  std::vector<std::string> lines;
  const std::string bytes = ReadZtCnf();
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) throw std::runtime_error("ZT.CNF ends without CR LF");
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

inline std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

}  // namespace field_list
}  // namespace zt::test
