// The cheapest cursor motion between two cells, out of what terminfo offers:
// carriage return, backspace, line feed, cuf/cub, hpa/vpa and cup.
#pragma once

#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/caps/terminal_caps.h"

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

// A parameterised capability formatted on first use and kept: a paint weighs
// thousands of moves, and formatting each with tiparm was most of its cost.
class FormattedCap {
 public:
  explicit FormattedCap(const std::string& cap, int columns = 1) : cap_(&cap), columns_(columns) {}
  // Empty when the terminal lacks the capability.
  const std::string& operator()(int first, int second = 0) const;

 private:
  const std::string* cap_;
  int columns_;  // the key's stride for two parameters
  mutable std::unordered_map<long long, std::string> formatted_;
};

class CursorMoves {
 public:
  // caps: without padding, and outliving the moves; columns: the terminal's width.
  CursorMoves(const TermCaps& caps, int columns);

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
  static std::string Steps(const std::string& step, int count, const std::string& far);
  static std::string Shortest(std::initializer_list<std::string> ways);

  const TermCaps* caps_;
  bool lineFeedDown_;  // cud1 is LF: used only from column 0 or before hpa,
                       // as output post-processing might turn it into CR LF
  FormattedCap cup_, hpa_, vpa_, cuf_, cub_;
};

}  // namespace zt
