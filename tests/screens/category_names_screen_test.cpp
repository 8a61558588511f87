/*
 * Runs the category names screen on a table of eleven awkward names, with a scripted console
 * supplying the keys. One test compares the whole page, text and colours, before the first key is
 * taken; the other types into two fields, leaves, and looks at what the screen wrote back. The
 * screen edits the table in place and reports the key that ended it through the shared Choice, so
 * each run needs a fresh table, and its console must exist before the screen is called.
 */
#include "screens/category_names_screen.h"

#include <string>

#include <gtest/gtest.h>

#include "console/choice.h"
#include "support/page_grid.h"
#include "support/scripted_console.h"

namespace zt::test {
namespace {

// The page as it stands while the first field waits for its first key: the
// names over their labels' dashes in white, without trailing blanks (slot 2
// holds "Paint  "), slot 5 cut to 11 characters, and field 1 drawn by the
// editor in yellow.
const Grid kPageText = {
    "                                                                                ",
    "                       ╔══════════════════════════════╗                         ",
    "                       ║  RENAME ALL SALES CATEGORIES ║                         ",
    "                       ╚══════════════════════════════╝                         ",
    "                                                                                ",
    "                                                                                ",
    "           ╔══════════════════════════════════════════════════════╗             ",
    "           ║   Enter New Name For Sales Category #1: Hardware---  ║             ",
    "           ║   Enter New Name For Sales Category #2: Paint------  ║             ",
    "           ║   Enter New Name For Sales Category #3: -----------  ║             ",
    "           ║   Enter New Name For Sales Category #4: ELEVEN CHAR  ║             ",
    "           ║   Enter New Name For Sales Category #5: Garden tool  ║             ",
    "           ║   Enter New Name For Sales Category #6: café-------  ║             ",
    "           ║   Enter New Name For Sales Category #7:   Lumber---  ║             ",
    "           ║   Enter New Name For Sales Category #8: Sale Cat #8  ║             ",
    "           ║   Enter New Name For Sales Category #9: Sale Cat #9  ║             ",
    "           ║   Enter New Name For Sales Category 10: Sale Cat 10  ║             ",
    "           ║   Enter New Name For 'LABOR CHRGS'....: LABOR CHRGS  ║             ",
    "           ╚══════════════════════════════════════════════════════╝             ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "________________________________________________________________________________",
    " F1 = Previous Menu                                          F10 = Exit Program ",
};
// One letter for each cell of kPageText, so the two grids must be changed together. In the name
// fields W covers the held text and g the dashes left over: "Paint" gives five W and six g. The
// leading blanks of "  Lumber" count as text and are W, while field 1 is Y over all 11 cells,
// dashes included.
const Grid kPageColours = {
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBBBBBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBBBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBBBBBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBBBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBBBBBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBBBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBBBBBBBBB",
    "BBBBBBBBBBBWWWWggggggggggggggggggggggggggggggggggggggYYYYYYYYYYYWWWBBBBBBBBBBBBB",
    "BBBBBBBBBBBWWWWggggggggggggggggggggggggggggggggggggggWWWWWggggggWWWBBBBBBBBBBBBB",
    "BBBBBBBBBBBWWWWgggggggggggggggggggggggggggggggggggggggggggggggggWWWBBBBBBBBBBBBB",
    "BBBBBBBBBBBWWWWggggggggggggggggggggggggggggggggggggggWWWWWWWWWWWWWWBBBBBBBBBBBBB",
    "BBBBBBBBBBBWWWWggggggggggggggggggggggggggggggggggggggWWWWWWWWWWWWWWBBBBBBBBBBBBB",
    "BBBBBBBBBBBWWWWggggggggggggggggggggggggggggggggggggggWWWWgggggggWWWBBBBBBBBBBBBB",
    "BBBBBBBBBBBWWWWggggggggggggggggggggggggggggggggggggggWWWWWWWWgggWWWBBBBBBBBBBBBB",
    "BBBBBBBBBBBWWWWggggggggggggggggggggggggggggggggggggggWWWWWWWWWWWWWWBBBBBBBBBBBBB",
    "BBBBBBBBBBBWWWWggggggggggggggggggggggggggggggggggggggWWWWWWWWWWWWWWBBBBBBBBBBBBB",
    "BBBBBBBBBBBWWWWggggggggggggggggggggggggggggggggggggggWWWWWWWWWWWWWWBBBBBBBBBBBBB",
    "BBBBBBBBBBBWWWWggggggggggggggggggggggggggggggggggggggWWWWWWWWWWWWWWBBBBBBBBBBBBB",
    "BBBBBBBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
    "uuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuu",
    "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
};

// Slots 1 to 11, each picked for a case: trailing blanks, an empty name, exactly 11 characters,
// too many, a byte above ASCII and leading blanks. Byte 82 hex is é in code page 437, which is how
// the page text shows it.
ConfigTable NamesForThePage() {
  ConfigTable table;
  const char* names[] = {"Hardware", "Paint  ", "", "ELEVEN CHAR", "Garden tools & more", "caf\x82",
                         "  Lumber", "Sale Cat #8", "Sale Cat #9", "Sale Cat 10", "LABOR CHRGS"};
  // Slots count from 1 and the array from 0, hence the shift.
  for (int slot = 1; slot <= 11; ++slot) table[slot] = names[slot - 1];
  return table;
}

TEST(CategoryNamesScreen, DrawsThePageWithTheCurrentNames) {
  ConfigTable table = NamesForThePage();
  ScriptedConsole console;
  // Queued ahead of F1, so it sees the page before any key has changed or closed it.
  console.Check([](const TextScreen& screen) {
    ExpectPage(screen, {kPageText, kPageColours});
    // Field 1 is on row 8 and starts in column 54; the 8 letters of "Hardware" fill 54 to 61,
    // which puts the cursor on 62.
    EXPECT_EQ(screen.CursorRow(), 8);
    EXPECT_EQ(screen.CursorColumn(), 62);  // just after "Hardware"
  });
  console.Type("F1");
  CategoryNamesScreen(table);
  // Nothing left over shows that the screen did take the F1 and end on it.
  EXPECT_EQ(console.KeysLeft(), 0u);
}

// F1 and F10 leave the names as edited so far: stored without trailing
// blanks, cut on entry, but not padded; the main loop decides from Choice.
TEST(CategoryNamesScreen, LeavesWithTheNamesAsEditedSoFar) {
  for (const std::string key : {"F1", "F10"}) {
    ConfigTable table = NamesForThePage();
    // Choice outlives a run. Setting it again means that the code found below comes from this pass
    // and not from the one before.
    Choice = "R";
    // Two blanks go into field 1 and an x into field 2; the last key leaves from field 2, so the
    // fields after it are never visited.
    ScriptedConsole console("\"  \" Enter \"x\" " + key);
    CategoryNamesScreen(table);
    EXPECT_EQ(Choice, key == "F1" ? kF1Code : kF10Code) << key;
    // The two blanks typed after the name are dropped when the field is left.
    EXPECT_EQ(table[1], "Hardware") << key;
    // Typing goes on after the held blanks, although the page shows dashes there. With the x
    // behind them they are no longer trailing, so they stay.
    EXPECT_EQ(table[2], "Paint  x") << key;
    EXPECT_EQ(table[3], "") << key;
    // Nobody visited this field: the cut to the first 11 characters comes from opening the screen,
    // not from editing.
    EXPECT_EQ(table[5], "Garden tool") << key;
    EXPECT_EQ(table[11], "LABOR CHRGS") << key;
  }
}

}  // namespace
}  // namespace zt::test
