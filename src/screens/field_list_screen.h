// The page behind the R and T letters of the main menu: a titled list of
// labelled fields, one per row, each editing one slot of the table. The two
// screens differ only in the values of a FieldListLayout.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "console/character_classes.h"
#include "console/double_box.h"
#include "core/config_table.h"

namespace zt {

struct FieldListLayout {
  int firstSlot;    // the slot of the first field; field k edits firstSlot + k - 1
  int firstRow;     // the row of the first field; one field a row below it
  int column;       // where every field starts
  int width;        // the field width, and the length slots are cut to on entry
  BoxPlace titleBox;
  std::string_view title;  // centred on the row inside the title box
  BoxPlace listBox;
  // One label per field, centred on the field's row and ending in width
  // dashes that stand exactly under the field; their number is the number
  // of fields.
  std::span<const std::string_view> labels;
  bool upperCaseAtEnd;  // the normal end turns a to z into A to Z before padding
};

// Every field of these pages takes every character.
inline constexpr int kFieldListClassMask = kClassAll;

// A slot's text after the normal end: turned to upper case where the layout
// says so (a to z only), then padded with blanks or cut to the field width.
std::string FinalFieldForm(std::string text, const FieldListLayout& layout);

// Draws the page, cuts the slots to the field width and edits them in turn:
// Enter, Esc, Down and every other ending key move on, Up goes back (with
// ErrorTone on the first field), and leaving the last field ends the screen
// with every slot padded to the field width. F1 or F10 on any field sets
// Choice to its code and returns at once with the slots as edited so far.
void FieldListScreen(ConfigTable& table, const FieldListLayout& layout);

}  // namespace zt
