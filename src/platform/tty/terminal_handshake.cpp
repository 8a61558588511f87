#include "platform/tty/terminal_handshake.h"

#include <optional>
#include <string_view>

#include "platform/tty/terminal_modes.h"

namespace zt {
namespace {

constexpr const char* kAskVersion = "\x1b[>0q";            // XTVERSION
constexpr const char* kAskCursorStyle = "\x1bP$q q\x1b\\";  // DECRQSS for DECSCUSR
constexpr const char* kAskCursorColour = "\x1b]12;?\x07";   // OSC 12: the cursor colour
constexpr const char* kAskAttributes = "\x1b[c";            // Primary Device Attributes

constexpr const char* kCursorStyleCap = "\x1b[%p1%d q";  // DECSCUSR n

// Terminals that take DECSCUSR without an Ss in their entries, by the start
// of TERM or of the XTVERSION answer.
constexpr std::string_view kStyledTerms[] = {"rxvt-unicode", "mlterm", "xterm-kitty"};
constexpr std::string_view kStyledVersions[] = {"kitty", "XTerm", "mlterm", "WezTerm", "foot"};

constexpr const char* kFieldCursorColour = "rgb:ffff/ffff/ffff";  // white
constexpr const char* kCursorColourReset = "\x1b]112\x07";        // OSC 112, where the entry has no Cr

bool StartsWithOneOf(std::string_view text, const auto& starts) {
  for (std::string_view start : starts)
    if (text.starts_with(start)) return true;
  return false;
}

std::optional<unsigned> HexDigit(char c) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::size_t at = kDigits.find(c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c);
  if (at == std::string_view::npos) return std::nullopt;
  return static_cast<unsigned>(at);
}

// One colour component of an X colour text, "h" to "hhhh" hex digits, as a
// fraction of its largest value.
std::optional<double> Component(std::string_view hex) {
  if (hex.empty() || hex.size() > 4) return std::nullopt;
  unsigned value = 0;
  for (char c : hex) {
    auto digit = HexDigit(c);
    if (!digit) return std::nullopt;
    value = value * 16 + *digit;
  }
  return value / static_cast<double>((1u << (4 * hex.size())) - 1);
}

// Whether a colour of the form rgb:r/g/b is light enough to show on black.
bool ShowsOnBlack(std::string_view colour) {
  if (!colour.starts_with("rgb:")) return false;
  colour.remove_prefix(4);
  double sum = 0;
  for (int part = 0; part < 3; ++part) {
    std::size_t slash = colour.find('/');
    if ((slash == std::string_view::npos) != (part == 2)) return false;
    auto value = Component(colour.substr(0, slash));
    if (!value) return false;
    sum += *value;
    colour.remove_prefix(slash == std::string_view::npos ? colour.size() : slash + 1);
  }
  return sum / 3 >= 0.5;
}

// Cs takes the colour as its one string parameter.
std::string SetColour(const TermCaps& caps, std::string_view colour) {
  std::string cap = caps.Cs;
  std::size_t at = cap.find("%p1%s");
  if (at == std::string::npos) return "\x1b]12;" + std::string(colour) + "\x07";
  return cap.replace(at, 5, colour);
}

}  // namespace

std::string HandshakeQueries(const TermCaps& caps) {
  if (caps.linuxConsole) return kAskAttributes;
  return KeyboardProtocolQuery(caps) + kAskVersion + kAskCursorStyle + kAskCursorColour + kAskAttributes;
}

bool TakesCursorStyles(const TermCaps& caps, const TerminalReplies& replies) {
  if (caps.linuxConsole) return false;
  return !caps.Ss.empty() || replies.cursorStyle || StartsWithOneOf(caps.name, kStyledTerms) ||
         StartsWithOneOf(replies.version, kStyledVersions);
}

TermCaps WithReplies(TermCaps caps, const TerminalReplies& replies) {
  if (caps.Ss.empty() && TakesCursorStyles(caps, replies)) caps.Ss = kCursorStyleCap;
  return caps;
}

CursorColour CursorColourFor(const TermCaps& caps, const TerminalReplies& replies) {
  if (caps.Cs.empty() && replies.cursorColour.empty()) return {};
  if (ShowsOnBlack(replies.cursorColour)) return {};
  CursorColour colour;
  colour.set = SetColour(caps, kFieldCursorColour);
  if (!replies.cursorColour.empty()) colour.restore = SetColour(caps, replies.cursorColour);
  else colour.restore = caps.Cr.empty() ? kCursorColourReset : caps.Cr;
  return colour;
}

}  // namespace zt
