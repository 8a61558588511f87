#include "screens/print_chars_screen.h"

#include <string>
#include <string_view>

#include "console/choice.h"
#include "console/double_box.h"
#include "console/footer.h"
#include "console/get_choice.h"
#include "console/print_centered.h"
#include "console/prompt_box.h"
#include "platform/console.h"
#include "screens/page_lines.h"

namespace zt {
namespace {

// The graphic sets first, then the text sets: the choice page pairs set k
// with set k + 3 on one band of sample rows.
constexpr PrintCharSet kSets[] = {
    {'A', '\xC4', '\xB1', '\xB1'},  // light rule, medium shade
    {'B', '\xC4', '\xDB', '\xDB'},  // light rule, full block
    {'C', '\xC4', '\xF0', '\xF0'},  // light rule, triple bar
    {'D', '=', '\\', '/'},
    {'E', '-', '<', '>'},
    {'F', '-', '|', '|'},  // the defaults
};
constexpr int kGraphicSets = 3;

constexpr std::string_view kExplanationTitle = "SET UP 'ZT.EXE' TO USE GRAPHIC OR TEXT CHARACTERS";

constexpr PageLine kExplanation[] = {
    {5, " This routine will configure ZT.EXE for printouts with Extended "},
    {6, " Graphic characters or with Non-Graphic (Text) characters.      "},
    {8, " WARNING: Some Printers/Computers are NOT capable of printing   "},
    {9, " Graphic Characters. If you choose one of the Graphic Character "},
    {10, " selections, and afterwards ZT.EXE won't run or print properly, "},
    {11, " then come back to here and choose a 'TEXT' selection.          "},
    {13, " ZT.EXE's default setting is to print using 'TEXT' Characters.  "},
    {14, " To reset ZT.EXE to ALL original defaults, simply erase the file"},
    {15, " called 'ZT.CNF' which this program either creates or modifys.  "},
};

constexpr std::string_view kContinuePrompt = " CONTINUE OR QUIT (C/Q): ";

constexpr PageLine kChoiceHeadings[] = {
    {3, "PRINT USING GRAPHIC CHARACTERS - A, B, or C"},
    {4, "PRINT USING 'TEXT'  CHARACTERS - D, E, or F"},
};

constexpr PageLine kSampleHeading = {10, "    GRAPHICS                                NORMAL TEXT"};
constexpr int kFirstSampleRow = 12;  // then every fourth row, one band of three rows per pair of sets
constexpr int kSampleGap = 10;       // blanks between the graphic half and the text half
constexpr int kSampleWidth = 28;     // characters of a rule or a band

constexpr std::string_view kSelectionPrompt = "MAKE YOUR SELECTION (A/B/C/D/E/F): ";

std::string RuleHalf(const PrintCharSet& set) { return std::string(4, ' ') + std::string(kSampleWidth, set.rule); }

std::string BandHalf(const PrintCharSet& set) {
  return std::string{set.letter} + " - " + std::string(kSampleWidth / 2, set.left) +
         std::string(kSampleWidth / 2, set.right);
}

std::string SampleRow(const std::string& graphicHalf, const std::string& textHalf) {
  return graphicHalf + std::string(kSampleGap, ' ') + textHalf;
}

void PrintSamples() {
  for (int k = 0; k < kGraphicSets; ++k) {
    const PrintCharSet& graphic = kSets[k];
    const PrintCharSet& text = kSets[k + kGraphicSets];
    const int row = kFirstSampleRow + 4 * k;
    PrintCentered(row, SampleRow(RuleHalf(graphic), RuleHalf(text)));
    PrintCentered(row + 1, SampleRow(BandHalf(graphic), BandHalf(text)));
    PrintCentered(row + 2, SampleRow(RuleHalf(graphic), RuleHalf(text)));
  }
}

// True when the user goes on to the choice page (C or Esc); otherwise
// Choice holds the F1 or F10 code for the main loop.
bool ExplanationPage() {
  SetColours(15, 1, 9);
  ClearScreen();
  DrawFooter();
  SetColours(15, 0);
  DrawDoubleBox(2, 3, 17, 78);
  PrintCentered(3, kExplanationTitle);
  SetColours(14, 0);
  PrintLines(kExplanation);
  ShowPromptBox(kContinuePrompt);
  GetChoice("CQ");
  if (Choice == "Q") Choice = kF10Code;  // quitting here ends the whole program
  return Choice != kF1Code && Choice != kF10Code;
}

void ChoicePage(ConfigTable& table) {
  SetColours(15, 1);  // the border keeps the colour the explanation page gave it
  ClearScreen();
  DrawFooter();
  SetColours(15, 0);
  DrawDoubleBox(2, 10, 7, 70);
  SetColours(14, 0);
  PrintLines(kChoiceHeadings);
  SetColours(0, 7);
  DrawDoubleBox(9, 1, 23, 80);
  PrintCentered(kSampleHeading.row, kSampleHeading.text);
  PrintSamples();
  SetColours(15, 0);
  PrintCentered(6, kSelectionPrompt);
  GetChoice("ABCDEF");
  for (const PrintCharSet& set : kSets) {
    if (Choice != std::string{set.letter}) continue;
    table[FormRuleChar] = std::string{set.rule};
    table[FormLeftChar] = std::string{set.left};
    table[FormRightChar] = std::string{set.right};
  }
}

}  // namespace

std::span<const PrintCharSet> PrintCharSets() { return kSets; }

void PrintCharsScreen(ConfigTable& table) {
  if (ExplanationPage()) ChoicePage(table);
}

}  // namespace zt
