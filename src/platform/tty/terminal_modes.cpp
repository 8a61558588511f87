#include "platform/tty/terminal_modes.h"

#include <string>
#include <string_view>

#include "platform/caps/terminal_traits.h"

namespace zt {
namespace {

// xterm (and terminals that take its name) and mlterm send Alt as an 8-bit
// character by default; the decoder reads Alt as ESC and the character.
constexpr const char* kSaveMetaSendsEscape = "\x1b[?1036s";     // XTSAVE the mode
constexpr const char* kMetaSendsEscape = "\x1b[?1036h";         // Alt sends ESC, then the character
constexpr const char* kMetaSendsEscapeOff = "\x1b[?1036l";      // for terminals without XTRESTORE
constexpr const char* kRestoreMetaSendsEscape = "\x1b[?1036r";  // XTRESTORE the saved mode

// The kitty keyboard protocol keeps a stack of modes for each screen, so it
// is pushed on the alternate screen and popped before leaving it.
constexpr const char* kKeyboardQuery = "\x1b[?u";  // report the flags in force
constexpr const char* kKeyboardPush = "\x1b[>1u";  // push flag 1: disambiguate escape codes
constexpr const char* kKeyboardPop = "\x1b[<u";    // pop what we pushed

constexpr const char* kCursorSteadyBlock = "\x1b[2 q";       // DECSCUSR 2
constexpr const char* kLinuxCursorDefault = "\x1b[?0c";      // the Linux console's normal cursor
constexpr const char* kLinuxBellDefaults = "\x1b[10]\x1b[11]";  // bell pitch and duration back to default

constexpr const char* kBracketedPasteOn = "\x1b[?2004h";   // a paste comes between CSI 200 ~ and CSI 201 ~
constexpr const char* kBracketedPasteOff = "\x1b[?2004l";
bool SendsEightBitAlt(const TermCaps& caps) { return HasTrait({caps.name}, Trait::kEightBitAlt); }

// The style the terminal reported is the user's, and is put back as it
// was. The terminals that take styles and leave the question unanswered
// (urxvt, st, konsole, qterminal, tmux, which hands it on to the terminal
// around it) all show a steady block by default, and DECSCUSR 0 would
// make it blink in urxvt and qterminal (xterm too takes 0 for a blinking
// block); terminfo's Se serves a terminal with Se and no Ss.
std::string CursorToDefault(const TermCaps& caps, std::optional<int> userStyle) {
  std::string bytes = CursorShownAtExit(caps);
  if (caps.linuxConsole) bytes += kLinuxCursorDefault;
  else if (userStyle) bytes += "\x1b[" + std::to_string(*userStyle) + " q";
  else if (!caps.Ss.empty()) bytes += kCursorSteadyBlock;
  else bytes += caps.Se;
  return bytes;
}

// An entry that could enter the alternate screen and not leave it would
// leave the user there.
bool AlternateScreen(const TermCaps& caps) { return !caps.smcup.empty() && !caps.rmcup.empty(); }

// xterm's entries save the window title on the way into the alternate
// screen and restore it on the way out (XTWINOPS 22 and 23); the program
// sets no title, so both are bytes for nothing on a slow line.
constexpr std::string_view kTitleSaved = "\x1b[22;0;0t";
constexpr std::string_view kTitleRestored = "\x1b[23;0;0t";

std::string Without(std::string bytes, std::string_view part) {
  if (std::size_t at = bytes.find(part); at != std::string::npos) bytes.erase(at, part.size());
  return bytes;
}

std::string EnterScreen(const TermCaps& caps) {
  return AlternateScreen(caps) ? Without(caps.smcup, kTitleSaved) : std::string();
}

// Leaving the alternate screen restores the cursor saved on entering it,
// which without an alternate screen (GNU screen's default) is a place on
// the page the program has cleared, wherever the shell's line ended; the
// shell's prompt goes on at the left of that line. After a real alternate
// screen the cursor is at the left already.
std::string LeaveScreen(const TermCaps& caps) {
  if (!AlternateScreen(caps)) return {};
  return Without(caps.rmcup, kTitleRestored) + (caps.cr.empty() ? std::string("\r") : caps.cr);
}

}  // namespace

bool TakesBracketedPaste(const TermCaps& caps) {
  return !caps.BE.empty() || HasTrait({caps.name}, Trait::kBracketedPaste);
}

TerminalModes ModesFor(const TermCaps& caps, const ModeChoices& choices) {
  const bool paste = TakesBracketedPaste(caps);
  TerminalModes modes;
  modes.screen = EnterScreen(caps);
  modes.enter = caps.smkx;
  if (SendsEightBitAlt(caps)) modes.enter += std::string(kSaveMetaSendsEscape) + kMetaSendsEscape;
  if (choices.keyboardPushed) modes.enter += kKeyboardPush;
  if (paste) modes.enter += caps.BE.empty() ? kBracketedPasteOn : caps.BE;
  modes.enter += choices.cursorColourSet;

  modes.leave = AttributesOffAtExit(caps) + CursorToDefault(caps, choices.userCursorStyle) + choices.cursorColourRestore;
  if (caps.linuxConsole) modes.leave += kLinuxBellDefaults;
  if (paste) modes.leave += caps.BD.empty() ? kBracketedPasteOff : caps.BD;
  if (choices.keyboardPushed) modes.leave += kKeyboardPop;
  if (SendsEightBitAlt(caps)) modes.leave += std::string(kMetaSendsEscapeOff) + kRestoreMetaSendsEscape;
  modes.leave += caps.rmkx + LeaveScreen(caps);
  return modes;
}

std::string EnterBytes(const TerminalModes& modes, std::string_view questions) {
  return modes.screen + std::string(questions) + modes.enter;
}

bool AltMayArriveAsEightBit(const TermCaps& caps, std::string_view version) {
  return HasTrait({caps.name, version}, Trait::kMultiplexer);
}

std::string KeyboardProtocolQuery(const TermCaps& caps) {
  // The Linux console has no such protocol, and some of its relatives take
  // CSI u for "restore the cursor" whatever comes before it.
  return caps.linuxConsole ? std::string() : kKeyboardQuery;
}

std::string KeyboardProtocolOn() { return kKeyboardPush; }

}  // namespace zt
