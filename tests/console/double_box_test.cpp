/*
 * Checks DrawDoubleBox by drawing over a dotted screen and reading back glyphs, attributes and
 * cursor state. The box takes the colours in force rather than colour arguments, and FillWithDots
 * sets colours itself, so a test that wants other colours calls SetColours after the fill. The
 * right argument is one column past the right edge, which the expected columns below rely on.
 */
#include "console/double_box.h"

#include <string>

#include <gtest/gtest.h>

#include "support/page_grid.h"
#include "support/scripted_console.h"

namespace zt::test {
namespace {

// A screen full of dots in 7 on 0 shows which cells a box drew.
void FillWithDots() {
  SetColours(7, 0);
  for (int row = 1; row <= kRows; ++row) PokeCells(row, 1, std::string(kColumns, '.'), 0x07);
}

TEST(DrawDoubleBox, TitleBoxCoversColumns18To61) {
  ScriptedConsole console;
  FillWithDots();
  SetColours(15, 0);
  // The cursor is turned on here so that the last check shows the drawing hid it.
  Locate(1, 1, true);
  DrawDoubleBox(2, 18, 4, 62);
  // The right argument 62 puts the edge in column 61: 17 dots, 44 box cells of which 42 lie
  // between the corners, then 19 dots make 80.
  const std::string dots17(17, '.'), dots19(19, '.');
  std::string edge;
  for (int i = 0; i < 42; ++i) edge += "═";
  ExpectTextRows(console.Screen(), 1,
                 {
                     std::string(80, '.'),
                     dots17 + "╔" + edge + "╗" + dots19,
                     dots17 + "║" + std::string(42, ' ') + "║" + dots19,
                     dots17 + "╚" + edge + "╝" + dots19,
                     std::string(80, '.'),
                 });
  // g 7 on 0, W 15 on 0.
  const std::string boxRow = std::string(17, 'g') + std::string(44, 'W') + std::string(19, 'g');
  ExpectAttributeRows(console.Screen(), 2, {boxRow, boxRow, boxRow});
  EXPECT_FALSE(console.Screen().CursorVisible());
}

TEST(DrawDoubleBox, RightEdgeStandsLeftOfTheRightColumn) {
  ScriptedConsole console;
  FillWithDots();
  SetColours(15, 1);
  DrawDoubleBox(9, 1, 23, 80);
  for (int row = 1; row <= kRows; ++row) {
    const Cell last = console.Screen().At(row, 80);
    EXPECT_EQ(last, (Cell{'.', 0x07})) << "column 80 of row " << row;
  }
  EXPECT_EQ(console.Screen().At(9, 1).glyph, 0xC9);
  EXPECT_EQ(console.Screen().At(9, 79).glyph, 0xBB);
  EXPECT_EQ(console.Screen().At(16, 79).glyph, 0xBA);
  // The inside is cleared in the box's own colours: 15 on 1 gives 1 * 16 + 15 = 0x1F.
  EXPECT_EQ(console.Screen().At(16, 2), (Cell{' ', 0x1F}));
  EXPECT_EQ(console.Screen().At(23, 1).glyph, 0xC8);
  EXPECT_EQ(console.Screen().At(23, 79).glyph, 0xBC);
  EXPECT_EQ(RowText(console.Screen(), 8), std::string(80, '.'));
  EXPECT_EQ(RowText(console.Screen(), 24), std::string(80, '.'));
}

// The bottom edge replaces the top one in the shared row. With left 10 and right 15 the corners
// stand in columns 10 and 14, three cells apart.
TEST(DrawDoubleBox, TopEqualToBottomShowsOnlyTheBottomEdge) {
  ScriptedConsole console;
  FillWithDots();
  DrawDoubleBox(5, 10, 5, 15);
  ExpectTextRows(console.Screen(), 4,
                 {
                     std::string(80, '.'),
                     std::string(9, '.') + "╚═══╝" + std::string(66, '.'),
                     std::string(80, '.'),
                 });
}

TEST(DrawDoubleBox, PlaceDrawsWhatItsFourNumbersDraw) {
  for (const BoxPlace place : {BoxPlace{2, 18, 4, 62}, BoxPlace{9, 1, 23, 80}, BoxPlace{5, 10, 5, 15}}) {
    // The screen is copied out because the first console is gone before the second one starts.
    TextScreen expected;
    {
      ScriptedConsole byNumbers;
      FillWithDots();
      DrawDoubleBox(place.top, place.left, place.bottom, place.right);
      expected = byNumbers.Screen();
    }
    ScriptedConsole byPlace;
    FillWithDots();
    DrawDoubleBox(place);
    for (int row = 1; row <= kRows; ++row)
      for (int column = 1; column <= kColumns; ++column)
        ASSERT_EQ(byPlace.Screen().At(row, column), expected.At(row, column)) << row << "," << column;
  }
}

}  // namespace
}  // namespace zt::test
