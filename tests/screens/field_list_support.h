// Helpers for the tests of the R and T screens: a fresh folder for ZT.CNF,
// the file's bytes, and page grids written as readable text.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text_screen.h"

namespace zt::test {
// Its own inline namespace: other page tests have grid helpers of the same names.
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

// A grid row written in UTF-8 with the few glyphs the pages show, as the
// code page 437 bytes of the screen.
inline std::string Cp437(std::string_view utf8) {
  static const std::map<std::string_view, char> kGlyphs = {
      {"╔", '\xC9'}, {"═", '\xCD'}, {"╗", '\xBB'}, {"║", '\xBA'}, {"╚", '\xC8'},
      {"╝", '\xBC'}, {"é", '\x82'}, {"ß", '\xE1'}, {"½", '\xAB'},
  };
  std::string bytes;
  for (std::size_t at = 0; at < utf8.size();) {
    if (static_cast<unsigned char>(utf8[at]) < 0x80) {
      bytes += utf8[at++];
      continue;
    }
    bool found = false;
    for (const auto& [glyph, byte] : kGlyphs)
      if (utf8.substr(at, glyph.size()) == glyph) {
        bytes += byte;
        at += glyph.size();
        found = true;
        break;
      }
    if (!found) throw std::invalid_argument("a grid glyph without its code page 437 byte");
  }
  return bytes;
}

// One letter a cell in the attribute grids; '?' marks colours no page here uses.
inline char AttributeLetter(std::uint8_t attribute) {
  static const std::map<std::uint8_t, char> kLetters = {
      {MakeAttribute(15, 1), 'B'},  // the page's blue
      {MakeAttribute(15, 0), 'W'},  // boxes, title, current values
      {MakeAttribute(7, 0), 'g'},   // labels, legend
      {MakeAttribute(7, 1), 'u'},   // this page's footer rule
      {MakeAttribute(14, 0), 'Y'},  // the field being edited
  };
  const auto found = kLetters.find(attribute);
  return found == kLetters.end() ? '?' : found->second;
}

// Compares all 25 rows, glyphs and attributes, row by row.
inline void ExpectPage(const TextScreen& screen, const std::vector<std::string_view>& text,
                       const std::vector<std::string_view>& attributes) {
  ASSERT_EQ(text.size(), static_cast<std::size_t>(kRows));
  ASSERT_EQ(attributes.size(), static_cast<std::size_t>(kRows));
  for (int row = 1; row <= kRows; ++row) {
    const std::string expected = Cp437(text[row - 1]);
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(kColumns)) << "grid row " << row;
    ASSERT_EQ(attributes[row - 1].size(), static_cast<std::size_t>(kColumns)) << "attribute row " << row;
    EXPECT_EQ(screen.RowText(row), expected) << "text of row " << row;
    std::string shown;
    for (int column = 1; column <= kColumns; ++column) shown += AttributeLetter(screen.At(row, column).attribute);
    EXPECT_EQ(shown, attributes[row - 1]) << "attributes of row " << row;
  }
}

}  // namespace field_list
}  // namespace zt::test
