// The renderer on the Windows console's VT capabilities, checked through
// libvterm: a test of the console room kept beside the renderer's, since
// libvterm is there for the Unix build only.
#include "platform/windows/console_vt_caps.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/cp437.h"
#include "platform/render/renderer.h"
#include "support/vterm_terminal.h"

namespace zt::test {
namespace {

// PC colour number -> the console's VT colour number: red and blue swap, so
// do brown and cyan.
constexpr int kAnsi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// A console with VT on, as the session sets it: its own wrap at the end of
// a line off (CSI ? 7 l is what ENABLE_WRAP_AT_EOL_OUTPUT's absence means).
struct VtConsole {
  explicit VtConsole(int rows = kRows, int columns = kColumns) : terminal(rows, columns, true) {
    renderer.SetSize(rows, columns);
    terminal.Feed("\x1b[?7l");
  }
  void Show(const TextScreen& model) { terminal.Feed(renderer.Update(model)); }
  Renderer renderer{WindowsConsoleCaps(), true};
  VtermTerminal terminal;
};

void ExpectShows(const VtermTerminal& terminal, const TextScreen& model, int top = 0, int left = 0) {
  int wrong = 0;
  for (int row = 1; row <= kRows && wrong < 5; ++row) {
    for (int column = 1; column <= kColumns && wrong < 5; ++column) {
      const Cell& cell = model.At(row, column);
      const VtermCell shown = terminal.Cell(top + row - 1, left + column - 1);
      const bool blank = Cp437ToUnicode(cell.glyph) == U' ';
      const bool same = shown.glyph == Cp437ToUnicode(cell.glyph) && shown.background == kAnsi[(cell.attribute >> 4) & 7] &&
                        (blank || shown.foreground == kAnsi[cell.attribute & 15]) && !shown.bold && !shown.reverse;
      if (!same) ++wrong;
      EXPECT_TRUE(same) << "row " << row << " column " << column << ": " << terminal.RowText(top + row - 1);
    }
  }
}

TextScreen RandomModel(std::mt19937& random) {
  TextScreen model;
  std::uniform_int_distribution<int> byte(0, 255);
  for (int row = 1; row <= kRows; ++row)
    for (int column = 1; column <= kColumns; ++column)
      model.Poke(row, column, std::string(1, static_cast<char>(byte(random))), static_cast<std::uint8_t>(byte(random)));
  return model;
}

// Every glyph and every colour pair, the bottom-right cell included, with
// nothing scrolled and nothing left over, first whole and then as changes.
TEST(WindowsConsoleRender, TheRendererDrawsEveryCellOnTheConsole) {
  std::mt19937 random(32);
  VtConsole console;
  for (int pass = 0; pass < 4; ++pass) {
    TextScreen model = RandomModel(random);
    model.Locate(1 + pass * 5, 1 + pass * 20, true);
    console.Show(model);
    ExpectShows(console.terminal, model);
    EXPECT_EQ(console.terminal.CursorRow(), pass * 5);
    EXPECT_EQ(console.terminal.CursorColumn(), pass * 20);
    EXPECT_TRUE(console.terminal.CursorVisible());
  }
  EXPECT_EQ(console.terminal.Scrolls(), 0);
  EXPECT_TRUE(console.terminal.UnknownSequences().empty());
}

TEST(WindowsConsoleRender, ALargerWindowShowsThePageCentred) {
  std::mt19937 random(7);
  VtConsole console(30, 100);
  TextScreen model = RandomModel(random);
  model.SetColours(7, 0, 5);
  console.Show(model);
  ExpectShows(console.terminal, model, 2, 10);
  EXPECT_EQ(console.terminal.Cell(0, 0).background, kAnsi[5]);
  EXPECT_EQ(console.terminal.Cell(29, 99).background, kAnsi[5]);
  EXPECT_EQ(console.terminal.Scrolls(), 0);
}

// Insert a steady block, overtype a steady underline (DECSCUSR), as on the
// Unix terminals; a hidden cursor stays hidden.
TEST(WindowsConsoleRender, TheCursorShowsInsertAndOvertype) {
  VtConsole console;
  TextScreen model;
  model.Locate(3, 3, true);
  model.SetCursorShape(CursorShape::kOvertype);
  console.Show(model);
  EXPECT_EQ(console.terminal.CursorShape(), 2);
  model.SetCursorShape(CursorShape::kInsert);
  console.Show(model);
  EXPECT_EQ(console.terminal.CursorShape(), 1);
  EXPECT_FALSE(console.terminal.CursorBlinks());
  model.SetCursorVisible(false);
  console.Show(model);
  EXPECT_FALSE(console.terminal.CursorVisible());
}

// The console has no terminal database: every capability is of the plain
// kind, which the renderer formats without one.
TEST(WindowsConsoleRender, EveryCapabilityIsPlain) {
  const TermCaps caps = WindowsConsoleCaps();
  for (const auto& capability : kStringCapabilities) {
    const std::string& value = caps.*capability.field;
    EXPECT_EQ(value.find("%?"), std::string::npos) << capability.name;
    EXPECT_EQ(value.find("$<"), std::string::npos) << capability.name;
  }
  EXPECT_EQ(FormatCap(caps.cup, 4, 9), "\x1b[5;10H");
  EXPECT_EQ(FormatCap(caps.setab, 12), "\x1b[48;5;12m");
}

}  // namespace
}  // namespace zt::test
