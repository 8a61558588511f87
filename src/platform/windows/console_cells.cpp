/*
 * Turns the screen model into a grid of console cells and finds the cells that a window must be
 * sent. PictureOf lets the frame builder lay out the page, then copies that frame into a picture
 * of the whole window. ChangedSpans compares two such pictures, the one shown and the one wanted.
 */
#include "platform/windows/console_cells.h"

#include "platform/render/render_frame.h"

namespace zt {
namespace {

// The terminal's colour number back to the PC's: the same swap of red and
// blue undoes itself. The notice's default colours are the PC's own.
std::uint16_t AttributeOf(const Pen& pen) {
  const int foreground = pen.foreground == kDefaultColour ? 7 : PcToAnsi(pen.foreground);
  const int background = pen.background == kDefaultColour ? 0 : PcToAnsi(pen.background);
  // A default foreground on terminal colour 4, blue, gives 7 | (1 << 4) = 0x17.
  return static_cast<std::uint16_t>(foreground | (background << 4));
}

ConsoleCell CellOf(const TermCell& cell) {
  return ConsoleCell{static_cast<char16_t>(cell.glyph), AttributeOf(cell.pen)};
}

}  // namespace

CellPicture PictureOf(const TextScreen& model, int rows, int columns) {
  // Every CP437 glyph is one UTF-16 unit: as UTF-8 glyphs, the frame's are
  // their code points.
  const GlyphEncoder glyphs(TermCaps{}, true);
  const Frame frame = BuildFrame(model, rows, columns, glyphs, ColourMode::kFull);
  CellPicture picture;
  picture.rows = rows;
  picture.columns = columns;
  picture.cells.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns),
                       ConsoleCell{u' ', AttributeOf(frame.outside)});
  const FrameGeometry& at = frame.geometry;
  // The frame is indexed by its own width, the picture by the window's: at top 2 and left 10 in
  // 100 columns, the frame's first cell lands at 210.
  for (int row = 0; row < at.rows; ++row)
    for (int column = 0; column < at.columns; ++column)
      picture.cells[CellIndex(at.top + row, columns, at.left + column)] =
          CellOf(frame.cells[CellIndex(row, at.columns, column)]);
  picture.cursorRow = frame.cursorRow;
  picture.cursorColumn = frame.cursorColumn;
  picture.cursorVisible = frame.cursorVisible;
  picture.shape = frame.shape;
  picture.showsPage = ShowsPage(model, rows, columns, glyphs, ColourMode::kFull);
  return picture;
}

std::vector<CellSpan> ChangedSpans(const CellPicture& shown, const CellPicture& wanted) {
  std::vector<CellSpan> spans;
  const bool resized = shown.rows != wanted.rows || shown.columns != wanted.columns;
  for (int row = 0; row < wanted.rows; ++row) {
    // After a size change the row is taken whole without comparing, since At could read past the
    // end of the old picture's cells.
    int first = resized ? 0 : -1;
    int last = resized ? wanted.columns - 1 : -1;
    for (int column = 0; column < wanted.columns && !resized; ++column) {
      if (shown.At(row, column) == wanted.At(row, column)) continue;
      if (first < 0) first = column;
      last = column;
    }
    if (first >= 0 && wanted.columns > 0) spans.push_back({row, first, last});
  }
  return spans;
}

unsigned CursorSize(CursorShape shape) {
  return shape == CursorShape::kInsert ? kInsertCursorSize : kOvertypeCursorSize;
}

}  // namespace zt
