// A test-only program: paints every code page 437 glyph in every colour pair
// through the real terminal console, then shows each key it reads until
// Enter. The end-to-end tests read the screen back from tmux.
//
// Rows 1-24, column c of row r: glyph ((r - 1) * 80 + c - 1) mod 256 in
// foreground (c - 1) mod 16 on background (r - 1) mod 8. Row 25, light grey
// on black: "last key: none", then "last key: <code> <scan>" after each key.
#include <string>

#include "platform/console.h"
#include "platform/tty/terminal_session.h"

namespace {

constexpr int kGlyphRows = 24;

void PaintGlyphs() {
  for (int row = 1; row <= kGlyphRows; ++row)
    for (int column = 1; column <= zt::kColumns; ++column) {
      int index = (row - 1) * zt::kColumns + column - 1;
      std::string glyph(1, static_cast<char>(index % 256));
      zt::PokeCells(row, column, glyph, zt::MakeAttribute((column - 1) % 16, (row - 1) % 8));
    }
}

void ShowLastKey(const std::string& text) {
  std::string caption = "last key: " + text;
  caption.resize(zt::kColumns, ' ');
  zt::SetColours(7, 0);
  zt::Locate(25, 1, false);
  zt::PrintText(caption);
}

void Demo() {
  PaintGlyphs();
  ShowLastKey("none");
  for (;;) {
    zt::KeyPair key = zt::WaitKey();
    if (key.code == 13) return;
    ShowLastKey(std::to_string(key.code) + " " + std::to_string(key.scan));
  }
}

}  // namespace

int main() { return zt::RunOnTerminal(Demo); }
