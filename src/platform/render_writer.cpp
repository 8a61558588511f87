/*
 * Pairs each output operation with its effect on a copy of the terminal: the bytes go to out_ and
 * the same change to copy_, so later calls can skip what is already in force. ResetPen has to come
 * first, because SetPen, Put and the erasing calls read the pen without checking that it is known.
 * Put picks the character set itself, and ShowCursor can forget the shape, so SetShape belongs
 * after it.
 */
#include "platform/render_writer.h"

#include <algorithm>

namespace zt {

TerminalCopy UnknownTerminal(const TerminalOps& ops) {
  TerminalCopy copy;
  copy.cells.assign(static_cast<std::size_t>(ops.Rows() * ops.Columns()), TermCell{kUnknownGlyph, Pen{}});
  return copy;
}

int TerminalWriter::NextGlyphCell(const CursorPlace& cursor) const {
  if (!cursor.Known()) return -1;
  if (!cursor.pending) return cursor.row * Columns() + cursor.column;
  // A waiting wrap sends the next glyph to the start of the following row: pending on row 3 of 80
  // columns gives 4 * 80 = 320. The last row has no following row, hence -1.
  return cursor.row + 1 < ops_->Rows() ? (cursor.row + 1) * Columns() : -1;
}

CursorPlace TerminalWriter::AfterGlyph(int index) const {
  int row = index / Columns();
  int column = index % Columns();
  if (column + 1 < Columns()) return {row, column + 1, false};
  const TermCaps& caps = ops_->Caps();
  if (!caps.am) return {row, column, false};
  if (caps.xenl) return {row, column, true};
  // With am but no xenl the wrap is immediate. After the bottom right cell this names a row that
  // does not exist, which is why Put's contract excludes that cell.
  return {row + 1, 0, false};
}

void TerminalWriter::ResetPen() {
  const TermCaps& caps = ops_->Caps();
  out_ += caps.sgr0;
  copy_.pen = Pen{};
  // An sgr0 that contains rmacs also leaves the line-drawing set; when it does not, the recorded
  // charset stays as it was.
  if (!caps.rmacs.empty() && caps.sgr0.find(caps.rmacs) != std::string::npos) copy_.charset = Charset::Normal;
  if (!ops_->Utf8() && !caps.smacs.empty()) out_ += caps.enacs;
}

void TerminalWriter::SetPen(const Pen& pen) {
  if (*copy_.pen == pen) return;
  PenChange change = ChangePen(*copy_.pen, pen, ops_->Caps());
  out_ += change.bytes;
  copy_.pen = pen;
  const TermCaps& caps = ops_->Caps();
  if (change.reset && !caps.rmacs.empty() && caps.sgr0.find(caps.rmacs) != std::string::npos)
    copy_.charset = Charset::Normal;
}

void TerminalWriter::MoveTo(int row, int column) {
  out_ += ops_->Moves().Move(copy_.cursor, row, column);
  copy_.cursor = {row, column, false};
}

void TerminalWriter::SetCharset(Charset charset) {
  if (ops_->Utf8() || ops_->Caps().smacs.empty() || copy_.charset == charset) return;
  out_ += charset == Charset::LineDrawing ? ops_->Caps().smacs : ops_->Caps().rmacs;
  copy_.charset = charset;
}

void TerminalWriter::Put(TermGlyph glyph) {
  // The switch has to precede the glyph's bytes, as the same byte can draw differently in the two
  // sets.
  SetCharset(GlyphEncoder::InLineDrawingSet(glyph) ? Charset::LineDrawing : Charset::Normal);
  ops_->Glyphs().Append(out_, glyph);
  int index = NextGlyphCell();
  copy_.cells[static_cast<std::size_t>(index)] = TermCell{glyph, *copy_.pen};
  copy_.cursor = AfterGlyph(index);
}

void TerminalWriter::Repeat(int count) {
  out_ += ops_->Repeat(count);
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
  // Erased cells are recorded with the pen in force, and the recorded cursor stays where it is.
  Pen pen = *copy_.pen;
  std::fill_n(copy_.cells.begin() + first, count, TermCell{kBlankGlyph, pen});
}

void TerminalWriter::Erase(int count) {
  out_ += ops_->Erase(count);
  Blank(NextGlyphCell(), count);
}

void TerminalWriter::EraseLine() {
  out_ += ops_->Caps().el;
  Blank(NextGlyphCell(), Columns() - copy_.cursor.column);
}

void TerminalWriter::Clear() {
  out_ += ops_->Caps().clear;
  Blank(0, static_cast<int>(copy_.cells.size()));
  copy_.cursor = {0, 0, false};
}

void TerminalWriter::InsertBlank() {
  out_ += ops_->InsertBlank();
  int index = NextGlyphCell();
  int rowEnd = (copy_.cursor.row + 1) * Columns();
  // Cells from the cursor on shift right by one and the row's last cell drops out. The ranges
  // overlap with the target to the right, so the copy runs from the end.
  std::copy_backward(copy_.cells.begin() + index, copy_.cells.begin() + rowEnd - 1, copy_.cells.begin() + rowEnd);
  copy_.cells[static_cast<std::size_t>(index)] = TermCell{kBlankGlyph, *copy_.pen};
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
  const std::string& bytes = ops_->Shape(shape);
  if (bytes.empty() || copy_.shape == shape) return;
  out_ += bytes;
  copy_.shape = shape;
}

}  // namespace zt
