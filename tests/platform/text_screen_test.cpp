/*
 * Drives the 25 by 80 text page and reads its cells and cursor back; rows and columns count from
 * 1. Print writes at the cursor in the colours in force and moves it on. Poke is given its own
 * position and attribute, and leaves cursor and colours as they were.
 */
#include "platform/text_screen.h"

#include <gtest/gtest.h>

#include "support/page_grid.h"

namespace zt {
namespace {

TEST(TextScreen, PrintIntoColumn80OfRow25ScrollsNothing) {
  TextScreen screen;
  screen.SetColours(15, 1);
  screen.Clear();
  screen.Locate(24, 1);
  screen.Print(std::string(80, '_'));
  screen.Locate(25, 75);
  screen.Print("ABCDEFGH");  // six fit, two fall past column 80
  EXPECT_EQ(test::RowText(screen, 25, 75, 80), "ABCDEF");
  EXPECT_EQ(test::RowText(screen, 24), std::string(80, '_'));
  for (int row = 1; row <= 23; ++row) EXPECT_EQ(test::RowText(screen, row), std::string(80, ' ')) << row;
  EXPECT_EQ(screen.CursorRow(), 25);
  // Six characters from column 75 leave the cursor at 81, one past the edge; the two dropped ones
  // do not move it.
  EXPECT_EQ(screen.CursorColumn(), 81);
}

TEST(TextScreen, PokeWrapsInReadingOrderAndLeavesCursorAndColours) {
  TextScreen screen;
  screen.SetColours(14, 0);
  screen.Locate(5, 7, false);
  screen.Poke(3, 79, "WXYZ", 0x4F);
  EXPECT_EQ(screen.At(3, 79), (Cell{'W', 0x4F}));
  EXPECT_EQ(screen.At(3, 80), (Cell{'X', 0x4F}));
  EXPECT_EQ(screen.At(4, 1), (Cell{'Y', 0x4F}));
  EXPECT_EQ(screen.At(4, 2), (Cell{'Z', 0x4F}));
  EXPECT_EQ(screen.CursorRow(), 5);
  EXPECT_EQ(screen.CursorColumn(), 7);
  EXPECT_FALSE(screen.CursorVisible());
  EXPECT_EQ(screen.Attribute(), MakeAttribute(14, 0));
}

TEST(TextScreen, PokePastTheLastCellIsDropped) {
  TextScreen screen;
  screen.Poke(25, 80, "ab", 0x07);
  EXPECT_EQ(screen.At(25, 80).glyph, 'a');
  // A poke that wrapped round to the top would have put the 'b' here.
  EXPECT_EQ(screen.At(1, 1).glyph, ' ');
}

TEST(TextScreen, ClearFillsInColoursInForceAndHomesCursor) {
  TextScreen screen;
  screen.Locate(10, 10);
  screen.SetColours(15, 1, 9);
  screen.Clear();
  // Background 1 in the high four bits and foreground 15 in the low give 0x1F; the border, 9, is
  // kept apart.
  EXPECT_EQ(screen.At(13, 40), (Cell{' ', 0x1F}));
  EXPECT_EQ(screen.Border(), 9);
  EXPECT_EQ(screen.CursorRow(), 1);
  EXPECT_EQ(screen.CursorColumn(), 1);
}

TEST(TextScreen, LocateKeepsVisibilityUnlessGiven) {
  TextScreen screen;
  screen.Locate(2, 2, false);
  screen.Locate(3, 3);
  EXPECT_FALSE(screen.CursorVisible());
  screen.Locate(3, 3, true);
  EXPECT_TRUE(screen.CursorVisible());
}

}  // namespace
}  // namespace zt
