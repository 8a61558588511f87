/*
 * Draws each of the two boxes on a scripted 80-column console and compares the screen cell by
 * cell, first the text and then the colours. Each test first paints the page white on blue and
 * puts the cursor at row 5, column 5, so whatever the box changes stands out against a known
 * state. The compared rows include one page row above and one below the frame, which catches a box
 * that draws too far. Last come the colour and the cursor that the box leaves for the code that
 * runs next.
 */
#include "console/prompt_box.h"

#include <string>

#include <gtest/gtest.h>

#include "support/page_grid.h"
#include "support/scripted_console.h"

namespace zt::test {
namespace {

TEST(ShowPromptBox, WhiteOnRedFrameGreyBandAndThePromptInWhiteOnBlack) {
  ScriptedConsole console;
  SetColours(15, 1);
  ClearScreen();
  Locate(5, 5, true);
  ShowPromptBox(" CONTINUE OR QUIT (C/Q): ");

  // Appended in a loop because "═" takes three bytes in UTF-8, so the count-and-char string
  // constructor can't build it. The 46 cells, two corners and two margins of 16 make 80.
  std::string edge;
  for (int i = 0; i < 46; ++i) edge += "═";
  const std::string left(16, ' '), right(16, ' ');
  ExpectTextRows(console.Screen(), 18,
                 {
                     std::string(80, ' '),
                     left + "╔" + edge + "╗" + right,
                     left + "║" + std::string(10, ' ') + " CONTINUE OR QUIT (C/Q): " + std::string(11, ' ') + "║" + right,
                     left + "╚" + edge + "╝" + right,
                     std::string(80, ' '),
                 });
  // B 15 on 1 (the page), R 15 on 4 (the frame), G 15 on 7 (the band), W 15 on 0 (the prompt).
  const std::string blue(16, 'B');
  // The band is 44 cells, not 46, as the frame's red also covers one blank cell inside each side.
  // The 25-character prompt leaves 19 cells, and the odd one goes to the right: 9 + 25 + 10.
  ExpectAttributeRows(console.Screen(), 18,
                      {
                          std::string(80, 'B'),
                          blue + std::string(48, 'R') + blue,
                          blue + "RR" + std::string(9, 'G') + std::string(25, 'W') + std::string(10, 'G') + "RR" + blue,
                          blue + std::string(48, 'R') + blue,
                          std::string(80, 'B'),
                      });
  // Columns 18 and 63 are those red blanks, just inside the sides at 17 and 64.
  EXPECT_EQ(console.Screen().At(20, 18).attribute, 0x4F);
  EXPECT_EQ(console.Screen().At(20, 63).attribute, 0x4F);
  // The prompt fills columns 28 to 52, its own outer blanks included.
  EXPECT_EQ(console.Screen().At(20, 28).glyph, ' ');
  EXPECT_EQ(console.Screen().At(20, 29).glyph, 'C');
  EXPECT_EQ(console.Screen().At(20, 52).glyph, ' ');
  EXPECT_EQ(console.Screen().Attribute(), 0x0F);
  EXPECT_EQ(console.Screen().CursorRow(), 20);
  EXPECT_EQ(console.Screen().CursorColumn(), 1);
  EXPECT_FALSE(console.Screen().CursorVisible());
}

TEST(ShowNoticeBox, TheSameFrameTwoRowsTallerWithTheNoticeAndThePromptOnTheBand) {
  ScriptedConsole console;
  SetColours(15, 1);
  ClearScreen();
  Locate(5, 5, true);
  ShowNoticeBox("THE NOTICE", "ANSWER (A/B): ");

  std::string edge;
  for (int i = 0; i < 46; ++i) edge += "═";
  const std::string side(16, ' ');
  const std::string inside = side + "║" + std::string(46, ' ') + "║" + side;
  ExpectTextRows(console.Screen(), 17,
                 {
                     std::string(80, ' '),
                     side + "╔" + edge + "╗" + side,
                     side + "║" + std::string(18, ' ') + "THE NOTICE" + std::string(18, ' ') + "║" + side,
                     inside,
                     side + "║" + std::string(16, ' ') + "ANSWER (A/B): " + std::string(16, ' ') + "║" + side,
                     side + "╚" + edge + "╝" + side,
                     std::string(80, ' '),
                 });
  const std::string blue(16, 'B');
  // Both texts have an even length, so they centre exactly on the 44 cells: 17 + 10 + 17 and 15 +
  // 14 + 15. The row between them is all band.
  ExpectAttributeRows(console.Screen(), 17,
                      {
                          std::string(80, 'B'),
                          blue + std::string(48, 'R') + blue,
                          blue + "RR" + std::string(17, 'G') + std::string(10, 'W') + std::string(17, 'G') + "RR" + blue,
                          blue + "RR" + std::string(44, 'G') + "RR" + blue,
                          blue + "RR" + std::string(15, 'G') + std::string(14, 'W') + std::string(15, 'G') + "RR" + blue,
                          blue + std::string(48, 'R') + blue,
                          std::string(80, 'B'),
                      });
  EXPECT_EQ(console.Screen().Attribute(), 0x0F);
  // Row 21 is the prompt's row, not the notice's at 19.
  EXPECT_EQ(console.Screen().CursorRow(), 21);
  EXPECT_EQ(console.Screen().CursorColumn(), 1);
  EXPECT_FALSE(console.Screen().CursorVisible());
}

}  // namespace
}  // namespace zt::test
