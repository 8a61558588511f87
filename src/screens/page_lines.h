#pragma once

#include <span>
#include <string_view>

namespace zt {

// A line of a page's fixed text on its row. Trailing blanks are part of the
// text and count in the centring.
struct PageLine {
  int row;
  std::string_view text;
};

// Centres each line on its row in the colours in force; the cursor is left
// hidden at column 1 of the last row.
void PrintLines(std::span<const PageLine> lines);

}  // namespace zt
