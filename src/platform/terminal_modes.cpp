#include "platform/terminal_modes.h"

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

constexpr const char* kCursorShapeDefault = "\x1b[0 q";      // DECSCUSR 0: the user's own shape
constexpr const char* kLinuxCursorDefault = "\x1b[?0c";      // the Linux console's normal cursor
constexpr const char* kLinuxBellDefaults = "\x1b[10]\x1b[11]";  // bell pitch and duration back to default

bool XtermFamily(const TermCaps& caps) { return caps.name.starts_with("xterm"); }

// Where the terminal takes cursor styles, DECSCUSR 0 gives back the shape
// the user chose; terminfo's Se names a fixed one (xterm's is a steady block),
// so it serves only a terminal with Se and no Ss.
std::string CursorToDefault(const TermCaps& caps) {
  std::string bytes = CursorShownAtExit(caps);
  if (caps.linuxConsole) bytes += kLinuxCursorDefault;
  else if (!caps.Ss.empty()) bytes += kCursorShapeDefault;
  else bytes += caps.Se;
  return bytes;
}

}  // namespace

TerminalModes ModesFor(const TermCaps& caps, bool keyboardPushed) {
  TerminalModes modes;
  modes.enter = caps.smcup + caps.smkx;
  if (XtermFamily(caps)) modes.enter += std::string(kSaveMetaSendsEscape) + kMetaSendsEscape;
  if (keyboardPushed) modes.enter += kKeyboardPush;

  modes.leave = AttributesOffAtExit(caps) + CursorToDefault(caps);
  if (caps.linuxConsole) modes.leave += kLinuxBellDefaults;
  if (keyboardPushed) modes.leave += kKeyboardPop;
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
