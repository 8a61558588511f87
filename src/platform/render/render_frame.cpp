#include "platform/render/render_frame.h"

#include <algorithm>
#include <string>

namespace zt {
namespace {

// The notice stands on the first row; the rest of the terminal is blank in
// the default colours. neededRows: 24 when row 1 of the page may be left off.
Frame SizeNotice(int rows, int columns, int neededRows) {
  const int width = std::min(columns, kColumns);
  Frame frame;
  frame.geometry = FrameGeometry{1, width, 0, 0, rows, columns};
  frame.cells.resize(static_cast<std::size_t>(width));
  std::string notice = "ztsetup needs a terminal of 80x" + std::to_string(neededRows) + "; this one is " +
                       std::to_string(columns) + "x" + std::to_string(rows);
  int length = std::min<int>(static_cast<int>(notice.size()), width);
  for (int column = 0; column < length; ++column)
    frame.cells[static_cast<std::size_t>(column)].glyph = static_cast<unsigned char>(notice[column]);
  frame.cursorColumn = std::min(length, width - 1);
  return frame;
}

// Row 1 can be left off when nothing on it can be seen but one colour.
bool FirstRowIsPlain(const TextScreen& model, const GlyphEncoder& glyphs, ColourMode mode) {
  const Pen first = PenForAttribute(model.At(1, 1).attribute, mode);
  for (int column = 1; column <= kColumns; ++column) {
    const Cell& cell = model.At(1, column);
    if (glyphs.Glyph(cell.glyph) != kBlankGlyph) return false;
    if (!BlanksLookAlike(PenForAttribute(cell.attribute, mode), first)) return false;
  }
  return true;
}

}  // namespace

bool ShowsPage(const TextScreen& model, int rows, int columns, const GlyphEncoder& glyphs, ColourMode mode) {
  if (columns < kColumns || rows < kRows - 1) return false;
  return rows >= kRows || FirstRowIsPlain(model, glyphs, mode);
}

Frame BuildFrame(const TextScreen& model, int rows, int columns, const GlyphEncoder& glyphs,
                 ColourMode mode) {
  if (!ShowsPage(model, rows, columns, glyphs, mode))
    return SizeNotice(rows, columns, FirstRowIsPlain(model, glyphs, mode) ? kRows - 1 : kRows);
  const int firstRow = rows >= kRows ? 1 : 2;
  const int shown = kRows - firstRow + 1;
  const int top = (rows - shown) / 2;
  const int left = (columns - kColumns) / 2;
  Frame frame;
  frame.geometry = FrameGeometry{shown, kColumns, top, left, rows, columns};
  frame.cells.resize(static_cast<std::size_t>(shown) * kColumns);
  frame.outside = PenForBorder(model.Border(), mode);
  for (int row = firstRow; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = model.At(row, column);
      frame.cells[static_cast<std::size_t>((row - firstRow) * kColumns + column - 1)] =
          TermCell{glyphs.Glyph(cell.glyph), PenForAttribute(cell.attribute, mode)};
    }
  }
  // Writing into column 80 leaves the model's cursor just past it.
  frame.cursorRow = top + model.CursorRow() - firstRow;
  frame.cursorColumn = left + std::min(model.CursorColumn(), kColumns) - 1;
  // Left off with its row: after the exit sequence's clear it stands there.
  frame.cursorVisible = model.CursorVisible() && model.CursorRow() >= firstRow;
  frame.shape = model.Shape();
  return frame;
}

}  // namespace zt
