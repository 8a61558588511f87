/*
 * Draws the footer once and checks its two rows cell by cell, along with the colours it leaves
 * behind.
 */
#include "console/footer.h"

#include <gtest/gtest.h>

#include "support/page_grid.h"
#include "support/scripted_console.h"

namespace zt::test {
namespace {

TEST(DrawFooter, RuleInTheCallersColoursAndLegendIn7On0) {
  ScriptedConsole console;
  SetColours(15, 1);
  DrawFooter();
  const TextScreen& screen = console.Screen();
  EXPECT_EQ(RowText(screen, 24), std::string(80, '_'));
  // Each legend is 19 characters with its outer blank, so 19 + 42 + 19 fills the row and F10
  // starts in column 62.
  EXPECT_EQ(RowText(screen, 25), " F1 = Previous Menu" + std::string(42, ' ') + "F10 = Exit Program ");
  EXPECT_EQ(RowText(screen, 25, 2, 3), "F1");
  EXPECT_EQ(RowText(screen, 25, 62, 64), "F10");
  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(screen.At(24, column).attribute, 0x1F) << column;
    EXPECT_EQ(screen.At(25, column).attribute, 0x07) << column;
  }
  // The caller's 15 on 1 is not put back: later output continues in 7 on 0.
  EXPECT_EQ(screen.Attribute(), 0x07);
  EXPECT_EQ(RowText(screen, 23), std::string(80, ' '));
}

}  // namespace
}  // namespace zt::test
