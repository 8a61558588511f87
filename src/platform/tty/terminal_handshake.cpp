#include "platform/tty/terminal_handshake.h"

#include <array>
#include <optional>
#include <string_view>

#include "platform/tty/terminal_modes.h"

namespace zt {
namespace {

constexpr const char* kAskVersion = "\x1b[>0q";            // XTVERSION
constexpr const char* kAskCursorStyle = "\x1bP$q q\x1b\\";  // DECRQSS for DECSCUSR
constexpr const char* kAskCursorColour = "\x1b]12;?\x07";   // OSC 12: the cursor colour
constexpr const char* kAskBackground = "\x1b]11;?\x07";     // OSC 11: the default background
constexpr const char* kAskForeground = "\x1b]10;?\x07";     // OSC 10: the default foreground
constexpr const char* kAskSecondaryAttributes = "\x1b[>c";  // Secondary Device Attributes
constexpr const char* kAskAttributes = "\x1b[c";            // Primary Device Attributes

constexpr const char* kCursorStyleCap = "\x1b[%p1%d q";  // DECSCUSR n

// The fields are black: white shows best there, but xterm draws a cursor
// of its default background's colour reversed, so that on a light
// background white would vanish into the field. The PC's light grey is
// no terminal's default background and shows on black as well.
constexpr const char* kWhite = "rgb:ffff/ffff/ffff";
constexpr const char* kLightGrey = "rgb:aaaa/aaaa/aaaa";

constexpr const char* kCursorColourReset = "\x1b]112\x07";   // OSC 112, where the entry has no Cr
constexpr const char* kForegroundReset = "\x1b]110\x07";     // OSC 110
// urxvt has no reset: its cursor is the foreground colour, black unless
// the user set another, and that is what it gets back.
constexpr const char* kRxvtCursorColour = "rgb:0000/0000/0000";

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

using Rgb = std::array<double, 3>;

// A colour of the form rgb:r/g/b, the form terminals answer in.
std::optional<Rgb> ReadColour(std::string_view colour) {
  if (!colour.starts_with("rgb:")) return std::nullopt;
  colour.remove_prefix(4);
  Rgb rgb{};
  for (std::size_t part = 0; part < rgb.size(); ++part) {
    std::size_t slash = colour.find('/');
    if ((slash == std::string_view::npos) != (part == 2)) return std::nullopt;
    auto value = Component(colour.substr(0, slash));
    if (!value) return std::nullopt;
    rgb[part] = *value;
    colour.remove_prefix(slash == std::string_view::npos ? colour.size() : slash + 1);
  }
  return rgb;
}

bool Light(const Rgb& rgb) { return (rgb[0] + rgb[1] + rgb[2]) / 3 >= 0.5; }

// Too close to tell apart at a glance.
bool Near(const Rgb& a, const Rgb& b) {
  constexpr double kApart = 0.1;
  for (std::size_t part = 0; part < a.size(); ++part)
    if (a[part] - b[part] > kApart || b[part] - a[part] > kApart) return false;
  return true;
}

// Whether the cursor in this colour shows on the black fields: light, and
// not of the default background, which xterm would reverse.
bool ShowsOnFields(std::string_view colour, const std::optional<Rgb>& background) {
  auto rgb = ReadColour(colour);
  return rgb && Light(*rgb) && !(background && Near(*rgb, *background));
}

std::string FieldCursorColour(const std::optional<Rgb>& background) {
  return background && !Near(*background, *ReadColour(kWhite)) ? kWhite : kLightGrey;
}

// Cs takes the colour as its one string parameter.
std::string SetColour(const TermCaps& caps, std::string_view colour) {
  std::string cap = caps.Cs;
  std::size_t at = cap.find("%p1%s");
  if (at == std::string::npos) return "\x1b]12;" + std::string(colour) + "\x07";
  return cap.replace(at, 5, colour);
}

std::string SetForeground(std::string_view colour) { return "\x1b]10;" + std::string(colour) + "\x07"; }

// urxvt never answers the cursor colour question, and tmux runs under
// TERM=screen too; mlterm draws its cursor, block and underline alike, in
// the default foreground colour, whatever it is told of the cursor colour.
bool CursorInForeground(const TermCaps& caps) { return HasTrait({caps.name}, Trait::kCursorInForeground); }

bool TakesCursorColour(const TermCaps& caps, const TerminalReplies& replies) {
  return !caps.Cs.empty() || !replies.cursorColour.empty() || HasTrait(IdentityOf(caps, replies), Trait::kCursorColour);
}

std::string CursorColourRestore(const TermCaps& caps, const TerminalReplies& replies) {
  if (!replies.cursorColour.empty()) return SetColour(caps, replies.cursorColour);
  if (!caps.Cr.empty()) return caps.Cr;
  if (HasTrait(IdentityOf(caps, replies), Trait::kNoCursorColourReset)) return SetColour(caps, kRxvtCursorColour);
  return kCursorColourReset;
}

}  // namespace

TerminalIdentity IdentityOf(const TermCaps& caps, const TerminalReplies& replies) {
  return {caps.name, replies.version, replies.secondaryAttributes};
}

std::string HandshakeQueries(const TermCaps& caps) {
  if (caps.linuxConsole) return kAskAttributes;
  std::string colours = kAskCursorColour;
  if (CursorInForeground(caps)) colours += kAskForeground;
  return KeyboardProtocolQuery(caps) + kAskVersion + kAskCursorStyle + colours + kAskBackground +
         kAskSecondaryAttributes + kAskAttributes;
}

bool TakesCursorStyles(const TermCaps& caps, const TerminalReplies& replies) {
  if (caps.linuxConsole) return false;
  return !caps.Ss.empty() || replies.cursorStyle || HasTrait(IdentityOf(caps, replies), Trait::kCursorStyles);
}

TermCaps WithReplies(TermCaps caps, const TerminalReplies& replies) {
  if (caps.Ss.empty() && TakesCursorStyles(caps, replies)) caps.Ss = kCursorStyleCap;
  return caps;
}

CursorColour CursorColourFor(const TermCaps& caps, const TerminalReplies& replies) {
  if (caps.linuxConsole) return {};
  const std::optional<Rgb> background = ReadColour(replies.background);
  const std::string colour = FieldCursorColour(background);
  if (CursorInForeground(caps)) {
    if (ShowsOnFields(replies.foreground, background)) return {};
    return {SetForeground(colour),
            replies.foreground.empty() ? std::string(kForegroundReset) : SetForeground(replies.foreground)};
  }
  if (!TakesCursorColour(caps, replies) || ShowsOnFields(replies.cursorColour, background)) return {};
  return {SetColour(caps, colour), CursorColourRestore(caps, replies)};
}

}  // namespace zt
