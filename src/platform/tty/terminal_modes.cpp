#include "platform/tty/terminal_modes.h"

#include <string_view>

namespace zt {
namespace {

// xterm (and terminals that take its name) can send Alt as an 8-bit
// character; the decoder reads Alt as ESC and the character.
constexpr const char* kSaveMetaSendsEscape = "\x1b[?1036s";     // XTSAVE the mode
constexpr const char* kMetaSendsEscape = "\x1b[?1036h";         // Alt sends ESC, then the character
constexpr const char* kMetaSendsEscapeOff = "\x1b[?1036l";      // for terminals without XTRESTORE
constexpr const char* kRestoreMetaSendsEscape = "\x1b[?1036r";  // XTRESTORE the saved mode

// The kitty keyboard protocol keeps a stack of modes for each screen, so it
// is pushed on the alternate screen and popped before leaving it.
constexpr const char* kKeyboardQuery = "\x1b[?u";  // report the flags in force
constexpr const char* kKeyboardPush = "\x1b[>1u";  // push flag 1: disambiguate escape codes
constexpr const char* kKeyboardPop = "\x1b[<u";    // pop what we pushed

constexpr const char* kCursorShapeDefault = "\x1b[0 q";      // DECSCUSR 0: the terminal's default shape
constexpr const char* kLinuxCursorDefault = "\x1b[?0c";      // the Linux console's normal cursor
constexpr const char* kLinuxBellDefaults = "\x1b[10]\x1b[11]";  // bell pitch and duration back to default

constexpr const char* kBracketedPasteOn = "\x1b[?2004h";   // a paste comes between CSI 200 ~ and CSI 201 ~
constexpr const char* kBracketedPasteOff = "\x1b[?2004l";
constexpr std::string_view kPasteFamilies[] = {"xterm", "tmux", "screen", "rxvt"};

bool XtermFamily(const TermCaps& caps) { return caps.name.starts_with("xterm"); }

// The style the terminal reported is the user's, and is put back as it
// was. Without one: DECSCUSR 0 where the terminal takes styles, which is
// the shape the user configured (though xterm takes it for a blinking
// block); terminfo's Se names a fixed one (xterm's is a steady block), so
// it serves only a terminal with Se and no Ss.
std::string CursorToDefault(const TermCaps& caps, std::optional<int> userStyle) {
  std::string bytes = CursorShownAtExit(caps);
  if (caps.linuxConsole) bytes += kLinuxCursorDefault;
  else if (userStyle) bytes += "\x1b[" + std::to_string(*userStyle) + " q";
  else if (!caps.Ss.empty()) bytes += kCursorShapeDefault;
  else bytes += caps.Se;
  return bytes;
}

}  // namespace

bool TakesBracketedPaste(const TermCaps& caps) {
  if (!caps.BE.empty()) return true;
  for (std::string_view family : kPasteFamilies)
    if (caps.name.starts_with(family)) return true;
  return false;
}

TerminalModes ModesFor(const TermCaps& caps, const ModeChoices& choices) {
  const bool paste = TakesBracketedPaste(caps);
  TerminalModes modes;
  modes.enter = caps.smcup + caps.smkx;
  if (XtermFamily(caps)) modes.enter += std::string(kSaveMetaSendsEscape) + kMetaSendsEscape;
  if (choices.keyboardPushed) modes.enter += kKeyboardPush;
  if (paste) modes.enter += caps.BE.empty() ? kBracketedPasteOn : caps.BE;
  modes.enter += choices.cursorColourSet;

  modes.leave = AttributesOffAtExit(caps) + CursorToDefault(caps, choices.userCursorStyle) + choices.cursorColourRestore;
  if (caps.linuxConsole) modes.leave += kLinuxBellDefaults;
  if (paste) modes.leave += caps.BD.empty() ? kBracketedPasteOff : caps.BD;
  if (choices.keyboardPushed) modes.leave += kKeyboardPop;
  if (XtermFamily(caps)) modes.leave += std::string(kMetaSendsEscapeOff) + kRestoreMetaSendsEscape;
  modes.leave += caps.rmkx + caps.rmcup;
  return modes;
}

std::string KeyboardProtocolQuery(const TermCaps& caps) {
  // The Linux console has no such protocol, and some of its relatives take
  // CSI u for "restore the cursor" whatever comes before it.
  return caps.linuxConsole ? std::string() : kKeyboardQuery;
}

std::string KeyboardProtocolOn() { return kKeyboardPush; }

}  // namespace zt
