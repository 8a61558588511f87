// Code page 437, the PC's character set, and its neighbours: Unicode for a
// UTF-8 terminal, the VT100 line-drawing set and plain ASCII for the others,
// and the way back from a typed character to its CP437 byte.
#pragma once

#include <cstdint>
#include <optional>

namespace zt {

// The glyph a PC shows for the byte. Every byte has a printable one: the
// control range 0x01-0x1F and 0x7F in their PC graphic forms (0x01 is U+263A,
// 0x1B U+2190, 0x7F U+2302), 0x00 as a blank, 0xFF as a no-break space.
char32_t Cp437ToUnicode(std::uint8_t byte);

// The byte whose glyph is the character, if CP437 has one. Printable ASCII
// maps to itself; a few look-alikes map too (Greek beta to 0xE1, micro sign
// and Greek mu to 0xE6). Control characters have none.
std::optional<std::uint8_t> UnicodeToCp437(char32_t character);

// A Latin-1 character typed on a terminal without UTF-8.
std::optional<std::uint8_t> Latin1ToCp437(std::uint8_t byte);

// For a terminal without UTF-8: the VT100 line-drawing character (an acsc
// key such as 'q' or 'l') that draws the byte, or 0 when it is no line glyph.
// Double lines come out single.
char Cp437ToLineDrawing(std::uint8_t byte);

// The nearest printable ASCII character (0x20-0x7E) for the byte.
char Cp437ToAscii(std::uint8_t byte);

}  // namespace zt
