/*
 * Tests the labor and the shipping tax screens with one set of code, since both offer the choice A
 * or B and store the answer as "FALSE" or "TRUE" in a slot of their own. A small record describes
 * what differs between them, and the tests take the procedure, slot, page and prompt row from it.
 * One test compares the waiting pages with full grids. The other two share a table of endings, run
 * first on the screen alone and then from the main menu through to the end of the program.
 */
#include "screens/tax_screens.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/choice.h"
#include "core/config_table.h"
#include "core/main_menu.h"
#include "support/main_loop_run.h"
#include "support/page_grid.h"
#include "support/scratch_folder.h"
#include "support/scripted_console.h"

namespace zt::test {
namespace {

// Attribute letters: see support/page_grid.h.
const Page kLaborPage{
    .text = {{
        "                                                                                ",  // 1
        "                        ╔════════════════════════════╗                          ",  // 2
        "                        ║  SALES TAX & LABOR CHARGES ║                          ",  // 3
        "                        ╚════════════════════════════╝                          ",  // 4
        "                                                                                ",  // 5
        "      ╔══════════════════════════════════════════════════════════════════╗      ",  // 6
        "      ║                                                                  ║      ",  // 7
        "      ║  In some States, LABOR CHARGES are never included in Sales Tax   ║      ",  // 8
        "      ║  calculations. In other States, Labor Charges ARE taxable SOME   ║      ",  // 9
        "      ║  of the time and in still other States Labor Charges are always  ║      ",  // 10
        "      ║  subject to Sales Tax. This routine lets you set up 'ZT.EXE' to  ║      ",  // 11
        "      ║  work according to your own State's regulations in this matter.  ║      ",  // 12
        "      ║                                                                  ║      ",  // 13
        "      ║  A - NO LABOR TAX - Never Charge Sales Tax On Labor Charges      ║      ",  // 14
        "      ║  B - TAX ON LABOR - Charge Tax On Labor When Account Is Taxable  ║      ",  // 15
        "      ║                                                                  ║      ",  // 16
        "      ║                   ENTER YOUR SELECTION (A/B):                    ║      ",  // 17
        "      ║                                                                  ║      ",  // 18
        "      ║                                                                  ║      ",  // 19
        "      ╚══════════════════════════════════════════════════════════════════╝      ",  // 20
        "                                                                                ",  // 21
        "                                                                                ",  // 22
        "                                                                                ",  // 23
        "________________________________________________________________________________",  // 24
        " F1 = Previous Menu                                          F10 = Exit Program ",  // 25
    }},
    .attributes = {{
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 1
        "BBBBBBBBBBBBBBBBBBBBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 2
        "BBBBBBBBBBBBBBBBBBBBBBBBWWWYYYYYYYYYYYYYYYYYYYYYYYYYWWBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 3
        "BBBBBBBBBBBBBBBBBBBBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 4
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 5
        "BBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBB",  // 6
        "BBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBB",  // 7
        "BBBBBBWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWBBBBBB",  // 8
        "BBBBBBWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWBBBBBB",  // 9
        "BBBBBBWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWBBBBBB",  // 10
        "BBBBBBWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWBBBBBB",  // 11
        "BBBBBBWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWBBBBBB",  // 12
        "BBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBB",  // 13
        "BBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBB",  // 14
        "BBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBB",  // 15
        "BBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBB",  // 16
        "BBBBBBWWWWWWWWWWWWWWWWWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWWWWWWWWWWWWWWWWWBBBBBB",  // 17
        "BBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBB",  // 18
        "BBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBB",  // 19
        "BBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBB",  // 20
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 21
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 22
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 23
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 24
        "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",  // 25
    }},
};

// This page cannot share a grid with the labor page, although the two look alike. Its large frame
// spans columns 5 to 76 where the other spans 7 to 74, its options are on rows 15 and 16 where the
// other has 14 and 15, and its prompt is therefore one row lower, on 18. A change to the wording
// or position of that line must be matched by the promptRow of kShipping.
const Page kShippingPage{
    .text = {{
        "                                                                                ",  // 1
        "                        ╔══════════════════════════════╗                        ",  // 2
        "                        ║ SALES TAX & SHIPPING CHARGES ║                        ",  // 3
        "                        ╚══════════════════════════════╝                        ",  // 4
        "                                                                                ",  // 5
        "    ╔══════════════════════════════════════════════════════════════════════╗    ",  // 6
        "    ║                                                                      ║    ",  // 7
        "    ║   In some places, SHIPPING charges are never included in Sales Tax   ║    ",  // 8
        "    ║   calculations. In other places (like Canada) Shipping Charges ARE   ║    ",  // 9
        "    ║   sometimes subject to Sales Tax charges.                            ║    ",  // 10
        "    ║                                                                      ║    ",  // 11
        "    ║   This routine lets you set up 'ZT.EXE' to work according to your    ║    ",  // 12
        "    ║   own local regulations governing this matter.                       ║    ",  // 13
        "    ║                                                                      ║    ",  // 14
        "    ║        A - NO SHIPPING TAX - NO Sales Tax On Shipping Charges        ║    ",  // 15
        "    ║        B - TAX ON SHIPPING - YES Sales Tax On Shipping Charges       ║    ",  // 16
        "    ║                                                                      ║    ",  // 17
        "    ║                     ENTER YOUR SELECTION (A/B):                      ║    ",  // 18
        "    ║                                                                      ║    ",  // 19
        "    ╚══════════════════════════════════════════════════════════════════════╝    ",  // 20
        "                                                                                ",  // 21
        "                                                                                ",  // 22
        "                                                                                ",  // 23
        "________________________________________________________________________________",  // 24
        " F1 = Previous Menu                                          F10 = Exit Program ",  // 25
    }},
    .attributes = {{
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 1
        "BBBBBBBBBBBBBBBBBBBBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBBBBBBBBBBBBBBBBBBBB",  // 2
        "BBBBBBBBBBBBBBBBBBBBBBBBWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWBBBBBBBBBBBBBBBBBBBBBBBB",  // 3
        "BBBBBBBBBBBBBBBBBBBBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBBBBBBBBBBBBBBBBBBBB",  // 4
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 5
        "BBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBB",  // 6
        "BBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBB",  // 7
        "BBBBWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWBBBB",  // 8
        "BBBBWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWBBBB",  // 9
        "BBBBWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWBBBB",  // 10
        "BBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBB",  // 11
        "BBBBWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWBBBB",  // 12
        "BBBBWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWBBBB",  // 13
        "BBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBB",  // 14
        "BBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBB",  // 15
        "BBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBB",  // 16
        "BBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBB",  // 17
        "BBBBWWWWWWWWWWWWWWWWWWWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWWWWWWWWWWWWWWWWWWWBBBB",  // 18
        "BBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBB",  // 19
        "BBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBB",  // 20
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 21
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 22
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 23
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 24
        "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",  // 25
    }},
};

// Holds what differs between the two screens, so that the tests need no branch on which one is
// running.
struct TaxScreen {
  // Serves twice: as the label in failure traces and as the letter typed at the main menu to open
  // the screen. It must stay the real menu key, not a free description.
  const char* name;
  ScreenProcedure run;
  // Counted from 1, as the table is indexed. Code that looks into Settings has to subtract 1.
  Slot flagSlot;
  // A reference, so the page must outlive the record. Both pages are constants at namespace scope,
  // defined above the records that bind to them.
  const Page& page;
  int promptRow;
};

// The last number is the row of the page that holds "ENTER YOUR SELECTION (A/B):". The echo is
// looked for on the same row, so a wrong number here fails the page test and the endings together.
const TaxScreen kLabor{"L", LaborTaxScreen, TaxOnLabor, kLaborPage, 17};
const TaxScreen kShipping{"S", ShippingTaxScreen, TaxOnShipping, kShippingPage, 18};

// The defaults, with marks in both flag slots so that every store shows and
// each screen's hands-off of the other's slot can be seen.
ConfigTable StartTable() {
  ConfigTable table = DefaultTable();
  // Neither mark is a value that A or B stores. Had the slot held "FALSE" from the start, choosing
  // A would leave the table looking the same whether or not the screen had stored anything.
  table[TaxOnLabor] = "labor";
  table[TaxOnShipping] = "shipping";
  return table;
}

// Looks at both pages as they stand before a key has been accepted, so no echo is on the display
// yet.
TEST(TaxScreens, PageWaitsBelowItsOptions) {
  // The braces copy both records into a temporary list that lives until the loop ends, so tax
  // stays valid for the lambda below, which captures it by reference. The copies still refer to
  // the same two page constants.
  for (const TaxScreen& tax : {kLabor, kShipping}) {
    SCOPED_TRACE(tax.name);
    ScriptedConsole console;
    // Check and F10 are both queued before the screen runs, in this order, so the page is compared
    // first and F10 then lets the call return.
    console.Check([&tax](const TextScreen& screen) { ExpectChoicePage(screen, tax.page, tax.promptRow); });
    console.Type("F10");
    ConfigTable table = StartTable();
    EXPECT_NO_THROW(tax.run(table));
  }
}

// One key script for one screen with the state it must leave. The flag, tones and screen are used
// by both tests below; choice, keyCode and echo matter only to the direct one, and then only to
// the main loop.
struct Ending {
  // Refers to kLabor or kShipping, which are defined above the table and last as long as it does.
  const TaxScreen& screen;
  const char* keys;
  std::string choice;
  std::int16_t keyCode;
  // A null pointer is different from a stored "FALSE": Esc, F1 and F10 must leave the mark or the
  // file's value in place, while A must overwrite it.
  const char* flag;  // the screen's own slot afterwards, or nullptr: unchanged
  char echo;         // at column 1 of the prompt row; ' ' where nothing is echoed
  int tones;
  Then then;
};

// Both screens go through the same seven basic endings: A and B in capital and small letters, Esc,
// F1 and F10. Esc stores no flag but still ends in a save, unlike F1 and F10. The refusal rows
// then mix special keys with letters that are not offered here, such as Y, N and Q, and finish
// with an accepted letter, Esc or F1. In the first of them ten keys come before the b, which gives
// 10 tones, and the b itself adds none.
const Ending kEndings[] = {
    {kLabor, R"("A")", "A", 0, "FALSE", 'A', 0, Then::kSaves},
    {kLabor, R"("B")", "B", 0, "TRUE", 'B', 0, Then::kSaves},
    {kLabor, R"("a")", "A", 0, "FALSE", 'A', 0, Then::kSaves},
    {kLabor, R"("b")", "B", 0, "TRUE", 'B', 0, Then::kSaves},
    {kLabor, "Esc", kEscCode, 27, nullptr, ' ', 0, Then::kSaves},
    {kLabor, "F1", kF1Code, -59, nullptr, ' ', 0, Then::kMenu},
    {kLabor, "F10", kF10Code, -68, nullptr, ' ', 0, Then::kExits},
    {kShipping, R"("A")", "A", 0, "FALSE", 'A', 0, Then::kSaves},
    {kShipping, R"("B")", "B", 0, "TRUE", 'B', 0, Then::kSaves},
    {kShipping, R"("a")", "A", 0, "FALSE", 'A', 0, Then::kSaves},
    {kShipping, R"("b")", "B", 0, "TRUE", 'B', 0, Then::kSaves},
    {kShipping, "Esc", kEscCode, 27, nullptr, ' ', 0, Then::kSaves},
    {kShipping, "F1", kF1Code, -59, nullptr, ' ', 0, Then::kMenu},
    {kShipping, "F10", kF10Code, -68, nullptr, ' ', 0, Then::kExits},
    // Refused keys: one tone each, and the prompt keeps waiting.
    {kLabor, R"(Enter "1" "Y" "N" "y" "n" "C" Up F2 Space "b")", "B", 0, "TRUE", 'B', 10, Then::kSaves},
    {kShipping, R"(Enter "0" "Y" "N" "Q" Tab PgDn "a")", "A", 0, "FALSE", 'A', 7, Then::kSaves},
    {kShipping, R"("y" "N" Esc)", kEscCode, 27, nullptr, ' ', 2, Then::kSaves},
    {kLabor, R"("Y" F1)", kF1Code, -59, nullptr, ' ', 1, Then::kMenu},
};

// Works out the expected settings for either screen: the starting values with at most one slot
// replaced. The other screen's flag is never changed here, so a screen that wrote to it would fail
// the comparison. The values are passed by value, which leaves the caller's settings ready for the
// next row.
Settings AfterScreen(Settings values, const Ending& ending) {
  // The slot comes from the row's own screen, and the - 1 turns the table's numbering from 1 into
  // the numbering from 0 of Settings. For kLabor with B, this puts "TRUE" in the TaxOnLabor entry
  // and leaves "shipping" where it was.
  if (ending.flag) values[ending.screen.flagSlot - 1] = ending.flag;
  return values;
}

// Calls each screen directly and reads the result before a main loop can act on it. The console
// and the table are made anew for each row, so no mark, tone or echo carries over.
TEST(TaxScreens, EndAsEachKeySays) {
  for (const Ending& ending : kEndings) {
    // The key scripts of the two screens are partly the same, so the trace needs the screen's
    // letter as well as the keys to name one row.
    SCOPED_TRACE(std::string(ending.screen.name) + ": " + ending.keys);
    ScriptedConsole console(ending.keys);
    ConfigTable table = StartTable();
    // The screen is expected to return normally for F1 and F10 as well; the caller learns of them
    // from Choice.
    EXPECT_NO_THROW(ending.screen.run(table));
    // The screen must use up the script exactly. A key left over means that it accepted an earlier
    // key which the row counts as refused.
    EXPECT_EQ(console.KeysLeft(), 0u);
    // A small letter is expected here as its capital, so a script with "b" must leave "B". For
    // Esc, F1 and F10 the choice is a code constant and KeyCode holds the matching number, while a
    // letter leaves KeyCode at 0.
    EXPECT_EQ(Choice, ending.choice);
    EXPECT_EQ(KeyCode, ending.keyCode);
    // All settings are compared, not just the flag, against a fresh StartTable with the row's
    // change applied.
    EXPECT_EQ(TableSettings(table), AfterScreen(TableSettings(StartTable()), ending));
    const Cell echo = console.Screen().At(ending.screen.promptRow, 1);
    EXPECT_EQ(echo.glyph, ending.echo);
    // The echo on these screens is yellow on black. Where nothing is echoed, the cell must still
    // have the 15 on 1 of the blue margin, so a blank printed in the echo's colour would be
    // caught.
    EXPECT_EQ(echo.attribute, ending.echo == ' ' ? MakeAttribute(15, 1) : MakeAttribute(14, 0));
    ExpectOnlyErrorTones(console, ending.tones);
  }
}

// From the screen's letter at the main menu to the end of the program, once
// without ZT.CNF and once from a file whose values carry blanks that only a
// save would drop. Its flags hold what A and B store, so a store of the
// value already there still shows as a save.
TEST(TaxScreens, MainLoopWritesZtCnfOnlyAfterANormalEnd) {
  // Not const, unlike the same variable in a test that keeps its marks: the two flags are replaced
  // below before the settings are used as file contents and as the expected base.
  Settings framed = TableSettings(StartTable());
  // The two flags differ on purpose in what the rows do to them. Labor A and shipping B store the
  // value already there, while labor B and shipping A change it, so both kinds of store are run
  // from a file.
  framed[TaxOnLabor - 1] = "FALSE";
  framed[TaxOnShipping - 1] = "TRUE";
  for (const Ending& ending : kEndings) {
    // The run without a file starts from the defaults and the other from framed, and the expected
    // settings are built on the same base in each case.
    for (const bool fromFile : {false, true}) {
      SCOPED_TRACE(std::string(ending.screen.name) + ": " + ending.keys +
                   (fromFile ? ", from ZT.CNF" : ", without ZT.CNF"));
      // Builds a script such as "L" "b" with the quotes included: the letter opens the screen from
      // the main menu and the row's keys follow. The conversion to std::string has to come first,
      // because adding a char to a const char pointer would move the pointer instead of joining
      // text.
      ExpectMainLoopRun('"' + std::string(ending.screen.name) + "\" " + ending.keys, ending.then, ending.tones,
                        fromFile ? std::optional(framed) : std::nullopt,
                        AfterScreen(fromFile ? framed : DefaultSettings(), ending));
    }
  }
}

}  // namespace
}  // namespace zt::test
