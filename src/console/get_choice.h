#pragma once

#include <string_view>

namespace zt {

// The one-key prompt. Waits for a letter of allowed (upper case; either case
// is typed), Esc, F1 or F10, refusing every other key with ErrorTone. Leaves
// the upper-case letter in Choice and 0 in KeyCode, and writes the letter at
// the cursor; Esc, F1 and F10 leave their own bytes in Choice, their code in
// KeyCode, and write nothing.
void GetChoice(std::string_view allowed);

}  // namespace zt
