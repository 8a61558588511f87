/*
 * Runs the terms screen on scripted keys and checks both what it draws and what it leaves in the
 * configuration table. The two tests start from the same ten terms, whose lengths and trailing
 * blanks cover the edges of a 25-character field. The first compares the page with a grid of
 * glyphs and a grid of colours while the screen still waits for a key. The second types into two
 * fields, leaves, and reads back the table and the shared Choice. The screen runs to its end
 * inside the call, so the keys are queued before it.
 */
#include "screens/terms_screen.h"

#include <string>

#include <gtest/gtest.h>

#include "console/choice.h"
#include "support/page_grid.h"
#include "support/scripted_console.h"

namespace zt::test {
namespace {

// The page while the first field waits for its first key: the terms in the
// case they are held, over their labels' dashes in white without trailing
// blanks (slot 21 holds "cash only  "; slot 24, cut to 25 characters, ends
// in a blank), and field 1 drawn by the editor in yellow.
const Grid kPageText = {
    "                                                                                ",
    "                       ╔════════════════════════════════╗                       ",
    "                       ║  CUSTOMIZE TERMS & CONDITIONS  ║                       ",
    "                       ╚════════════════════════════════╝                       ",
    "                                                                                ",
    "                                                                                ",
    "        ╔══════════════════════════════════════════════════════════════╗        ",
    "        ║  Enter New Terms For Selection #1: Net 7 days--------------- ║        ",
    "        ║  Enter New Terms For Selection #2: cash only---------------- ║        ",
    "        ║  Enter New Terms For Selection #3: ------------------------- ║        ",
    "        ║  Enter New Terms For Selection #4: PAYMENT DUE IN FULL NOW!! ║        ",
    "        ║  Enter New Terms For Selection #5: COLLECT ON DELIVERY PLUS- ║        ",
    "        ║  Enter New Terms For Selection #6: ½ down, ½ on delivery---- ║        ",
    "        ║  Enter New Terms For Selection #7: NET CASH - 15 DAYS------- ║        ",
    "        ║  Enter New Terms For Selection #8: NET CASH - 30 DAYS------- ║        ",
    "        ║  Enter New Terms For Selection #9: DUE ON RECEIPT----------- ║        ",
    "        ║  Enter New Terms For Selection 10: SPECIAL PRE-ARRANGEMENT-- ║        ",
    "        ╚══════════════════════════════════════════════════════════════╝        ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "________________________________________________________________________________",
    " F1 = Previous Menu                                          F10 = Exit Program ",
};
// One letter a cell, at the same row and column as its glyph in kPageText, so a changed term has
// to be changed in both grids. White covers the term without its trailing blanks and grey the
// dashes after it: "cash only" is nine W and then sixteen g. Row 8 is the exception, because the
// field being edited is yellow over its whole 25 cells, dashes included.
const Grid kPageColours = {
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBBBBBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBBBBBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBBBBBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBBBB",
    "BBBBBBBBWWWggggggggggggggggggggggggggggggggggYYYYYYYYYYYYYYYYYYYYYYYYYWWBBBBBBBB",
    "BBBBBBBBWWWggggggggggggggggggggggggggggggggggWWWWWWWWWggggggggggggggggWWBBBBBBBB",
    "BBBBBBBBWWWgggggggggggggggggggggggggggggggggggggggggggggggggggggggggggWWBBBBBBBB",
    "BBBBBBBBWWWggggggggggggggggggggggggggggggggggWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBBBB",
    "BBBBBBBBWWWggggggggggggggggggggggggggggggggggWWWWWWWWWWWWWWWWWWWWWWWWgWWBBBBBBBB",
    "BBBBBBBBWWWggggggggggggggggggggggggggggggggggWWWWWWWWWWWWWWWWWWWWWggggWWBBBBBBBB",
    "BBBBBBBBWWWggggggggggggggggggggggggggggggggggWWWWWWWWWWWWWWWWWWgggggggWWBBBBBBBB",
    "BBBBBBBBWWWggggggggggggggggggggggggggggggggggWWWWWWWWWWWWWWWWWWgggggggWWBBBBBBBB",
    "BBBBBBBBWWWggggggggggggggggggggggggggggggggggWWWWWWWWWWWWWWgggggggggggWWBBBBBBBB",
    "BBBBBBBBWWWggggggggggggggggggggggggggggggggggWWWWWWWWWWWWWWWWWWWWWWWggWWBBBBBBBB",
    "BBBBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBBBB",
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
    "uuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuu",
    "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
};

// Each call builds a fresh table, since the screen edits the one it is given. The terms include an
// empty one, one with trailing blanks, one of exactly 25 characters ("PAYMENT DUE IN FULL NOW!!")
// and one of 30 that does not fit its field.
ConfigTable TermsForThePage() {
  ConfigTable table;
  // The bytes are code page 437, where AB is the glyph ½. The blank after each \xAB also ends the
  // escape: a "d" straight after it would be read as a further hex digit.
  const char* terms[] = {"Net 7 days",         "cash only  ",
                         "",                   "PAYMENT DUE IN FULL NOW!!",
                         "COLLECT ON DELIVERY PLUS A FEE", "\xAB down, \xAB on delivery",
                         "NET CASH - 15 DAYS", "NET CASH - 30 DAYS",
                         "DUE ON RECEIPT",     "SPECIAL PRE-ARRANGEMENT"};
  // Selection #1 is slot 20 and selection 10 is slot 29, so slot 24 takes terms[4], the
  // 30-character one.
  for (int slot = 20; slot <= 29; ++slot) table[slot] = terms[slot - 20];
  return table;
}

TEST(TermsScreen, DrawsThePageWithTheCurrentTerms) {
  ConfigTable table = TermsForThePage();
  ScriptedConsole console;
  // The check is queued ahead of F1, because the page has to be compared while the first field is
  // still open.
  console.Check([](const TextScreen& screen) {
    ExpectPage(screen, {kPageText, kPageColours});
    // Selection #1 stands in the eighth row of the grid, counted from 1. Its label fills the 34
    // columns from 12 to 45, so the field starts at 46, and the ten characters of "Net 7 days" put
    // the cursor at 46 + 10 = 56.
    EXPECT_EQ(screen.CursorRow(), 8);
    EXPECT_EQ(screen.CursorColumn(), 56);  // just after "Net 7 days"
  });
  console.Type("F1");
  TermsScreen(table);
  // Nothing left over means that F1 was taken and not merely that the screen returned.
  EXPECT_EQ(console.KeysLeft(), 0u);
}

// F1 and F10 leave the terms as edited so far: in the case typed, without
// trailing blanks where a field was left, cut on entry, but not padded.
TEST(TermsScreen, LeavesWithTheTermsAsEditedSoFar) {
  // Both keys must leave the same terms behind; they differ just in the code found in Choice.
  for (const std::string key : {"F1", "F10"}) {
    ConfigTable table = TermsForThePage();
    // Choice outlives a pass of the loop, so it is set anew; otherwise the F10 pass would begin
    // with the result of F1.
    Choice = "T";
    // The first quoted run types an x and a blank at the end of field 1, Enter goes on to field 2,
    // and the y lands there before the key that leaves.
    ScriptedConsole console("\"x \" Enter \"y\" " + key);
    TermsScreen(table);
    EXPECT_EQ(Choice, key == "F1" ? kF1Code : kF10Code) << key;
    // Field 1 held "Net 7 daysx " until Enter, which dropped the blank.
    EXPECT_EQ(table[20], "Net 7 daysx") << key;
    // The two blanks stay because the y was typed after them, which makes them part of the text.
    EXPECT_EQ(table[21], "cash only  y") << key;
    EXPECT_EQ(table[22], "") << key;
    // Field 5 was not visited, yet its 30 characters are down to 25. The last of these is a blank,
    // and it stays because the trimming belongs to leaving a field.
    EXPECT_EQ(table[24], "COLLECT ON DELIVERY PLUS ") << key;
  }
}

}  // namespace
}  // namespace zt::test
