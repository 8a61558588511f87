// The picture the terminal should show, cell by cell in its own terms
// (glyph as sent, pen as set), built from the PC screen model and the
// terminal's size.
#pragma once

#include <vector>

#include "platform/render_glyph.h"
#include "platform/render_pen.h"
#include "platform/text_screen.h"

namespace zt {

struct TermCell {
  TermGlyph glyph = kBlankGlyph;
  Pen pen;
};

// A cell the renderer knows nothing about; it looks like no wanted cell.
inline constexpr TermGlyph kUnknownGlyph = 0xFFFFFFFF;

// Whether a terminal cell already looks as wanted: the same glyph, and the
// same pen, of which only the background counts for a blank.
inline bool LooksAlike(const TermCell& shown, const TermCell& wanted) {
  if (shown.glyph != wanted.glyph) return false;
  return wanted.glyph == kBlankGlyph ? BlanksLookAlike(shown.pen, wanted.pen) : shown.pen == wanted.pen;
}

struct Frame {
  int rows = 0;
  int columns = 0;
  std::vector<TermCell> cells;  // row by row
  int cursorRow = 0;            // 0-based, on the terminal
  int cursorColumn = 0;
  bool cursorVisible = false;
  CursorShape shape = CursorShape::Overtype;
};

// The PC screen centred on the terminal with the border colour around it;
// on a terminal smaller than 80x25, a notice of the size needed instead.
Frame BuildFrame(const TextScreen& model, int rows, int columns, const GlyphEncoder& glyphs,
                 ColourMode mode);

}  // namespace zt
