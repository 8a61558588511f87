#include "console/prompt_box.h"

#include <string>

#include "console/double_box.h"
#include "console/print_centered.h"
#include "console/put_text.h"
#include "platform/console.h"

namespace zt {
namespace {

constexpr std::uint8_t kWhiteOnRed = 79;
constexpr int kInner = 46;
constexpr int kLeft = 17;

// The frame from row top to row bottom with the grey band on every row
// inside it, and colours 15 on 0 left in force for the texts.
void DrawFrame(int top, int bottom) {
  PutText(DoubleBoxRow(BoxRow::kTop, kInner), top, kLeft, kWhiteOnRed, 0, 1);
  for (int row = top + 1; row < bottom; ++row)
    PutText(DoubleBoxRow(BoxRow::kSides, kInner), row, kLeft, kWhiteOnRed, 0, 1);
  PutText(DoubleBoxRow(BoxRow::kBottom, kInner), bottom, kLeft, kWhiteOnRed, 0, 1);
  SetColours(15, 7);
  for (int row = top + 1; row < bottom; ++row) PrintCentered(row, std::string(kInner - 2, ' '));
  SetColours(15, 0);
}

}  // namespace

void ShowPromptBox(std::string_view prompt) {
  DrawFrame(19, 21);
  PrintCentered(20, prompt);
}

void ShowNoticeBox(std::string_view notice, std::string_view prompt) {
  DrawFrame(18, 22);
  PrintCentered(19, notice);
  PrintCentered(21, prompt);
}

}  // namespace zt
