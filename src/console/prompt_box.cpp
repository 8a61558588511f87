#include "console/prompt_box.h"

#include <string>

#include "console/print_centered.h"
#include "console/put_text.h"
#include "platform/console.h"

namespace zt {
namespace {

constexpr std::uint8_t kWhiteOnRed = 79;
constexpr int kInner = 46;

std::string Line(char first, char fill, char last) { return first + std::string(kInner, fill) + last; }

}  // namespace

void ShowPromptBox(std::string_view prompt) {
  PutText(Line('\xC9', '\xCD', '\xBB'), 19, 17, kWhiteOnRed, 0, 1);
  PutText(Line('\xBA', ' ', '\xBA'), 20, 17, kWhiteOnRed, 0, 1);
  PutText(Line('\xC8', '\xCD', '\xBC'), 21, 17, kWhiteOnRed, 0, 1);
  SetColours(15, 7);
  PrintCentered(20, std::string(44, ' '));
  SetColours(15, 0);
  PrintCentered(20, prompt);
}

}  // namespace zt
