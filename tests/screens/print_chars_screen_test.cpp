/*
 * Runs the two-page print character screen on scripted keys and checks what it draws, what it
 * leaves in the table and when the program writes ZT.CNF. Two tests compare the display with pages
 * written out in full. The other two walk one table of endings, first calling the screen directly
 * and then entering it from the main menu, so a row added there is tested both ways. A script that
 * starts with C or Esc passes the explanation page and goes on to the choice page.
 */
#include "screens/print_chars_screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/choice.h"
#include "core/config_table.h"
#include "support/main_loop_run.h"
#include "support/page_grid.h"
#include "support/scratch_folder.h"
#include "support/scripted_console.h"

namespace zt::test {
namespace {

// Attribute letters: see support/page_grid.h.
const Page kExplanationPage{
    .text = {{
        "                                                                                ",  // 1
        "  ╔═════════════════════════════════════════════════════════════════════════╗   ",  // 2
        "  ║            SET UP 'ZT.EXE' TO USE GRAPHIC OR TEXT CHARACTERS            ║   ",  // 3
        "  ║                                                                         ║   ",  // 4
        "  ║      This routine will configure ZT.EXE for printouts with Extended     ║   ",  // 5
        "  ║      Graphic characters or with Non-Graphic (Text) characters.          ║   ",  // 6
        "  ║                                                                         ║   ",  // 7
        "  ║      WARNING: Some Printers/Computers are NOT capable of printing       ║   ",  // 8
        "  ║      Graphic Characters. If you choose one of the Graphic Character     ║   ",  // 9
        "  ║      selections, and afterwards ZT.EXE won't run or print properly,     ║   ",  // 10
        "  ║      then come back to here and choose a 'TEXT' selection.              ║   ",  // 11
        "  ║                                                                         ║   ",  // 12
        "  ║      ZT.EXE's default setting is to print using 'TEXT' Characters.      ║   ",  // 13
        "  ║      To reset ZT.EXE to ALL original defaults, simply erase the file    ║   ",  // 14
        "  ║      called 'ZT.CNF' which this program either creates or modifys.      ║   ",  // 15
        "  ║                                                                         ║   ",  // 16
        "  ╚═════════════════════════════════════════════════════════════════════════╝   ",  // 17
        "                                                                                ",  // 18
        "                ╔══════════════════════════════════════════════╗                ",  // 19
        "                ║           CONTINUE OR QUIT (C/Q):            ║                ",  // 20
        "                ╚══════════════════════════════════════════════╝                ",  // 21
        "                                                                                ",  // 22
        "                                                                                ",  // 23
        "________________________________________________________________________________",  // 24
        " F1 = Previous Menu                                          F10 = Exit Program ",  // 25
    }},
    .attributes = {{
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 1
        "BBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBB",  // 2
        "BBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBB",  // 3
        "BBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBB",  // 4
        "BBWWWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWWBBB",  // 5
        "BBWWWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWWBBB",  // 6
        "BBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBB",  // 7
        "BBWWWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWWBBB",  // 8
        "BBWWWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWWBBB",  // 9
        "BBWWWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWWBBB",  // 10
        "BBWWWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWWBBB",  // 11
        "BBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBB",  // 12
        "BBWWWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWWBBB",  // 13
        "BBWWWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWWBBB",  // 14
        "BBWWWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWWBBB",  // 15
        "BBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBB",  // 16
        "BBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBB",  // 17
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 18
        "BBBBBBBBBBBBBBBBRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRBBBBBBBBBBBBBBBB",  // 19
        "BBBBBBBBBBBBBBBBRRGGGGGGGGGWWWWWWWWWWWWWWWWWWWWWWWWWGGGGGGGGGGRRBBBBBBBBBBBBBBBB",  // 20
        "BBBBBBBBBBBBBBBBRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRBBBBBBBBBBBBBBBB",  // 21
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 22
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 23
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 24
        "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",  // 25
    }},
};

// The samples show what the endings below store: set D has rules of '=' with '\' filling the left
// half and '/' the right, which is the string "=\\/" in kEndings. Row 13 is a raw string so that
// its backslashes stand as they look. The frame of rows 9 to 23 is 79 columns wide, and column 80
// has a different attribute letter from the frame. A row is 80 columns but more bytes, since a
// frame or sample glyph takes three bytes in UTF-8; align new rows by eye and not by string
// length.
const Page kChoicePage{
    .text = {{
        "                                                                                ",  // 1
        "         ╔══════════════════════════════════════════════════════════╗           ",  // 2
        "         ║         PRINT USING GRAPHIC CHARACTERS - A, B, or C      ║           ",  // 3
        "         ║         PRINT USING 'TEXT'  CHARACTERS - D, E, or F      ║           ",  // 4
        "         ║                                                          ║           ",  // 5
        "         ║             MAKE YOUR SELECTION (A/B/C/D/E/F):           ║           ",  // 6
        "         ╚══════════════════════════════════════════════════════════╝           ",  // 7
        "                                                                                ",  // 8
        "╔═════════════════════════════════════════════════════════════════════════════╗ ",  // 9
        "║                GRAPHICS                                NORMAL TEXT          ║ ",  // 10
        "║                                                                             ║ ",  // 11
        "║      ────────────────────────────              ============================ ║ ",  // 12
        R"(║  A - ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒          D - \\\\\\\\\\\\\\////////////// ║ )",  // 13
        "║      ────────────────────────────              ============================ ║ ",  // 14
        "║                                                                             ║ ",  // 15
        "║      ────────────────────────────              ---------------------------- ║ ",  // 16
        "║  B - ████████████████████████████          E - <<<<<<<<<<<<<<>>>>>>>>>>>>>> ║ ",  // 17
        "║      ────────────────────────────              ---------------------------- ║ ",  // 18
        "║                                                                             ║ ",  // 19
        "║      ────────────────────────────              ---------------------------- ║ ",  // 20
        "║  C - ≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡≡          F - |||||||||||||||||||||||||||| ║ ",  // 21
        "║      ────────────────────────────              ---------------------------- ║ ",  // 22
        "╚═════════════════════════════════════════════════════════════════════════════╝ ",  // 23
        "________________________________________________________________________________",  // 24
        " F1 = Previous Menu                                          F10 = Exit Program ",  // 25
    }},
    .attributes = {{
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 1
        "BBBBBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBBBBBBB",  // 2
        "BBBBBBBBBWWWWWWWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWWWWBBBBBBBBBBB",  // 3
        "BBBBBBBBBWWWWWWWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWWWWBBBBBBBBBBB",  // 4
        "BBBBBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBBBBBBB",  // 5
        "BBBBBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBBBBBBB",  // 6
        "BBBBBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBBBBBBB",  // 7
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 8
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkB",  // 9
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkB",  // 10
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkB",  // 11
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkB",  // 12
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkB",  // 13
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkB",  // 14
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkB",  // 15
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkB",  // 16
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkB",  // 17
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkB",  // 18
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkB",  // 19
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkB",  // 20
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkB",  // 21
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkB",  // 22
        "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkB",  // 23
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 24
        "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",  // 25
    }},
};

// The defaults, with marks in the three slots so that a set that equals
// the defaults (F) still shows as written.
ConfigTable StartTable() {
  // Returned by value, so a test can hand one table to the screen and build a second, untouched
  // one for the expected side.
  ConfigTable table = DefaultTable();
  // No set in kEndings contains '#', so a slot that still reads '#' after a run was not written.
  table[FormRuleChar] = table[FormLeftChar] = table[FormRightChar] = "#";
  return table;
}

// The text of this page has its own frame on rows 2 to 17. The prompt sits in a separate box on
// rows 19 to 21, and the 20 passed below is the row of its text.
TEST(PrintCharsScreen, ExplanationPageWaitsInsideItsPromptBox) {
  ScriptedConsole console;
  // The script is filled before the screen is called, because the call returns only once a key has
  // ended the screen. The check comes ahead of F10 so that it looks at the page while it is still
  // waiting.
  console.Check([](const TextScreen& screen) { ExpectChoicePage(screen, kExplanationPage, 20); });
  console.Type("F10");
  ConfigTable table = StartTable();
  PrintCharsScreen(table);
}

TEST(PrintCharsScreen, ChoicePageShowsEverySetAndLeavesColumn80Alone) {
  // C is consumed by the explanation page, so the check that follows it in the script meets the
  // choice page. Without this key the comparison would run against the wrong page.
  ScriptedConsole console("\"C\"");
  // The prompt of this page is in the upper frame, on row 6, above the samples and not below them.
  console.Check([](const TextScreen& screen) { ExpectChoicePage(screen, kChoicePage, 6); });
  console.Type("F10");
  ConfigTable table = StartTable();
  PrintCharsScreen(table);
}

// One key script with the state it must leave behind. The direct test reads the fields from choice
// to tones, and the main loop test uses slots, tones and then.
struct Ending {
  // Letters are written in double quotes and named keys without them, with blanks between, which
  // is why most rows use raw strings.
  const char* keys;
  std::string choice;
  // This tells a typed letter from a special key that gives the same choice: Q and F10 both end
  // with kF10Code, but Q leaves 0 here and F10 leaves -68.
  std::int16_t keyCode;
  const char* slots;  // slots 16, 17, 18 after the screen, or nullptr: unchanged
  int promptRow;      // the row whose column 1 shows the echoed letter
  char echo;          // ' ' where nothing is echoed: the blue margin stays
  // Counts the refused keys. The keys that a page accepts, including the C or Esc that turns to
  // the choice page, add nothing.
  int tones;
  Then then;
};

// The rows cover both pages, with capital and small letters; a small letter is expected to be
// echoed and stored in Choice as its capital. Esc means different things by page: on the first it
// goes on, on the second it ends the screen with the slots unchanged and still counts as a normal
// end. The refusal rows include letters that are valid on the other page: A is refused at the
// first prompt and Q at the second. In the first of those rows nine keys are typed and the last,
// q, is accepted, which leaves 8 tones.
const Ending kEndings[] = {
    {R"("Q")", kF10Code, 0, nullptr, 20, 'Q', 0, Then::kExits},
    {R"("q")", kF10Code, 0, nullptr, 20, 'Q', 0, Then::kExits},
    {"F10", kF10Code, -68, nullptr, 20, ' ', 0, Then::kExits},
    {"F1", kF1Code, -59, nullptr, 20, ' ', 0, Then::kMenu},
    {R"("C" F10)", kF10Code, -68, nullptr, 6, ' ', 0, Then::kExits},
    {R"("c" F1)", kF1Code, -59, nullptr, 6, ' ', 0, Then::kMenu},
    {R"("C" Esc)", kEscCode, 27, nullptr, 6, ' ', 0, Then::kSaves},
    {"Esc Esc", kEscCode, 27, nullptr, 6, ' ', 0, Then::kSaves},
    {"Esc F10", kF10Code, -68, nullptr, 6, ' ', 0, Then::kExits},
    {R"("C" "A")", "A", 0, "\xC4\xB1\xB1", 6, 'A', 0, Then::kSaves},
    {R"("C" "B")", "B", 0, "\xC4\xDB\xDB", 6, 'B', 0, Then::kSaves},
    {R"("C" "C")", "C", 0, "\xC4\xF0\xF0", 6, 'C', 0, Then::kSaves},
    {R"("C" "D")", "D", 0, "=\\/", 6, 'D', 0, Then::kSaves},
    {R"("C" "E")", "E", 0, "-<>", 6, 'E', 0, Then::kSaves},
    {R"("C" "F")", "F", 0, "-||", 6, 'F', 0, Then::kSaves},
    {R"("c" "a")", "A", 0, "\xC4\xB1\xB1", 6, 'A', 0, Then::kSaves},
    {R"(Esc "b")", "B", 0, "\xC4\xDB\xDB", 6, 'B', 0, Then::kSaves},
    {R"("c" "c")", "C", 0, "\xC4\xF0\xF0", 6, 'C', 0, Then::kSaves},
    {R"(Esc "d")", "D", 0, "=\\/", 6, 'D', 0, Then::kSaves},
    {R"("c" "e")", "E", 0, "-<>", 6, 'E', 0, Then::kSaves},
    {R"(Esc "f")", "F", 0, "-||", 6, 'F', 0, Then::kSaves},
    // Refused keys: one tone each, and the same prompt keeps waiting.
    {R"(Enter "0" "Y" "N" Up F2 Backspace "A" "q")", kF10Code, 0, nullptr, 20, 'Q', 8, Then::kExits},
    {R"("C" Enter "7" "Y" "N" "G" "Q" Down Tab "e")", "E", 0, "-<>", 6, 'E', 8, Then::kSaves},
};

// Builds the expected settings from the starting ones, which are passed by value so that the
// caller's copy stays as it was. When slots is nullptr they come back unchanged, so the same
// comparison also proves that nothing was stored.
Settings AfterScreen(Settings values, const Ending& ending) {
  if (ending.slots) {
    // The slot constants count from 1, as the table does, while Settings counts from 0, hence the
    // - 1. The characters are taken in the order rule, left, right: for set E, "-<>" gives "-",
    // "<" and ">". A string in kEndings must therefore hold three characters.
    values[FormRuleChar - 1] = std::string(1, ending.slots[0]);
    values[FormLeftChar - 1] = std::string(1, ending.slots[1]);
    values[FormRightChar - 1] = std::string(1, ending.slots[2]);
  }
  return values;
}

// Calls the screen directly, without the main loop, so what it leaves in the table and in Choice
// and KeyCode can be read before other code acts on it.
TEST(PrintCharsScreen, EndsAsEachKeySays) {
  for (const Ending& ending : kEndings) {
    // Every row fails on the same lines below, so the trace adds the key script to tell which row
    // it was.
    SCOPED_TRACE(ending.keys);
    // A new console and a new table for each row keep one ending's tones, display and stored slots
    // out of the next.
    ScriptedConsole console(ending.keys);
    ConfigTable table = StartTable();
    // This holds for the F10 and Q rows too: the screen returns normally and reports the wish to
    // exit through Choice, not through an exception.
    EXPECT_NO_THROW(PrintCharsScreen(table));
    // A key left over would mean that the screen ended before the script did, for example by
    // accepting a key that the row expects to be refused.
    EXPECT_EQ(console.KeysLeft(), 0u);
    EXPECT_EQ(Choice, ending.choice);
    EXPECT_EQ(KeyCode, ending.keyCode);
    // Compares the whole table and not just the three slots, so a stray write to another setting
    // fails as well. The expected side starts from a second StartTable, which the screen has never
    // touched.
    EXPECT_EQ(TableSettings(table), AfterScreen(TableSettings(StartTable()), ending));
    // The display is read after the screen has returned, so the last page and its echo must still
    // be standing there.
    const Cell echo = console.Screen().At(ending.promptRow, 1);
    EXPECT_EQ(echo.glyph, ending.echo);
    // An echoed letter is white on black, while an untouched cell keeps the blue page's 15 on 1.
    // Checking the colour as well as the glyph catches a blank that was written over the margin in
    // the wrong colour.
    EXPECT_EQ(echo.attribute, ending.echo == ' ' ? MakeAttribute(15, 1) : MakeAttribute(15, 0));
    ExpectOnlyErrorTones(console, ending.tones);
  }
}

// From the main menu's P to the end of the program, once without ZT.CNF and
// once from a file whose values carry blanks that only a save would drop.
TEST(PrintCharsScreen, MainLoopWritesZtCnfOnlyAfterANormalEnd) {
  // These settings serve as the contents of ZT.CNF and also as the base of the expected result.
  // The '#' marks make the file differ from the defaults, so a run that ignored the file would
  // show.
  const Settings framed = TableSettings(StartTable());
  for (const Ending& ending : kEndings) {
    // Both starting points are needed: without a file the expected values build on the defaults,
    // and with one they build on what the file held.
    for (const bool fromFile : {false, true}) {
      SCOPED_TRACE(std::string(ending.keys) + (fromFile ? ", from ZT.CNF" : ", without ZT.CNF"));
      // The P typed at the main menu opens this screen, and the row's own keys follow in the same
      // script, so its first key goes to the explanation page. Wrapping framed in std::optional
      // gives both arms of the conditional a common type with std::nullopt.
      ExpectMainLoopRun(std::string(R"("P" )") + ending.keys, ending.then, ending.tones,
                        fromFile ? std::optional(framed) : std::nullopt,
                        AfterScreen(fromFile ? framed : DefaultSettings(), ending));
    }
  }
}

}  // namespace
}  // namespace zt::test
