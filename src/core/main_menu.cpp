#include "core/main_menu.h"

#include <algorithm>
#include <string_view>

#include "console/choice.h"
#include "console/double_box.h"
#include "console/error_tone.h"
#include "console/footer.h"
#include "console/get_choice.h"
#include "console/print_centered.h"
#include "console/prompt_box.h"
#include "core/config_file.h"
#include "core/file_error.h"
#include "platform/console.h"

namespace zt {
namespace {

constexpr std::string_view kTitle = "C O N F I G U R E   Z E T A   T I L L";
constexpr std::string_view kPrompt = "Enter '1st LETTER' Of Your Selection: ";
constexpr std::string_view kLetters = "LNPRST";
constexpr std::string_view kHeldOpenNotice = "'ZT.CNF' IS IN USE BY ANOTHER PROGRAM";
constexpr std::string_view kHeldOpenPrompt = "SAVE AGAIN OR DROP CHANGES (ENTER/ESC): ";

struct MenuLine {
  int row;
  std::string_view text;  // 64 bytes each
};

constexpr MenuLine kMenuLines[] = {
    {8, "PRINTING ----- Print Forms Using GRAPHIC Or TEXT Characters     "},
    {10, "RENAME ------- Rename Sales Categories On Screens & Forms       "},
    {12, "LABOR TAX ---- Sales Tax Charges (Yes/No) On LABOR Charges      "},
    {14, "SHIPPING TAX - Sales Tax Charges (Yes/No) On SHIPPING Charges   "},
    {16, "NUMBERS ------ Sales Tax Rate, Inv#/Cust#, Num Printed Invoices "},
    {18, "TERMS & COND - Enter Your Own Terms For Payment Of Invoices     "},
};

void DrawMainMenu() {
  SetColours(15, 1, 9);
  ClearScreen();
  DrawFooter();
  SetColours(15, 0);
  DrawDoubleBox(2, 18, 4, 62);
  PrintCentered(3, kTitle);
  DrawDoubleBox(6, 5, 22, 76);
  SetColours(14, 0);
  for (const MenuLine& line : kMenuLines) PrintCentered(line.row, line.text);
}

// The screen of the letter GetChoice accepted; after Esc, or for a letter
// without a screen, none runs and the pass goes on to the save.
void RunScreen(std::span<const MenuScreen> screens, ConfigTable& table) {
  if (Choice.size() != 1) return;
  const auto screen = std::find_if(screens.begin(), screens.end(),
                                   [](const MenuScreen& s) { return s.letter == Choice[0]; });
  if (screen != screens.end() && screen->run != nullptr) screen->run(table);
}

// Loads the table afresh and leaves what the load found in KeyCode, as the
// pages read it until the prompt sets it back to 0: -1 for ZT.CNF, 0 for
// the defaults.
void LoadSettings(ConfigTable& table) {
  KeyCode = LoadConfigTable(table) == LoadedFrom::kFile ? -1 : 0;
}

enum class AfterSave { kNextPass, kExit };

// What the user makes of a save that another program's open file stopped,
// over the screen just left: Enter saves again; Esc and F1 drop the
// screen's edits (the next load reads the file as it is); F10 ends the
// program without writing, as it does everywhere.
enum class HeldOpenAnswer { kSaveAgain, kDrop, kExit };

HeldOpenAnswer AskAboutHeldOpenFile() {
  ShowNoticeBox(kHeldOpenNotice, kHeldOpenPrompt);
  for (;;) {
    const UserInput input = WaitInput();
    if (!input.paste) {
      const std::string key = KeyText(input.key);
      if (key == "\r") return HeldOpenAnswer::kSaveAgain;
      if (key == kEscCode || key == kF1Code) return HeldOpenAnswer::kDrop;
      if (key == kF10Code) return HeldOpenAnswer::kExit;
    }
    ErrorTone();
  }
}

// Another program holding ZT.CNF open (ZT.EXE may, for a moment) is no
// reason to lose the screen's edits, so that failure is asked about; every
// other failure ends the program as a FileError does.
AfterSave SaveSettings(const ConfigTable& table) {
  for (;;) {
    try {
      SaveConfigTable(table);
      return AfterSave::kNextPass;
    } catch (const FileHeldOpen&) {
      const HeldOpenAnswer answer = AskAboutHeldOpenFile();
      if (answer == HeldOpenAnswer::kDrop) return AfterSave::kNextPass;
      if (answer == HeldOpenAnswer::kExit) return AfterSave::kExit;
    }
  }
}

void ExitSequence() {
  SetColours(7, 0, 0);
  ClearScreen();
}

}  // namespace

void MainMenu(std::span<const MenuScreen> screens) {
  ConfigTable table;  // 30 empty slots until the first load
  for (;;) {
    // The page comes before the file, so that a file that stops the program
    // does so with the main menu on the screen.
    DrawMainMenu();
    LoadSettings(table);
    SetColours(15, 0);
    PrintCentered(20, kPrompt);
    GetChoice(kLetters);
    if (Choice == kF1Code) {
      ErrorTone();
      continue;
    }
    if (Choice == kF10Code) break;
    RunScreen(screens, table);
    if (Choice == kF1Code) continue;  // the next load drops the screen's edits
    if (Choice == kF10Code) break;
    if (SaveSettings(table) == AfterSave::kExit) break;
  }
  ExitSequence();
}

}  // namespace zt
