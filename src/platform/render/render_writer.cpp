/*
 * Turns drawing steps into terminal bytes while keeping a copy of what those bytes make the
 * terminal show. The drawing operations append to out_ and update copy_ to match; later steps
 * choose their bytes from that copy, so a mismatch would spoil what follows. Where the pen is
 * unknown, ResetPen has to run before cells are written or erased, since these read the pen. Cell
 * indices count the region row by row, while cursor places count the whole terminal.
 */
#include "platform/render/render_writer.h"

#include <algorithm>

namespace zt {

TerminalCopy UnknownTerminal(const FrameGeometry& geometry) {
  TerminalCopy copy;
  copy.geometry = geometry;
  copy.cells.assign(static_cast<std::size_t>(geometry.Size()), TermCell{kUnknownGlyph, Pen{}});
  return copy;
}

int TerminalWriter::NextGlyphCell(const CursorPlace& cursor) const {
  if (!cursor.Known()) return -1;
  const FrameGeometry& g = copy_.geometry;
  int row = cursor.row;
  int column = cursor.column;
  // A pending cursor still stands on the last column, but the next glyph wraps first, so it is
  // looked up at column 0 of the row below. On the last row that wrap would scroll, hence -1.
  if (cursor.pending) {
    if (row + 1 >= g.terminalRows) return -1;
    ++row;
    column = 0;
  }
  row -= g.top;
  column -= g.left;
  if (row < 0 || row >= g.rows || column < 0 || column >= g.columns) return -1;
  return row * g.columns + column;
}

// With top 2, left 10 and 80 columns, index 81 is row 3, column 11.
CursorPlace TerminalWriter::PlaceOf(int index) const {
  const FrameGeometry& g = copy_.geometry;
  return {g.top + index / g.columns, g.left + index % g.columns, false};
}

// Past the last column there are three outcomes: without am the cursor stays, with am and xenl it
// waits to wrap, and with am alone it is already on the next row.
CursorPlace TerminalWriter::AfterGlyph(int index) const {
  CursorPlace place = PlaceOf(index);
  if (place.column + 1 < Columns()) return {place.row, place.column + 1, false};
  const TermCaps& caps = ops_->Caps();
  if (!caps.am) return place;
  if (caps.xenl) return {place.row, place.column, true};
  return {place.row + 1, 0, false};
}

bool TerminalWriter::EraseLineKeepsOutside() const {
  const FrameGeometry& g = copy_.geometry;
  if (g.left + g.columns == g.terminalColumns) return true;
  return copy_.outside && BlanksLookAlike(*copy_.outside, *copy_.pen);
}

void TerminalWriter::ResetPen() {
  const TermCaps& caps = ops_->Caps();
  out_ += caps.sgr0;
  copy_.pen = Pen{};
  // The character set is known to be normal only if sgr0 itself contains rmacs; otherwise the
  // recorded one still holds.
  if (!caps.rmacs.empty() && caps.sgr0.find(caps.rmacs) != std::string::npos) copy_.charset = Charset::kNormal;
  if (!ops_->Utf8() && !caps.smacs.empty()) out_ += caps.enacs;
}

void TerminalWriter::SetPen(const Pen& pen) {
  if (*copy_.pen == pen) return;
  PenChange change = ChangePen(*copy_.pen, pen, ops_->Caps());
  out_ += change.bytes;
  copy_.pen = pen;
  const TermCaps& caps = ops_->Caps();
  if (change.reset && !caps.rmacs.empty() && caps.sgr0.find(caps.rmacs) != std::string::npos)
    copy_.charset = Charset::kNormal;
}

void TerminalWriter::MoveTo(int row, int column) {
  // The motion is chosen from the recorded cursor, so that has to be right, or unknown,
  // beforehand.
  out_ += ops_->Moves().Move(copy_.cursor, row, column);
  copy_.cursor = {row, column, false};
}

void TerminalWriter::MoveToCell(int index) {
  CursorPlace place = PlaceOf(index);
  MoveTo(place.row, place.column);
}

void TerminalWriter::SetCharset(Charset charset) {
  // An unknown set equals neither choice, so the first glyph sends the switch.
  if (ops_->Utf8() || ops_->Caps().smacs.empty() || copy_.charset == charset) return;
  out_ += charset == Charset::kLineDrawing ? ops_->Caps().smacs : ops_->Caps().rmacs;
  copy_.charset = charset;
}

void TerminalWriter::Put(TermGlyph glyph) {
  SetCharset(GlyphEncoder::InLineDrawingSet(glyph) ? Charset::kLineDrawing : Charset::kNormal);
  ops_->Glyphs().Append(out_, glyph);
  int index = NextGlyphCell();
  copy_.cells[static_cast<std::size_t>(index)] = TermCell{glyph, *copy_.pen};
  copy_.cursor = AfterGlyph(index);
}

void TerminalWriter::Repeat(int count) {
  out_ += ops_->Repeat(count);
  // The repeated glyph is read back from the cell left of the cursor, so Put has to come directly
  // before on the same row.
  TermGlyph glyph = copy_.cells[static_cast<std::size_t>(NextGlyphCell() - 1)].glyph;
  for (int i = 0; i < count; ++i) {
    int index = NextGlyphCell();
    copy_.cells[static_cast<std::size_t>(index)] = TermCell{glyph, *copy_.pen};
    copy_.cursor = AfterGlyph(index);
  }
  // A repeat that stops short of the last column leaves the cursor there;
  // libvterm then waits to wrap, xterm does not. Only an absolute motion is
  // sure to work from here.
  if (!copy_.cursor.pending && copy_.cursor.column == Columns() - 1) copy_.cursor = CursorPlace{};
}

void TerminalWriter::Blank(int first, int count) {
  Pen pen = *copy_.pen;
  std::fill_n(copy_.cells.begin() + first, count, TermCell{kBlankGlyph, pen});
}

void TerminalWriter::Erase(int count) {
  out_ += ops_->Erase(count);
  Blank(NextGlyphCell(), count);
}

void TerminalWriter::EraseLine() {
  out_ += ops_->Caps().el;
  const FrameGeometry& g = copy_.geometry;
  // Only the region's part of the row is recorded: with left 10, 80 columns and the cursor at
  // column 30, that is 60 cells.
  Blank(NextGlyphCell(), g.left + g.columns - copy_.cursor.column);
  // The erase also reached cells right of the region, so one pen no longer describes everything
  // outside.
  if (g.left + g.columns < g.terminalColumns && !(copy_.outside && BlanksLookAlike(*copy_.outside, *copy_.pen)))
    copy_.outside.reset();
}

void TerminalWriter::Clear() {
  out_ += ops_->Caps().clear;
  Blank(0, static_cast<int>(copy_.cells.size()));
  copy_.outside = *copy_.pen;
  copy_.cursor = {0, 0, false};
}

void TerminalWriter::BlankOutside(int row, int column, int count) {
  const FrameGeometry& g = copy_.geometry;
  const bool last = row == g.terminalRows - 1 && column + count == g.terminalColumns;
  if (last && ops_->WrapsAtOnce()) --count;
  if (count <= 0) return;
  MoveTo(row, column);
  const std::string repeat = count > 1 ? ops_->RepeatLong(count - 1) : std::string();
  // The first blank is written out and the rest repeated, so 40 blanks with a 5-byte repeat take 6
  // bytes.
  if (!repeat.empty() && repeat.size() + 1 < static_cast<std::size_t>(count)) {
    out_ += ' ';
    out_ += repeat;
  } else {
    out_.append(static_cast<std::size_t>(count), ' ');
  }
  // As after a repeat (see Repeat), only an absolute motion is sure to work
  // from the last column.
  copy_.cursor = column + count < Columns() ? CursorPlace{row, column + count, false} : CursorPlace{};
}

void TerminalWriter::InsertBlank() {
  out_ += ops_->InsertBlank();
  int index = NextGlyphCell();
  const FrameGeometry& g = copy_.geometry;
  int rowEnd = (copy_.cursor.row - g.top + 1) * g.columns;
  // The row's last cell drops out of the copy; copying from the end keeps the overlapping cells
  // intact.
  std::copy_backward(copy_.cells.begin() + index, copy_.cells.begin() + rowEnd - 1, copy_.cells.begin() + rowEnd);
  copy_.cells[static_cast<std::size_t>(index)] = TermCell{kBlankGlyph, *copy_.pen};
}

// Deleting comes first: an insertion before it would push the terminal row's rightmost cell off
// for good. With first 3 and last 6, cells 4 to 6 land in 3 to 5, and 6 becomes unknown.
void TerminalWriter::ShiftLeft(int first, int last) {
  MoveToCell(first);
  out_ += ops_->DeleteCell();
  MoveToCell(last);
  out_ += ops_->InsertBlank();
  auto cells = copy_.cells.begin();
  std::copy(cells + first + 1, cells + last + 1, cells + first);
  // The blank's colour differs between terminals with bce and without: the
  // cell is left unknown, so that it is written.
  copy_.cells[static_cast<std::size_t>(last)] = TermCell{kUnknownGlyph, Pen{}};
}

void TerminalWriter::ShiftRight(int first, int last) {
  MoveToCell(last);
  out_ += ops_->DeleteCell();
  MoveToCell(first);
  out_ += ops_->InsertBlank();
  auto cells = copy_.cells.begin();
  std::copy_backward(cells + first, cells + last, cells + last + 1);
  copy_.cells[static_cast<std::size_t>(first)] = TermCell{kUnknownGlyph, Pen{}};
}

void TerminalWriter::ShowCursor(bool visible) {
  if (copy_.cursorVisible == visible) return;
  out_ += visible ? ops_->Caps().cnorm : ops_->Caps().civis;
  copy_.cursorVisible = visible;
  // The Linux console's cnorm and civis set its cursor size too, and other
  // terminals may tie the style to visibility: the shape is sent again.
  copy_.shape.reset();
}

void TerminalWriter::SetShape(CursorShape shape) {
  // A terminal with no bytes for the shape gets nothing, and the copy does not claim the shape was
  // set.
  const std::string& bytes = ops_->Shape(shape);
  if (bytes.empty() || copy_.shape == shape) return;
  out_ += bytes;
  copy_.shape = shape;
}

}  // namespace zt
