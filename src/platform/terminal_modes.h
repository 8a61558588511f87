// The modes the program puts the terminal in and takes it out of again, as
// the bytes to send, for the terminal's capabilities.
#pragma once

#include <string>

#include "platform/terminal_caps.h"

namespace zt {

struct TerminalModes {
  std::string enter;  // at start-up and after a stop
  std::string leave;  // the hand-back: undoes enter and whatever the program drew
};

// keyboardPushed: the kitty keyboard protocol has been switched on (see
// KeyboardProtocolOn), so enter switches it on again and leave pops it.
TerminalModes ModesFor(const TermCaps& caps, bool keyboardPushed);

// Asks the terminal whether it has the kitty keyboard protocol; one that has
// it answers CSI ? flags u, the others ignore the question. Empty where the
// question itself is not safe to send.
std::string KeyboardProtocolQuery(const TermCaps& caps);

// Switches the protocol on, for the keys to be told apart without delays.
std::string KeyboardProtocolOn();

}  // namespace zt
