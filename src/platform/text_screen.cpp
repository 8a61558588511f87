/*
 * Keeps the cells, colours and cursor of the page. Setting colours changes no cell; Clear and
 * Print apply them later, while Poke brings its own attribute and leaves the cursor alone.
 */
#include "platform/text_screen.h"

#include <algorithm>

namespace zt {

TextScreen::TextScreen() { cells_.fill(Cell{}); }

void TextScreen::SetColours(int foreground, int background) {
  foreground_ = foreground & 0x0F;
  background_ = background & 0x07;
}

void TextScreen::SetColours(int foreground, int background, int border) {
  SetColours(foreground, background);
  border_ = border & 0x0F;
}

void TextScreen::Clear() {
  cells_.fill(Cell{' ', Attribute()});
  cursorRow_ = 1;
  cursorColumn_ = 1;
}

void TextScreen::Locate(int row, int column) {
  cursorRow_ = std::clamp(row, 1, kRows);
  cursorColumn_ = std::clamp(column, 1, kColumns);
}

void TextScreen::Locate(int row, int column, bool visible) {
  Locate(row, column);
  cursorVisible_ = visible;
}

void TextScreen::Print(std::string_view text) {
  for (char byte : text) {
    // With the cursor at column 79, "ABC" fills 79 and 80, drops the C and leaves the cursor at
    // 81.
    if (cursorColumn_ > kColumns) return;
    cells_[Index(cursorRow_, cursorColumn_)] = Cell{static_cast<std::uint8_t>(byte), Attribute()};
    ++cursorColumn_;
  }
}

void TextScreen::Poke(int row, int column, std::string_view text, std::uint8_t attribute) {
  int index = Index(row, column);
  for (char byte : text) {
    // The index runs on across rows: from (1, 80) it is 79, and the next byte, at 80, is cell (2,
    // 1).
    if (index < 0 || index >= kRows * kColumns) return;
    cells_[index++] = Cell{static_cast<std::uint8_t>(byte), attribute};
  }
}

}  // namespace zt
