/*
 * Makes each row of a frame as one CP437 string, its glyphs looked up by BoxRow, and prints the
 * rows from top to bottom.
 */
#include "console/double_box.h"

#include "platform/console.h"

namespace zt {
namespace {

struct RowGlyphs {
  char first, fill, last;
};

// By BoxRow.
constexpr RowGlyphs kBoxRows[] = {
    {'\xC9', '\xCD', '\xBB'},  // top left, double horizontal, top right
    {'\xBA', ' ', '\xBA'},      // double vertical
    {'\xC8', '\xCD', '\xBC'},  // bottom left, double horizontal, bottom right
};

}  // namespace

std::string DoubleBoxRow(BoxRow row, int inner) {
  const RowGlyphs& glyphs = kBoxRows[static_cast<int>(row)];
  return glyphs.first + std::string(static_cast<std::size_t>(inner), glyphs.fill) + glyphs.last;
}

void DrawDoubleBox(int top, int left, int bottom, int right) {
  // Column right is not drawn and each side takes one column: left 1 and right 81 leave 78 inside.
  const int inner = right - left - 2;
  Locate(top, left, false);
  PrintText(DoubleBoxRow(BoxRow::kTop, inner));
  // The sides run through row bottom too; the bottom edge then overwrites them there.
  for (int row = top + 1; row <= bottom; ++row) {
    Locate(row, left);
    PrintText(DoubleBoxRow(BoxRow::kSides, inner));
  }
  Locate(bottom, left);
  PrintText(DoubleBoxRow(BoxRow::kBottom, inner));
}

void DrawDoubleBox(const BoxPlace& box) { DrawDoubleBox(box.top, box.left, box.bottom, box.right); }

}  // namespace zt
