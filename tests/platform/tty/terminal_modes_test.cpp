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
  EXPECT_EQ(modes.screen, "\x1b[?1049h");  // smcup, without saving the title
  EXPECT_EQ(modes.enter, "\x1b[?1h\x1b="            // smkx
                         "\x1b[?1036s\x1b[?1036h"  // Alt as an Esc prefix
                         "\x1b[?2004h");            // bracketed paste
  // Attributes, the cursor, paste, Alt, the keypad, then the screen, in that order.
  const std::string& leave = modes.leave;
  std::size_t sgr0 = At(leave, "\x1b(B\x1b[m");
  std::size_t cursor = At(leave, "\x1b[?12l\x1b[?25h");
  std::size_t shape = At(leave, "\x1b[2 q");  // xterm's default form: 0 would make it blink
  std::size_t paste = At(leave, "\x1b[?2004l");
  std::size_t alt = At(leave, "\x1b[?1036l\x1b[?1036r");
  std::size_t keypad = At(leave, "\x1b[?1l\x1b>");
  std::size_t screen = At(leave, "\x1b[?1049l");
  EXPECT_TRUE(sgr0 < cursor && cursor < shape && shape < paste && paste < alt && alt < keypad && keypad < screen);
  EXPECT_EQ(leave.find("\x1b[0 q"), std::string::npos);
  // Nothing after the screen but the return to the left of the line.
  EXPECT_EQ(leave.substr(screen), "\x1b[?1049l\r");  // no title restored: none was saved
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

// Without a report: the steady block that every terminal which takes
// styles and does not tell its own shows by default (urxvt, st, konsole,
// qterminal), never DECSCUSR 0, which makes urxvt's and qterminal's blink.
TEST(TerminalModes, CursorStylesWithoutAReportGetASteadyBlock) {
  TermCaps noSe = Caps("xterm-256color");
  noSe.Se.clear();
  TermCaps urxvt = Caps("rxvt-unicode-256color");
  urxvt.Ss = "\x1b[%p1%d q";  // as the answers' check adds it
  for (const TermCaps& caps : {noSe, urxvt, Caps("st-256color"), Caps("tmux-256color")}) {
    const std::string leave = ModesFor(caps, {}).leave;
    At(leave, "\x1b[2 q");
    EXPECT_EQ(leave.find("\x1b[0 q"), std::string::npos) << caps.name;
  }
}

// The style the terminal reported at start goes back exactly, whatever the
// entry would choose.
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
      {"xterm-256color", std::nullopt, "\x1b[?12l\x1b[?25h\x1b[2 q"},
      {"vt220", 4, "\x1b[?25h\x1b[4 q"},  // it answered, so it takes styles
      {"linux", 2, "\x1b[?25h\x1b[?0c"},  // its own sequence; no console answers there
  };
  for (const Case& c : cases) {
    TerminalModes modes = ModesFor(Caps(c.term), {.userCursorStyle = c.reported});
    At(modes.leave, c.shape);
    EXPECT_EQ(modes.leave.find(" q"), modes.leave.rfind(" q")) << c.term;  // one shape only
  }
}

// xterm and mlterm are asked for Alt as an ESC prefix; inside tmux and
// screen nothing reaches the terminal around them, so there the characters
// of Alt-1 and Alt-0 stand for them.
TEST(TerminalModes, AltAsEscWhereTheTerminalTakesTheQuestion) {
  struct Case {
    const char* term;
    bool asked;
    bool eightBit;
  };
  for (const Case& c : {Case{"xterm-256color", true, false}, Case{"mlterm", true, false},
                        Case{"tmux-256color", false, true}, Case{"screen", false, true},
                        Case{"screen-256color", false, true}, Case{"rxvt-unicode-256color", false, false},
                        Case{"linux", false, false}}) {
    TerminalModes modes = ModesFor(Caps(c.term), {});
    EXPECT_EQ(modes.enter.find("\x1b[?1036s\x1b[?1036h") != std::string::npos, c.asked) << c.term;
    EXPECT_EQ(modes.leave.find("\x1b[?1036l\x1b[?1036r") != std::string::npos, c.asked) << c.term;
    EXPECT_EQ(AltMayArriveAsEightBit(Caps(c.term), ""), c.eightBit) << c.term;
  }
  // tmux under the name of the terminal around it tells who it is.
  EXPECT_TRUE(AltMayArriveAsEightBit(Caps("xterm-256color"), "tmux 3.3a"));
  EXPECT_FALSE(AltMayArriveAsEightBit(Caps("xterm-256color"), "XTerm(379)"));
}

// GNU screen has no alternate screen by default: leaving it puts the cursor
// back where the shell's line ended, on the page the program cleared, and
// the prompt must begin at the left of a line. An entry with smcup and no
// rmcup gets neither: it could not leave the alternate screen.
TEST(TerminalModes, AlternateScreenOnlyWhereItCanBeLeftAndTheLineStartsAfterIt) {
  test::ScratchTerminfo terminfo;
  if (!terminfo.Compile("zt-normcup|xterm that enters the alternate screen and cannot leave it,\n"
                        "\trmcup@, use=xterm-256color,\n"))
    GTEST_SKIP() << "tic could not compile the test entry";
  TerminalModes noRmcup = ModesFor(Caps("zt-normcup"), {});
  EXPECT_EQ(noRmcup.screen, "");
  EXPECT_EQ(noRmcup.enter.find("\x1b[?1049h"), std::string::npos) << testing::PrintToString(noRmcup.enter);
  EXPECT_EQ(noRmcup.leave.find("\x1b[?1049"), std::string::npos);
  EXPECT_FALSE(noRmcup.leave.ends_with("\r"));

  TerminalModes screen = ModesFor(Caps("screen"), {});
  EXPECT_EQ(screen.screen, "\x1b[?1049h");
  EXPECT_TRUE(screen.leave.ends_with("\x1b[?1049l\r")) << testing::PrintToString(screen.leave);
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
