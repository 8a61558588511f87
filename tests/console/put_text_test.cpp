/*
 * Writes text to given cells with a given attribute and checks that the cursor, its visibility and
 * the current colours stay as they were, comparing the console before and after.
 */
#include "console/put_text.h"

#include <string>

#include <gtest/gtest.h>

#include "support/page_grid.h"
#include "support/scripted_console.h"

namespace zt::test {
namespace {

struct Observed {
  int row, column;
  bool visible;
  std::uint8_t attribute;
};

Observed Observe(const TextScreen& screen) {
  return {screen.CursorRow(), screen.CursorColumn(), screen.CursorVisible(), screen.Attribute()};
}

TEST(PutText, RunsOnAcrossTheRowEndAndTouchesNeitherCursorNorColours) {
  ScriptedConsole console;
  SetColours(14, 1);
  Locate(7, 33, true);
  const Observed before = Observe(console.Screen());
  // Row 3 has three columns left from 78, so D and E go to columns 1 and 2 of row 4. 79 is 0x4F,
  // which differs from the current 14 on 1.
  PutText("ABCDE", 3, 78, 79, 0, 1);
  EXPECT_EQ(RowText(console.Screen(), 3, 77, 80), " ABC");
  EXPECT_EQ(RowText(console.Screen(), 4, 1, 3), "DE ");
  for (auto [row, column] : {std::pair{3, 78}, {3, 80}, {4, 1}, {4, 2}})
    EXPECT_EQ(console.Screen().At(row, column).attribute, 79) << row << "," << column;
  EXPECT_EQ(console.Screen().At(4, 3).attribute, 0x07);
  const Observed after = Observe(console.Screen());
  EXPECT_EQ(after.row, before.row);
  EXPECT_EQ(after.column, before.column);
  EXPECT_EQ(after.visible, before.visible);
  EXPECT_EQ(after.attribute, before.attribute);
}

TEST(PutText, EmptyTextWritesNothing) {
  ScriptedConsole console;
  // Dots fill the row so that even one blank written for the empty text would show.
  PokeCells(10, 1, std::string(80, '.'), 0x07);
  const TextScreen before = console.Screen();
  PutText("", 10, 40, 79, 0, 1);
  for (int column = 1; column <= 80; ++column) EXPECT_EQ(console.Screen().At(10, column), before.At(10, column));
  EXPECT_EQ(console.Screen().CursorColumn(), before.CursorColumn());
}

}  // namespace
}  // namespace zt::test
