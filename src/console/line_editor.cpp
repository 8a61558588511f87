#include "console/line_editor.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "console/editor_options.h"
#include "console/line_edit_model.h"
#include "platform/console.h"

namespace zt {
namespace {

struct Field {
  int row;
  int column;
  std::uint8_t attribute;
};

// The cells are written straight into the screen, so the cursor stays put.
void DrawField(const Field& field, const EditState& state, char fillChar) {
  std::string cells = state.buffer.substr(0, static_cast<std::size_t>(state.length));
  cells.resize(state.buffer.size(), fillChar);
  PokeCells(field.row, field.column, cells, field.attribute);
}

// Just past a full field that ends on column 80 there is no cell, so the
// cursor is shown on column 80 instead; the position in the field stays.
void PlaceCursor(const Field& field, const EditState& state) {
  Locate(field.row, std::min(field.column + state.position, kColumns));
}

CursorShape ModeShape() { return InsertToggle() ? CursorShape::kInsert : CursorShape::kOvertype; }

void Show(const EditEffect& effect, const Field& field, const EditState& state, char fillChar) {
  if (effect.flipInsert) SetInsertToggle(!InsertToggle());
  if (effect.redraw) DrawField(field, state, fillChar);
  if (effect.placeCursor) PlaceCursor(field, state);
  if (effect.shape) SetCursorShape(*effect.shape);
  if (effect.bell) Bell();
}

// A paste types its first line into this field, one character at a time.
void TypePaste(std::u32string_view text, const Field& field, EditState& state, const EditRules& rules) {
  for (char32_t character : text) {
    if (character == U'\r' || character == U'\n') break;
    Show(HandlePastedCharacter(state, rules, InsertToggle(), character), field, state, rules.options.fillChar);
  }
}

std::int16_t RunEdit(const Field& field, EditState& state, const EditRules& rules) {
  DrawField(field, state, rules.options.fillChar);
  PlaceCursor(field, state);
  SetCursorShape(ModeShape());
  SetCursorVisible(true);
  for (;;) {
    // WaitInput has flipped the toggle already when the key is Ins.
    UserInput input = WaitInput();
    if (input.paste) {
      TypePaste(*input.paste, field, state, rules);
      continue;
    }
    EditEffect effect = HandleKey(state, rules, InsertToggle(), input.key);
    Show(effect, field, state, rules.options.fillChar);
    if (effect.endCode) return *effect.endCode;
  }
}

}  // namespace

void LineEditor(std::string& buffer, std::int16_t& length, int classMask, int mustFill, int attribute,
                std::int16_t& keyCode) {
  const CursorShape shape = GetCursorShape();
  const bool visible = CursorVisible();
  const Field field{CursorRow(), CursorColumn(), static_cast<std::uint8_t>(attribute & 0xFF)};
  if (buffer.empty()) {
    keyCode = 0;
    return;
  }
  const EditRules rules{CurrentEditorOptions(), classMask, mustFill != 0};
  EditState state = StartEdit(buffer, length);
  keyCode = RunEdit(field, state, rules);
  buffer = std::move(state.buffer);
  length = static_cast<std::int16_t>(state.length);
  SetCursorShape(shape);
  SetCursorVisible(visible);
}

}  // namespace zt
