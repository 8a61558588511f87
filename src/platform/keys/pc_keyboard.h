// What the PC keyboard gives for a key pressed with Shift, Ctrl or Alt. A
// terminal reports keys by name and modifiers; this turns them into the
// pair the PC BIOS would have delivered, or nothing where the PC keyboard
// has no code for the combination (Ctrl-Up, Alt-Home, Alt-comma ...), which
// the system then never sees, as on the PC.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keys/key.h"

namespace zt {

// The keys a terminal sends as escape sequences.
enum class PcKey : std::uint8_t {
  kUp, kDown, kLeft, kRight, kHome, kEnd, kPgUp, kPgDn, kIns, kDel, kBackTab,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
};

struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

// The modifiers of an xterm or kitty modifier parameter (1 + a bit set:
// Shift 1, Alt 2, Ctrl 4; Caps Lock 64 and Num Lock 128 change nothing).
// Nothing for Super, Hyper or Meta, which the PC keyboard lacks, or for a
// parameter below 1.
std::optional<Modifiers> ModifiersFromParameter(std::int64_t parameter);

std::optional<KeyPair> PcKeyPair(PcKey key, Modifiers modifiers);

// A character key (a Unicode code point) pressed with modifiers: Ctrl turns
// letters into control codes, Alt gives the key's Alt scan code, and a plain
// character becomes its code page 437 byte. Esc 27, Enter 13, Tab 9 and the
// Backspace codes 8 and 127 are keys of their own.
std::optional<KeyPair> CharacterKeyPair(char32_t character, Modifiers modifiers);

// A typed key as it is where Alt may arrive as the 8th bit of the character
// and the program cannot ask for an ESC prefix instead (inside tmux or
// screen around an xterm or mlterm): the characters of Alt-1 and Alt-0,
// plus-minus and degree, stand for F1 and F10 as Alt-1 and Alt-0 do; any
// other key stays as it is.
KeyPair EightBitAltStandIn(KeyPair typed);

// The code page 437 byte of a typed character, if it is one that can be
// typed: the PC graphic forms of the control codes (U+263A for 0x01 ...)
// are refused, since those bytes are control keys on the keyboard.
std::optional<std::uint8_t> TypedByte(char32_t character);

}  // namespace zt
