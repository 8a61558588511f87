// What the program knows of terminals that their entries in the terminal
// database leave out: one table, a row for each trait, naming the
// terminals that have it by how they make themselves known.
#pragma once

#include <cstdint>
#include <string_view>

namespace zt {

enum class Trait : std::uint8_t {
  kLinuxConsole,          // the Linux console: its cursor shape and tone have sequences of their own
  kCursorStyles,          // takes cursor styles (DECSCUSR) though its entry has no Ss
  kCursorColour,          // takes a cursor colour (OSC 12) though its entry has no Cs and it may not answer
  kNoCursorColourReset,   // has no reset of the cursor colour: its own (the foreground, black) is set back
  kCursorInForeground,    // draws its cursor in its default foreground, whatever the cursor colour
  kEightBitAlt,           // sends Alt as the character's 8th bit unless told (CSI ? 1036 h) to send ESC
  kMultiplexer,           // a multiplexer (tmux, screen), which hands Alt on as the terminal around it sent it
  kBracketedPaste,        // marks pastes (bracketed paste) though its entry has no BE
  kRepeatsAnyGlyph,       // rep repeats any character, box-drawing ones too
  kCtrlArrowsOtherMode,   // sends Ctrl with an arrow key as the other cursor-key mode's plain arrow
};

// How a terminal has made itself known: its TERM, and its answers to the
// start-up questions (empty before they came, or where none comes).
struct TerminalIdentity {
  std::string_view term = {};
  std::string_view version = {};    // the XTVERSION answer's text, such as "XTerm(379)"
  std::string_view secondary = {};  // the Secondary Device Attributes' parameters, such as "0;136;0"
};

bool HasTrait(const TerminalIdentity& identity, Trait trait);

}  // namespace zt
