#include "platform/tty/terminal_modes.h"
#include "support/terminal_entry.h"

#include <gtest/gtest.h>

#include <optional>

namespace zt {
namespace {

TermCaps Caps(const char* term) { return test::TerminalEntry(term); }

// Where a mode's bytes stand in a string, failing the test when they are missing.
std::size_t At(const std::string& bytes, const std::string& part) {
  std::size_t at = bytes.find(part);
  EXPECT_NE(at, std::string::npos) << testing::PrintToString(part) << " in "
                                   << testing::PrintToString(bytes);
  return at;
}

TEST(TerminalModes, XtermEntersAndLeavesEveryMode) {
  TerminalModes modes = ModesFor(Caps("xterm-256color"), {});
  EXPECT_EQ(modes.enter, "\x1b[?1049h\x1b[22;0;0t"  // smcup
                         "\x1b[?1h\x1b="            // smkx
                         "\x1b[?1036s\x1b[?1036h"  // Alt as an Esc prefix
                         "\x1b[?2004h");            // bracketed paste
  // Attributes, the cursor, paste, Alt, the keypad, then the screen, in that order.
  const std::string& leave = modes.leave;
  std::size_t sgr0 = At(leave, "\x1b(B\x1b[m");
  std::size_t cursor = At(leave, "\x1b[?12l\x1b[?25h");
  std::size_t shape = At(leave, "\x1b[0 q");  // the terminal's own default, not Se's steady block
  std::size_t paste = At(leave, "\x1b[?2004l");
  std::size_t alt = At(leave, "\x1b[?1036l\x1b[?1036r");
  std::size_t keypad = At(leave, "\x1b[?1l\x1b>");
  std::size_t screen = At(leave, "\x1b[?1049l\x1b[23;0;0t");
  EXPECT_TRUE(sgr0 < cursor && cursor < shape && shape < paste && paste < alt && alt < keypad && keypad < screen);
  EXPECT_EQ(leave.find("\x1b[2 q"), std::string::npos);
  EXPECT_EQ(leave.substr(screen), "\x1b[?1049l\x1b[23;0;0t");  // nothing after the screen
}

TEST(TerminalModes, KittyKeyboardIsPoppedBeforeTheAlternateScreenIsLeft) {
  TerminalModes modes = ModesFor(Caps("tmux-256color"), {.keyboardPushed = true});
  EXPECT_NE(modes.enter.find("\x1b[>1u"), std::string::npos);
  EXPECT_LT(At(modes.leave, "\x1b[<u"), At(modes.leave, "\x1b[?1049l"));
  EXPECT_EQ(ModesFor(Caps("tmux-256color"), {}).leave.find("\x1b[<u"), std::string::npos);
  EXPECT_EQ(KeyboardProtocolQuery(Caps("tmux-256color")), "\x1b[?u");
}

TEST(TerminalModes, LinuxConsolePutsItsCursorAndBellBack) {
  TermCaps linux = Caps("linux");
  TerminalModes modes = ModesFor(linux, {});
  At(modes.leave, "\x1b[?25h\x1b[?0c");  // cnorm, then the normal cursor shape
  At(modes.leave, "\x1b[10]\x1b[11]");   // default bell pitch and length
  EXPECT_EQ(modes.leave.find("1036"), std::string::npos);
  EXPECT_EQ(KeyboardProtocolQuery(linux), "");
}

TEST(TerminalModes, TerminalWithoutCursorStylesGetsNoShapeReset) {
  TerminalModes modes = ModesFor(Caps("vt220"), {});
  EXPECT_EQ(modes.leave.find(" q"), std::string::npos);
  EXPECT_EQ(modes.leave.find("?0c"), std::string::npos);
}

TEST(TerminalModes, CursorStylesWithoutAResetGetTheDefaultStyle) {
  TermCaps caps = Caps("xterm-256color");
  caps.Se.clear();
  At(ModesFor(caps, {}).leave, "\x1b[0 q");
}

// The style the terminal reported at start goes back exactly, whatever the
// entry would choose; without a report the choice is the entry's.
TEST(TerminalModes, ReportedCursorStyleIsPutBack) {
  struct Case {
    const char* term;
    std::optional<int> reported;
    const char* shape;
  };
  const Case cases[] = {
      {"xterm-256color", 2, "\x1b[?12l\x1b[?25h\x1b[2 q"},
      {"xterm-256color", 0, "\x1b[?12l\x1b[?25h\x1b[0 q"},
      {"xterm-256color", 5, "\x1b[?12l\x1b[?25h\x1b[5 q"},
      {"xterm-256color", std::nullopt, "\x1b[?12l\x1b[?25h\x1b[0 q"},
      {"vt220", 4, "\x1b[?25h\x1b[4 q"},  // it answered, so it takes styles
      {"linux", 2, "\x1b[?25h\x1b[?0c"},  // its own sequence; no console answers there
  };
  for (const Case& c : cases) {
    TerminalModes modes = ModesFor(Caps(c.term), {.userCursorStyle = c.reported});
    At(modes.leave, c.shape);
    EXPECT_EQ(modes.leave.find(" q"), modes.leave.rfind(" q")) << c.term;  // one shape only
  }
}

TEST(TerminalModes, CursorColourIsSetOnEnterAndGivenBackOnLeave) {
  TerminalModes modes = ModesFor(Caps("xterm-256color"), {.cursorColourSet = "\x1b]12;white\x07",
                                                          .cursorColourRestore = "\x1b]112\x07"});
  EXPECT_TRUE(modes.enter.ends_with("\x1b]12;white\x07"));
  EXPECT_LT(At(modes.leave, "\x1b]112\x07"), At(modes.leave, "\x1b[?1049l"));
}

TEST(TerminalModes, BracketedPasteWhereTheTerminalHasIt) {
  struct Case {
    const char* term;
    bool paste;
  };
  for (const Case& c : {Case{"xterm-256color", true}, Case{"xterm", true}, Case{"tmux-256color", true},
                        Case{"screen-256color", true}, Case{"linux", false}, Case{"vt220", false}}) {
    TermCaps caps = Caps(c.term);
    TerminalModes modes = ModesFor(caps, {});
    EXPECT_EQ(TakesBracketedPaste(caps), c.paste) << c.term;
    EXPECT_EQ(modes.enter.find("\x1b[?2004h") != std::string::npos, c.paste) << c.term;
    EXPECT_EQ(modes.leave.find("\x1b[?2004l") != std::string::npos, c.paste) << c.term;
  }
  TermCaps own = Caps("vt220");
  own.BE = "<on>";
  own.BD = "<off>";
  EXPECT_NE(ModesFor(own, {}).enter.find("<on>"), std::string::npos);
  EXPECT_NE(ModesFor(own, {}).leave.find("<off>"), std::string::npos);
}

}  // namespace
}  // namespace zt
