// What one terminal of one size can do, prepared once for the renderer: the
// capabilities without padding, the glyph and colour mappings, the cursor
// motions, and the formatted forms of the parameterised capabilities.
#pragma once

#include <string>
#include <vector>

#include "platform/render/render_glyph.h"
#include "platform/render/render_moves.h"
#include "platform/render/render_pen.h"
#include "platform/caps/terminal_caps.h"
#include "platform/text_screen.h"

namespace zt {

// Terminfo strings may carry padding ($<5>), a delay that only ncurses'
// output routine understands; the renderer's bytes never wait, so it goes.
TermCaps WithoutPadding(TermCaps caps);

class TerminalOps {
 public:
  // caps: without padding.
  // repeatsAnyGlyph: the terminal's rep repeats a multi-byte glyph too.
  TerminalOps(const TermCaps& caps, bool utf8, int rows, int columns, bool repeatsAnyGlyph);
  TerminalOps(const TerminalOps&) = delete;
  TerminalOps& operator=(const TerminalOps&) = delete;

  const TermCaps& Caps() const { return caps_; }
  bool Utf8() const { return utf8_; }
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  const GlyphEncoder& Glyphs() const { return glyphs_; }
  ColourMode Mode() const { return mode_; }
  const CursorMoves& Moves() const { return moves_; }

  // After a glyph, repeats it count more times (rep), count up to the page's
  // width; empty when the terminal cannot.
  const std::string& Repeat(int count) const;
  // The same for any count, formatted afresh past the page's width.
  std::string RepeatLong(int count) const;
  // Whether rep may follow a glyph of that many bytes.
  bool Repeats(int glyphSize) const { return glyphSize == 1 || repeatsAnyGlyph_; }
  // Blanks count cells from the cursor (ech), without moving it, count up to
  // the page's width; empty when the terminal cannot.
  const std::string& Erase(int count) const;
  // Whether erasing (el, ech, clear) with this pen gives blanks that look
  // like blanks written with it: with bce in the pen's background, else in
  // the default one only; never in reverse video.
  bool ErasesLike(const Pen& pen) const;
  // Inserts one blank at the cursor, shifting the rest of the row right.
  const std::string& InsertBlank() const { return insertBlank_; }
  // Deletes the cell at the cursor, shifting the rest of the row left.
  const std::string& DeleteCell() const { return deleteCell_; }
  // The terminal wraps (and on the last row scrolls) as soon as its last
  // column is written: auto margins without the newline glitch.
  bool WrapsAtOnce() const { return caps_.am && !caps_.xenl; }
  // Sets the cursor's shape; empty when the terminal cannot.
  const std::string& Shape(CursorShape shape) const;

 private:
  TermCaps caps_;
  bool utf8_;
  int rows_;
  int columns_;
  bool repeatsAnyGlyph_;
  GlyphEncoder glyphs_;
  ColourMode mode_;
  CursorMoves moves_;
  std::vector<std::string> repeat_;
  std::vector<std::string> erase_;
  std::string insertBlank_;
  std::string deleteCell_;
  std::string insertShape_;
  std::string overtypeShape_;
};

}  // namespace zt
