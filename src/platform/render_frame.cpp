/*
 * Lays the 25x80 PC screen into the middle of a terminal-sized grid, turning each PC glyph and
 * attribute into the terminal's glyph and pen. The grid starts out as border blanks and the page
 * is written over it, so what stays uncovered is the border. A terminal too small in either
 * direction gets a one-line notice instead.
 */
#include "platform/render_frame.h"

#include <algorithm>
#include <string>

namespace zt {
namespace {

Frame SizeNotice(int rows, int columns) {
  Frame frame{rows, columns, std::vector<TermCell>(static_cast<std::size_t>(rows * columns))};
  std::string notice = "ztsetup needs a terminal of 80x25; this one is " + std::to_string(columns) + "x" +
                       std::to_string(rows);
  int length = std::min<int>(static_cast<int>(notice.size()), columns);
  for (int column = 0; rows > 0 && column < length; ++column)
    frame.cells[static_cast<std::size_t>(column)].glyph = static_cast<unsigned char>(notice[column]);
  // A clipped notice leaves the cursor on the last column: at 40 columns, length is 40 and the
  // cursor goes to 39.
  frame.cursorColumn = std::min(length, std::max(columns - 1, 0));
  return frame;
}

}  // namespace

Frame BuildFrame(const TextScreen& model, int rows, int columns, const GlyphEncoder& glyphs,
                 ColourMode mode) {
  if (rows < kRows || columns < kColumns) return SizeNotice(rows, columns);
  Frame frame{rows, columns,
              std::vector<TermCell>(static_cast<std::size_t>(rows * columns),
                                    TermCell{kBlankGlyph, PenForBorder(model.Border(), mode)})};
  int top = (rows - kRows) / 2;
  int left = (columns - kColumns) / 2;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = model.At(row, column);
      // On a 30x100 terminal top is 2 and left is 10, so model cell (1, 1) lands at 2 * 100 + 10 =
      // 210.
      frame.cells[static_cast<std::size_t>((top + row - 1) * columns + left + column - 1)] =
          TermCell{glyphs.Glyph(cell.glyph), PenForAttribute(cell.attribute, mode)};
    }
  }
  // Writing into column 80 leaves the model's cursor just past it.
  frame.cursorRow = top + model.CursorRow() - 1;
  frame.cursorColumn = left + std::min(model.CursorColumn(), kColumns) - 1;
  frame.cursorVisible = model.CursorVisible();
  frame.shape = model.Shape();
  return frame;
}

}  // namespace zt
