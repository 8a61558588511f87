/*
 * Exercises the starting-numbers settings screen with scripted keys and checks, so that its
 * drawing, key handling and stored values can be asserted without a terminal. Some tests call
 * NumbersScreen on a ConfigTable in memory; others go through MainMenu, so that the values also
 * pass through reading and writing ZT.CNF. In both ways the script is complete before the screen
 * runs, since the call returns only when the keys have led it out. The checks sit between keys in
 * the script and see the page as it stands there, while the table, the file and the sounds are
 * compared after the return. Choice and KeyCode are globals shared with the screen, so they are
 * reset before each test.
 */
#include "screens/numbers_screen.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/choice.h"
#include "core/config_table.h"
#include "core/main_menu.h"
#include "screens/settings_screens.h"
#include "support/page_grid.h"
#include "support/scratch_folder.h"
#include "support/scripted_console.h"

namespace zt {
namespace {

using test::AttributeRow;
using test::ExpectPage;
using test::Grid;
using test::ReadConfigFile;
using test::ScriptedConsole;
using test::SoundEvent;
using test::WriteConfigFile;

// Each test runs in a fresh, empty folder, where ZT.CNF is read and written.
class NumbersScreenTest : public test::ScratchFolderTest {
 protected:
  // The tests that call NumbersScreen directly pass no menu where "N" would be typed, so the
  // selection is put in place here. They can then check that the screen leaves it alone.
  void SetUp() override {
    // A string, not the literal: g++ 12 sees a false overlap (-Wrestrict)
    // in a literal's assignment inlined here.
    Choice = std::string("N");
    // Zero is not the code of Enter, so a later 13 in KeyCode must come from the keys of the test
    // and not from an earlier one.
    KeyCode = 0;
  }
};

// The bytes of a ZT.CNF that holds the defaults but for the given lines.
std::string FileBytes(const std::map<int, std::string>& lines) {
  // Slots count from 1 as the lines of the file do, but the settings count from 0: slot 12 is
  // values.at(11). A slot outside the table makes at() throw instead of writing elsewhere.
  test::Settings values = DefaultSettings();
  for (const auto& [slot, line] : lines) values.at(slot - 1) = line;
  return test::ConfigBytes(values);
}

// Line slot of ZT.CNF, without its line end.
std::string ConfigLine(int slot) {
  // Reads from the top and keeps the last line read, so slot 12 takes twelve calls of getline.
  // That call removes the LF but not a CR before it, which is dropped below. Blanks at the end of
  // the line stay, because the tests compare padded values such as "0     ".
  std::istringstream lines(ReadConfigFile());
  std::string line;
  for (int k = 1; k <= slot; ++k) std::getline(lines, line);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// The cells of a field as they show: its text, then "-" up to its width.
std::string FieldCells(const TextScreen& screen, int row, int width) {
  // All four fields of the page begin in column 60 and the last column is inclusive, so a width of
  // 6 reads columns 60 to 65 and a width of 1 reads column 60 alone.
  return test::RowText(screen, row, 60, 60 + width - 1);
}

// The blank after each copy lets the result be joined directly to more keys: Repeat("Enter", 2)
// gives "Enter Enter ". Zero times gives an empty string, which adds no key.
std::string Repeat(std::string_view keys, int times) {
  std::string script;
  for (int i = 0; i < times; ++i) script += std::string(keys) + " ";
  return script;
}

// Puts text in the quotes that mark typed characters in a key script, with a blank after it for
// the next key. Empty text gives nothing at all rather than an empty pair of quotes.
std::string Typed(std::string_view text) { return text.empty() ? "" : "\"" + std::string(text) + "\" "; }

// 37 characters with the wide gaps counted, which is why it is compared with columns 22 to 58 of
// row 3.
const std::string kMenuTitle = "C O N F I G U R E   Z E T A   T I L L";

TEST_F(NumbersScreenTest, DrawsThePageWithTheValuesOfEntry) {
  // The customer-number field is already open: the editor has drawn it over
  // the value and its place-holder. The other values stand in white over
  // the rest of their place-holders.
  static constexpr Grid kText = {
      "                                                                                ",  // 1
      "                   ╔═══════════════════════════════════════╗                    ",  // 2
      "                   ║     SET STARTING NUMBERS & COPIES     ║                    ",  // 3
      "                   ╚═══════════════════════════════════════╝                    ",  // 4
      "                                                                                ",  // 5
      "      ╔══════════════════════════════════════════════════════════════════╗      ",  // 6
      "      ║                                                                  ║      ",  // 7
      "      ║        Enter 'STARTING' Customer ID Number.....:   0-----        ║      ",  // 8
      "      ║                                                                  ║      ",  // 9
      "      ║        Enter 'STARTING' Invoice Number.........:   9999--        ║      ",  // 10
      "      ║                                                                  ║      ",  // 11
      "      ║        Print How Many Copies Of Each Invoice?..:   1             ║      ",  // 12
      "      ║                                                                  ║      ",  // 13
      "      ║        Enter Your Sales Tax Percentage Rate....:   .05--         ║      ",  // 14
      "      ║                                                                  ║      ",  // 15
      "      ╚══════════════════════════════════════════════════════════════════╝      ",  // 16
      "                                                                                ",  // 17
      "                       (To Start With '1000', Enter '999')                      ",  // 18
      "                                                                                ",  // 19
      "                                                                                ",  // 20
      "                                                                                ",  // 21
      "                                                                                ",  // 22
      "                                                                                ",  // 23
      "________________________________________________________________________________",  // 24
      " F1 = Previous Menu                                          F10 = Exit Program ",  // 25
  };
  // Attribute letters: see support/page_grid.h.
  static constexpr Grid kAttributes = {
      "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 1
      "BBBBBBBBBBBBBBBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBBBBBBBBBBBBBBBB",  // 2
      "BBBBBBBBBBBBBBBBBBBWWWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWWWBBBBBBBBBBBBBBBBBBBB",  // 3
      "BBBBBBBBBBBBBBBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBBBBBBBBBBBBBBBB",  // 4
      "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 5
      "BBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBB",  // 6
      "BBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBB",  // 7
      "BBBBBBWWWWWWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWWWWWWBBBBBB",  // 8
      "BBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBB",  // 9
      "BBBBBBWWWWWWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWWYYWWWWWWWWWBBBBBB",  // 10
      "BBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBB",  // 11
      "BBBBBBWWWWWWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWYYYYYWWWWWWWWWBBBBBB",  // 12
      "BBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBB",  // 13
      "BBBBBBWWWWWWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWYYYWWWWWWWWWBBBBBB",  // 14
      "BBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBB",  // 15
      "BBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBB",  // 16
      "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 17
      "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 18
      "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 19
      "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 20
      "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 21
      "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 22
      "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 23
      "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",  // 24
      "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",  // 25
  };
  ScriptedConsole console;
  // Queued ahead of the first key, so it sees the page while the first field waits for input. The
  // cursor is expected in column 61 because the field begins in column 60 and its value "0" takes
  // one cell: a field opens with the cursor behind its text.
  console.Check([](const TextScreen& screen) {
    ExpectPage(screen, {kText, kAttributes});
    EXPECT_EQ(screen.Border(), 0);
    EXPECT_EQ(screen.CursorRow(), 8);
    EXPECT_EQ(screen.CursorColumn(), 61);
    EXPECT_TRUE(screen.CursorVisible());
  });
  // One Enter for each of the four fields; the one on the tax rate, the last field, leaves the
  // screen.
  console.Type("Enter Enter Enter Enter");
  ConfigTable table = DefaultTable();
  NumbersScreen(table);
  EXPECT_EQ(Choice, "N");
  // 13 is the code of Enter, the key that ended the last field.
  EXPECT_EQ(KeyCode, 13);
  EXPECT_EQ(console.KeysLeft(), 0u);
  EXPECT_TRUE(console.Sounds().empty());
}

TEST_F(NumbersScreenTest, ShowsTheHelpLineOfEachField) {
  // Row 18 as each field opens. Each field blanks only its own width of the
  // row before its help, so going Up from the tax rate leaves the ends of
  // its longer help around the copies help, and Up from the copies clears
  // the whole width again.
  struct HelpStep {
    // Empty for the first step, since the customer number opens with the screen and needs no key.
    const char* keys;  // that open the field
    const char* field;
    std::string_view row18;
  };
  // The mixed row comes from the widths: the tax help fills columns 8 to 74, the copies help only
  // 13 to 68. Going back therefore leaves "(eg: " in columns 8 to 12 and "=.125)" in columns 69 to
  // 74.
  static constexpr HelpStep kSteps[] = {
      {"", "customer number",
       "                       (To Start With '1000', Enter '999')                      "},
      {"Enter", "invoice number",
       "                       (To Start With '1000', Enter '999')                      "},
      {"Enter", "copies",
       "            (Enter The Number Of Copies Needed For Printed Invoices)            "},
      {"Enter", "tax rate",
       "       (eg: 5% =.05   6.5% =.065   6.25% = .0625   10% =.10   12.5% =.125)      "},
      {"Up", "copies, back from the tax rate",
       "       (eg: (Enter The Number Of Copies Needed For Printed Invoices)=.125)      "},
      {"Up", "invoice number, back from the copies",
       "                       (To Start With '1000', Enter '999')                      "},
      {"Up", "customer number, back from the invoice number",
       "                       (To Start With '1000', Enter '999')                      "},
  };
  // The cursor row expected at each step, matched to kSteps by index. A step added, moved or
  // removed there needs the same change here.
  static constexpr int kFieldRows[] = {8, 10, 12, 14, 12, 10, 8};
  ScriptedConsole console;
  for (std::size_t i = 0; i < std::size(kSteps); ++i) {  // NOLINT(modernize-loop-convert): i walks kFieldRows too
    const HelpStep& step = kSteps[i];
    // The checks run later, inside NumbersScreen, when this loop is over. The reference to step
    // stays valid because kSteps is static, while the row is copied into the lambda.
    console.Type(step.keys).Check([&step, row = kFieldRows[i]](const TextScreen& screen) {
      EXPECT_EQ(screen.CursorRow(), row) << step.field;
      EXPECT_EQ(test::RowText(screen, 18), step.row18) << step.field;
      EXPECT_EQ(AttributeRow(screen, 18), std::string(kColumns, 'B')) << step.field;
    });
  }
  // The steps end on the customer number again, so the way out takes all four Enters.
  console.Type("Enter Enter Enter Enter");
  ConfigTable table = DefaultTable();
  NumbersScreen(table);
  EXPECT_TRUE(console.Sounds().empty());
}

// One field's rules: the slot's value of entry, how the field opens, the
// keys typed in it (Enter ends it), what the slot then holds and what the
// field shows when the screen has returned.
struct RuleCase {
  const char* rule;
  // The same number serves as the index into ConfigTable and as the line of ZT.CNF, both counted
  // from 1.
  int slot;
  int row;
  int width;
  int position;  // Enters that lead from the first field to this one
  std::string entry;
  // Compared before any of the case's keys are typed, so it shows what tidying on entry did to the
  // value.
  std::string opensAs;
  std::string keys;
  // Blanks count here: the two starting numbers are filled up to six characters, while copies and
  // tax rate are stored without padding.
  std::string stored;
  // Can differ from the stored value: emptied copies store "1" but the field still shows "-",
  // whereas an emptied tax rate stores ".000" and shows it too.
  std::string shows;
};

// Typed characters join the end of the tidied value: "12    " opens as "12", the key 3 makes it
// "123", and the slot gets "123   ". Without the trimming first, the six blanks-and-digits would
// already fill the field. Likewise " 4 " must lose its leading blank to show the 4 in a field one
// cell wide.
const RuleCase kRuleCases[] = {
    {"emptied customer number", 12, 8, 6, 0, "0", "0-----", "Backspace", "0     ", "------"},
    {"customer number trimmed on the right first", 12, 8, 6, 0, "12    ", "12----", "\"3\"", "123   ", "123---"},
    {"customer number kept", 12, 8, 6, 0, "456789", "456789", "", "456789", "456789"},
    {"customer number longer than its field", 12, 8, 6, 0, "1234567", "123456", "", "123456", "123456"},
    {"invoice number 999", 13, 10, 6, 1, "9999", "9999--", "Backspace Backspace Backspace Backspace \"999\"",
     "999   ", "999---"},
    {"emptied invoice number", 13, 10, 6, 1, "9999", "9999--", "Home Ctrl-Q Ctrl-Y", "0     ", "------"},
    {"emptied copies", 19, 12, 1, 2, "3", "3", "Backspace", "1", "-"},
    {"copies 0", 19, 12, 1, 2, "3", "3", "Backspace \"0\"", "1", "0"},
    {"copies 7", 19, 12, 1, 2, "3", "3", "Backspace \"7\"", "7", "7"},
    {"copies trimmed on both sides first", 19, 12, 1, 2, " 4 ", "4", "", "4", "4"},
    {"empty tax-rate slot", 30, 14, 5, 3, "", ".050-", "", ".050", ".050-"},
    {"tax rate trimmed on both sides first", 30, 14, 5, 3, " .07 ", ".07--", "", ".07", ".07--"},
    {"emptied tax rate", 30, 14, 5, 3, ".05", ".05--", "Backspace Backspace Backspace", ".000", ".000-"},
    {"tax rate typed", 30, 14, 5, 3, ".05", ".05--", "\"25\"", ".0525", ".0525"},
};

// Completes the walk from an opened field to the end of the screen: one Enter ends the field
// itself and 3 - position pass those after it. For position 1 that is one and two more, which with
// the one Enter that led there makes four.
std::string RuleKeys(const RuleCase& c) { return c.keys + " Enter " + Repeat("Enter", 3 - c.position); }

// Calls the screen directly on a table in memory, so both the slot and the cells left on the page
// can be compared after the return.
TEST_F(NumbersScreenTest, TidiesEachSlotBeforeAndAfterItsField) {
  for (const RuleCase& c : kRuleCases) {
    SCOPED_TRACE(c.rule);
    // A new table and console for every case keep the values, leftover keys and sounds of one case
    // out of the next.
    ConfigTable table = DefaultTable();
    table[c.slot] = c.entry;
    ScriptedConsole console(Repeat("Enter", c.position));
    // Stands after the Enters that lead to the field and before its own keys, the one moment at
    // which the untouched opening value is visible.
    console.Check([&c](const TextScreen& screen) { EXPECT_EQ(FieldCells(screen, c.row, c.width), c.opensAs); });
    console.Type(RuleKeys(c));
    NumbersScreen(table);
    EXPECT_EQ(table[c.slot], c.stored);
    EXPECT_EQ(FieldCells(console.Screen(), c.row, c.width), c.shows);
    EXPECT_TRUE(console.Sounds().empty());
  }
}

// Runs the same cases as the direct test, but the value of entry comes from ZT.CNF and the result
// is read back from it, so padding and defaults must survive the saving as well.
TEST_F(NumbersScreenTest, MainLoopSavesTheTidiedSlots) {
  for (const RuleCase& c : kRuleCases) {
    SCOPED_TRACE(c.rule);
    WriteConfigFile(FileBytes({{c.slot, c.entry}}));
    // "N" opens the screen from the main menu, the middle keys walk through all its fields, and
    // F10 is then taken by the menu, which ends the program.
    ScriptedConsole console("\"N\" " + Repeat("Enter", c.position) + RuleKeys(c) + " F10");
    MainMenu(SettingsScreens());
    EXPECT_EQ(ConfigLine(c.slot), c.stored);
    EXPECT_EQ(console.KeysLeft(), 0u);
  }
}

TEST_F(NumbersScreenTest, RefusesATaxRateAboveTheLimitWhateverKeyEndsTheField) {
  // The field is emptied, the rate typed and the field ended by the key.
  struct TaxCase {
    std::string rate;
    const char* key;
    bool refused;
  };
  // The limit lies at .999, which is accepted, while .9991 is refused. Negative rates pass, and an
  // emptied field is no refusal either. Keys that would otherwise leave the screen, such as F10
  // and Esc, are among the refused cases because they must not carry a bad rate out.
  const TaxCase kCases[] = {
      {"5", "Enter", true},      {"5", "Up", true},         {"5", "F1", true},     {"5", "F10", true},
      {"5", "Esc", true},        {"1", "Enter", true},      {"1", "Up", true},     {".9991", "Enter", true},
      {".9991", "F1", true},     {".9991", "F10", true},    {".9991", "Esc", true}, {".9991", "Up", true},
      {".999", "Enter", false},  {".999", "F10", false},    {"0", "Enter", false}, {"0", "F1", false},
      {"-.05", "Enter", false},  {"-.05", "Esc", false},    {".000", "Enter", false}, {"", "Enter", false},
  };
  for (const TaxCase& c : kCases) {
    SCOPED_TRACE("rate \"" + c.rate + "\" ended by " + c.key);
    ConfigTable table = DefaultTable();
    // Three Enters reach the tax rate and three Backspaces remove the default ".05". No blank is
    // needed before the key, since Typed ends with one or is empty.
    ScriptedConsole console("Enter Enter Enter Backspace Backspace Backspace " + Typed(c.rate) + c.key);
    if (c.refused) {
      // Runs after the ending key was refused: one tone has sounded, the field is still open with
      // the rate as typed, and its help line is intact. The cursor stands behind the text, so "5"
      // puts it in column 61 and ".9991", which fills the field, in column 65, one past its last
      // cell.
      console.Check([&c, &console](const TextScreen& screen) {
        EXPECT_EQ(console.Sounds(), (std::vector<SoundEvent>{{SoundEvent::kTone, 100, 1}}));
        EXPECT_EQ(FieldCells(screen, 14, 5), c.rate + std::string(5 - c.rate.size(), '-'));
        EXPECT_EQ(screen.CursorRow(), 14);
        EXPECT_EQ(screen.CursorColumn(), 60 + static_cast<int>(c.rate.size()));
        EXPECT_EQ(test::RowText(screen, 18, 8, 74), "(eg: 5% =.05   6.5% =.065   6.25% = .0625   10% =.10   12.5% =.125)");
      });
      // A refused rate keeps the screen waiting, so the script has to erase it and enter a valid
      // one to get out. Accepted cases get no such keys, as the screen has already returned and
      // they would be left over.
      console.Type(Repeat("Backspace", static_cast<int>(c.rate.size())) + "\".05\" Enter");
    }
    NumbersScreen(table);
    // A refused case ends with the ".05" typed second, an empty field becomes ".000", and an
    // accepted rate is stored as typed: "0" stays "0".
    EXPECT_EQ(table[SalesTaxRate], c.refused ? ".05" : c.rate.empty() ? ".000" : c.rate);
    EXPECT_EQ(console.Tones(), c.refused ? 1 : 0);
    EXPECT_EQ(console.Bells(), 0);
    EXPECT_EQ(console.KeysLeft(), 0u);
    EXPECT_EQ(Choice, "N");
  }
}

TEST_F(NumbersScreenTest, KeysEndingEachFieldLeadOnBackOrOut) {
  // Through the main loop, from a ZT.CNF whose copies are 3 and whose tax
  // rate is empty; the file is saved after every way out of the screen, and
  // the main menu comes back and takes keys (the closing F10 there).
  struct NavigationCase {
    const char* way;
    const char* keys;
    std::string customer, invoice, copies, rate;
  };
  // The slots reveal which fields were visited: a starting number gets its padding and an empty
  // tax rate becomes ".050" only once its field has opened. F1 on the customer number thus leaves
  // "9999" and "" untouched. In the first case, Up reopens the field, "0" is trimmed again, and
  // the 5 gives "05    ". F1 on the copies opens the tax rate as ".050", where Backspace and 7
  // give ".057".
  const NavigationCase kCases[] = {
      {"Up on the customer number opens it again", "Up \"5\" Enter Enter Enter Enter", "05    ", "9999  ", "3",
       ".050"},
      {"F1 on the customer number returns", "F1", "0     ", "9999", "3", ""},
      {"F10 on the customer number returns", "F10", "0     ", "9999", "3", ""},
      {"F1 on the invoice number returns", "\"7\" Enter Backspace F1", "07    ", "999   ", "3", ""},
      {"F10 on the invoice number returns", "Enter F10", "0     ", "9999  ", "3", ""},
      {"F1 on the copies goes on to the tax rate", "Enter Enter Backspace \"2\" F1 Backspace \"7\" F10", "0     ",
       "9999  ", "2", ".057"},
      {"F10 on the copies goes on to the tax rate", "Enter Enter F10 Backspace Backspace Enter", "0     ", "9999  ",
       "3", ".0"},
      {"Up from each field back to the first", "Enter Enter Enter Up Up Up Up F1", "0     ", "9999  ", "3", ".050"},
      {"Up from the tax rate to the copies", "Enter Enter Enter Up Backspace \"4\" Enter Esc", "0     ",
       "9999  ", "4", ".050"},
  };
  for (const NavigationCase& c : kCases) {
    SCOPED_TRACE(c.way);
    // Both values differ from the defaults on purpose: copies of 3 cannot be confused with the
    // default 1, and the empty rate makes a visit to its field visible.
    WriteConfigFile(FileBytes({{InvoiceCopies, "3"}, {SalesTaxRate, ""}}));
    ScriptedConsole console(std::string("\"N\" ") + c.keys);
    // Placed after the keys of the case, so it proves that they led back to the main menu, by its
    // title and its prompt, before F10 ends the program there.
    console.Check([](const TextScreen& screen) {
      EXPECT_EQ(test::RowText(screen, 3, 22, 58), kMenuTitle);
      EXPECT_EQ(test::RowText(screen, 20, 22, 59), "Enter '1st LETTER' Of Your Selection: ");
    });
    console.Type("F10");
    MainMenu(SettingsScreens());
    // Compares the whole file, so the settings that this screen does not edit must also come
    // through with their defaults unchanged.
    EXPECT_EQ(ReadConfigFile(), FileBytes({{StartCustomerNumber, c.customer},
                                           {StartInvoiceNumber, c.invoice},
                                           {InvoiceCopies, c.copies},
                                           {SalesTaxRate, c.rate}}));
    EXPECT_TRUE(console.Sounds().empty());
    EXPECT_EQ(console.KeysLeft(), 0u);
  }
}

}  // namespace
}  // namespace zt
