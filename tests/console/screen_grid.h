// The screen as whole rows that a test compares at once: the text in UTF-8,
// every byte as the glyph a PC shows for it, and the attributes as letters
// of a legend the test gives.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/text_screen.h"

namespace zt::test {
// Apart from the page-grid helpers of tests/screens, whose names are alike.
inline namespace screen_grid {

inline std::string CellGlyph(std::uint8_t glyph) {
  const char32_t code = Cp437ToUnicode(glyph);
  std::string utf8;
  if (code < 0x80) {
    utf8 += static_cast<char>(code);
  } else if (code < 0x800) {
    utf8 += static_cast<char>(0xC0 | (code >> 6));
    utf8 += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    utf8 += static_cast<char>(0xE0 | (code >> 12));
    utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (code & 0x3F));
  }
  return utf8;
}

inline std::vector<std::string> TextRows(const TextScreen& screen, int first = 1, int last = kRows) {
  std::vector<std::string> rows;
  for (int row = first; row <= last; ++row) {
    std::string text;
    for (int column = 1; column <= kColumns; ++column) text += CellGlyph(screen.At(row, column).glyph);
    rows.push_back(text);
  }
  return rows;
}

// An attribute missing from the legend shows as '?'.
inline std::vector<std::string> AttributeRows(const TextScreen& screen, const std::map<std::uint8_t, char>& legend,
                                              int first = 1, int last = kRows) {
  std::vector<std::string> rows;
  for (int row = first; row <= last; ++row) {
    std::string letters;
    for (int column = 1; column <= kColumns; ++column) {
      const auto letter = legend.find(screen.At(row, column).attribute);
      letters += letter != legend.end() ? letter->second : '?';
    }
    rows.push_back(letters);
  }
  return rows;
}

}  // namespace screen_grid
}  // namespace zt::test
