// The terminal's pen (colours, bold, reverse) as the renderer uses it, how a
// PC attribute maps to it, and the cheapest bytes from one pen to another.
#pragma once

#include <cstdint>
#include <string>

#include "platform/caps/terminal_caps.h"

namespace zt {

inline constexpr int kDefaultColour = -1;  // the terminal's own default colour

struct Pen {
  int foreground = kDefaultColour;  // terminal colour number
  int background = kDefaultColour;
  bool bold = false;
  bool reverse = false;
  bool operator==(const Pen&) const = default;
};

// PC and ANSI number their colours in a different bit order: the PC has blue
// in bit 0 and red in bit 2, ANSI the other way round (which also swaps brown
// with cyan); bit 3 is brightness in both.
constexpr int PcToAnsi(int pc) { return (pc & 8) | ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2); }

// How a terminal shows the 16 PC colours.
enum class ColourMode : std::uint8_t {
  kFull,       // 16 colours or more: bright foregrounds as colours 8-15
  kEight,      // 8 colours: a bright foreground is bold with the dark colour
  kMonochrome  // no colour: bright is bold, a light background is reverse video
};

ColourMode ColourModeOf(const TermCaps& caps);

// The pen that shows a PC attribute. The blink bit is not shown.
Pen PenForAttribute(std::uint8_t attribute, ColourMode mode);

// The pen of the border (the cells around the PC screen on a larger terminal).
Pen PenForBorder(int border, ColourMode mode);

// Whether a blank cell drawn with one pen looks like a blank drawn with the
// other: only the background shows, unless reverse video is involved.
bool BlanksLookAlike(const Pen& a, const Pen& b);

// The bytes that change the terminal's pen from one to the other. resetsPen
// tells the caller that the bytes begin with sgr0 (which on many terminals
// also leaves the line-drawing set).
struct PenChange {
  std::string bytes;
  bool reset = false;
};
PenChange ChangePen(const Pen& from, const Pen& to, const TermCaps& caps);

}  // namespace zt
