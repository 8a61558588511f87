/*
 * Runs both sales tax pages through one procedure. A constant layout gives the slot, boxes, texts
 * and rows; DrawPage paints the page from it, then GetChoice waits for a key and leaves the answer
 * in the shared Choice, which TaxScreen turns into the flag's text. The two public functions
 * differ only in the layout they pass.
 */
#include "screens/tax_screens.h"

#include <span>
#include <string_view>

#include "console/choice.h"
#include "console/double_box.h"
#include "console/footer.h"
#include "console/get_choice.h"
#include "console/print_centered.h"
#include "platform/console.h"
#include "screens/page_lines.h"

namespace zt {
namespace {

// What tells the two tax screens apart; the procedure is one.
struct TaxScreenLayout {
  Slot flagSlot;
  BoxPlace titleBox;
  BoxPlace textBox;
  std::string_view title;  // on row 3, inside the title box
  // A view only: the lines must live as long as the layout, as the constant arrays below do.
  std::span<const PageLine> explanation;
  PageLine optionA;  // stores kNoTaxFlag
  PageLine optionB;  // stores kTaxFlag
  int promptRow;
};

// The lines are all 62 characters, trailing blanks included, so that centring gives them one left
// edge.
constexpr PageLine kLaborExplanation[] = {
    {8, "In some States, LABOR CHARGES are never included in Sales Tax "},
    {9, "calculations. In other States, Labor Charges ARE taxable SOME "},
    {10, "of the time and in still other States Labor Charges are always"},
    {11, "subject to Sales Tax. This routine lets you set up 'ZT.EXE' to"},
    {12, "work according to your own State's regulations in this matter."},
};

constexpr TaxScreenLayout kLaborLayout{
    .flagSlot = TaxOnLabor,
    .titleBox = {2, 25, 4, 55},
    .textBox = {6, 7, 20, 75},
    .title = "SALES TAX & LABOR CHARGES",
    .explanation = kLaborExplanation,
    .optionA = {14, "A - NO LABOR TAX - Never Charge Sales Tax On Labor Charges    "},
    .optionB = {15, "B - TAX ON LABOR - Charge Tax On Labor When Account Is Taxable"},
    .promptRow = 17,
};

// Padded to 64 characters for the same reason. No entry has row 11, which leaves a blank row
// between the two paragraphs.
constexpr PageLine kShippingExplanation[] = {
    {8, "In some places, SHIPPING charges are never included in Sales Tax"},
    {9, "calculations. In other places (like Canada) Shipping Charges ARE"},
    {10, "sometimes subject to Sales Tax charges.                         "},
    {12, "This routine lets you set up 'ZT.EXE' to work according to your "},
    {13, "own local regulations governing this matter.                    "},
};

// The rows must fall between the text box's edges at 6 and 20: explanation 8 to 13, options 15 and
// 16, prompt 18.
constexpr TaxScreenLayout kShippingLayout{
    .flagSlot = TaxOnShipping,
    .titleBox = {2, 25, 4, 57},
    .textBox = {6, 5, 20, 77},
    .title = "SALES TAX & SHIPPING CHARGES",
    .explanation = kShippingExplanation,
    .optionA = {15, "A - NO SHIPPING TAX - NO Sales Tax On Shipping Charges "},
    .optionB = {16, "B - TAX ON SHIPPING - YES Sales Tax On Shipping Charges"},
    .promptRow = 18,
};

constexpr std::string_view kPrompt = "ENTER YOUR SELECTION (A/B): ";

void DrawPage(const TaxScreenLayout& layout) {
  SetColours(15, 1, 9);
  ClearScreen();
  DrawFooter();
  SetColours(15, 0);
  DrawDoubleBox(layout.titleBox);
  DrawDoubleBox(layout.textBox);
  // PrintCentered uses the colours in force, so the order of these calls decides which texts are
  // highlighted: the options get 15, the rest 14.
  SetColours(14, 0);
  PrintCentered(3, layout.title);
  PrintLines(layout.explanation);
  SetColours(15, 0);
  PrintCentered(layout.optionA.row, layout.optionA.text);
  PrintCentered(layout.optionB.row, layout.optionB.text);
  SetColours(14, 0);
  PrintCentered(layout.promptRow, kPrompt);
}

void TaxScreen(ConfigTable& table, const TaxScreenLayout& layout) {
  DrawPage(layout);
  GetChoice("AB");
  // Esc, F1 and F10 match neither letter, so the slot keeps its text and Choice goes back to the
  // caller as it is.
  if (Choice == "A") table[layout.flagSlot] = kNoTaxFlag;
  else if (Choice == "B") table[layout.flagSlot] = kTaxFlag;
}

}  // namespace

void LaborTaxScreen(ConfigTable& table) { TaxScreen(table, kLaborLayout); }

void ShippingTaxScreen(ConfigTable& table) { TaxScreen(table, kShippingLayout); }

}  // namespace zt
