// The cheapest cursor motion between two cells, out of what terminfo offers:
// carriage return, backspace, line feed, cuf/cub, hpa/vpa and cup.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/terminal_caps.h"

namespace zt {

// Where the terminal's cursor is, as far as the renderer knows.
struct CursorPlace {
  int row = -1;  // 0-based; -1 when unknown
  int column = -1;
  // A glyph was just written into the last column of a terminal with auto
  // margins and the newline glitch (am, xenl): the cursor shows in that
  // column, but the next glyph goes to the next row. Terminals disagree on
  // what relative motion does from here, so only absolute motion is used.
  bool pending = false;
  bool Known() const { return row >= 0; }
};

class CursorMoves {
 public:
  // caps: without padding. The sizes bound the motions prepared in advance.
  CursorMoves(const TermCaps& caps, int rows, int columns);

  // The shortest bytes that take the cursor from `from` to (row, column).
  std::string Move(const CursorPlace& from, int row, int column) const;

 private:
  struct Vertical {
    std::string bytes;
    CursorPlace place;
  };
  std::vector<Vertical> VerticalMoves(const CursorPlace& from, int row) const;
  std::string Horizontal(const CursorPlace& from, int column) const;
  std::string Forward(int count) const;
  std::string Back(int count) const;
  static std::string Times(const std::string& step, int count);
  static std::string Shortest(std::initializer_list<std::string> ways);

  const TermCaps* caps_;
  bool lineFeedDown_;  // cud1 is LF: used only from column 0, as output
                       // post-processing might turn it into CR LF
  std::vector<std::string> hpa_, vpa_, cuf_, cub_;
};

}  // namespace zt
