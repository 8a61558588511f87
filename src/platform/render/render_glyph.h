// How a CP437 byte reaches a terminal: as UTF-8, or, without UTF-8, as a
// character of the line-drawing set or as its nearest ASCII.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/caps/terminal_caps.h"

namespace zt {

// A glyph as the terminal shows it: a Unicode code point on a UTF-8
// terminal; otherwise a byte, with kLineDrawingGlyph set when it is to be
// drawn in the line-drawing set. Two CP437 bytes that look the same on the
// terminal (double and single lines, say) have the same TermGlyph.
using TermGlyph = std::uint32_t;
inline constexpr TermGlyph kLineDrawingGlyph = 0x100;
inline constexpr TermGlyph kBlankGlyph = ' ';

class GlyphEncoder {
 public:
  GlyphEncoder(const TermCaps& caps, bool utf8);

  TermGlyph Glyph(std::uint8_t cp437) const { return glyphs_[cp437]; }
  // The bytes that draw the glyph, once the character set is right for it,
  // and their number.
  void Append(std::string& out, TermGlyph glyph) const;
  int Size(TermGlyph glyph) const;
  static bool InLineDrawingSet(TermGlyph glyph) { return (glyph & kLineDrawingGlyph) != 0; }

 private:
  bool utf8_;
  std::array<TermGlyph, 256> glyphs_{};
};

}  // namespace zt
