// The R and T pages, one table over both layouts: each drawn from the
// values it finds, and what F1 and F10 leave behind.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/choice.h"
#include "screens/category_names_screen.h"
#include "screens/terms_screen.h"
#include "support/page_grid.h"
#include "support/scripted_console.h"

namespace zt::test {
namespace {

// The R page while its first field waits for its first key: the names over
// their labels' dashes in white, without trailing blanks (slot 2 holds
// "Paint  "), slot 5 cut to 11 characters, and field 1 drawn by the editor
// in yellow.
const Grid kNamesText = {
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
// Cell for cell the colours of kNamesText; a change to one grid needs the same change in the
// other. A name field is 11 cells wide, from column 54 to 64. Field 3 is empty and therefore all
// g, while field 4 fills its width and is all W.
const Grid kNamesColours = {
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

// The T page the same way: the terms in the case they are held (slot 21
// holds "cash only  "; slot 24, cut to 25 characters, ends in a blank).
const Grid kTermsText = {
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
// Cell for cell the colours of kTermsText. A terms field is 25 cells wide, from column 46 to 70.
// "COLLECT ON DELIVERY PLUS " fills all 25, but its last character is a blank, so that cell shows
// a dash and has g after 24 W. The blanks inside a text are W like its letters: "½ down, ½ on
// delivery" gives 21 W and then four g.
const Grid kTermsColours = {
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

// One row of the table that both tests walk: how to start a screen, the values to start it with,
// the page expected from them, and the keys to type with the result they leave. A rule that holds
// for both screens is thus written once, and what differs between them sits in the data. The
// fields are filled by position in kPages, so their order here must match the order there.
struct FieldPage {
  // Shown in the trace of a failure, to tell which page it was.
  const char* name;
  // Takes the table by reference and edits it in place, so the table passed in is also where the
  // result is read.
  void (*screen)(ConfigTable&);
  // Put into Choice before a run, as the value that F1 or F10 must replace.
  char letter;
  // The values fill consecutive slots from here: 1 to 11 for R, 20 to 29 for T.
  int firstSlot;
  std::vector<std::string> values;  // from firstSlot on
  // Text grid first, then its colours.
  Page page;
  int cursorColumn;  // on row 8, just after the first value
  // Typed before F1 or F10, and the slots as that leaves them: without
  // trailing blanks where a field was left, cut on entry, in the case
  // typed, not padded.
  std::string keys;
  // Only the slots listed are compared; a slot that is not named here may hold anything without
  // failing the test.
  std::map<int, std::string> leftAs;
};

// The cursor columns follow from the layouts: 54 plus the 8 characters of "Hardware" is 62, and 46
// plus the 10 of "Net 7 days" is 56. On the T page, "x " makes the first term "Net 7 daysx " and
// leaving the field drops the blank. The y lands behind the two blanks held in slot 21, which
// keeps them. Slot 24 is never visited, so it is cut to 25 characters but keeps the blank it then
// ends in. The terms stay in lower case, since upper case comes only with the normal end.
const FieldPage kPages[] = {
    {"R",
     CategoryNamesScreen,
     'R',
     1,
     {"Hardware", "Paint  ", "", "ELEVEN CHAR", "Garden tools & more", "caf\x82", "  Lumber", "Sale Cat #8",
      "Sale Cat #9", "Sale Cat 10", "LABOR CHRGS"},
     {kNamesText, kNamesColours},
     62,
     "\"  \" Enter \"x\"",
     {{1, "Hardware"}, {2, "Paint  x"}, {3, ""}, {5, "Garden tool"}, {11, "LABOR CHRGS"}}},
    {"T",
     TermsScreen,
     'T',
     20,
     {"Net 7 days", "cash only  ", "", "PAYMENT DUE IN FULL NOW!!", "COLLECT ON DELIVERY PLUS A FEE",
      "\xAB down, \xAB on delivery", "NET CASH - 15 DAYS", "NET CASH - 30 DAYS", "DUE ON RECEIPT",
      "SPECIAL PRE-ARRANGEMENT"},
     {kTermsText, kTermsColours},
     56,
     "\"x \" Enter \"y\"",
     {{20, "Net 7 daysx"}, {21, "cash only  y"}, {22, ""}, {24, "COLLECT ON DELIVERY PLUS "}}},
};

// Fills just the slots that belong to the page; the others stay as a new ConfigTable has them.
ConfigTable TableFor(const FieldPage& page) {
  ConfigTable table;
  // The index counts from 0 and is added to the first slot: on the T page value 0 goes to slot 20
  // and value 9 to slot 29.
  for (std::size_t i = 0; i < page.values.size(); ++i) table[page.firstSlot + static_cast<int>(i)] = page.values[i];
  return table;
}

// The page is judged by a check that waits in the console's script, not after the call: by the
// time the screen returns, F1 has already ended it.
TEST(FieldPages, DrawThePageWithTheCurrentValues) {
  for (const FieldPage& page : kPages) {
    // ExpectPage and the cursor checks are the same code for both pages, so without this a failure
    // would not say which one was drawn wrong.
    SCOPED_TRACE(page.name);
    ConfigTable table = TableFor(page);
    ScriptedConsole console;
    // The reference stays good while the check waits, because it refers to an element of kPages,
    // which outlives the console.
    console.Check([&page](const TextScreen& screen) {
      ExpectPage(screen, page.page);
      EXPECT_EQ(screen.CursorRow(), 8);
      EXPECT_EQ(screen.CursorColumn(), page.cursorColumn);
    });
    // Must come after the check in the script; the other way round, the key would be taken before
    // the page was looked at.
    console.Type("F1");
    page.screen(table);
    // Shows that the screen ended on F1 and not earlier by itself.
    EXPECT_EQ(console.KeysLeft(), 0u);
  }
}

// The main loop decides from Choice what becomes of the values.
TEST(FieldPages, LeaveWithTheValuesAsEditedSoFar) {
  // Every page is left once with each key, four runs in all, and the slots must come out the same
  // whichever key it was.
  for (const FieldPage& page : kPages) {
    // A std::string and not a bare literal, so that the comparison with "F1" below is by text and
    // not by address.
    for (const std::string key : {"F1", "F10"}) {
      SCOPED_TRACE(testing::Message() << page.name << " " << key);
      // Made anew for each key, since a run changes its table. With a shared one, the F10 pass
      // would start from "Paint  x" and end with "Paint  xx".
      ConfigTable table = TableFor(page);
      // A string of one character, made from the page's letter. It also wipes out the code left by
      // the pass before, which could otherwise satisfy the check below.
      Choice = std::string(1, page.letter);
      // The leaving key follows while the second field is still open, so its text has to be stored
      // by F1 or F10 themselves, without an Enter.
      ScriptedConsole console(page.keys + " " + key);
      page.screen(table);
      // This is how the two keys differ here: the values are left alike, and only the code tells
      // the caller which key it was.
      EXPECT_EQ(Choice, key == "F1" ? kF1Code : kF10Code);
      // The slot goes into the message because the trace names only the page and the key.
      for (const auto& [slot, value] : page.leftAs) EXPECT_EQ(table[slot], value) << "slot " << slot;
    }
  }
}

}  // namespace
}  // namespace zt::test
