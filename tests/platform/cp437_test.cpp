/*
 * Checks the conversions between code page 437 bytes and Unicode, Latin-1, plain ASCII and the
 * terminal line-drawing set. Two tests sweep all 256 bytes for properties that must hold
 * throughout, and tables of chosen pairs pin exact values. A conversion to a byte gives an empty
 * optional when there is none, while the line-drawing one gives 0.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zt {
namespace {

// 0xA0, the no-break space, lies just past the C1 range, so the glyph of byte 0xFF counts as
// printable.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

TEST(Cp437, EveryByteHasAPrintableGlyphThatMapsBack) {
  std::set<char32_t> seen;
  for (int byte = 0; byte < 256; ++byte) {
    char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    EXPECT_FALSE(IsControl(glyph)) << "byte " << byte;
    // Relies on the ascending loop: 0x00 puts the blank in the set first, so 0x20 is the one byte
    // whose insert may fail.
    EXPECT_TRUE(seen.insert(glyph).second || byte == 0x20) << "byte " << byte << " shares its glyph";
    // 0x00 shows as a blank, which reads back as the blank 0x20.
    EXPECT_EQ(UnicodeToCp437(glyph), byte == 0 ? 0x20 : byte) << "byte " << byte;
  }
}

TEST(Cp437, PcGraphicFormsOfTheControlRange) {
  struct Case {
    std::uint8_t byte;
    char32_t glyph;
  };
  for (Case c : {Case{0x00, U' '}, Case{0x01, U'\u263A'}, Case{0x07, U'\u2022'}, Case{0x0A, U'\u25D9'},
                 Case{0x0D, U'\u266A'}, Case{0x1B, U'\u2190'}, Case{0x1F, U'\u25BC'}, Case{0x7F, U'\u2302'},
                 Case{0x41, U'A'}, Case{0x80, U'\u00C7'}, Case{0xB0, U'\u2591'}, Case{0xC9, U'\u2554'},
                 Case{0xCD, U'\u2550'}, Case{0xE1, U'\u00DF'}, Case{0xFE, U'\u25A0'}, Case{0xFF, U'\u00A0'}})
    EXPECT_EQ(Cp437ToUnicode(c.byte), c.glyph) << "byte " << int{c.byte};
}

TEST(Cp437, TypedCharactersFindTheirByte) {
  struct Case {
    char32_t typed;
    std::optional<std::uint8_t> byte;
  };
  // U+03B2 and U+00DF share byte 0xE1, though that byte shows as U+00DF. Tab and CR have no byte,
  // although 0x09 and 0x0D have glyphs.
  for (Case c : {Case{U'a', 'a'}, Case{U' ', ' '}, Case{U'~', '~'}, Case{U'\u00E9', 0x82},
                 Case{U'\u00DF', 0xE1}, Case{U'\u00BD', 0xAB}, Case{U'\u00A3', 0x9C}, Case{U'\u03B2', 0xE1},
                 Case{U'\u03BC', 0xE6}, Case{U'\u20AC', std::nullopt}, Case{U'\u00A9', std::nullopt},
                 Case{U'\t', std::nullopt}, Case{U'\r', std::nullopt}, Case{U'\x7F', std::nullopt},
                 Case{U'\u0085', std::nullopt}})
    EXPECT_EQ(UnicodeToCp437(c.typed), c.byte) << "U+" << std::hex << static_cast<unsigned>(c.typed);
}

TEST(Cp437, Latin1CharactersFindTheirByte) {
  struct Case {
    std::uint8_t latin1;
    std::optional<std::uint8_t> byte;
  };
  for (Case c : {Case{'A', 'A'}, Case{0xE9, 0x82}, Case{0xDF, 0xE1}, Case{0xBD, 0xAB}, Case{0xC7, 0x80},
                 Case{0xA0, 0xFF}, Case{0xA4, std::nullopt}, Case{0x1B, std::nullopt},
                 Case{0x7F, std::nullopt}, Case{0x85, std::nullopt}})
    EXPECT_EQ(Latin1ToCp437(c.latin1), c.byte) << "Latin-1 " << int{c.latin1};
}

// Without UTF-8: never a control byte, never one past ASCII; the box
// glyphs through the line-drawing set, double lines as single, and the
// shade and the full block as its checkerboard and solid block.
TEST(Cp437, AsciiAndLineDrawingStandIns) {
  const std::string lineKeys = "jklmnqtuvwxa0";
  int lines = 0;
  for (int byte = 0; byte < 256; ++byte) {
    char ascii = Cp437ToAscii(static_cast<std::uint8_t>(byte));
    // Where char is signed, a result of 0x80 or more is negative and fails here; where it is
    // unsigned, the upper bound catches it.
    EXPECT_GE(ascii, 0x20) << "byte " << byte;
    EXPECT_LT(ascii, 0x7F) << "byte " << byte;
    if (byte >= 0x20 && byte < 0x7F) {
      EXPECT_EQ(ascii, byte);
    }
    char line = Cp437ToLineDrawing(static_cast<std::uint8_t>(byte));
    if (line == 0) continue;
    ++lines;
    EXPECT_NE(lineKeys.find(line), std::string::npos) << "byte " << byte;
    EXPECT_TRUE((byte >= 0xB3 && byte <= 0xDA) || byte == 0xB1 || byte == 0xDB) << "byte " << byte;
  }
  // 40 bytes from 0xB3 to 0xDA, plus 0xB1 and 0xDB, make 42. With the range check above, this
  // proves that no box byte lacks a key.
  EXPECT_EQ(lines, 0xDA - 0xB3 + 1 + 2);
  struct Case {
    std::uint8_t byte;
    char line;
  };
  // Double and single forms share a key, as 0xC9 and 0xDA do. Of the three shades only 0xB1 has
  // one.
  for (Case c : {Case{0xC9, 'l'}, Case{0xDA, 'l'}, Case{0xCD, 'q'}, Case{0xC4, 'q'}, Case{0xBA, 'x'},
                 Case{0xB3, 'x'}, Case{0xBC, 'j'}, Case{0xC5, 'n'}, Case{0xCE, 'n'}, Case{0xB1, 'a'}, Case{0xDB, '0'},
                 Case{0xB0, 0}, Case{0xB2, 0}})
    EXPECT_EQ(Cp437ToLineDrawing(c.byte), c.line) << "byte " << int{c.byte};
}

}  // namespace
}  // namespace zt
