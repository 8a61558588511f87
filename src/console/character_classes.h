// The character classes by which a text field takes or refuses a typed
// character (the classMask of EditField and the line editor).
#pragma once

#include <cstdint>

namespace zt {

// The character classes of classMask, a bit each; a field takes a typed
// character when the bit of its class is set. Control characters (0 to 31,
// 127) are never typed and belong to none.
inline constexpr int kClassLetters = 0x01;  // A-Z, a-z
inline constexpr int kClassDigits = 0x02;   // 0-9
inline constexpr int kClassSymbols = 0x04;  // every other character of 33 to 126
inline constexpr int kClassHigh = 0x10;     // the codes 128 to 255
inline constexpr int kClassBlank = 0x20;    // the blank
inline constexpr int kClassAll = -1;        // every class

// The class bit of a character, 0 for a control character.
int CharacterClassBit(std::uint8_t c);

// Whether a field of that classMask takes the character when it is typed.
bool CanType(std::uint8_t c, int classMask);

}  // namespace zt
