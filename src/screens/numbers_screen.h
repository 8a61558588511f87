#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/config_table.h"

namespace zt {

// The screen behind main-menu letter N: the starting customer and invoice
// numbers, the number of printed copies and the sales tax rate (slots 12,
// 13, 19 and 30), one field under the other. Enter goes on, Up goes back;
// each slot is tidied as its field is left, whatever key left it, and a tax
// rate above 0.999 keeps the user in its field.
//
// Choice is never changed: F1 and F10 on the two number fields only cut the
// sequence short, so the main loop saves what was edited and F10 here does
// not end the program. Slots of fields never reached keep their values of
// entry, untidied.
void NumbersScreen(ConfigTable& table);

// The highest sales tax rate the screen lets the user leave, by the
// numeric value of the text (numeric_value.h).
inline constexpr double kHighestTaxRate = 0.999;

// One field of the screen, in the order the user meets them.
struct NumberField {
  Slot slot;
  int row;
  int width;
  int classMask;
  std::string_view label;  // its place-holder stands where the field is
  void (*shownAs)(std::string&);  // how the page shows the value of entry
  int helpBlanks;                 // 0: the field keeps the help line it finds
  std::string_view help;
  void (*beforeEditing)(std::string&);
  // Tidies the slot once the edited text is stored in it, and tells
  // whether the field may be left with it.
  bool (*afterEditing)(std::string&);
  bool showsEmptied;    // an emptied field shows the value it now stands for
  bool exitKeysReturn;  // F1 and F10 end the screen rather than go on
};

std::span<const NumberField> NumberFields();

}  // namespace zt
