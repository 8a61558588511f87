// The terminal's answers to the questions the program asks it at start-up
// (see terminal_handshake.h). The key decoder finds each answer among the
// keys by its form, whenever it comes, and TerminalReplies gathers what all
// of them told.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

struct TerminalReply {
  enum class Kind : std::uint8_t {
    kKeyboardFlags,      // CSI ? flags u: the kitty keyboard protocol is there
    kVersion,            // DCS > | text ST (XTVERSION): text is the name and version
    kCursorStyle,        // DCS 1 $ r n SP q ST (DECRQSS): number is the DECSCUSR style in force
    kNoCursorStyle,      // DCS 0 $ r ST: the terminal asks back, but cannot tell its cursor style
    kCursorColour,       // OSC 12 ; colour ST or BEL: text is the cursor colour
    kForegroundColour,   // OSC 10 ; colour: text is the default foreground
    kBackgroundColour,   // OSC 11 ; colour: text is the default background
    kSecondaryAttributes,  // CSI > ... c (Secondary Device Attributes): text is its parameters
    kDeviceAttributes,   // CSI ? ... c (Primary Device Attributes): the last answer of the handshake
  };
  Kind kind = Kind::kDeviceAttributes;
  std::string text;
  int number = 0;
  bool operator==(const TerminalReply&) const = default;
};

// The answer that a whole control sequence or control string is, ESC and
// terminator included; nothing when it is none of the answers above.
std::optional<TerminalReply> ReadReply(std::string_view sequence);

// What the terminal has told about itself so far.
struct TerminalReplies {
  std::string version;              // XTVERSION's text, such as "XTerm(379)"; empty: no answer
  std::optional<int> cursorStyle;   // the DECSCUSR style (0-6) in force when the program started
  std::string cursorColour;         // the cursor colour then, such as "rgb:0000/0000/0000"
  std::string foreground;           // the default foreground and background colours, in the same form
  std::string background;
  std::string secondaryAttributes;  // the parameters of the DA2 answer, such as "0;136;0" (PuTTY)
  bool keyboardProtocol = false;    // the kitty keyboard protocol answered
  bool deviceAttributes = false;    // Primary Device Attributes came, so every answer before has

  void Take(const TerminalReply& reply);
};

}  // namespace zt
