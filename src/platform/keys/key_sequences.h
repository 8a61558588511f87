// The escape sequences that terminals send for keys, as one table of byte
// strings and the PC keys they stand for.
#pragma once

#include <string>
#include <vector>

#include "platform/keys/key.h"
#include "platform/caps/terminal_caps.h"

namespace zt {

struct KeySequence {
  std::string bytes;
  KeyPair key;
};

// The current terminal's own key strings from terminfo first, then the
// forms that the xterm family, the Linux console and the kitty keyboard
// protocol send whatever the terminfo entry says: a terminal may answer with
// either form of a cursor key, and a user's TERM is often not quite the
// terminal in front of them. Where two entries share a byte string the
// terminal's own wins. Sorted by bytes, each byte string once. Sequences of
// key combinations the PC keyboard has no code for are left out.
// ctrlArrowsOtherMode: the terminal sends Ctrl with an arrow key as the
// plain arrow of the other cursor-key mode (PuTTY: ESC [ D where its Left
// is ESC O D); those bytes are then Ctrl and the arrow, ahead of every
// other form.
std::vector<KeySequence> KeySequences(const TermCaps& caps, bool ctrlArrowsOtherMode = false);

// Every terminfo key name that KeySequences maps to a PC key: the names the
// loader is to read into caps.keys.
const std::vector<std::string>& KeyCapabilityNames();

}  // namespace zt
