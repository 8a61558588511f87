/*
 * Turns CP437 bytes into Unicode, ASCII or VT100 line-drawing characters by table lookup, and
 * turns characters back into bytes by searching the same tables. The three outward conversions ask
 * Special for the byte's entry and treat a null answer as plain ASCII. UnicodeToCp437 searches the
 * Unicode column in reverse, so an edit to a table changes both directions, and Latin1ToCp437
 * filters its byte before going the same way. The tables are constant and nothing else is kept, so
 * the calls can come in any order.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zt {
namespace {

// One glyph: its Unicode form, the nearest ASCII, and the VT100 line-drawing
// character that draws it (0 for none).
struct Glyph {
  // Also the search key of UnicodeToCp437, which takes the first match: a value entered twice
  // would leave the later byte unreachable from Unicode.
  char32_t unicode;
  char ascii;
  // The '0' of byte 0xDB is the character, not the 0 that means none.
  char line;
};

// 0x00-0x1F, the PC's graphic forms of the control range.
constexpr std::array<Glyph, 32> kLow = {{
    {U'\u0020', ' ', 0}, {U'\u263A', 'o', 0}, {U'\u263B', 'o', 0}, {U'\u2665', '*', 0},
    {U'\u2666', '*', 0}, {U'\u2663', '*', 0}, {U'\u2660', '*', 0}, {U'\u2022', '*', 0},
    {U'\u25D8', '#', 0}, {U'\u25CB', 'o', 0}, {U'\u25D9', '#', 0}, {U'\u2642', 'o', 0},
    {U'\u2640', '+', 0}, {U'\u266A', 'd', 0}, {U'\u266B', 'd', 0}, {U'\u263C', '*', 0},
    {U'\u25BA', '>', 0}, {U'\u25C4', '<', 0}, {U'\u2195', '|', 0}, {U'\u203C', '!', 0},
    {U'\u00B6', 'P', 0}, {U'\u00A7', 'S', 0}, {U'\u25AC', '_', 0}, {U'\u21A8', '|', 0},
    {U'\u2191', '^', 0}, {U'\u2193', 'v', 0}, {U'\u2192', '>', 0}, {U'\u2190', '<', 0},
    {U'\u221F', 'L', 0}, {U'\u2194', '-', 0}, {U'\u25B2', '^', 0}, {U'\u25BC', 'v', 0},
}};

// 0x7F stands alone between the ASCII range and the upper half, so it has an entry outside both
// arrays.
constexpr Glyph kDelete = {U'\u2302', '^', 0};

// 0x80-0xFF: accented letters, box drawing, blocks, Greek and mathematics.
constexpr std::array<Glyph, 128> kHigh = {{
    // 0x80
    {U'\u00C7', 'C', 0}, {U'\u00FC', 'u', 0}, {U'\u00E9', 'e', 0}, {U'\u00E2', 'a', 0},
    {U'\u00E4', 'a', 0}, {U'\u00E0', 'a', 0}, {U'\u00E5', 'a', 0}, {U'\u00E7', 'c', 0},
    {U'\u00EA', 'e', 0}, {U'\u00EB', 'e', 0}, {U'\u00E8', 'e', 0}, {U'\u00EF', 'i', 0},
    {U'\u00EE', 'i', 0}, {U'\u00EC', 'i', 0}, {U'\u00C4', 'A', 0}, {U'\u00C5', 'A', 0},
    // 0x90
    {U'\u00C9', 'E', 0}, {U'\u00E6', 'a', 0}, {U'\u00C6', 'A', 0}, {U'\u00F4', 'o', 0},
    {U'\u00F6', 'o', 0}, {U'\u00F2', 'o', 0}, {U'\u00FB', 'u', 0}, {U'\u00F9', 'u', 0},
    {U'\u00FF', 'y', 0}, {U'\u00D6', 'O', 0}, {U'\u00DC', 'U', 0}, {U'\u00A2', 'c', 0},
    {U'\u00A3', 'L', 0}, {U'\u00A5', 'Y', 0}, {U'\u20A7', 'P', 0}, {U'\u0192', 'f', 0},
    // 0xA0
    {U'\u00E1', 'a', 0}, {U'\u00ED', 'i', 0}, {U'\u00F3', 'o', 0}, {U'\u00FA', 'u', 0},
    {U'\u00F1', 'n', 0}, {U'\u00D1', 'N', 0}, {U'\u00AA', 'a', 0}, {U'\u00BA', 'o', 0},
    {U'\u00BF', '?', 0}, {U'\u2310', '-', 0}, {U'\u00AC', '-', 0}, {U'\u00BD', '%', 0},
    {U'\u00BC', '%', 0}, {U'\u00A1', '!', 0}, {U'\u00AB', '<', 0}, {U'\u00BB', '>', 0},
    // 0xB0
    {U'\u2591', ':', 0}, {U'\u2592', '%', 'a'}, {U'\u2593', '#', 0}, {U'\u2502', '|', 'x'},
    {U'\u2524', '+', 'u'}, {U'\u2561', '+', 'u'}, {U'\u2562', '+', 'u'}, {U'\u2556', '+', 'k'},
    {U'\u2555', '+', 'k'}, {U'\u2563', '+', 'u'}, {U'\u2551', '|', 'x'}, {U'\u2557', '+', 'k'},
    {U'\u255D', '+', 'j'}, {U'\u255C', '+', 'j'}, {U'\u255B', '+', 'j'}, {U'\u2510', '+', 'k'},
    // 0xC0
    {U'\u2514', '+', 'm'}, {U'\u2534', '+', 'v'}, {U'\u252C', '+', 'w'}, {U'\u251C', '+', 't'},
    {U'\u2500', '-', 'q'}, {U'\u253C', '+', 'n'}, {U'\u255E', '+', 't'}, {U'\u255F', '+', 't'},
    {U'\u255A', '+', 'm'}, {U'\u2554', '+', 'l'}, {U'\u2569', '+', 'v'}, {U'\u2566', '+', 'w'},
    {U'\u2560', '+', 't'}, {U'\u2550', '=', 'q'}, {U'\u256C', '+', 'n'}, {U'\u2567', '+', 'v'},
    // 0xD0
    {U'\u2568', '+', 'v'}, {U'\u2564', '+', 'w'}, {U'\u2565', '+', 'w'}, {U'\u2559', '+', 'm'},
    {U'\u2558', '+', 'm'}, {U'\u2552', '+', 'l'}, {U'\u2553', '+', 'l'}, {U'\u256B', '+', 'n'},
    {U'\u256A', '+', 'n'}, {U'\u2518', '+', 'j'}, {U'\u250C', '+', 'l'}, {U'\u2588', '#', '0'},
    {U'\u2584', '#', 0}, {U'\u258C', '#', 0}, {U'\u2590', '#', 0}, {U'\u2580', '#', 0},
    // 0xE0
    {U'\u03B1', 'a', 0}, {U'\u00DF', 'B', 0}, {U'\u0393', 'G', 0}, {U'\u03C0', 'p', 0},
    {U'\u03A3', 'S', 0}, {U'\u03C3', 's', 0}, {U'\u00B5', 'u', 0}, {U'\u03C4', 't', 0},
    {U'\u03A6', 'F', 0}, {U'\u0398', 'O', 0}, {U'\u03A9', 'O', 0}, {U'\u03B4', 'd', 0},
    {U'\u221E', '8', 0}, {U'\u03C6', 'f', 0}, {U'\u03B5', 'e', 0}, {U'\u2229', 'n', 0},
    // 0xF0
    {U'\u2261', '=', 0}, {U'\u00B1', '+', 0}, {U'\u2265', '>', 0}, {U'\u2264', '<', 0},
    {U'\u2320', '(', 0}, {U'\u2321', ')', 0}, {U'\u00F7', '/', 0}, {U'\u2248', '~', 0},
    {U'\u00B0', 'o', 0}, {U'\u2219', '.', 0}, {U'\u00B7', '.', 0}, {U'\u221A', 'v', 0},
    {U'\u207F', 'n', 0}, {U'\u00B2', '2', 0}, {U'\u25A0', '#', 0}, {U'\u00A0', ' ', 0},
}};

// Characters that look the same as a CP437 glyph but have a code of their own.
constexpr std::pair<char32_t, std::uint8_t> kLookAlikes[] = {
    {U'\u03B2', 0xE1},  // Greek beta, drawn like sharp s
    {U'\u03BC', 0xE6},  // Greek mu, drawn like the micro sign
    {U'\u2126', 0xEA},  // ohm sign
    {U'\u2211', 0xE4},  // n-ary summation
    {U'\u2205', 0xED},  // empty set
    {U'\u2208', 0xEE},  // element of
};

// Null means the byte is 0x20-0x7E and stands for itself, so callers must test for it. Otherwise
// the position in the table is the byte less the table's first code: 0xC4 gives index 68, the
// single horizontal line with '-' and 'q'.
const Glyph* Special(std::uint8_t byte) {
  if (byte < 0x20) return &kLow[byte];
  if (byte == 0x7F) return &kDelete;
  if (byte >= 0x80) return &kHigh[byte - 0x80];
  return nullptr;
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t byte) {
  const Glyph* glyph = Special(byte);
  return glyph ? glyph->unicode : char32_t{byte};
}

std::optional<std::uint8_t> UnicodeToCp437(char32_t character) {
  if (character > 0x20 && character < 0x7F) return static_cast<std::uint8_t>(character);
  // Settled before the tables, since entry 0 of kLow is a blank too: a space gives 0x20, never 0,
  // and byte 0 does not survive a round trip.
  if (character == U' ') return std::uint8_t{' '};
  // The table holds graphic forms, so U+263A gives 1 while the control character U+0001 matches
  // nothing and ends as nullopt.
  for (int byte = 1; byte < 0x20; ++byte)
    if (kLow[byte].unicode == character) return static_cast<std::uint8_t>(byte);
  if (character == kDelete.unicode) return std::uint8_t{0x7F};
  // The index counts from 0x80: U+00E9 is found at 2 and gives 0x82.
  for (int index = 0; index < 128; ++index)
    if (kHigh[index].unicode == character) return static_cast<std::uint8_t>(0x80 + index);
  // Reached only when no glyph matches exactly. These go one way: Greek beta gives 0xE1, which
  // Cp437ToUnicode turns into sharp s, U+00DF.
  const auto* alike = std::find_if(std::begin(kLookAlikes), std::end(kLookAlikes),
                            [character](const auto& entry) { return entry.first == character; });
  if (alike != std::end(kLookAlikes)) return alike->second;
  return std::nullopt;
}

std::optional<std::uint8_t> Latin1ToCp437(std::uint8_t byte) {
  if (byte < 0x20 || (byte >= 0x7F && byte < 0xA0)) return std::nullopt;
  return UnicodeToCp437(char32_t{byte});
}

// ASCII bytes and table glyphs without a line character both give 0, so the result does not tell
// them apart. 0xCD, a double line, gives the same 'q' as 0xC4.
char Cp437ToLineDrawing(std::uint8_t byte) {
  const Glyph* glyph = Special(byte);
  return glyph ? glyph->line : '\0';
}

char Cp437ToAscii(std::uint8_t byte) {
  const Glyph* glyph = Special(byte);
  // Without an entry the byte is at most 0x7E, so the cast cannot turn it negative where char is
  // signed.
  return glyph ? glyph->ascii : static_cast<char>(byte);
}

}  // namespace zt
