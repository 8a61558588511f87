#include "screens/numbers_screen.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "console/choice.h"
#include "console/double_box.h"
#include "console/character_classes.h"
#include "console/edit_field.h"
#include "console/error_tone.h"
#include "console/field_text.h"
#include "console/footer.h"
#include "console/print_centered.h"
#include "platform/console.h"
#include "platform/keys/key.h"
#include "screens/numeric_value.h"

namespace zt {
namespace {

constexpr int kValueColumn = 60;  // every field and current value starts here
constexpr int kHelpRow = 18;
constexpr int kTaxRateRow = 14;
constexpr int kDigitsAndSymbols = kClassDigits | kClassSymbols;
constexpr int kFieldAttribute = 14;    // yellow on black
constexpr int kNumberWidth = 6;

constexpr std::string_view kStartNumberHelp = "(To Start With '1000', Enter '999')";

// The table's rules change the slot in place.
void TrimRight(std::string& text) { text = WithoutTrailingBlanks(text); }
void Trim(std::string& text) { text = Trimmed(text); }

void TaxRateOrDefault(std::string& slot) {
  if (slot.empty()) slot = ".050";
  Trim(slot);
}

// The after-editing rules tidy the slot and tell whether it may be left.
bool StartNumber(std::string& slot) {
  if (slot.empty()) slot = "0";
  slot.resize(kNumberWidth, ' ');
  return true;
}

bool AtLeastOneCopy(std::string& slot) {
  if (NumericValue(slot) == 0) slot = "1";
  return true;
}

bool TaxRateAtMostLimit(std::string& slot) {
  if (slot.empty()) slot = ".000";
  return NumericValue(slot) <= kHighestTaxRate;
}

constexpr NumberField kFields[] = {
    {StartCustomerNumber, 8, kNumberWidth, kClassDigits, "Enter 'STARTING' Customer ID Number.....:   ------",
     TrimRight, 0, "", TrimRight, StartNumber, false, true},
    {StartInvoiceNumber, 10, kNumberWidth, kClassDigits, "Enter 'STARTING' Invoice Number.........:   ------",
     TrimRight, 75, kStartNumberHelp, TrimRight, StartNumber, false, true},
    {InvoiceCopies, 12, 1, kClassDigits, "Print How Many Copies Of Each Invoice?..:   -     ",
     Trim, 50, "(Enter The Number Of Copies Needed For Printed Invoices)", Trim, AtLeastOneCopy, false, false},
    {SalesTaxRate, kTaxRateRow, 5, kDigitsAndSymbols, "Enter Your Sales Tax Percentage Rate....:   .---- ",
     Trim, 70, "(eg: 5% =.05   6.5% =.065   6.25% = .0625   10% =.10   12.5% =.125)", TaxRateOrDefault,
     TaxRateAtMostLimit, true, false},
};
constexpr std::size_t kFieldCount = std::size(kFields);

void DrawNumbersPage(const ConfigTable& table) {
  SetColours(15, 1);
  ClearScreen();
  PrintCentered(kHelpRow, kStartNumberHelp);
  DrawFooter();
  SetColours(15, 0);
  DrawDoubleBox(2, 20, 4, 61);
  DrawDoubleBox(6, 7, 16, 75);
  SetColours(14, 0);
  PrintCentered(3, "SET STARTING NUMBERS & COPIES");
  for (const NumberField& field : kFields) PrintCentered(field.row, field.label);
  SetColours(15, 0);
  for (const NumberField& field : kFields) {
    std::string value = table[field.slot];
    field.shownAs(value);
    Locate(field.row, kValueColumn, false);
    PrintText(value);
  }
  SetColours(14, 0);
}

// The blanks go first and may be narrower than the help they replace, so
// the ends of a longer help line can stay visible around a shorter one.
void ShowHelp(const NumberField& field) {
  if (field.helpBlanks == 0) return;
  SetColours(15, 1);
  PrintCentered(kHelpRow, std::string(static_cast<std::size_t>(field.helpBlanks), ' '));
  PrintCentered(kHelpRow, field.help);
  SetColours(14, 0);
}

// Runs one field from its help line to its tidied slot; false when the
// slot's value is refused and the field must be edited again.
bool EditNumberField(ConfigTable& table, const NumberField& field) {
  ShowHelp(field);
  std::string& slot = table[field.slot];
  field.beforeEditing(slot);
  std::string value = slot;
  EditField(value, field.width, field.row, kValueColumn, field.classMask, 0, kFieldAttribute, KeyCode);
  slot = value;
  const bool mayLeave = field.afterEditing(slot);
  // Over the emptied field's fill, in the fields' own colours.
  if (field.showsEmptied && value.empty()) {
    Locate(field.row, kValueColumn);
    PrintText(slot);
  }
  return mayLeave;
}

// Up goes back, staying on the first field; every other key goes on, and
// going on from the last field is the return.
std::size_t NextField(std::size_t field, std::int16_t key) {
  if (key == -scan::kUp) return field == 0 ? 0 : field - 1;
  if ((key == -scan::kF1 || key == -scan::kF10) && kFields[field].exitKeysReturn) return kFieldCount;
  return field + 1;
}

}  // namespace

std::span<const NumberField> NumberFields() { return kFields; }

void NumbersScreen(ConfigTable& table) {
  DrawNumbersPage(table);
  std::size_t field = 0;
  while (field < kFieldCount) {
    if (EditNumberField(table, kFields[field])) {
      field = NextField(field, KeyCode);
    } else {
      ErrorTone();
    }
  }
}

}  // namespace zt
