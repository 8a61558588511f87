// The picture the terminal should show, cell by cell in its own terms
// (glyph as sent, pen as set), built from the PC screen model and the
// terminal's size. Only a region of at most 80x25 cells is held: on a larger
// terminal everything around it is one blank colour (the border), so the
// frame's size never follows the window's.
#pragma once

#include <vector>

#include "platform/render/render_glyph.h"
#include "platform/render/render_pen.h"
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

// Where the region of cells stands on the terminal, and the terminal's size.
struct FrameGeometry {
  int rows = 0;  // the region's
  int columns = 0;
  int top = 0;  // its first cell on the terminal, 0-based
  int left = 0;
  int terminalRows = 0;
  int terminalColumns = 0;
  bool operator==(const FrameGeometry&) const = default;
  int Size() const { return rows * columns; }
  // Whether the terminal has cells outside the region.
  bool HasOutside() const { return rows < terminalRows || columns < terminalColumns; }
  // The region spans the terminal's width, so a row runs on into the next.
  bool FullWidth() const { return columns == terminalColumns; }
  // The region's last cell is the terminal's bottom-right one.
  bool HoldsLastCell() const { return top + rows == terminalRows && left + columns == terminalColumns; }
};

struct Frame {
  FrameGeometry geometry;
  std::vector<TermCell> cells;  // the region's, row by row
  Pen outside;                  // every cell outside the region: a blank in this pen
  int cursorRow = 0;            // 0-based, on the terminal
  int cursorColumn = 0;
  bool cursorVisible = false;
  CursorShape shape = CursorShape::kOvertype;
};

// Whether a terminal of this size shows the model's page: 80x25 or more, or
// 80x24 or more while row 1 of the page holds only blanks of one colour (it
// is left off there, and so is a cursor on it). Otherwise it shows a notice
// of the size needed.
bool ShowsPage(const TextScreen& model, int rows, int columns, const GlyphEncoder& glyphs, ColourMode mode);

// The PC screen centred on the terminal with the border colour around it;
// without room for it (see ShowsPage), a notice of the size needed instead.
Frame BuildFrame(const TextScreen& model, int rows, int columns, const GlyphEncoder& glyphs,
                 ColourMode mode);

}  // namespace zt
