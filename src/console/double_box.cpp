#include "console/double_box.h"

#include <string>

#include "platform/console.h"

namespace zt {
namespace {

constexpr char kTopLeft = '\xC9', kHorizontal = '\xCD', kTopRight = '\xBB';
constexpr char kVertical = '\xBA', kBottomLeft = '\xC8', kBottomRight = '\xBC';

std::string Edge(char first, char fill, char last, int inner) {
  return first + std::string(inner, fill) + last;
}

}  // namespace

void DrawDoubleBox(int top, int left, int bottom, int right) {
  const int inner = right - left - 2;
  Locate(top, left, false);
  PrintText(Edge(kTopLeft, kHorizontal, kTopRight, inner));
  for (int row = top + 1; row <= bottom; ++row) {
    Locate(row, left);
    PrintText(Edge(kVertical, ' ', kVertical, inner));
  }
  Locate(bottom, left);
  PrintText(Edge(kBottomLeft, kHorizontal, kBottomRight, inner));
}

void DrawDoubleBox(const BoxPlace& box) { DrawDoubleBox(box.top, box.left, box.bottom, box.right); }

}  // namespace zt
