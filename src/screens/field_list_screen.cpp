#include "screens/field_list_screen.h"

#include <string>
#include <utility>

#include "console/choice.h"
#include "console/double_box.h"
#include "console/edit_field.h"
#include "console/error_tone.h"
#include "console/field_text.h"
#include "console/footer.h"
#include "console/print_centered.h"
#include "platform/console.h"
#include "platform/keys/key.h"

namespace zt {
namespace {

constexpr int kFieldAttribute = 14;  // yellow on black
constexpr int kUpKey = -scan::kUp;
constexpr int kF1Key = -scan::kF1;
constexpr int kF10Key = -scan::kF10;

int FieldCount(const FieldListLayout& layout) { return static_cast<int>(layout.labels.size()); }

// Fields are counted from 0 here.
int SlotOf(const FieldListLayout& layout, int field) { return layout.firstSlot + field; }
int RowOf(const FieldListLayout& layout, int field) { return layout.firstRow + field; }

void DrawPage(const FieldListLayout& layout) {
  SetColours(15, 1);
  ClearScreen();
  // This page writes both footer rows itself, the rule in grey rather than
  // the white that DrawFooter's callers set.
  SetColours(7, 1);
  PrintCentered(24, FooterRule);
  SetColours(15, 0);
  DrawDoubleBox(layout.titleBox);
  PrintCentered(layout.titleBox.top + 1, layout.title);
  DrawDoubleBox(layout.listBox);
  SetColours(7, 0);
  for (int field = 0; field < FieldCount(layout); ++field) PrintCentered(RowOf(layout, field), layout.labels[field]);
  PrintCentered(25, FooterLegend);
}

// A slot longer than its field can only come from a ZT.CNF written by other
// means; the editor needs a text that fits its buffer.
void CutSlots(ConfigTable& table, const FieldListLayout& layout) {
  for (int field = 0; field < FieldCount(layout); ++field) {
    std::string& slot = table[SlotOf(layout, field)];
    if (static_cast<int>(slot.size()) > layout.width) slot.resize(layout.width);
  }
}

// Each value over its label's dashes; a short one leaves the rest of them showing.
void ShowValues(const ConfigTable& table, const FieldListLayout& layout) {
  SetColours(15, 0);
  for (int field = 0; field < FieldCount(layout); ++field) {
    Locate(RowOf(layout, field), layout.column);
    PrintText(WithoutTrailingBlanks(table[SlotOf(layout, field)]));
  }
}

// Runs the fields until the last is left or F1/F10 ends the screen; true on
// the normal end. Every edit is stored in its slot before the key is looked at.
bool EditFields(ConfigTable& table, const FieldListLayout& layout) {
  int field = 0;
  for (;;) {
    std::string& slot = table[SlotOf(layout, field)];
    std::string value = slot;
    EditField(value, layout.width, RowOf(layout, field), layout.column, kFieldListClassMask, 0, kFieldAttribute,
              KeyCode);
    slot = WithoutTrailingBlanks(value);
    if (KeyCode == kF1Key) {
      Choice = kF1Code;
      return false;
    }
    if (KeyCode == kF10Key) {
      Choice = kF10Code;
      return false;
    }
    if (KeyCode == kUpKey) {
      if (field == 0) ErrorTone();
      else --field;
    } else if (field == FieldCount(layout) - 1) {
      return true;
    } else {
      ++field;
    }
  }
}

void FinalPass(ConfigTable& table, const FieldListLayout& layout) {
  for (int field = 0; field < FieldCount(layout); ++field) {
    std::string& slot = table[SlotOf(layout, field)];
    slot = FinalFieldForm(std::move(slot), layout);
  }
}

}  // namespace

std::string FinalFieldForm(std::string text, const FieldListLayout& layout) {
  if (layout.upperCaseAtEnd) text = UpperCase(text);
  text.resize(static_cast<std::size_t>(layout.width), ' ');
  return text;
}

void FieldListScreen(ConfigTable& table, const FieldListLayout& layout) {
  DrawPage(layout);
  CutSlots(table, layout);
  ShowValues(table, layout);
  if (EditFields(table, layout)) FinalPass(table, layout);
}

}  // namespace zt
