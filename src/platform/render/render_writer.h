// The renderer's copy of what the terminal shows (cells, pen, character set,
// cursor), and the operations that change it, each appending the bytes that
// make the terminal do the same. Copyable, so that several ways of reaching
// one picture can be tried and the shortest kept.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/render/render_frame.h"
#include "platform/render/render_ops.h"

namespace zt {

enum class Charset : std::uint8_t { kUnknown, kNormal, kLineDrawing };

struct TerminalCopy {
  FrameGeometry geometry;       // of the region the cells are kept for
  std::vector<TermCell> cells;  // the region's, row by row; kUnknownGlyph where unknown
  std::optional<Pen> outside;   // every cell outside the region is a blank of this pen
  std::optional<Pen> pen;
  Charset charset = Charset::kUnknown;
  CursorPlace cursor;
  std::optional<bool> cursorVisible;
  std::optional<CursorShape> shape;
};

// A copy that knows nothing: what a terminal shows before the first paint,
// or after another program has used it.
TerminalCopy UnknownTerminal(const FrameGeometry& geometry);

class TerminalWriter {
 public:
  TerminalWriter(const TerminalOps& ops, TerminalCopy copy) : ops_(&ops), copy_(std::move(copy)) {}

  const TerminalOps& Ops() const { return *ops_; }
  const TerminalCopy& Copy() const { return copy_; }
  TerminalCopy TakeCopy() { return std::move(copy_); }
  const std::string& Bytes() const { return out_; }
  std::string TakeBytes() { return std::move(out_); }
  // Forgets the bytes so far (once they have been sent), keeping the room.
  void ClearBytes() { out_.clear(); }
  const TermCell& Cell(int index) const { return copy_.cells[static_cast<std::size_t>(index)]; }
  const Pen& CurrentPen() const { return *copy_.pen; }
  const CursorPlace& Cursor() const { return copy_.cursor; }
  // The region's cell that the next glyph goes to, or -1 when no glyph may
  // be written there before the cursor moves (unknown, waiting to wrap off
  // the last row, or outside the region).
  int NextGlyphCell() const { return NextGlyphCell(copy_.cursor); }
  int NextGlyphCell(const CursorPlace& cursor) const;
  // Where the cursor is after a glyph written into the region's cell.
  CursorPlace AfterGlyph(int index) const;
  // The terminal's row and column of the region's cell.
  CursorPlace PlaceOf(int index) const;
  // Whether erasing to the end of the cursor's row with the pen in use leaves
  // the cells outside the region as they are.
  bool EraseLineKeepsOutside() const;

  // sgr0, and the line-drawing set enabled where the terminal needs that.
  void ResetPen();
  // Contract for the rest: the pen is known (ResetPen has run once).
  void SetPen(const Pen& pen);
  // On the terminal.
  void MoveTo(int row, int column);
  void MoveToCell(int index);
  // Contract: the pen is the one to write the cell with, and the cursor
  // may write (NextGlyphCell() >= 0, and not the last cell of a terminal
  // that wraps at once).
  void Put(TermGlyph glyph);
  // Repeats the glyph just put, count more times, on the same row.
  void Repeat(int count);
  // Contract for erasing: Ops().ErasesLike(CurrentPen()), cursor not pending.
  void Erase(int count);
  void EraseLine();
  void Clear();
  void InsertBlank();
  // Shift the region's cells [first, last] of one row by one, left (a cell
  // deleted at first) or right (a blank inserted at first), with delete and
  // insert: one at each end, so that the cells right of last, in the region
  // and out of it, end where they were. The cell opened (last, or first) is
  // left unknown; the cursor stays there. Contract: DeleteCell and InsertBlank
  // exist, and last is not on the terminal's last column.
  void ShiftLeft(int first, int last);
  void ShiftRight(int first, int last);
  // Blanks count cells outside the region from (row, column) on, in the pen
  // in use, by writing them; never the terminal's bottom-right cell where
  // writing it would scroll.
  void BlankOutside(int row, int column, int count);
  void OutsideIs(const Pen& pen) { copy_.outside = pen; }
  void ShowCursor(bool visible);
  void SetShape(CursorShape shape);

 private:
  void SetCharset(Charset charset);
  void Blank(int first, int count);
  int Columns() const { return copy_.geometry.terminalColumns; }

  const TerminalOps* ops_;
  TerminalCopy copy_;
  std::string out_;
};

}  // namespace zt
