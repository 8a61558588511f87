#include "platform/render/render_paint.h"

#include <climits>

namespace zt {
namespace {

// Rewriting more cells than this to get past them never beats a motion.
constexpr int kLongestBridge = 12;

class Painter {
 public:
  Painter(TerminalWriter& writer, const Frame& frame)
      : writer_(writer),
        frame_(frame),
        ops_(writer.Ops()),
        columns_(frame.geometry.columns),
        size_(frame.geometry.Size()) {}

  void ShiftRows();
  bool AnyShift() const;
  void PaintCells();
  void PlaceCursor();

 private:
  const TermCell& Wanted(int index) const { return frame_.cells[static_cast<std::size_t>(index)]; }
  bool Blank(int index) const { return Wanted(index).glyph == kBlankGlyph; }
  bool Fits(const Pen& pen, int index) const;
  bool LastCellApart() const { return ops_.WrapsAtOnce() && frame_.geometry.HoldsLastCell(); }
  bool CanPaintLastCell() const;
  bool Dirty(int index) const;
  int NextDirty(int from) const;
  int CharsetCost(Charset now, TermGlyph glyph, Charset& after) const;
  int BridgeCost(int from, int to, int limit) const;
  int ReachCost(const CursorPlace& place, int target) const;
  void Reach(int target, bool forCursor);
  Pen PenFor(int index, int end) const;

  struct Run {
    int index;
    int end;
    int printable;  // the cells a glyph may be written into
    int changed;    // of those, the ones up to the last that needs writing
    bool toRowEnd;
  };
  enum class Way { kWrite, kRepeat, kErase, kEraseLine };
  struct Choice {
    Way way;
    int count;  // the cells written (Write, Repeat)
  };
  Run MeasureRun(int index) const;
  int WriteCost(const Run& run, int count, bool repeat) const;
  Choice ChooseWay(const Run& run) const;
  int WriteRun(int index);
  void PaintLastCell();
  void ShiftRow(int row);
  // The cells [first, last] of a row that are moved by one, and which way;
  // by 0 when the row's changes are no such move.
  struct Shift {
    int first = 0;
    int last = 0;
    int by = 0;
  };
  Shift RowShift(int row) const;
  bool CanShift() const;
  bool Shifted(int first, int last, int by) const;

  TerminalWriter& writer_;
  const Frame& frame_;
  const TerminalOps& ops_;
  int columns_;
  int size_;
};

bool Painter::Fits(const Pen& pen, int index) const {
  return Blank(index) ? BlanksLookAlike(pen, Wanted(index).pen) : pen == Wanted(index).pen;
}

// On a terminal that wraps at once, writing the last cell would scroll the
// screen: it is written one cell to the left and shifted into place by an
// insertion, or, when blank, erased.
bool Painter::CanPaintLastCell() const {
  if (!ops_.InsertBlank().empty() && columns_ >= 2) return true;
  return Blank(size_ - 1) && !ops_.Caps().el.empty() && ops_.ErasesLike(Wanted(size_ - 1).pen);
}

bool Painter::Dirty(int index) const {
  if (LooksAlike(writer_.Cell(index), Wanted(index))) return false;
  return index != size_ - 1 || !LastCellApart() || CanPaintLastCell();
}

int Painter::NextDirty(int from) const {
  while (from < size_ && !Dirty(from)) ++from;
  return from;
}

// The bytes that switch the character set for the glyph, if it needs another.
int Painter::CharsetCost(Charset now, TermGlyph glyph, Charset& after) const {
  after = now;
  if (ops_.Utf8() || ops_.Caps().smacs.empty()) return 0;
  after = GlyphEncoder::InLineDrawingSet(glyph) ? Charset::kLineDrawing : Charset::kNormal;
  if (after == now) return 0;
  const std::string& shift = after == Charset::kLineDrawing ? ops_.Caps().smacs : ops_.Caps().rmacs;
  return static_cast<int>(shift.size());
}

// The bytes that write the wanted cells [from, to) one by one from the pen in
// use; limit or more when that is too dear or impossible.
int Painter::BridgeCost(int from, int to, int limit) const {
  if (to - from > kLongestBridge) return limit;
  // A row runs on into the next only across the terminal's whole width.
  const bool wraps = ops_.Caps().am && frame_.geometry.FullWidth();
  if (!wraps && from / columns_ != to / columns_) return limit;
  Pen pen = writer_.CurrentPen();
  Charset charset = writer_.Copy().charset;
  int cost = 0;
  for (int index = from; index < to && cost < limit; ++index) {
    if (!Fits(pen, index)) {
      cost += static_cast<int>(ChangePen(pen, Wanted(index).pen, ops_.Caps()).bytes.size());
      pen = Wanted(index).pen;
    }
    cost += CharsetCost(charset, Wanted(index).glyph, charset);
    cost += ops_.Glyphs().Size(Wanted(index).glyph);
  }
  return cost < limit ? cost : limit;
}

// Past the last cell that needs writing, the way on is the one to the
// cursor, where it is shown.
int Painter::ReachCost(const CursorPlace& place, int target) const {
  if (target >= size_) {
    if (!frame_.cursorVisible) return 0;
    return static_cast<int>(ops_.Moves().Move(place, frame_.cursorRow, frame_.cursorColumn).size());
  }
  const CursorPlace to = writer_.PlaceOf(target);
  int move = static_cast<int>(ops_.Moves().Move(place, to.row, to.column).size());
  int next = writer_.NextGlyphCell(place);
  if (next < 0 || next > target) return move;
  return BridgeCost(next, target, move);
}

// Brings the cursor to the cell, by a motion or by writing again the cells
// before it when that is shorter. For the final cursor a bridge must not end
// waiting to wrap, where the cursor would show on the row above.
void Painter::Reach(int target, bool forCursor) {
  const CursorPlace to = writer_.PlaceOf(target);
  std::string move = ops_.Moves().Move(writer_.Cursor(), to.row, to.column);
  int next = writer_.NextGlyphCell();
  bool bridgeable = next >= 0 && next <= target && !(forCursor && target % columns_ == 0 && next < target);
  if (bridgeable && BridgeCost(next, target, static_cast<int>(move.size())) < static_cast<int>(move.size())) {
    for (int index = next; index < target; ++index) {
      if (!Fits(writer_.CurrentPen(), index)) writer_.SetPen(Wanted(index).pen);
      writer_.Put(Wanted(index).glyph);
    }
    return;
  }
  writer_.MoveTo(to.row, to.column);
}

// The pen to write a run [index, end) with. Of a blank only the background
// shows, so the pen keeps its foreground, or takes that of the glyph that
// follows on the background, which saves a change there.
Pen Painter::PenFor(int index, int end) const {
  const Pen& wanted = Wanted(index).pen;
  if (!Blank(index) || wanted.reverse || wanted.background == kDefaultColour) return wanted;
  int rowEnd = (index / columns_ + 1) * columns_;
  for (int next = end; next < rowEnd; ++next) {
    if (Blank(next)) continue;
    const Pen& following = Wanted(next).pen;
    if (following.background == wanted.background && !following.reverse) return following;
    break;
  }
  Pen pen = writer_.CurrentPen();
  if (pen.reverse) return wanted;
  pen.background = wanted.background;
  return pen;
}

// The run of like cells from the index to the end of its row: one glyph,
// pens that write each cell alike.
Painter::Run Painter::MeasureRun(int index) const {
  const TermCell& first = Wanted(index);
  int rowEnd = (index / columns_ + 1) * columns_;
  int end = index + 1;
  while (end < rowEnd && Wanted(end).glyph == first.glyph &&
         (Blank(index) ? BlanksLookAlike(Wanted(end).pen, first.pen) : Wanted(end).pen == first.pen))
    ++end;
  Run run{index, end, end - index, 0, end == rowEnd};
  if (LastCellApart() && end == size_) --run.printable;
  for (int cell = index + run.printable - 1; cell >= index; --cell) {
    if (Dirty(cell)) {
      run.changed = cell - index + 1;
      break;
    }
  }
  return run;
}

// Writing the first count cells of the run (count > 0), each or by a repeat
// (-1 when impossible), and the way on from there.
int Painter::WriteCost(const Run& run, int count, bool repeat) const {
  TermGlyph glyph = Wanted(run.index).glyph;
  Charset charset;
  int size = ops_.Glyphs().Size(glyph);
  int first = CharsetCost(writer_.Copy().charset, glyph, charset) + size;
  int rest = (count - 1) * size;
  if (repeat) {
    // tmux, and terminals that claim xterm's rep, repeat a multi-byte UTF-8
    // glyph once or not at all: such a glyph is repeated only where the
    // terminal is known to do it right.
    if (count < 2 || !ops_.Repeats(size) || ops_.Repeat(count - 1).empty()) return -1;
    rest = static_cast<int>(ops_.Repeat(count - 1).size());
  }
  const bool lastApart = count == run.printable && run.printable < run.end - run.index;
  int after = lastApart ? size_ - 1 : NextDirty(run.index + count);
  return first + rest + ReachCost(writer_.AfterGlyph(run.index + count - 1), after);
}

// The cheapest of writing each cell, writing one and repeating it, or
// erasing; each cost counts the way on to the next cell that needs writing,
// as erasing leaves the cursor at the start of the run. Contract: the pen
// fits the run.
// Only the cells up to the last one that changed may be written: the rest
// of a run of like cells is often right already, as after a deletion.
Painter::Choice Painter::ChooseWay(const Run& run) const {
  Choice choice{Way::kWrite, run.printable};
  int best = INT_MAX;
  for (int count : {run.printable, run.changed}) {
    if (count <= 0) continue;
    for (bool repeat : {false, true}) {
      int cost = WriteCost(run, count, repeat);
      if (cost >= 0 && cost < best) {
        choice = Choice{repeat ? Way::kRepeat : Way::kWrite, count};
        best = cost;
      }
    }
  }
  bool canErase = Blank(run.index) && ops_.ErasesLike(writer_.CurrentPen()) && !writer_.Cursor().pending &&
                  writer_.NextGlyphCell() == run.index;
  if (!canErase) return choice;
  int stay = ReachCost(writer_.Cursor(), NextDirty(run.end));
  int erase = static_cast<int>(ops_.Erase(run.end - run.index).size());
  if (erase > 0 && erase + stay < best) {
    choice.way = Way::kErase;
    best = erase + stay;
  }
  int eraseLine = static_cast<int>(ops_.Caps().el.size());
  if (run.toRowEnd && eraseLine > 0 && writer_.EraseLineKeepsOutside() && eraseLine + stay < best)
    choice.way = Way::kEraseLine;
  return choice;
}

// Writes the run that starts at the index; returns where the cells still to
// look at begin.
int Painter::WriteRun(int index) {
  Run run = MeasureRun(index);
  if (!Fits(writer_.CurrentPen(), index)) writer_.SetPen(PenFor(index, run.end));
  TermGlyph glyph = Wanted(index).glyph;
  const Choice choice = ChooseWay(run);
  switch (choice.way) {
    case Way::kErase:
      writer_.Erase(run.end - index);
      return run.end;
    case Way::kEraseLine:
      writer_.EraseLine();
      return run.end;
    case Way::kRepeat:
      writer_.Put(glyph);
      writer_.Repeat(choice.count - 1);
      break;
    case Way::kWrite:
      for (int i = 0; i < choice.count; ++i) writer_.Put(glyph);
      break;
  }
  return index + choice.count;
}

void Painter::PaintLastCell() {
  int last = size_ - 1;
  const CursorPlace place = writer_.PlaceOf(last);
  int row = place.row;
  int column = place.column;
  if (Blank(last) && !ops_.Caps().el.empty() && ops_.ErasesLike(PenFor(last, size_))) {
    writer_.MoveTo(row, column);
    if (!Fits(writer_.CurrentPen(), last)) writer_.SetPen(PenFor(last, size_));
    writer_.EraseLine();
    return;
  }
  writer_.MoveTo(row, column - 1);
  if (!Fits(writer_.CurrentPen(), last)) writer_.SetPen(Wanted(last).pen);
  writer_.Put(Wanted(last).glyph);
  writer_.MoveTo(row, column - 1);
  writer_.InsertBlank();
  if (!Fits(writer_.CurrentPen(), last - 1)) writer_.SetPen(Wanted(last - 1).pen);
  writer_.Put(Wanted(last - 1).glyph);
}

// Whether the wanted cells [first, last] (less the one opened) are the
// shown ones moved by `by` cells.
bool Painter::Shifted(int first, int last, int by) const {
  for (int index = by < 0 ? first : first + 1; index <= (by < 0 ? last - 1 : last); ++index)
    if (!LooksAlike(writer_.Cell(index - by), Wanted(index))) return false;
  return true;
}

// A deletion or an insertion inside a row (a field's text moved by one
// cell) is shifted in place, leaving one cell to write.
Painter::Shift Painter::RowShift(int row) const {
  int first = row * columns_;
  int last = first + columns_ - 1;
  while (first <= last && !Dirty(first)) ++first;
  while (last > first && !Dirty(last)) --last;
  if (last - first < 2 || writer_.PlaceOf(last).column >= frame_.geometry.terminalColumns - 1) return {};
  if (Shifted(first, last, -1)) return {first, last, -1};
  if (Shifted(first, last, 1)) return {first, last, 1};
  return {};
}

bool Painter::CanShift() const {
  return !ops_.DeleteCell().empty() && !ops_.InsertBlank().empty() && writer_.Copy().pen;
}

void Painter::ShiftRow(int row) {
  const Shift shift = RowShift(row);
  if (shift.by < 0) writer_.ShiftLeft(shift.first, shift.last);
  if (shift.by > 0) writer_.ShiftRight(shift.first, shift.last);
}

void Painter::ShiftRows() {
  if (!CanShift()) return;
  for (int row = 0; row < frame_.geometry.rows; ++row) ShiftRow(row);
}

bool Painter::AnyShift() const {
  if (!CanShift()) return false;
  for (int row = 0; row < frame_.geometry.rows; ++row)
    if (RowShift(row).by != 0) return true;
  return false;
}

void Painter::PaintCells() {
  for (int index = NextDirty(0); index < size_; index = NextDirty(index)) {
    if (index == size_ - 1 && LastCellApart()) {
      PaintLastCell();
      return;
    }
    Reach(index, false);
    index = WriteRun(index);
  }
}

void Painter::PlaceCursor() {
  if (!frame_.cursorVisible) {
    writer_.ShowCursor(false);
    return;
  }
  const FrameGeometry& g = frame_.geometry;
  const int row = frame_.cursorRow - g.top;
  const int column = frame_.cursorColumn - g.left;
  const CursorPlace& cursor = writer_.Cursor();
  if (row < 0 || row >= g.rows || column < 0 || column >= g.columns) {
    writer_.MoveTo(frame_.cursorRow, frame_.cursorColumn);
    writer_.ShowCursor(true);
    writer_.SetShape(frame_.shape);
    return;
  }
  const int index = row * columns_ + column;
  if (cursor.row != frame_.cursorRow || cursor.column != frame_.cursorColumn) Reach(index, true);
  // A shown cursor is where the next glyph is typed: with the pen of its
  // cell taken up now, while the page changes, a typed glyph costs its own
  // bytes alone. A pen that fits the cell on its left is kept: the cursor
  // just past a full field stands outside it.
  const Pen& under = frame_.cells[static_cast<std::size_t>(index)].pen;
  const std::optional<Pen>& pen = writer_.Copy().pen;
  const bool fitsLeft = column > 0 && pen && *pen == frame_.cells[static_cast<std::size_t>(index - 1)].pen;
  if (!fitsLeft) writer_.SetPen(under);
  writer_.ShowCursor(true);
  writer_.SetShape(frame_.shape);
}

}  // namespace

bool AnyShift(TerminalWriter& writer, const Frame& frame) { return Painter(writer, frame).AnyShift(); }

void PaintFrame(TerminalWriter& writer, const Frame& frame, bool shifts) {
  Painter painter(writer, frame);
  // Hidden first, so that it does not wander over the screen while painting.
  if (!frame.cursorVisible) writer.ShowCursor(false);
  if (shifts) painter.ShiftRows();
  painter.PaintCells();
  painter.PlaceCursor();
}

}  // namespace zt
