/*
 * Decides what a slot would store for a given value, or why it is refused. RuleOn finds the kind
 * of slot (list field, number field, flag or print character) and hands the value to that kind's
 * rule, which fills a Ruling: a refusal leaves stored empty, while a warning or a cut comes with a
 * stored value. ValueOfLine uses the same lookups to choose which blanks to drop from a line, and
 * the PrintSet functions match characters or a letter against the table of sets.
 */
#include "commands/slot_rules.h"

#include <cstdint>
#include <cstdio>

#include "console/character_classes.h"
#include "console/field_text.h"
#include "core/config_table.h"
#include "screens/category_names_screen.h"
#include "screens/numbers_screen.h"
#include "screens/numeric_value.h"
#include "screens/tax_screens.h"
#include "screens/terms_screen.h"

namespace zt {
namespace {

struct ClassName {
  int bit;
  std::string_view name;
};

// The character classes of the fields (line_edit_model.h) as a message names them.
constexpr ClassName kClassNames[] = {
    {kClassLetters, "letters"}, {kClassDigits, "digits"}, {kClassSymbols, "punctuation and symbols"},
    {kClassBlank, "blanks"},    {kClassHigh, "PC characters from 128 up"},
};

std::string NameOfClass(int bit) {
  for (const ClassName& cls : kClassNames)
    if (cls.bit == bit) return std::string(cls.name);
  // Bit 0, which CharacterClassBit gives a control character, matches no entry and ends here.
  return "control characters";
}

// "digits", "digits, punctuation and symbols", ...
std::string NamesOfMask(int classMask) {
  std::string names;
  for (const ClassName& cls : kClassNames) {
    if ((classMask & cls.bit) == 0) continue;
    if (!names.empty()) names += ", ";
    names += cls.name;
  }
  return names;
}

// The first byte the field cannot take, as a refusal; false when it takes them all.
bool RefuseUntypable(std::string_view value, int classMask, Ruling& ruling) {
  for (const char c : value) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (CanType(byte, classMask)) continue;
    // A control character has no bit, so even a mask of kClassAll does not let it through; it gets
    // its own wording because no change of field would help.
    const int bit = CharacterClassBit(byte);
    ruling.refusal = bit == 0 ? "no field takes control characters"
                              : "the field takes only " + NamesOfMask(classMask) + ", not " + NameOfClass(bit);
    ruling.offending = std::string(1, c);
    return true;
  }
  return false;
}

std::string Characters(int count) { return std::to_string(count) + (count == 1 ? " character" : " characters"); }

// The fields of a layout fill consecutive slots from firstSlot, one for each label: a firstSlot of
// 1 with 10 labels would cover slots 1 to 10. nullptr means the slot is in neither list.
const FieldListLayout* ListOf(int slot) {
  for (const FieldListLayout* layout : {&CategoryNamesLayout(), &TermsLayout()}) {
    const int fields = static_cast<int>(layout->labels.size());
    if (slot >= layout->firstSlot && slot < layout->firstSlot + fields) return layout;
  }
  return nullptr;
}

const NumberField* NumberOf(int slot) {
  for (const NumberField& field : NumberFields())
    if (field.slot == slot) return &field;
  return nullptr;
}

// A name or a term: what the normal end of its screen stores, the value cut
// to the field as the screen cuts a longer slot.
Ruling OnListField(const FieldListLayout& layout, std::string_view value) {
  Ruling ruling;
  ruling.width = layout.width;
  if (RefuseUntypable(value, kFieldListClassMask, ruling)) return ruling;
  // Measured on the value as given, before FinalFieldForm. A value exactly as long as the field is
  // not cut, and a longer one is still accepted, unlike in a number field.
  ruling.cut = static_cast<int>(value.size()) > layout.width;
  ruling.stored = FinalFieldForm(std::string(value), layout);
  return ruling;
}

// %g keeps six significant digits and drops trailing zeros, so .07 shows as 0.07 and 7 as 7; the
// result fits well within the buffer.
std::string NumberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// A number field: the field's classes and width, then its after-editing
// rule, which tidies the value and may refuse it.
Ruling OnNumberField(const NumberField& field, std::string_view value) {
  Ruling ruling;
  ruling.width = field.width;
  if (RefuseUntypable(value, field.classMask, ruling)) return ruling;
  // The length is checked before afterEditing tidies the copy, so a value that is too long is
  // refused however short its tidied form would be.
  if (static_cast<int>(value.size()) > field.width) {
    ruling.refusal = "longer than its field of " + Characters(field.width);
    return ruling;
  }
  std::string slot(value);
  // afterEditing works on the copy in place, so the number in either message below is read from
  // the text as it leaves it.
  if (!field.afterEditing(slot)) {
    ruling.refusal = "its numeric value, " + NumberText(NumericValue(slot)) + ", is above the highest rate, " +
                     NumberText(kHighestTaxRate) + " (rates are fractions: 5% is .05)";
    return ruling;
  }
  // The warning does not stop the value: stored is still set below, and it is for the caller to
  // accept or refuse it.
  if (field.slot == SalesTaxRate && !IsWholeNumber(slot))
    ruling.warning = "its numeric value, as ZT.EXE and the screen read it, is " + NumberText(NumericValue(slot)) +
                     ": only the number it begins with counts (a decimal point, no comma or percent sign: 7% is .07)";
  ruling.stored = std::move(slot);
  return ruling;
}

// The two answers of a tax screen store these words; either case is taken here.
Ruling OnFlag(std::string_view value) {
  // The upper-case form is both compared and stored, so "true" goes into the slot as TRUE.
  const std::string upper = UpperCase(value);
  Ruling ruling;
  ruling.width = static_cast<int>(kNoTaxFlag.size());
  if (upper == kNoTaxFlag || upper == kTaxFlag) ruling.stored = upper;
  else ruling.refusal = "it takes " + std::string(kTaxFlag) + " or " + std::string(kNoTaxFlag);
  return ruling;
}

// Exactly one byte is taken, so an empty value is refused as well as a longer one. Whether the
// three characters belong to one set is not asked here.
Ruling OnPrintChar(std::string_view value) {
  Ruling ruling;
  ruling.width = 1;
  if (value.size() == 1) ruling.stored = std::string(value);
  else ruling.refusal = "it takes one character";
  return ruling;
}

// Flags and print characters are in neither lookup and give false, so ValueOfLine trims them at
// both ends.
bool TakesBlanks(int slot) {
  if (ListOf(slot) != nullptr) return CanType(' ', kFieldListClassMask);
  if (const NumberField* field = NumberOf(slot)) return CanType(' ', field->classMask);
  return false;
}

}  // namespace

// The print-character rule is the fallback for any slot the earlier tests do not claim, so a
// number outside 1 to 30 would end there too; the caller must pass a real slot.
Ruling RuleOn(int slot, std::string_view value) {
  if (const FieldListLayout* layout = ListOf(slot)) return OnListField(*layout, value);
  if (const NumberField* field = NumberOf(slot)) return OnNumberField(*field, value);
  if (slot == TaxOnLabor || slot == TaxOnShipping) return OnFlag(value);
  return OnPrintChar(value);
}

// Where blanks can be typed, leading ones are part of the value: " Net 30 " in a term gives " Net
// 30", while " A " in a print character gives "A".
std::string ValueOfLine(int slot, std::string_view line) {
  return TakesBlanks(slot) ? WithoutTrailingBlanks(line) : Trimmed(line);
}

// Each character is compared as a view of length one, so an empty or longer argument matches no
// set, and all three must come from the same set.
std::optional<PrintCharSet> PrintSetOf(std::string_view rule, std::string_view left, std::string_view right) {
  for (const PrintCharSet& set : PrintCharSets())
    if (rule == std::string_view(&set.rule, 1) && left == std::string_view(&set.left, 1) &&
        right == std::string_view(&set.right, 1))
      return set;
  return std::nullopt;
}

std::optional<PrintCharSet> PrintSetOfLetter(std::string_view letter) {
  // This test also guards the index below, which needs a first character; "b" then finds set B,
  // and "" or "AB" finds none.
  if (letter.size() != 1) return std::nullopt;
  for (const PrintCharSet& set : PrintCharSets())
    if (UpperCase(letter)[0] == set.letter) return set;
  return std::nullopt;
}

}  // namespace zt
