// The renderer's copy of what the terminal shows (cells, pen, character set,
// cursor), and the operations that change it, each appending the bytes that
// make the terminal do the same. Copyable, so that several ways of reaching
// one picture can be tried and the shortest kept.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/render_frame.h"
#include "platform/render_ops.h"

namespace zt {

enum class Charset : std::uint8_t { Unknown, Normal, LineDrawing };

struct TerminalCopy {
  std::vector<TermCell> cells;  // row by row; kUnknownGlyph where unknown
  std::optional<Pen> pen;
  Charset charset = Charset::Unknown;
  CursorPlace cursor;
  std::optional<bool> cursorVisible;
  std::optional<CursorShape> shape;
};

// A copy that knows nothing: what a terminal of this size shows before the
// first paint, or after another program has used it.
TerminalCopy UnknownTerminal(const TerminalOps& ops);

class TerminalWriter {
 public:
  TerminalWriter(const TerminalOps& ops, TerminalCopy copy) : ops_(&ops), copy_(std::move(copy)) {}

  const TerminalOps& Ops() const { return *ops_; }
  const TerminalCopy& Copy() const { return copy_; }
  TerminalCopy TakeCopy() { return std::move(copy_); }
  const std::string& Bytes() const { return out_; }
  std::string TakeBytes() { return std::move(out_); }
  const TermCell& Cell(int index) const { return copy_.cells[static_cast<std::size_t>(index)]; }
  const Pen& CurrentPen() const { return *copy_.pen; }
  const CursorPlace& Cursor() const { return copy_.cursor; }
  // The cell the next glyph goes to, or -1 when no glyph may be written
  // before the cursor moves (unknown, or waiting to wrap off the last row).
  int NextGlyphCell() const { return NextGlyphCell(copy_.cursor); }
  int NextGlyphCell(const CursorPlace& cursor) const;
  // Where the cursor is after a glyph written into the cell.
  CursorPlace AfterGlyph(int index) const;

  // sgr0, and the line-drawing set enabled where the terminal needs that.
  void ResetPen();
  // Contract for the rest: the pen is known (ResetPen has run once).
  void SetPen(const Pen& pen);
  void MoveTo(int row, int column);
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
  void ShowCursor(bool visible);
  void SetShape(CursorShape shape);

 private:
  void SetCharset(Charset charset);
  void Blank(int first, int count);
  int Columns() const { return ops_->Columns(); }

  const TerminalOps* ops_;
  TerminalCopy copy_;
  std::string out_;
};

}  // namespace zt
