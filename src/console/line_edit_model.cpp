/*
 * Turns one key or pasted character into a change of the caller's EditState and an EditEffect for
 * the console to carry out. HandleKey sorts keys into extended, control and typed ones; the first
 * two find their action in a table and meet in Perform, while typed and pasted characters meet in
 * Type. Nothing is remembered here between calls: the caller makes the state with StartEdit and
 * passes it to every later call, with the Insert toggle as it then stands.
 */
#include "console/line_edit_model.h"

#include <algorithm>
#include <utility>

#include "platform/keys/pc_keyboard.h"

namespace zt {
namespace {

enum class Action : std::uint8_t {
  kHome,
  kEnd,
  kLeft,
  kRight,
  kWordLeft,
  kWordRight,
  kShowMode,     // Ins: the keyboard has flipped the toggle already
  kFlipMode,     // Ctrl-V: the editor flips the toggle itself
  kDelete,
  kBackspace,
  kDeleteToEnd,
  kFinish,       // Enter, Esc: end with the key's own code
  kExtendedEnd,  // an extended key that is no editing key, or a control key standing for one
  kRefuse,
};

struct EditingKey {
  std::uint8_t scan;
  Action action;
};

// A scan code without a row here falls back to kExtendedEnd in ExtendedKey.
constexpr EditingKey kEditingKeys[] = {
    {scan::kHome, Action::kHome},          {scan::kEnd, Action::kEnd},
    {scan::kLeft, Action::kLeft},          {scan::kRight, Action::kRight},
    {scan::kCtrlLeft, Action::kWordLeft},  {scan::kCtrlRight, Action::kWordRight},
    {scan::kIns, Action::kShowMode},       {scan::kDel, Action::kDelete},
    {scan::kCtrlEnd, Action::kDeleteToEnd},
};

// scan is the extended key that an ExtendedEnd control key stands for.
struct ControlKey {
  std::uint8_t code;
  Action plain;
  // Taken instead of plain right after Ctrl-Q: Ctrl-S alone goes one cell left, Ctrl-Q Ctrl-S goes
  // to the start.
  Action quick;
  std::uint8_t scan = 0;
};

// Every control code missing here (Tab among them) is refused.
constexpr ControlKey kControlKeys[] = {
    {1, Action::kWordLeft, Action::kWordLeft},                       // Ctrl-A
    {3, Action::kExtendedEnd, Action::kExtendedEnd, scan::kPgDn},    // Ctrl-C
    {4, Action::kRight, Action::kEnd},                               // Ctrl-D
    {5, Action::kExtendedEnd, Action::kExtendedEnd, scan::kUp},      // Ctrl-E
    {6, Action::kWordRight, Action::kWordRight},                     // Ctrl-F
    {7, Action::kDelete, Action::kDelete},                           // Ctrl-G
    {8, Action::kBackspace, Action::kBackspace},                     // Backspace, Ctrl-H
    {13, Action::kFinish, Action::kFinish},                          // Enter
    {18, Action::kExtendedEnd, Action::kExtendedEnd, scan::kPgUp},   // Ctrl-R
    {19, Action::kLeft, Action::kHome},                              // Ctrl-S
    {22, Action::kFlipMode, Action::kFlipMode},                      // Ctrl-V
    {24, Action::kExtendedEnd, Action::kExtendedEnd, scan::kDown},   // Ctrl-X
    {25, Action::kRefuse, Action::kDeleteToEnd},                     // Ctrl-Y
    {27, Action::kFinish, Action::kFinish},                          // Esc
    {127, Action::kBackspace, Action::kBackspace},                   // DEL
};

// Has no row in the table, because HandleKey takes it as a prefix before any lookup.
constexpr std::uint8_t kCtrlQ = 17;

int Width(const EditState& state) { return static_cast<int>(state.buffer.size()); }

bool IsBlank(const EditState& state, int at) { return state.buffer[static_cast<std::size_t>(at)] == ' '; }

// A word starts where a non-blank follows a blank.
bool WordStart(const EditState& state, int at) { return !IsBlank(state, at) && IsBlank(state, at - 1); }

// Position 1 is never a stopping place: the search stops above it.
int WordLeftOf(const EditState& state) {
  for (int at = state.position - 1; at >= 2; --at)
    if (WordStart(state, at)) return at;
  return 0;
}

// Without a further word the cursor goes to the end of the text: in "ab cd" it moves from 0 to 3,
// and from 3 to 5.
int WordRightOf(const EditState& state) {
  for (int at = state.position + 1; at < state.length; ++at)
    if (WordStart(state, at)) return at;
  return state.length;
}

// A move that leads nowhere, such as Home at position 0, gives an empty effect and no bell.
EditEffect MoveTo(EditState& state, int target) {
  if (target == state.position) return {};
  state.position = target;
  return {.placeCursor = true};
}

EditEffect Changed() { return {.redraw = true, .placeCursor = true}; }

EditEffect Refused(const EditRules& rules) { return {.bell = rules.options.beepOnRejectedKey}; }

EditEffect DeleteAtCursor(EditState& state) {
  if (state.position == state.length) return {};
  auto first = state.buffer.begin() + state.position;
  auto last = state.buffer.begin() + state.length;
  // The rotation carries the deleted character to the last text cell, where it is blanked: "abcd"
  // at position 1 becomes "acdb", then "acd ".
  std::rotate(first, first + 1, last);
  *(last - 1) = ' ';
  --state.length;
  return Changed();
}

EditEffect DeleteToEnd(EditState& state) {
  if (state.position == state.length) return {};
  std::fill(state.buffer.begin() + state.position, state.buffer.begin() + state.length, ' ');
  state.length = state.position;
  return Changed();
}

// mustFill holds back Esc and extended keys as well as Enter; without an endCode the edit goes on.
EditEffect Finish(const EditState& state, const EditRules& rules, std::int16_t code) {
  if (rules.mustFill && state.length != Width(state)) return Refused(rules);
  return {.endCode = code};
}

CursorShape ShapeFor(bool insert) { return insert ? CursorShape::kInsert : CursorShape::kOvertype; }

// The key switch: every key, extended or control, ends up as one action here.
EditEffect Perform(Action action, EditState& state, const EditRules& rules, bool insert, std::int16_t code) {
  switch (action) {
    case Action::kHome: return MoveTo(state, 0);
    case Action::kEnd: return MoveTo(state, state.length);
    case Action::kLeft: return MoveTo(state, std::max(state.position - 1, 0));
    case Action::kRight: return MoveTo(state, std::min(state.position + 1, state.length));
    case Action::kWordLeft: return MoveTo(state, WordLeftOf(state));
    case Action::kWordRight: return MoveTo(state, WordRightOf(state));
    case Action::kShowMode: return {.shape = ShapeFor(insert)};
    // insert still holds the mode before this flip, so the shape comes from its opposite.
    case Action::kFlipMode: return {.flipInsert = true, .shape = ShapeFor(!insert)};
    case Action::kDelete: return DeleteAtCursor(state);
    case Action::kBackspace:
      if (state.position == 0) return Refused(rules);
      // Stepping back first makes the deletion hit the character before the cursor, and puts
      // position below length, so there is one to delete.
      --state.position;
      return DeleteAtCursor(state);
    case Action::kDeleteToEnd: return DeleteToEnd(state);
    case Action::kFinish: return Finish(state, rules, code);
    case Action::kExtendedEnd:
      if (!rules.options.extendedKeysEnd) return Refused(rules);
      return Finish(state, rules, code);
    case Action::kRefuse: return Refused(rules);
  }
  return {};
}

// The end code is minus the scan code, so F1 (59) ends the edit with -59; editing keys pass it
// along unused.
EditEffect ExtendedKey(EditState& state, const EditRules& rules, bool insert, std::uint8_t scanCode) {
  Action action = Action::kExtendedEnd;
  for (const EditingKey& key : kEditingKeys)
    if (key.scan == scanCode) action = key.action;
  return Perform(action, state, rules, insert, static_cast<std::int16_t>(-scanCode));
}

EditEffect ControlCode(EditState& state, const EditRules& rules, bool insert, bool quick, std::uint8_t code) {
  for (const ControlKey& key : kControlKeys) {
    if (key.code != code) continue;
    // A control key standing for an extended key ends with that key's code: Ctrl-E gives -72 like
    // Up, while Enter keeps its 13.
    const auto endCode = static_cast<std::int16_t>(key.scan != 0 ? -key.scan : code);
    return Perform(quick ? key.quick : key.plain, state, rules, insert, endCode);
  }
  return Refused(rules);
}


EditEffect Type(EditState& state, const EditRules& rules, bool insert, std::uint8_t c) {
  const int width = Width(state);
  // Tested before the class, so past the last cell even a character the field would refuse follows
  // beepAtFieldEnd. It also keeps the write below inside the buffer.
  if (state.position == width) return {.bell = rules.options.beepAtFieldEnd};
  // A field that takes no class ignores typing in silence, whatever the bell options say.
  if ((rules.classMask & 0xFF) == 0) return {};
  if (!CanType(c, rules.classMask)) return Refused(rules);
  auto at = state.buffer.begin() + state.position;
  if (insert) {
    // A full field has no cell to shift into, so the character is dropped without a bell;
    // overtyping still works there.
    if (state.length == width) return {};
    // Brings the cell just after the text to the cursor and shifts the rest right: "acd " at
    // position 1 becomes "a cd", and the write below makes it "abcd" when b is typed.
    std::rotate(at, state.buffer.begin() + state.length, state.buffer.begin() + state.length + 1);
    ++state.length;
  } else if (state.position == state.length) {
    // Overtyping lengthens the text only at its end; elsewhere it replaces a character.
    ++state.length;
  }
  *at = static_cast<char>(c);
  ++state.position;
  return Changed();
}

bool IsControl(std::uint8_t code) { return code < 32 || code == 127; }

}  // namespace


EditState StartEdit(std::string buffer, int length) {
  EditState state{.buffer = std::move(buffer)};
  // Width is read from state because buffer has already been moved from.
  state.length = std::clamp(length, 0, Width(state));
  state.position = state.length;
  return state;
}

EditEffect HandleKey(EditState& state, const EditRules& rules, bool insert, KeyPair key) {
  if (key.code == kCtrlQ) {
    state.quickPrefix = true;
    return {};
  }
  // Cleared before the key is sorted, so the prefix lasts for one key even where it changes
  // nothing: Ctrl-Q and then a letter just types the letter.
  const bool quick = std::exchange(state.quickPrefix, false);
  if (key.Extended()) return ExtendedKey(state, rules, insert, key.scan);
  if (IsControl(key.code)) return ControlCode(state, rules, insert, quick, key.code);
  return Type(state, rules, insert, key.code);
}

// Going straight to Type skips both key tables, yet the field's width, classes and Insert mode
// apply as for typed characters.
EditEffect HandlePastedCharacter(EditState& state, const EditRules& rules, bool insert, char32_t character) {
  state.quickPrefix = false;
  auto byte = TypedByte(character);
  if (!byte) return Refused(rules);
  return Type(state, rules, insert, *byte);
}

}  // namespace zt
