// The screen as whole rows that a test compares at once: the text in UTF-8
// with the frame glyphs drawn as themselves, and the attributes as letters
// of a legend the test gives.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/text_screen.h"

namespace zt::test {

inline std::string GlyphText(std::uint8_t glyph) {
  static const std::map<std::uint8_t, std::string> kFrame = {
      {0xC9, "╔"}, {0xCD, "═"}, {0xBB, "╗"}, {0xBA, "║"}, {0xC8, "╚"}, {0xBC, "╝"},
  };
  if (const auto frame = kFrame.find(glyph); frame != kFrame.end()) return frame->second;
  if (glyph >= 0x20 && glyph < 0x7F) return std::string(1, static_cast<char>(glyph));
  return "?";  // no glyph a test here expects
}

inline std::vector<std::string> TextRows(const TextScreen& screen, int first = 1, int last = kRows) {
  std::vector<std::string> rows;
  for (int row = first; row <= last; ++row) {
    std::string text;
    for (int column = 1; column <= kColumns; ++column) text += GlyphText(screen.At(row, column).glyph);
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

}  // namespace zt::test
