// The line editor's rules as a pure function: one edit's state and one key
// in, the new state and what the console has to show out. Nothing here
// touches the console, so every rule can be tried from a table of cases.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/character_classes.h"
#include "console/editor_options.h"
#include "platform/keys/key.h"
#include "platform/text_screen.h"

namespace zt {

// One edit. buffer's size is the field width and never changes; its first
// length bytes are the text. 0 <= position <= length <= width always holds:
// position width puts the cursor on the cell just right of a full field.
struct EditState {
  std::string buffer;
  int length = 0;
  int position = 0;
  bool quickPrefix = false;  // on from Ctrl-Q until the next other key is handled
};

// What an edit reads once, at its start.
struct EditRules {
  EditorOptions options;
  int classMask = 0;  // only the low byte counts
  bool mustFill = false;
};

// What the console has to do after one key, in this order: flip the Insert
// toggle, redraw the field, place the cursor, set its shape, ring the bell;
// endCode set means the edit is over with that key code.
struct EditEffect {
  bool flipInsert = false;
  bool redraw = false;
  bool placeCursor = false;
  std::optional<CursorShape> shape = std::nullopt;
  bool bell = false;
  std::optional<std::int16_t> endCode = std::nullopt;
  bool operator==(const EditEffect&) const = default;
};

// The state an edit starts in: the cursor just after the text. A length
// outside 0..width is brought inside it, so that the invariant holds
// whatever the caller passed.
EditState StartEdit(std::string buffer, int length);


// Handles one key. insert is the Insert toggle as it stands now, after the
// keyboard has flipped it for an Ins that it delivered.
EditEffect HandleKey(EditState& state, const EditRules& rules, bool insert, KeyPair key);

// Handles one character of a paste (a Unicode code point). One that can be
// typed (a printable code page 437 character) is typed; any other, a
// control included, is refused like a refused key, so that a paste never
// moves, ends or switches anything. The caller stops a paste at its first
// line end. A quick prefix before the paste goes.
EditEffect HandlePastedCharacter(EditState& state, const EditRules& rules, bool insert, char32_t character);

}  // namespace zt
