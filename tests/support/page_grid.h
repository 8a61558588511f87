// A page of the model as two readable grids: the text of every row written
// with the glyphs as they look, in UTF-8, and one letter a cell for its
// attribute. Expected rows are written out the same way; a row that differs
// fails with the shown row over the expected one and a mark under the first
// cell where they part.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/text_screen.h"

namespace zt::test {

// The attribute letters, one per colour pair (foreground on background) the
// pages use:
//   B  15 on 1   the blue page            W  15 on 0   boxes, titles, values
//   Y  14 on 0   yellow text, the field being edited
//   g   7 on 0   labels, the footer legend
//   u   7 on 1   a grey footer rule on the blue page
//   k   0 on 7   black on light grey      G  15 on 7   white on light grey
//   R  15 on 4   white on red
// Any other attribute shows as '?'.
char AttributeLetter(std::uint8_t attribute);

// The code page 437 bytes of columns first to last of a row.
std::string RowText(const TextScreen& screen, int row, int first = 1, int last = kColumns);

// What a row shows: its glyphs in UTF-8, and its attribute letters.
std::string TextRow(const TextScreen& screen, int row);
std::string AttributeRow(const TextScreen& screen, int row);

// Rows from first on against their expected text, written in UTF-8 with
// the glyphs of code page 437 (a row of 80 glyphs, each compared as its
// code page byte), or against their attribute letters.
void ExpectTextRows(const TextScreen& screen, int first, std::span<const std::string_view> rows);
void ExpectTextRows(const TextScreen& screen, int first, std::initializer_list<std::string_view> rows);
void ExpectAttributeRows(const TextScreen& screen, int first, std::span<const std::string_view> rows);
void ExpectAttributeRows(const TextScreen& screen, int first, std::initializer_list<std::string_view> rows);

using Grid = std::array<std::string_view, kRows>;

struct Page {
  Grid text;
  Grid attributes;
};

// All 25 rows, text and attributes.
void ExpectPage(const TextScreen& screen, const Page& expected);

// A page that waits for the letter of a choice: all of the page, border
// colour 9, and the cursor hidden at column 1 of the prompt's row.
void ExpectChoicePage(const TextScreen& screen, const Page& expected, int promptRow);

}  // namespace zt::test
