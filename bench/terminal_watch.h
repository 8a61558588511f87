// Reads what the program writes to its terminal as the terminal would, but only
// for the few things a benchmark must react to: the cursor-key mode (which
// decides how the arrow keys are sent), the kitty keyboard flags the program
// pushed, and the queries a terminal answers. Everything else (text, colours,
// cursor moves) passes unexamined. Pure: bytes in, replies out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zt::bench {

// Which terminal the pseudo-terminal pretends to be when asked.
//   Legacy: a terminal that answers the primary device attributes request
//           (DA1) and nothing else; it ignores CSI ? u.
//   Kitty:  a terminal with the kitty keyboard protocol. It also answers
//           CSI ? u with its current flags and keeps the flag stack.
//   Xterm:  xterm 379 with its default settings: XTVERSION (CSI > q) with
//           its name, DECRQSS for the cursor style with a steady block,
//           OSC 12 and OSC 11 with its black cursor and white background,
//           and DA1 as a VT420; CSI ? u it ignores.
enum class ReplyMode { kLegacy, kKitty, kXterm };

class TerminalWatch {
 public:
  explicit TerminalWatch(ReplyMode mode) : mode_(mode) {}

  // Consumes output bytes (sequences may be split anywhere between calls) and
  // returns the bytes the terminal sends back in answer, in order.
  std::string Feed(std::string_view bytes);

  // DECCKM: true after CSI ? 1 h (cursor keys send SS3 A), false after CSI ? 1 l.
  bool ApplicationCursorKeys() const { return applicationCursor_; }
  // The kitty keyboard flags in force (0 when none were pushed, or in Legacy).
  int KittyFlags() const { return kittyStack_.empty() ? 0 : kittyStack_.back(); }
  // Whether the program asked for the kitty keyboard flags (CSI ? u).
  bool KittyQueried() const { return kittyQueried_; }

 private:
  enum class State { kGround, kEscape, kCsi, kString, kStringEscape };

  void Byte(char c, std::string& replies);
  void Dispatch(char final, std::string& replies);
  void DispatchString(std::string_view terminator, std::string& replies);
  void PrivateMode(bool set);
  void KittyCommand(std::string& replies);

  ReplyMode mode_;
  State state_ = State::kGround;
  std::string params_;  // CSI parameter and intermediate bytes, prefix included
  char introducer_ = 0;  // of the string being read: ']' OSC, 'P' DCS, ...
  std::string string_;   // its first bytes, enough to tell a question
  bool applicationCursor_ = false;
  bool kittyQueried_ = false;
  std::vector<int> kittyStack_;
};

}  // namespace zt::bench
