// The modes the program puts the terminal in and takes it out of again, as
// the bytes to send, for the terminal's capabilities.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/caps/terminal_caps.h"

namespace zt {

struct TerminalModes {
  // At start-up and after a stop: the alternate screen first, then the
  // rest. Nothing goes out before the screen, so that nothing a terminal
  // takes another way (st restores its cursor for the keyboard question)
  // can touch the user's page: a cursor moved there is where the shell
  // writes on after the program.
  std::string screen;
  std::string enter;
  std::string leave;  // the hand-back: undoes enter and whatever the program drew
};

// What the program learnt from the terminal's answers and chose by them.
struct ModeChoices {
  // The kitty keyboard protocol has been switched on (see
  // KeyboardProtocolOn), so enter switches it on again and leave pops it.
  bool keyboardPushed = false;
  // The cursor style (DECSCUSR) the terminal reported at start, which leave
  // puts back exactly.
  std::optional<int> userCursorStyle = std::nullopt;
  // Sent by enter and by leave: the fields' cursor colour and the user's.
  std::string cursorColourSet = {};
  std::string cursorColourRestore = {};
};

TerminalModes ModesFor(const TermCaps& caps, const ModeChoices& choices);

// What goes out on the way in, with the start-up questions (if any) just
// after the screen is entered and ahead of the other modes, so that the
// answers are on their way while a slow line carries the rest.
std::string EnterBytes(const TerminalModes& modes, std::string_view questions);

// Whether the program switches bracketed paste on: where the entry has BE,
// or the terminal is of a family that has it (xterm and those that take its
// name, tmux, screen, rxvt).
bool TakesBracketedPaste(const TermCaps& caps);

// Whether Alt may arrive as an 8-bit character that no question of the
// program's can change: inside tmux and screen, which keep CSI ? 1036 h
// from the xterm or mlterm around them (see EightBitAltStandIn); tmux is
// known by TERM or by its XTVERSION answer (version), since users often
// set TERM=xterm-256color in it.
bool AltMayArriveAsEightBit(const TermCaps& caps, std::string_view version);

// Asks the terminal whether it has the kitty keyboard protocol; one that has
// it answers CSI ? flags u, the others ignore the question. Empty where the
// question itself is not safe to send.
std::string KeyboardProtocolQuery(const TermCaps& caps);

// Switches the protocol on, for the keys to be told apart without delays.
std::string KeyboardProtocolOn();

}  // namespace zt
