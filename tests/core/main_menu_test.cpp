/*
 * Runs the main menu against scripted keys and checks the page it draws, the file it writes and
 * the screens it opens. Each pass of the menu loads ZT.CNF and waits for a key; a letter with a
 * screen opens it, and what that screen leaves in Choice decides whether the table is saved.
 * EditingScreen notes what it was given in visits and takes its ending from leaves, both global
 * because it is a plain function with nowhere else to keep them. Checks in a script run between
 * its keys, so they see the screen while the menu is still waiting.
 */
#include "core/main_menu.h"

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/choice.h"
#include "core/config_file.h"
#include "core/faulty_files.h"
#include "core/file_error.h"
#include "support/page_grid.h"
#include "support/scratch_folder.h"
#include "support/scripted_console.h"

namespace zt::test {
namespace {

// One string for each screen row: index 0 is row 1, so the prompt of row 20 is index 19. The
// colour grid below lines up with it, one letter for each column.
const Grid kPageText = {
    "                                                                                ",
    "                 ╔══════════════════════════════════════════╗                   ",
    "                 ║   C O N F I G U R E   Z E T A   T I L L  ║                   ",
    "                 ╚══════════════════════════════════════════╝                   ",
    "                                                                                ",
    "    ╔═════════════════════════════════════════════════════════════════════╗     ",
    "    ║                                                                     ║     ",
    "    ║   PRINTING ----- Print Forms Using GRAPHIC Or TEXT Characters       ║     ",
    "    ║                                                                     ║     ",
    "    ║   RENAME ------- Rename Sales Categories On Screens & Forms         ║     ",
    "    ║                                                                     ║     ",
    "    ║   LABOR TAX ---- Sales Tax Charges (Yes/No) On LABOR Charges        ║     ",
    "    ║                                                                     ║     ",
    "    ║   SHIPPING TAX - Sales Tax Charges (Yes/No) On SHIPPING Charges     ║     ",
    "    ║                                                                     ║     ",
    "    ║   NUMBERS ------ Sales Tax Rate, Inv#/Cust#, Num Printed Invoices   ║     ",
    "    ║                                                                     ║     ",
    "    ║   TERMS & COND - Enter Your Own Terms For Payment Of Invoices       ║     ",
    "    ║                                                                     ║     ",
    "    ║                Enter '1st LETTER' Of Your Selection:                ║     ",
    "    ║                                                                     ║     ",
    "    ╚═════════════════════════════════════════════════════════════════════╝     ",
    "                                                                                ",
    "________________________________________________________________________________",
    " F1 = Previous Menu                                          F10 = Exit Program ",
};

// Attribute letters: see support/page_grid.h.
const Grid kPageColours = {
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
    "BBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBB",
    "BBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBB",
    "BBBBWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWBBBBB",
    "BBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBB",
    "BBBBWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWBBBBB",
    "BBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBB",
    "BBBBWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWBBBBB",
    "BBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBB",
    "BBBBWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWBBBBB",
    "BBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBB",
    "BBBBWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWBBBBB",
    "BBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBB",
    "BBBBWWWWYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYWWWBBBBB",
    "BBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBB",
    "BBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBB",
    "BBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBB",
    "BBBBWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWBBBBB",
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
    "gggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggggg",
};

// What a test screen saw when it ran.
struct Visit {
  std::string choice;
  // As the screen received it, copied before the edit.
  ConfigTable table;
  Cell atRow20Column1;
  std::int16_t keyCode;
};

// One entry for each screen opened, in order. Loops that count visits over several runs clear it
// themselves, since SetUp does so only once for each test.
std::vector<Visit> visits;
// What each visit in turn leaves in Choice; none left keeps GetChoice's letter.
std::deque<std::string> leaves;

// A screen that records what it was given, changes slot 1 and ends as told.
void EditingScreen(ConfigTable& table) {
  // The copy must come before the edit in the next line, or the tests could not tell a table
  // loaded afresh from an edited one.
  visits.push_back({Choice, table, CurrentConsole().Screen().At(20, 1), KeyCode});
  table[1] = "EDITED";
  // With nothing to leave, Choice still holds the letter, which the menu takes as a normal end and
  // saves.
  if (leaves.empty()) return;
  Choice = leaves.front();
  leaves.pop_front();
}

// N has an entry without a procedure, T none at all.
const MenuScreen kScreens[] = {
    {'P', EditingScreen}, {'R', EditingScreen}, {'L', EditingScreen}, {'S', EditingScreen}, {'N', nullptr},
};

std::string FileOf(const ConfigTable& table) { return ConfigBytes(TableSettings(table)); }

// A cleared screen: blanks in light grey on black, that attribute kept for what is written next,
// and a black border. The ASSERT stops at the first wrong cell, which keeps a wrong screen from
// reporting 2000 of them, and returns from this function only.
void ExpectExitScreen(const TextScreen& screen) {
  for (int row = 1; row <= kRows; ++row)
    for (int column = 1; column <= kColumns; ++column)
      ASSERT_EQ(screen.At(row, column), (Cell{' ', 0x07})) << row << "," << column;
  EXPECT_EQ(screen.Attribute(), MakeAttribute(7, 0));
  EXPECT_EQ(screen.Border(), 0);
}

class MainMenuTest : public ScratchFolderTest {
 protected:
  void SetUp() override {
    visits.clear();
    leaves.clear();
  }
  static void Run() { MainMenu(kScreens); }
};

TEST_F(MainMenuTest, EveryCellOfThePageAtThePrompt) {
  ScriptedConsole console;
  // Queued before F10, so it runs at the prompt, with the page complete and no key read yet.
  console.Check([](const TextScreen& screen) {
    ExpectChoicePage(screen, {kPageText, kPageColours}, 20);
    EXPECT_EQ(screen.Attribute(), 0x0F);
  });
  console.Type("F10");
  Run();
}

TEST_F(MainMenuTest, F10WritesNothingAndLeavesAClearedScreen) {
  // Padded lines would lose their blanks if the file were written again.
  const std::string padded = ConfigBytes(std::vector<std::string>(kSlots, "  padded  "));
  for (bool file : {false, true}) {
    if (file) WriteFile(kConfigFileName, padded);
    const std::set<std::string> before = Entries();
    ScriptedConsole console("F10");
    Run();
    ExpectExitScreen(console.Screen());
    EXPECT_TRUE(console.Sounds().empty());
    EXPECT_EQ(Entries(), before);
    if (file) {
      EXPECT_EQ(ReadFile(kConfigFileName), padded);
    }
  }
}

TEST_F(MainMenuTest, EscWritesTheTableJustLoaded) {
  ScriptedConsole console("Esc F10");
  Run();
  EXPECT_EQ(ReadFile(kConfigFileName), FileOf(DefaultTable()));

  std::vector<std::string> padded(kSlots, "  padded value   ");
  padded[4] = "   ";
  // The load trims both ends of each line and turns the blank fifth one into an empty string; the
  // 31st line lies past the last slot and is gone after the save.
  WriteFile(kConfigFileName, ConfigBytes(padded) + "line 31\r\n");
  std::vector<std::string> trimmed(kSlots, "padded value");
  trimmed[4] = "";
  // The first run used up its script; these keys are added for the second.
  console.Type("Esc F10");
  Run();
  EXPECT_EQ(ReadFile(kConfigFileName), ConfigBytes(trimmed));
  EXPECT_TRUE(visits.empty());
  EXPECT_TRUE(console.Sounds().empty());
}

// Notes, at each key read, the KeyCode of the last drawing before it: at the
// main menu that is the prompt's, drawn after the load and before GetChoice
// sets KeyCode back to 0 (it draws nothing until a key comes).
class KeyCodeAtPrompt : public ScriptedConsole {
 public:
  using ScriptedConsole::ScriptedConsole;
  TextScreen& Screen() override {
    // Drawing goes through here, so the value held when a key is read is that of the latest
    // drawing.
    drawnWith_ = KeyCode;
    return ScriptedConsole::Screen();
  }
  UserInput NextInput() override {
    // One entry for each key read, so Esc and F10 give two.
    seen.push_back(drawnWith_);
    return ScriptedConsole::NextInput();
  }
  std::vector<std::int16_t> seen;

 private:
  std::int16_t drawnWith_ = 0;
};

TEST_F(MainMenuTest, EachLoadLeavesWhatItFoundInKeyCodeUntilThePrompt) {
  // Esc saves, so the second pass of each run finds the file the first wrote.
  for (bool file : {false, true}) {
    if (file) WriteFile(kConfigFileName, FileOf(DefaultTable()));
    // Neither of the values expected below, so a load that left KeyCode alone would show.
    KeyCode = 99;
    KeyCodeAtPrompt console("Esc F10");
    Run();
    // 0 stands for no file found and -1 for one that was read. Without a file the run gives 0,
    // then -1, because Esc has written it by then; with one it gives -1 twice.
    EXPECT_EQ(console.seen, (std::vector<std::int16_t>{std::int16_t(file ? -1 : 0), -1})) << file;
  }
}

TEST_F(MainMenuTest, F1SoundsTheToneAndReadsTheFileAgain) {
  WriteFile(kConfigFileName, ConfigBytes(std::vector<std::string>(kSlots, "first")));
  ScriptedConsole console;
  // The first pass has loaded by now; the second must see the change.
  console.Check([](const TextScreen&) { WriteFile(kConfigFileName, ConfigBytes(std::vector<std::string>(kSlots, "second"))); });
  console.Type("F1");
  console.Check([&console](const TextScreen& screen) {
    EXPECT_EQ(console.Sounds(), (std::vector<SoundEvent>{{SoundEvent::kTone, 100, 1}}));
    ExpectTextRows(screen, 1, kPageText);
  });
  // The page is back after F1; opening a screen now shows which contents the latest load read.
  console.Type("\"p\"");
  leaves = {kF10Code};
  Run();
  ASSERT_EQ(visits.size(), 1u);
  EXPECT_EQ(visits[0].table[1], "second");
  EXPECT_EQ(console.Tones(), 1);
}

TEST_F(MainMenuTest, EitherCaseOpensTheScreenWithTheLetterAtRow20Column1) {
  for (const char* letter : {"p", "P", "r", "l", "s", "S"}) {
    visits.clear();
    // Ends each run after one visit without saving, so every letter starts from the defaults.
    leaves = {kF10Code};
    ScriptedConsole console(std::string("\"") + letter + "\"");
    Run();
    ASSERT_EQ(visits.size(), 1u) << letter;
    const char upper = static_cast<char>(std::toupper(letter[0]));
    EXPECT_EQ(visits[0].choice, std::string(1, upper));
    EXPECT_EQ(visits[0].atRow20Column1, (Cell{static_cast<std::uint8_t>(upper), 0x0F})) << letter;
    // GetChoice has put KeyCode back to 0 by the time a screen opens, whatever the load left in
    // it.
    EXPECT_EQ(visits[0].keyCode, 0);
    EXPECT_EQ(visits[0].table, DefaultTable());
  }
}

TEST_F(MainMenuTest, RefusedKeysSoundOneToneEachWhileThePromptWaits) {
  // Keys the prompt has no use for: a letter and digits that are not in the menu, and editing,
  // arrow, function and modified keys. N and T are left out, as they act like Esc.
  for (const char* key : {"Enter", "Up", "\"x\"", "\"1\"", "\"0\"", "Tab", "Backspace", "F2", "Alt-P", "Ctrl-P", "Del"}) {
    ScriptedConsole console(key);
    console.Check([&console, key](const TextScreen& screen) {
      SCOPED_TRACE(key);
      EXPECT_EQ(console.Sounds(), (std::vector<SoundEvent>{{SoundEvent::kTone, 100, 1}}));
      // The refused key is not echoed: the page text, prompt row included, is as before.
      ExpectTextRows(screen, 1, kPageText);
    });
    console.Type("F10");
    Run();
    EXPECT_EQ(console.Tones(), 1) << key;
  }
  EXPECT_TRUE(visits.empty());
  EXPECT_TRUE(Entries().empty());
}

TEST_F(MainMenuTest, HowAScreenEndsDecidesTheSave) {
  struct Case {
    const char* name;
    std::string leave;
    bool saved;
  };
  const Case cases[] = {
      {"letter kept", "P", true},
      {"Esc code", kEscCode, true},
      {"other text", "anything", true},
      {"F1 code", kF1Code, false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(kConfigFileName);
    visits.clear();
    // The first visit ends as the case says. The second ends with F10, which saves nothing, so the
    // file on disk is the work of the first alone.
    leaves = {c.leave, kF10Code};
    ScriptedConsole console("\"p\" \"p\"");
    Run();
    ASSERT_EQ(visits.size(), 2u) << c.name;
    // The second visit starts from the file, or from the defaults again.
    EXPECT_EQ(visits[1].table[1], c.saved ? "EDITED" : "Sale Cat #1") << c.name;
    ConfigTable saved = DefaultTable();
    saved[1] = "EDITED";
    EXPECT_EQ(std::filesystem::exists(kConfigFileName), c.saved) << c.name;
    if (c.saved) {
      EXPECT_EQ(ReadFile(kConfigFileName), FileOf(saved)) << c.name;
    }
    ExpectExitScreen(console.Screen());
  }
}

TEST_F(MainMenuTest, ScreenReturningTheF10CodeEndsWithoutWriting) {
  leaves = {kF10Code};
  ScriptedConsole console("\"p\" \"p\"");
  Run();
  EXPECT_EQ(visits.size(), 1u);
  // The second p was never read, because the program ended straight from the screen without
  // another prompt. The edit of slot 1 was dropped with it.
  EXPECT_EQ(console.KeysLeft(), 1u);
  EXPECT_TRUE(Entries().empty());
  ExpectExitScreen(console.Screen());
}

TEST_F(MainMenuTest, LetterWithoutAScreenActsAsEsc) {
  // Both ways of lacking a screen end the same: the loaded table is saved and the menu comes back
  // for F10.
  for (const char* letter : {"n", "t"}) {
    // The file the first letter wrote would otherwise satisfy the check for the second.
    std::filesystem::remove(kConfigFileName);
    ScriptedConsole console(std::string("\"") + letter + "\" F10");
    Run();
    EXPECT_TRUE(visits.empty());
    EXPECT_EQ(ReadFile(kConfigFileName), FileOf(DefaultTable())) << letter;
  }
}

TEST_F(MainMenuTest, FileThatStopsTheProgramDoesSoWithTheMenuShown) {
  // Two lines are fewer than the slots, which stops the load.
  WriteFile(kConfigFileName, "one\r\ntwo\r\n");
  // No keys are scripted: the load fails before the prompt would read one.
  ScriptedConsole console;
  EXPECT_THROW(Run(), FileError);
  ExpectTextRows(console.Screen(), 3, {kPageText[2]});    // the title
  ExpectTextRows(console.Screen(), 18, {kPageText[17]});  // the last menu line
  ExpectTextRows(console.Screen(), 20, {"    ║" + std::string(69, ' ') + "║     "});  // the prompt comes after the load
  EXPECT_EQ(ReadFile(kConfigFileName), "one\r\ntwo\r\n");
}

TEST_F(MainMenuTest, FailedSaveStopsTheProgramAndKeepsTheFile) {
  const std::string old = ConfigBytes(std::vector<std::string>(kSlots, "old"));
  WriteFile(kConfigFileName, old);
  FaultyFiles files;
  // Fails the first write, once the temporary file exists, so the last check also shows that it
  // was cleaned up.
  files.Fail(Call::kWrite, 1, ENOSPC);
  ScriptedConsole console("Esc");
  try {
    Run();
    ADD_FAILURE() << "the save did not stop the program";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()), "ZT.CNF was not saved (the file is unchanged): No space left on device");
  }
  EXPECT_EQ(ReadFile(kConfigFileName), old);
  EXPECT_EQ(Entries(), std::set<std::string>{kConfigFileName});
}

// The notice of a save that another program's open file stopped, over the
// screen just left.
void ExpectHeldOpenNotice(const TextScreen& screen) {
  EXPECT_EQ(RowText(screen, 19, 19, 62), "   'ZT.CNF' IS IN USE BY ANOTHER PROGRAM    ");
  EXPECT_EQ(RowText(screen, 21, 19, 62), "  SAVE AGAIN OR DROP CHANGES (ENTER/ESC):   ");
  // Position 16 counts from 0, so this is columns 17 to 64: the box reaches two columns past the
  // text on either side. Rows 18 and 22 are its top and bottom.
  EXPECT_EQ(AttributeRow(screen, 18).substr(16, 48), std::string(48, 'R'));
  EXPECT_EQ(AttributeRow(screen, 22).substr(16, 48), std::string(48, 'R'));
  ExpectTextRows(screen, 2, {kPageText[1], kPageText[2], kPageText[3]});  // the page behind stays
  EXPECT_FALSE(screen.CursorVisible());
}

// Slots "old", or the defaults when there is no file, with the screen's edit.
std::string EditedFile(bool file) {
  ConfigTable table = DefaultTable();
  if (file)
    for (int slot = 1; slot <= kSlots; ++slot) table[slot] = "old";
  // After the loop, which has just set slot 1 to old as well.
  table[1] = "EDITED";
  return FileOf(table);
}

// Where the save meets the file held open: the replace of an old file, or
// the new name of a first one.
Call TakingTheName(bool file) { return file ? Call::kExchange : Call::kRenameNoReplace; }

TEST_F(MainMenuTest, SavingAgainAtTheHeldOpenNoticeWritesTheEditsByteForByte) {
  for (bool file : {true, false}) {
    const std::string old = file ? ConfigBytes(std::vector<std::string>(kSlots, "old")) : "";
    if (file) WriteFile(kConfigFileName, old);
    else std::remove(kConfigFileName);
    // Run while the notice waits: the old bytes are untouched, or there is still no file, and the
    // failed try left no temporary file behind.
    const auto unchanged = [&](const TextScreen& screen) {
      ExpectHeldOpenNotice(screen);
      if (file) {
        EXPECT_EQ(ReadFile(kConfigFileName), old);
      }
      EXPECT_EQ(Entries(), file ? std::set<std::string>{kConfigFileName} : std::set<std::string>{});
    };
    FaultyFiles files;
    // Held open at the first try and at the next: the notice comes back.
    files.HoldOpen(TakingTheName(file), 1).HoldOpen(TakingTheName(file), 2);
    // leaves is empty here, so the screen returns with its letter kept and the menu tries to save.
    ScriptedConsole console("\"p\"");
    console.Check(unchanged).Type("Enter").Check(unchanged).Type("Enter");
    console.Check([](const TextScreen& screen) { ExpectChoicePage(screen, {kPageText, kPageColours}, 20); });
    console.Type("F10");
    Run();
    EXPECT_EQ(ReadFile(kConfigFileName), EditedFile(file)) << file;
    EXPECT_EQ(Entries(), std::set<std::string>{kConfigFileName});
    EXPECT_EQ(files.Count(TakingTheName(file)), 3);
    EXPECT_TRUE(console.Sounds().empty());
    visits.clear();
  }
}

TEST_F(MainMenuTest, DroppingTheEditsAtTheHeldOpenNoticeKeepsTheFile) {
  struct Case {
    const char* key;
    bool ends;  // F10 ends the program, as it does on every page
  };
  for (const Case& c : {Case{"Esc", false}, Case{"F1", false}, Case{"F10", true}}) {
    const std::string old = ConfigBytes(std::vector<std::string>(kSlots, "old"));
    WriteFile(kConfigFileName, old);
    visits.clear();
    // The second visit goes back with F1, so that nothing saves after it.
    leaves = {"P", kF1Code};
    FaultyFiles files;
    files.HoldOpen(Call::kExchange, 1);
    ScriptedConsole console("\"p\"");
    console.Check([&](const TextScreen& screen) {
      ExpectHeldOpenNotice(screen);
      EXPECT_EQ(ReadFile(kConfigFileName), old);
    });
    console.Type(c.key);
    // Back at the menu, a second visit shows what was loaded. After F10 no more keys are needed,
    // since the program has ended at the notice.
    if (!c.ends) console.Type("\"p\" F10");
    Run();
    EXPECT_EQ(ReadFile(kConfigFileName), old) << c.key;
    EXPECT_EQ(Entries(), std::set<std::string>{kConfigFileName}) << c.key;
    EXPECT_EQ(files.Count(Call::kExchange), 1) << c.key;
    EXPECT_EQ(console.KeysLeft(), 0u) << c.key;
    EXPECT_TRUE(console.Sounds().empty()) << c.key;
    if (c.ends) {
      ExpectExitScreen(console.Screen());
      EXPECT_EQ(visits.size(), 1u);
    } else {
      ASSERT_EQ(visits.size(), 2u) << c.key;
      EXPECT_EQ(visits[1].table[1], "old") << "the next screen starts from the file, not the dropped edits";
    }
  }
}

TEST_F(MainMenuTest, OtherKeysAtTheHeldOpenNoticeSoundTheToneAndWait) {
  const std::string old = ConfigBytes(std::vector<std::string>(kSlots, "old"));
  WriteFile(kConfigFileName, old);
  FaultyFiles files;
  files.HoldOpen(Call::kExchange, 1);
  // p opens the screen, whose save meets the held file. At the notice y, the space, Down and the
  // pasted return are each refused, which makes the four tones; only then does Esc drop the edits.
  ScriptedConsole console("\"py \" Down");
  // A pasted return is not taken for the Enter key: the exchange count of 1 at the end shows that
  // no save was tried again.
  console.Paste(U"\r").Type("Esc F10");
  Run();
  ExpectOnlyErrorTones(console, 4);
  EXPECT_EQ(ReadFile(kConfigFileName), old);
  EXPECT_EQ(files.Count(Call::kExchange), 1);
}

TEST_F(MainMenuTest, AnyOtherFailureOfASaveAgainStillStopsTheProgram) {
  const std::string old = ConfigBytes(std::vector<std::string>(kSlots, "old"));
  WriteFile(kConfigFileName, old);
  FaultyFiles files;
  // The counts run on across both tries: write 1 belongs to the save that is then held open, and
  // write 2 to the one that Enter starts. The disk is full only for the second.
  files.HoldOpen(Call::kExchange, 1).Fail(Call::kWrite, 2, ENOSPC);
  ScriptedConsole console("\"p\" Enter");
  try {
    Run();
    ADD_FAILURE() << "the save did not stop the program";
  } catch (const FileHeldOpen&) {
    ADD_FAILURE() << "a full disk taken for a file held open";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()), "ZT.CNF was not saved (the file is unchanged): No space left on device");
  }
  EXPECT_EQ(ReadFile(kConfigFileName), old);
  EXPECT_EQ(Entries(), std::set<std::string>{kConfigFileName});
}

}  // namespace
}  // namespace zt::test
