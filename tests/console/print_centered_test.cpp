/*
 * Prints centred text on a scripted 80-column console and checks the start column, the cells,
 * their attributes and the cursor left behind. Each test creates its ScriptedConsole before it
 * calls the console functions, then reads the result from Screen() or RowText.
 */
#include "console/print_centered.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "support/page_grid.h"
#include "support/scripted_console.h"

namespace zt::test {
namespace {

TEST(PrintCentered, StartColumnRoundsAHalfToTheEvenColumn) {
  struct Case {
    int length, column;
  };
  const Case cases[] = {{80, 1}, {64, 9}, {44, 19}, {38, 22}, {37, 22}, {43, 20}, {25, 28}, {49, 16}, {0, 41},
                        {1, 40}, {79, 2}, {3, 40}, {5, 38}};
  for (const Case& c : cases) {
    EXPECT_EQ(CenteredColumn(c.length), c.column) << c.length << " bytes";
    ScriptedConsole console;
    SetColours(14, 0);
    PrintCentered(12, std::string(static_cast<std::size_t>(c.length), '#'));
    const std::string row = RowText(console.Screen(), 12);
    if (c.length > 0) {
      EXPECT_EQ(row.find('#'), static_cast<std::size_t>(c.column - 1)) << c.length << " bytes";
    }
    EXPECT_EQ(std::count(row.begin(), row.end(), '#'), c.length);
    // With no text, column 41 keeps 0x07, since SetColours alone repaints nothing.
    EXPECT_EQ(console.Screen().At(12, c.column).attribute, c.length > 0 ? 0x0E : 0x07);
  }
}

TEST(PrintCentered, LeavesTheCursorHiddenAtColumn1OfTheRow) {
  ScriptedConsole console;
  Locate(3, 50, true);
  PrintCentered(7, "abc");
  EXPECT_EQ(console.Screen().CursorRow(), 7);
  EXPECT_EQ(console.Screen().CursorColumn(), 1);
  EXPECT_FALSE(console.Screen().CursorVisible());
  PrintCentered(9, "");  // writes nothing, but still moves the cursor
  EXPECT_EQ(RowText(console.Screen(), 9), std::string(80, ' '));
  EXPECT_EQ(console.Screen().CursorRow(), 9);
  EXPECT_EQ(console.Screen().CursorColumn(), 1);
}

TEST(PrintCentered, FullRowsOnTheLastTwoRowsScrollNothing) {
  ScriptedConsole console;
  SetColours(15, 1);
  ClearScreen();
  const std::string rule(80, '_');
  const std::string legend = "L" + std::string(78, '-') + "R";
  PrintCentered(24, rule);
  PrintCentered(25, legend);
  EXPECT_EQ(RowText(console.Screen(), 24), rule);
  EXPECT_EQ(RowText(console.Screen(), 25), legend);
  // A scroll after the 80th byte of row 25 would push the rule up to row 23.
  for (int row = 1; row <= 23; ++row) EXPECT_EQ(RowText(console.Screen(), row), std::string(80, ' ')) << row;
}

}  // namespace
}  // namespace zt::test
