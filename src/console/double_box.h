#pragma once

#include <cstdint>
#include <string>

namespace zt {

// The rows of a double-line frame: its top edge, a row of its sides with
// blanks between them, its bottom edge.
enum class BoxRow : std::uint8_t { kTop, kSides, kBottom };

// One row of a double-line frame inner columns wide inside, in CP437, for
// whoever draws a frame of its own (in colours other than those in force).
std::string DoubleBoxRow(BoxRow row, int inner);

// A DrawDoubleBox place: rows top to bottom, columns left to right - 1.
struct BoxPlace {
  int top, left, bottom, right;
};

// A double-line frame over rows top to bottom and columns left to right - 1
// (right itself is not drawn), its inside blanked, all in the colours in
// force; the cursor is left hidden. Needs right - left >= 2 and the box on
// the screen. With top not below bottom only the bottom edge shows, on row top.
void DrawDoubleBox(int top, int left, int bottom, int right);
void DrawDoubleBox(const BoxPlace& box);

}  // namespace zt
