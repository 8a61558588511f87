// A page of the model as two readable grids: the text of every row with the
// code page 437 glyphs of the pages in UTF-8, and one letter per cell for
// its attribute. Expected pages are written out the same way and compared
// row by row, so a failure names the row and shows both lines.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/text_screen.h"

namespace zt::test {

// The attribute letters, one per colour pair the pages use.
//   b  15 on 1   the blue page          w  15 on 0   white on black
//   y  14 on 0   yellow on black        l   7 on 0   the footer legend
//   k   0 on 7   black on light grey    W  15 on 7   white on light grey
//   r  15 on 4   white on red
// Any other attribute shows as '?'.
inline char AttributeLetter(std::uint8_t attribute) {
  struct Named {
    std::uint8_t attribute;
    char letter;
  };
  static constexpr Named kLetters[] = {
      {MakeAttribute(15, 1), 'b'}, {MakeAttribute(15, 0), 'w'}, {MakeAttribute(14, 0), 'y'},
      {MakeAttribute(7, 0), 'l'},  {MakeAttribute(0, 7), 'k'},  {MakeAttribute(15, 7), 'W'},
      {MakeAttribute(15, 4), 'r'},
  };
  for (const Named& named : kLetters)
    if (named.attribute == attribute) return named.letter;
  return '?';
}

// Printable ASCII stands for itself, the frame, rule and sample glyphs for
// their UTF-8 forms; any other byte shows as {hex}, which breaks the row's
// alignment on purpose.
inline std::string GlyphText(std::uint8_t glyph) {
  struct Named {
    std::uint8_t glyph;
    std::string_view utf8;
  };
  static constexpr Named kGlyphs[] = {
      {0xC9, "╔"}, {0xCD, "═"}, {0xBB, "╗"}, {0xBA, "║"}, {0xC8, "╚"},
      {0xBC, "╝"}, {0xC4, "─"}, {0xB1, "▒"}, {0xDB, "█"}, {0xF0, "≡"},
  };
  if (glyph >= 0x20 && glyph < 0x7F) return std::string(1, static_cast<char>(glyph));
  for (const Named& named : kGlyphs)
    if (named.glyph == glyph) return std::string(named.utf8);
  char hex[8];
  std::snprintf(hex, sizeof hex, "{%02X}", glyph);
  return hex;
}

inline std::string TextRow(const TextScreen& screen, int row) {
  std::string text;
  for (int column = 1; column <= kColumns; ++column) text += GlyphText(screen.At(row, column).glyph);
  return text;
}

inline std::string AttributeRow(const TextScreen& screen, int row) {
  std::string letters;
  for (int column = 1; column <= kColumns; ++column) letters += AttributeLetter(screen.At(row, column).attribute);
  return letters;
}

using Grid = std::array<std::string_view, kRows>;

struct Page {
  Grid text;
  Grid attributes;
};

inline void ExpectPage(const TextScreen& screen, const Page& expected) {
  for (int row = 1; row <= kRows; ++row) {
    EXPECT_EQ(TextRow(screen, row), expected.text[row - 1]) << "text of row " << row;
    EXPECT_EQ(AttributeRow(screen, row), expected.attributes[row - 1]) << "attributes of row " << row;
  }
}

}  // namespace zt::test
