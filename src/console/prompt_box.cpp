/*
 * Draws the box in two ways: the frame is put into the cells with its own attribute, the band and
 * prompt are printed in the colours in force.
 */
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

}  // namespace

void ShowPromptBox(std::string_view prompt) {
  PutText(DoubleBoxRow(BoxRow::kTop, kInner), 19, 17, kWhiteOnRed, 0, 1);
  PutText(DoubleBoxRow(BoxRow::kSides, kInner), 20, 17, kWhiteOnRed, 0, 1);
  PutText(DoubleBoxRow(BoxRow::kBottom, kInner), 21, 17, kWhiteOnRed, 0, 1);
  SetColours(15, 7);
  // The 44 blanks start at column (80 + 2 - 44) / 2 = 19 and end at 62; the prompt then overwrites
  // their middle.
  PrintCentered(20, std::string(44, ' '));
  SetColours(15, 0);
  PrintCentered(20, prompt);
}

}  // namespace zt
