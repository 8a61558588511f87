#include "platform/render/render_glyph.h"

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace zt {
namespace {

// The terminal's own character for a VT100 line-drawing one, from acsc (pairs
// of VT100 character and the terminal's), or 0 when it has none.
char TerminalLineCharacter(const TermCaps& caps, char vt100) {
  if (caps.smacs.empty()) return 0;
  for (std::size_t i = 0; i + 1 < caps.acsc.size(); i += 2)
    if (caps.acsc[i] == vt100) return caps.acsc[i + 1];
  return 0;
}

}  // namespace

GlyphEncoder::GlyphEncoder(const TermCaps& caps, bool utf8) : utf8_(utf8) {
  for (int byte = 0; byte < 256; ++byte) {
    auto cp437 = static_cast<std::uint8_t>(byte);
    if (utf8) {
      glyphs_[byte] = Cp437ToUnicode(cp437);
      continue;
    }
    char line = TerminalLineCharacter(caps, Cp437ToLineDrawing(cp437));
    glyphs_[byte] = line > 0x20 && line < 0x7F
                        ? (static_cast<TermGlyph>(line) | kLineDrawingGlyph)
                        : static_cast<TermGlyph>(static_cast<unsigned char>(Cp437ToAscii(cp437)));
  }
}

void GlyphEncoder::Append(std::string& out, TermGlyph glyph) const {
  if (utf8_)
    AppendUtf8(out, glyph);
  else
    out += static_cast<char>(glyph & 0xFF);
}

int GlyphEncoder::Size(TermGlyph glyph) const { return utf8_ ? Utf8Length(glyph) : 1; }

}  // namespace zt
