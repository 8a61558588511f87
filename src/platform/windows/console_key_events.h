// platform/windows/: the session on the Windows console. It owns the
// console's modes, code pages and screen buffers, the hand-back and the
// control events, and puts the renderer or the console's own cells to
// work. It may include render/, keys/, caps/ and the platform's own
// console, model and encodings; nothing outside it includes windows/.
//
// The console's key events as PC keys. The console reports every key by its
// virtual key, the character it types and the modifiers held, so the PC's
// pair follows from these alone: no byte stream to split, and Alt is a
// modifier of the key, never an Esc in front of it. Pure, and free of the
// system's headers, so the same tables are tested on every system.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keys/key.h"

namespace zt {

// A KEY_EVENT_RECORD's fields as the console fills them.
struct ConsoleKeyEvent {
  bool down = true;
  std::uint16_t virtualKey = 0;
  char16_t character = 0;  // UTF-16: a character beyond the BMP comes as two events
  std::uint32_t controlState = 0;
  std::uint16_t repeat = 1;
};

// dwControlKeyState's bits, as the console defines them.
namespace control_state {
inline constexpr std::uint32_t kRightAlt = 0x0001;
inline constexpr std::uint32_t kLeftAlt = 0x0002;
inline constexpr std::uint32_t kRightCtrl = 0x0004;
inline constexpr std::uint32_t kLeftCtrl = 0x0008;
inline constexpr std::uint32_t kShift = 0x0010;
inline constexpr std::uint32_t kEnhancedKey = 0x0100;
}  // namespace control_state

// What one key event gives.
struct ConsoleKey {
  enum class Kind : std::uint8_t {
    kNothing,  // a key-up, a modifier alone, or a combination the PC has no code for
    kKey,      // key
    kRefused,  // a typed character that code page 437 lacks: refused as a refused key is
  };
  Kind kind = Kind::kNothing;
  KeyPair key = {};
  bool operator==(const ConsoleKey&) const = default;
};

// The PC key of one event (its repeat count aside). A character beyond the
// BMP, whose two halves come as two events, is refused once, at its second
// half.
ConsoleKey MapKeyEvent(const ConsoleKeyEvent& event);

// Whether the event types text and nothing else: a character with no
// modifier but Shift or AltGr (Enter and Tab included), as a paste's keys
// are. Key-ups and modifiers alone are no text, and break no text either.
bool TypesText(const ConsoleKeyEvent& event);
// A key-up, a modifier key alone, or a key the console could not name:
// an event that says nothing, and may stand anywhere in a paste.
bool SaysNothing(const ConsoleKeyEvent& event);

}  // namespace zt
