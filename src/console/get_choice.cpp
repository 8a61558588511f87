#include "console/get_choice.h"

#include "console/choice.h"
#include "console/error_tone.h"
#include "console/field_text.h"
#include "platform/console.h"

namespace zt {
namespace {

// Esc, F1 and F10 end the prompt whatever allowed holds.
bool EndKey(const std::string& key) {
  if (key == kEscCode) KeyCode = 27;
  else if (key == kF1Code) KeyCode = -59;
  else if (key == kF10Code) KeyCode = -68;
  else return false;
  return true;
}

}  // namespace

void GetChoice(std::string_view allowed) {
  KeyCode = 0;
  for (;;) {
    UserInput input = WaitInput();
    // A paste is no answer: its letters must not pick a screen one by
    // one. One tone for the whole of it.
    if (input.paste) {
      ErrorTone();
      continue;
    }
    Choice = KeyText(input.key);
    if (EndKey(Choice)) return;
    Choice = UpperCase(Choice);
    if (Choice.size() == 1 && allowed.find(Choice[0]) != std::string_view::npos) break;
    ErrorTone();
  }
  PrintText(Choice);
}

}  // namespace zt
