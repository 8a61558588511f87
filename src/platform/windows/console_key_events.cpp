#include "platform/windows/console_key_events.h"

#include <array>

#include "platform/keys/pc_keyboard.h"

namespace zt {
namespace {

// Virtual-key codes, as the system numbers them.
namespace vk {
constexpr std::uint16_t kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kShift = 0x10, kControl = 0x11,
                        kMenu = 0x12, kPause = 0x13, kCapital = 0x14, kEscape = 0x1B, kLeftWin = 0x5B,
                        kRightWin = 0x5C, kApps = 0x5D, kNumLock = 0x90, kScroll = 0x91, kLeftShift = 0xA0,
                        kRightMenu = 0xA5;
}  // namespace vk

// The keys the console names by virtual key alone, with no character.
struct NamedKey {
  std::uint16_t virtualKey;
  PcKey key;
};
constexpr NamedKey kNamedKeys[] = {
    {0x21, PcKey::kPgUp}, {0x22, PcKey::kPgDn}, {0x23, PcKey::kEnd},   {0x24, PcKey::kHome},
    {0x25, PcKey::kLeft}, {0x26, PcKey::kUp},   {0x27, PcKey::kRight}, {0x28, PcKey::kDown},
    {0x2D, PcKey::kIns},  {0x2E, PcKey::kDel},  {0x70, PcKey::kF1},    {0x71, PcKey::kF2},
    {0x72, PcKey::kF3},   {0x73, PcKey::kF4},   {0x74, PcKey::kF5},    {0x75, PcKey::kF6},
    {0x76, PcKey::kF7},   {0x77, PcKey::kF8},   {0x78, PcKey::kF9},    {0x79, PcKey::kF10},
    {0x7A, PcKey::kF11},  {0x7B, PcKey::kF12},
};

// The keys with codes of their own whatever they type: Wine gives Esc no
// character at all, and Ctrl changes what Enter and Backspace type.
struct CodedKey {
  std::uint16_t virtualKey;
  char32_t code;
};
constexpr CodedKey kCodedKeys[] = {{vk::kBack, 8}, {vk::kTab, 9}, {vk::kReturn, 13}, {vk::kEscape, 27}};

bool IsModifierKey(std::uint16_t key) {
  switch (key) {
    case vk::kShift: case vk::kControl: case vk::kMenu: case vk::kPause: case vk::kCapital:
    case vk::kLeftWin: case vk::kRightWin: case vk::kApps: case vk::kNumLock: case vk::kScroll:
      return true;
    default:
      return key >= vk::kLeftShift && key <= vk::kRightMenu;
  }
}

bool IsLetterKey(std::uint16_t key) { return key >= 'A' && key <= 'Z'; }
bool IsDigitKey(std::uint16_t key) { return key >= '0' && key <= '9'; }
bool IsSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// AltGr is Right Alt with Left Ctrl: a character it types is just that
// character (an @ or a backslash on many keyboards), not Ctrl-Alt-key.
bool TypedWithAltGr(const ConsoleKeyEvent& event) {
  constexpr std::uint32_t kAltGr = control_state::kRightAlt | control_state::kLeftCtrl;
  return (event.controlState & kAltGr) == kAltGr && event.character >= 0x20;
}

Modifiers ModifiersOf(const ConsoleKeyEvent& event) {
  if (TypedWithAltGr(event)) return {};
  const std::uint32_t state = event.controlState;
  return Modifiers{(state & control_state::kShift) != 0,
                   (state & (control_state::kLeftAlt | control_state::kRightAlt)) != 0,
                   (state & (control_state::kLeftCtrl | control_state::kRightCtrl)) != 0};
}

ConsoleKey Found(std::optional<KeyPair> key) {
  if (!key) return {};
  return ConsoleKey{ConsoleKey::Kind::kKey, *key};
}

// A character typed with no modifier but Shift, which the character
// carries already (with Caps Lock's part in it).
ConsoleKey TypedCharacter(char32_t character) {
  if (character >= 0x20 && character != 0x7F && !TypedByte(character)) return {ConsoleKey::Kind::kRefused, {}};
  return Found(CharacterKeyPair(character, {}));
}

// With Alt or Ctrl the key counts, not what it types: Alt-1 is the digit
// key's whatever the layout puts on it, and Ctrl-Q is the Q key's.
ConsoleKey ModifiedKey(const ConsoleKeyEvent& event, Modifiers modifiers) {
  const std::uint16_t key = event.virtualKey;
  if (IsLetterKey(key)) return Found(CharacterKeyPair(static_cast<char32_t>(key - 'A' + 'a'), modifiers));
  if (IsDigitKey(key)) return Found(CharacterKeyPair(key, modifiers));
  const char32_t character = event.character;
  // Ctrl with punctuation types the PC's control code already (Ctrl-[ 27).
  if (modifiers.ctrl && !modifiers.alt && character > 0 && character < 0x20)
    return Found(KeyPair{static_cast<std::uint8_t>(character), 0});
  if (character >= 0x20) return Found(CharacterKeyPair(character, modifiers));
  return {};
}

}  // namespace

bool SaysNothing(const ConsoleKeyEvent& event) {
  if (!event.down) return !(event.virtualKey == vk::kMenu && event.character != 0);
  if (IsModifierKey(event.virtualKey)) return true;
  return event.virtualKey == 0 && event.character == 0;
}

bool TypesText(const ConsoleKeyEvent& event) {
  if (SaysNothing(event) || event.character == 0) return false;
  if (event.virtualKey == vk::kEscape || event.virtualKey == vk::kBack) return false;
  const Modifiers modifiers = ModifiersOf(event);
  return !modifiers.alt && !modifiers.ctrl;
}

ConsoleKey MapKeyEvent(const ConsoleKeyEvent& event) {
  // A character composed on the numeric keypad with Alt comes with the
  // release of Alt.
  if (!event.down && event.virtualKey == vk::kMenu && event.character != 0) return TypedCharacter(event.character);
  if (SaysNothing(event)) return {};
  // Code page 437 holds nothing beyond the BMP: the first half of such a
  // character is passed over, and the second refused.
  if (IsHighSurrogate(event.character)) return {};
  if (IsSurrogate(event.character)) return {ConsoleKey::Kind::kRefused, {}};
  const Modifiers modifiers = ModifiersOf(event);
  for (const NamedKey& named : kNamedKeys)
    if (named.virtualKey == event.virtualKey) return Found(PcKeyPair(named.key, modifiers));
  for (const CodedKey& coded : kCodedKeys)
    if (coded.virtualKey == event.virtualKey) return Found(CharacterKeyPair(coded.code, modifiers));
  if (modifiers.alt || modifiers.ctrl) return ModifiedKey(event, modifiers);
  if (event.character == 0) return {};
  return TypedCharacter(event.character);
}

}  // namespace zt
