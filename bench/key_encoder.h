// The bytes a terminal sends for a key, named as a user would say it
// ("F1", "Up", "Ctrl-End", "Esc", or one quoted character such as "\"a\"").
// The keyboard is xterm's in its default set-up (Backspace sends DEL, Alt
// sends ESC before the key), with the cursor keys following DECCKM; TERM=screen*
// sends its own Home and End; a program that pushed the kitty keyboard
// protocol's "disambiguate" flag gets that protocol's forms of the keys that
// it changes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zt::bench {

struct KeyboardState {
  bool applicationCursor = false;  // DECCKM as the program last set it
  int kittyFlags = 0;              // kitty keyboard flags in force
  bool screenKeys = false;         // TERM is screen or screen-*
};

// Nothing for a name that is not a key.
std::optional<std::string> EncodeKey(std::string_view name, const KeyboardState& state);

}  // namespace zt::bench
