#include "platform/tty/terminal_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/keys/key_sequences.h"
#include "platform/tty/hand_back.h"
#include "platform/tty/signals.h"
#include "platform/tty/terminal_handshake.h"
#include "support/child_process.h"
#include "support/key_names.h"
#include "support/vterm_terminal.h"
#include "support/terminal_entry.h"

namespace zt {
namespace {

using test::NamedKey;

// The next input, which must be a key.
KeyPair NextKeyOf(TerminalConsole& console) {
  UserInput input = console.NextInput();
  EXPECT_FALSE(input.paste);
  return input.key;
}

constexpr const char* kAttributes = "\x1b[?62;22c";  // Primary Device Attributes, answered

// The console on a pseudo-terminal: the test plays the terminal at the
// master side, the console has the slave.
class TerminalConsoleTest : public testing::Test {
 protected:
  void SetUp() override {
    winsize size{25, 80, 0, 0};
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    terminal_ = Terminal(slave_, slave_);
    ASSERT_TRUE(terminal_.ReadSettings(before_));
  }
  void TearDown() override {
    close(master_);
    close(slave_);
  }

  TerminalConsole MakeConsole(const char* term) { return MakeConsole(Caps(term)); }
  TerminalConsole MakeConsole(TermCaps caps) { return TerminalConsole(terminal_, std::move(caps), TextEncoding::kUtf8); }
  static TermCaps Caps(const char* term) { return test::TerminalEntry(term); }

  // Everything the console has sent so far.
  std::string Sent() {
    std::string sent;
    char buffer[4096];
    pollfd ready{master_, POLLIN, 0};
    while (poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN) != 0) {
      ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) break;
      sent.append(buffer, static_cast<std::size_t>(got));
    }
    return sent;
  }

  void Type(const std::string& bytes) { ASSERT_TRUE(WriteAll(master_, bytes)); }

  static KeyPair NextKey(TerminalConsole& console) { return NextKeyOf(console); }

  int master_ = -1;
  int slave_ = -1;
  Terminal terminal_{-1, -1};
  termios before_{};
};

TEST_F(TerminalConsoleTest, StartsRawAndHandsBackTheSettings) {
  {
    TerminalConsole console = MakeConsole("xterm-256color");
    ASSERT_TRUE(console.Start());
    termios during{};
    ASSERT_TRUE(terminal_.ReadSettings(during));
    EXPECT_EQ(during.c_lflag & (ICANON | ECHO | ISIG), 0u);
    std::string sent = Sent();
    EXPECT_NE(sent.find("\x1b[?1049h"), std::string::npos) << testing::PrintToString(sent);  // smcup
    EXPECT_NE(sent.find("\x1b[?u"), std::string::npos);  // the kitty keyboard question
    HandBack();
    HandBack();  // a second hand-back does nothing
  }
  termios after{};
  ASSERT_TRUE(terminal_.ReadSettings(after));
  EXPECT_EQ(after.c_lflag, before_.c_lflag);
  EXPECT_EQ(after.c_iflag, before_.c_iflag);
  EXPECT_EQ(after.c_oflag, before_.c_oflag);
  std::string sent = Sent();
  EXPECT_NE(sent.find("\x1b[?1049l"), std::string::npos) << testing::PrintToString(sent);
  EXPECT_EQ(sent.find("\x1b[?1049l"), sent.rfind("\x1b[?1049l"));  // sent once
}

TEST_F(TerminalConsoleTest, KeysAreReadAndDecoded) {
  TerminalConsole console = MakeConsole("tmux-256color");
  ASSERT_TRUE(console.Start());
  Type(kAttributes);
  Type("\x1b[1;5D\x1b");  // Ctrl-Left, then Esc alone
  EXPECT_EQ(NextKey(console), NamedKey("Ctrl-Left"));
  EXPECT_EQ(NextKey(console), NamedKey("Esc"));  // after the delay
  Type("\x03\x13\x1a\r\xc3\xa9");
  for (KeyPair key : {NamedKey("Ctrl-C"), NamedKey("Ctrl-S"), NamedKey("Ctrl-Z"), NamedKey("Enter"),
                      KeyPair{0x82, 0}})
    EXPECT_EQ(NextKey(console), key);
}

// Keys typed ahead: nothing is painted while a key waits, the bells of the
// refused keys wait with it, and the page, then the bells, go out once the
// keys run out.
TEST_F(TerminalConsoleTest, KeysTypedAheadPaintOnlyWhenTheyRunOut) {
  TerminalConsole console = MakeConsole("tmux-256color");
  ASSERT_TRUE(console.Start());
  Type(kAttributes);
  ASSERT_TRUE(console.Present());  // the answers taken, the first page painted
  Sent();
  console.Screen().Locate(3, 5);
  console.Screen().Print("HELLO");
  Type("ab");
  EXPECT_EQ(NextKey(console), (KeyPair{'a', 0}));
  console.Bell();  // 'b' waits: nothing yet
  EXPECT_EQ(Sent(), "");
  EXPECT_EQ(NextKey(console), (KeyPair{'b', 0}));
  console.Screen().Print("!");
  console.Bell();  // nothing waits: the page, then both bells
  std::string sent = Sent();
  EXPECT_NE(sent.find("HELLO!"), std::string::npos) << testing::PrintToString(sent);
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent.substr(sent.size() - 2), "\a\a") << testing::PrintToString(sent);
  EXPECT_EQ(sent.find('\a'), sent.size() - 2);

  console.Screen().Print("?");
  std::thread later([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Type("c");
  });
  EXPECT_EQ(NextKey(console), (KeyPair{'c', 0}));  // painted before the wait
  later.join();
  EXPECT_EQ(Sent(), "?");
}

// While the terminal is too small for the page, a key is refused with the
// bell and never reaches the page; the first key after the resize does.
TEST_F(TerminalConsoleTest, KeysBehindTheSizeNoticeAreRefused) {
  TerminalConsole console = MakeConsole("tmux-256color");
  winsize small{20, 60, 0, 0};
  ASSERT_EQ(ioctl(slave_, TIOCSWINSZ, &small), 0);
  InstallSignalHandlers();
  ASSERT_TRUE(console.Start());
  Type(kAttributes);
  ASSERT_TRUE(console.Present());  // the answers taken, the notice shown
  Sent();
  const pthread_t waiting = pthread_self();
  std::thread typist([this, waiting] {
    Type("\r\r\r");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    winsize big{25, 80, 0, 0};
    ioctl(master_, TIOCSWINSZ, &big);
    pthread_kill(waiting, SIGWINCH);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Type("x");
  });
  EXPECT_EQ(NextKey(console), (KeyPair{'x', 0}));
  typist.join();
  std::string sent = Sent();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), '\a'), 3) << testing::PrintToString(sent);
}

TEST_F(TerminalConsoleTest, KittyKeyboardAnswerSwitchesItOnAndTheHandBackOff) {
  {
    TerminalConsole console = MakeConsole("xterm-256color");
    ASSERT_TRUE(console.Start());
    Sent();
    Type("\x1b[?0u" + std::string(kAttributes) + "\x1b[27u");  // the answers, then Esc as the protocol sends it
    EXPECT_EQ(NextKey(console), NamedKey("Esc"));
    EXPECT_NE(Sent().find("\x1b[>1u"), std::string::npos);
  }
  std::string sent = Sent();
  EXPECT_NE(sent.find("\x1b[<u"), std::string::npos) << testing::PrintToString(sent);
  EXPECT_LT(sent.find("\x1b[<u"), sent.find("\x1b[?1049l"));
}

TEST_F(TerminalConsoleTest, GoneTerminalEndsTheSession) {
  TerminalConsole console = MakeConsole("xterm-256color");
  ASSERT_TRUE(console.Start());
  close(master_);
  master_ = open("/dev/null", O_RDONLY);
  EXPECT_THROW(console.NextInput(), SessionEnd);
}

// Stopped by someone else (SIGSTOP, which it cannot see coming) while the
// terminal's settings were changed under it, as a shell does for the next
// job: once continued it is back in raw mode before it reads a key. The
// console runs in a child, since it installs the signal handlers.
TEST_F(TerminalConsoleTest, RawModeComesBackAfterAStopAndContinueFromOutside) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(master_);
    InstallSignalHandlers();
    TerminalConsole console = MakeConsole("xterm-256color");
    if (!console.Start()) _exit(2);
    if (console.NextInput().key != KeyPair{'x', 0}) _exit(3);
    termios now{};
    if (!terminal_.ReadSettings(now)) _exit(4);
    const termios raw = RawSettings(before_);
    const bool isRaw = now.c_lflag == raw.c_lflag && now.c_iflag == raw.c_iflag && now.c_oflag == raw.c_oflag;
    _exit(isRaw ? 0 : 1);
  }
  ASSERT_TRUE(test::WaitForChildState(child, 'S')) << "the console never waited for a key";
  kill(child, SIGSTOP);
  ASSERT_TRUE(test::WaitForChildState(child, 'T'));
  ASSERT_TRUE(terminal_.ApplySettings(before_));
  kill(child, SIGCONT);
  // A whole line, so that it is read in either mode.
  Type("x\n");
  const int status = test::WaitForChild(child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not in raw mode after the continue";
}

TEST_F(TerminalConsoleTest, NoTerminalNoStart) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  terminal_ = Terminal(ends[0], ends[1]);
  TerminalConsole console = MakeConsole("xterm-256color");
  EXPECT_FALSE(console.Start());
  close(ends[0]);
  close(ends[1]);
}

TEST_F(TerminalConsoleTest, AsksOnceAtStartAttributesLast) {
  TerminalConsole console = MakeConsole("xterm-256color");
  ASSERT_TRUE(console.Start());
  std::string sent = Sent();
  // The screen first, then the questions, then the other modes.
  EXPECT_TRUE(sent.starts_with("\x1b[?1049h\x1b[?u")) << testing::PrintToString(sent);
  EXPECT_LT(sent.find("\x1b[c"), sent.find("\x1b[?1h\x1b=")) << "the questions go out ahead of the modes";
  std::size_t version = sent.find("\x1b[>0q");
  std::size_t style = sent.find("\x1bP$q q\x1b\\");
  std::size_t colour = sent.find("\x1b]12;?\x07");
  std::size_t attributes = sent.find("\x1b[c");
  ASSERT_NE(attributes, std::string::npos) << testing::PrintToString(sent);
  EXPECT_TRUE(version < attributes && style < attributes && colour < attributes) << testing::PrintToString(sent);
  Type(kAttributes);
  console.Present();
  // A repaint asks nothing again.
  console.Screen().Print("X");
  console.Present();
  EXPECT_EQ(Sent().find("\x1b[c"), std::string::npos);
}

// Keys typed while the answers are on their way come out in order, and the
// answers are no keys, early or late.
TEST_F(TerminalConsoleTest, KeysAroundTheAnswersAreKeptInOrder) {
  TerminalConsole console = MakeConsole("xterm-256color");
  ASSERT_TRUE(console.Start());
  Type("a\x1bP>|XTerm(379)\x1b\\b\x1bOP\x1bP1$r2 q\x1b\\c" + std::string(kAttributes) + "d");
  for (KeyPair key : {KeyPair{'a', 0}, KeyPair{'b', 0}, NamedKey("F1"), KeyPair{'c', 0}, KeyPair{'d', 0}})
    EXPECT_EQ(NextKey(console), key);
  EXPECT_EQ(console.Replies().version, "XTerm(379)");
  EXPECT_EQ(console.Replies().cursorStyle, 2);
  EXPECT_TRUE(console.Replies().deviceAttributes);
  Type(std::string(kAttributes) + "\x1b]12;rgb:0/0/0\x07" "e");  // late: skipped
  EXPECT_EQ(NextKey(console), (KeyPair{'e', 0}));
}

// Answers as a slow line brings them: 300 ms late, each cut after its ESC
// and again after its introducer by pauses longer than the lone-Esc wait.
// None of it is typing; what the user types after them is.
const std::string kLateAnswers[] = {"\x1b[?1u", "\x1bP>|XTerm(379)\x1b\\", "\x1bP1$r2 q\x1b\\",
                                    "\x1b]12;rgb:0000/0000/0000\x07", "\x1b]11;rgb:ffff/ffff/ffff\x07",
                                    "\x1b[?62;22c"};

std::thread AnswerLate(int master, std::string after) {
  return std::thread([master, after = std::move(after)] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (const std::string& answer : kLateAnswers) {
      for (std::string_view piece : {std::string_view(answer).substr(0, 1), std::string_view(answer).substr(1, 1),
                                     std::string_view(answer).substr(2)}) {
        (void)WriteAll(master, std::string(piece));
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
      }
    }
    (void)WriteAll(master, after);
  });
}

TEST_F(TerminalConsoleTest, LateAnswersCutAnywhereAreNeverTyped) {
  TerminalConsole console = MakeConsole("xterm-256color");
  ASSERT_TRUE(console.Start());
  std::thread terminal = AnswerLate(master_, "x");
  const KeyPair key = NextKey(console);
  terminal.join();
  EXPECT_EQ(key, (KeyPair{'x', 0}));
  EXPECT_EQ(console.Replies().version, "XTerm(379)");
  EXPECT_EQ(console.Replies().background, "rgb:ffff/ffff/ffff");
  EXPECT_TRUE(console.Replies().deviceAttributes);
}

// At the end, answers still due are read and dropped, so that none is
// left for the shell; once they have all come, what is typed is left.
TEST_F(TerminalConsoleTest, AnswersDueAtTheEndAreDropped) {
  {
    TerminalConsole console = MakeConsole("xterm-256color");
    ASSERT_TRUE(console.Start());
    std::thread terminal = AnswerLate(master_, "");
    console.Present();
    console.DropDueAnswers();
    terminal.join();
    EXPECT_TRUE(console.Replies().deviceAttributes);
  }
  pollfd unread{slave_, POLLIN, 0};
  EXPECT_EQ(poll(&unread, 1, 100), 0) << "answers left for the shell";

  TerminalConsole console = MakeConsole("xterm-256color");
  ASSERT_TRUE(console.Start());
  Type(kAttributes);
  console.Present();
  Type("x");
  console.DropDueAnswers();
  char typed = 0;
  EXPECT_EQ(read(slave_, &typed, 1), 1);
  EXPECT_EQ(typed, 'x');
}

// PuTTY is known by its DA2 answer alone (TERM=xterm, and a DA1 answer
// the Linux console gives too); there, and only there, the other cursor
// mode's arrows are Ctrl with them, early answer or late.
TEST_F(TerminalConsoleTest, CtrlArrowsOfTheOtherModeOnlyInPutty) {
  const struct {
    const char* term;
    std::string answers;
    bool putty;
  } cases[] = {
      {"xterm", "\x1b[>0;136;0c\x1b[?6c", true},
      {"xterm", "\x1b[>41;379;0c\x1b[?64;1;2;6;9;15;18;21;22c", false},
      {"xterm", "\x1b[?6c", false},
      {"tmux-256color", "\x1b[>84;0;0c\x1b[?1;2;4c", false},
  };
  for (const auto& c : cases) {
    for (bool late : {false, true}) {
      TerminalConsole console = MakeConsole(c.term);
      ASSERT_TRUE(console.Start());
      if (!late) Type(c.answers);
      console.Present();
      Type((late ? c.answers : "") + "\x1b[D\x1b[C\x1bOD");
      EXPECT_EQ(NextKey(console), NamedKey(c.putty ? "Ctrl-Left" : "Left")) << c.term << " " << testing::PrintToString(c.answers);
      EXPECT_EQ(NextKey(console), NamedKey(c.putty ? "Ctrl-Right" : "Right")) << c.term;
      EXPECT_EQ(NextKey(console), NamedKey("Left")) << c.term;
    }
  }
}

// A terminal that answers nothing: the typing still comes through.
TEST_F(TerminalConsoleTest, SilentTerminalStillGetsItsKeys) {
  TerminalConsole console = MakeConsole("xterm-256color");
  ASSERT_TRUE(console.Start());
  Type("q");
  EXPECT_EQ(NextKey(console), (KeyPair{'q', 0}));
  EXPECT_FALSE(console.Replies().deviceAttributes);
  EXPECT_FALSE(console.Replies().cursorStyle);
}

TEST_F(TerminalConsoleTest, ReportedCursorStyleIsWhatTheHandBackPutsBack) {
  {
    TerminalConsole console = MakeConsole("xterm-256color");
    ASSERT_TRUE(console.Start());
    Type("\x1bP1$r2 q\x1b\\" + std::string(kAttributes));
    console.Present();
    Sent();
  }
  std::string sent = Sent();
  EXPECT_NE(sent.find("\x1b[?25h\x1b[2 q"), std::string::npos) << testing::PrintToString(sent);
  EXPECT_EQ(sent.find("\x1b[0 q"), std::string::npos) << testing::PrintToString(sent);
}

// A terminal whose entry lacks Ss but that reports its cursor style takes
// the field cursor's shapes, steady, and gets its own style back.
TEST_F(TerminalConsoleTest, ReportedCursorStyleBringsTheShapes) {
  {
    TerminalConsole console = MakeConsole("vt220");
    ASSERT_TRUE(console.Start());
    Type("\x1bP1$r1 q\x1b\\" + std::string(kAttributes));
    console.Screen().Locate(5, 5, true);
    console.Screen().SetCursorShape(CursorShape::kInsert);
    console.Present();
    EXPECT_NE(Sent().find("\x1b[2 q"), std::string::npos);  // a steady block
    console.Screen().SetCursorShape(CursorShape::kOvertype);
    console.Present();
    EXPECT_NE(Sent().find("\x1b[4 q"), std::string::npos);  // a steady underline
  }
  EXPECT_NE(Sent().find("\x1b[1 q"), std::string::npos);  // the user's blinking block back
}

// kitty's entry has no Ss, and its cnorm turns blinking on: the shape,
// steady, follows every cnorm.
TEST_F(TerminalConsoleTest, KittyGetsSteadyShapesAfterItsBlinkingCnorm) {
  TermCaps kitty = Caps("xterm-256color");
  kitty.name = "xterm-kitty";
  kitty.Ss.clear();
  kitty.Se.clear();
  kitty.cnorm = "\x1b[?12h\x1b[?25h";
  TerminalConsole console = MakeConsole(kitty);
  ASSERT_TRUE(console.Start());
  Type("\x1bP>|kitty(0.26.5)\x1b\\" + std::string(kAttributes));
  console.Screen().Locate(5, 5, false);
  console.Present();
  Sent();
  for (CursorShape shape : {CursorShape::kInsert, CursorShape::kOvertype}) {
    console.Screen().SetCursorVisible(true);
    console.Screen().SetCursorShape(shape);
    console.Present();
    std::string sent = Sent();
    const char* steady = shape == CursorShape::kInsert ? "\x1b[2 q" : "\x1b[4 q";
    std::size_t shown = sent.find("\x1b[?12h\x1b[?25h");
    ASSERT_NE(shown, std::string::npos) << testing::PrintToString(sent);
    EXPECT_NE(sent.find(steady, shown), std::string::npos) << testing::PrintToString(sent);
    console.Screen().SetCursorVisible(false);
    console.Present();
    Sent();
  }
}

// The whole round with an emulator that answers as terminals do (libvterm:
// Primary Device Attributes and DECRQSS): the user's steady underline is
// reported, the field cursor is a steady block while the program runs, and
// the underline is back afterwards, steady. libvterm keeps the shape with
// the cursor it saves for the alternate screen, which xterm does not, so
// the entry here has no alternate screen.
TEST_F(TerminalConsoleTest, EmulatorGetsItsOwnCursorBack) {
  test::VtermTerminal emulator(25, 80, true);
  emulator.Feed("\x1b[4 q");  // the user's cursor
  ASSERT_EQ(emulator.CursorShape(), 2);
  TermCaps caps = Caps("xterm-256color");
  caps.smcup.clear();
  caps.rmcup.clear();
  {
    TerminalConsole console = MakeConsole(caps);
    ASSERT_TRUE(console.Start());
    emulator.Feed(Sent());
    Type(emulator.TakeAnswers());
    console.Screen().Locate(5, 5, true);
    console.Screen().SetCursorShape(CursorShape::kInsert);
    console.Present();
    emulator.Feed(Sent());
    EXPECT_TRUE(console.Replies().deviceAttributes);
    EXPECT_EQ(console.Replies().cursorStyle, 4);
    EXPECT_EQ(emulator.CursorShape(), 1);  // a block
    EXPECT_FALSE(emulator.CursorBlinks());
  }
  emulator.Feed(Sent());
  EXPECT_EQ(emulator.CursorShape(), 2);  // the underline again
  EXPECT_FALSE(emulator.CursorBlinks());
}

TEST_F(TerminalConsoleTest, WithoutAnAnswerAnEntryWithoutStylesGetsNone) {
  TerminalConsole console = MakeConsole("vt220");
  ASSERT_TRUE(console.Start());
  Sent();
  Type(kAttributes);
  console.Screen().Locate(5, 5, true);
  console.Screen().SetCursorShape(CursorShape::kInsert);
  console.Present();
  EXPECT_EQ(Sent().find(" q"), std::string::npos);
}

// xterm with its defaults reports a black cursor on a white background:
// the fields' cursor is light grey (white would be reversed), sent with the
// first page that shows a cursor, once, and black again at the end.
TEST_F(TerminalConsoleTest, DarkCursorIsMadeVisibleAndGivenBack) {
  {
    TerminalConsole console = MakeConsole("xterm-256color");
    ASSERT_TRUE(console.Start());
    Type("\x1b]12;rgb:0000/0000/0000\x1b\\\x1b]11;rgb:ffff/ffff/ffff\x07" + std::string(kAttributes));
    console.Screen().SetCursorVisible(false);
    console.Present();
    EXPECT_EQ(Sent().find("\x1b]12;rgb:aaaa"), std::string::npos) << "a menu shows no cursor";
    console.Screen().SetCursorVisible(true);
    console.Present();
    EXPECT_NE(Sent().find("\x1b]12;rgb:aaaa/aaaa/aaaa\x07"), std::string::npos);
    console.Screen().Print("x");
    console.Present();
    EXPECT_EQ(Sent().find("\x1b]12;"), std::string::npos) << "sent again";
  }
  EXPECT_NE(Sent().find("\x1b]12;rgb:0000/0000/0000\x07"), std::string::npos);
}

// Inside tmux and screen, Alt-1 and Alt-0 may arrive as plus-minus and
// degree; elsewhere those are characters as typed. tmux may run under
// another TERM, and then its XTVERSION answer tells.
TEST_F(TerminalConsoleTest, EightBitAltStandsInOnlyInsideMultiplexers) {
  struct Case {
    const char* term;
    const char* answers;
    const char* plusMinus;
    const char* degree;
  };
  for (const Case& c : {Case{"tmux-256color", "", "F1", "F10"}, Case{"screen", "", "F1", "F10"},
                        Case{"xterm-256color", "\x1bP>|tmux 3.3a\x1b\\", "F1", "F10"},
                        Case{"xterm-256color", "\x1bP>|XTerm(379)\x1b\\", "", ""}, Case{"mlterm", "", "", ""}}) {
    TerminalConsole console = MakeConsole(c.term);
    ASSERT_TRUE(console.Start());
    Type(c.answers + std::string(kAttributes) + "\xc2\xb1\xc2\xb0" "1\x1b" "1");
    EXPECT_EQ(NextKey(console), *c.plusMinus ? NamedKey(c.plusMinus) : (KeyPair{0xF1, 0})) << c.term;
    EXPECT_EQ(NextKey(console), *c.degree ? NamedKey(c.degree) : (KeyPair{0xF8, 0})) << c.term;
    EXPECT_EQ(NextKey(console), (KeyPair{'1', 0})) << c.term;
    EXPECT_EQ(NextKey(console), NamedKey("F1")) << c.term;  // Alt-1 as ESC 1, everywhere
    HandBack();
    Sent();
  }
}

// rep after a double-line glyph only when the terminal names itself as
// one that repeats any glyph, in time, and no multiplexer is in between.
// Where the entry has no cursor style, the answers bring one, and the
// console tells its renderer, which must keep what it learnt.
struct RepeatCase {
  const char* name;
  const char* term;
  bool styleless;       // the entry without Ss and Se
  std::string answers;  // before the attributes that end them
  std::string late;     // after them and the first paint
  bool repeats;
};

void PrintTo(const RepeatCase& c, std::ostream* out) { *out << c.name; }

class RepeatAfterGlyphTest : public TerminalConsoleTest, public testing::WithParamInterface<RepeatCase> {};

const std::string kXtermVersion = "\x1bP>|XTerm(379)\x1b\\";
const std::string kSteadyBlock = "\x1bP1$r2 q\x1b\\";

INSTANTIATE_TEST_SUITE_P(
    Answers, RepeatAfterGlyphTest,
    testing::Values(RepeatCase{"Xterm", "xterm-256color", false, kXtermVersion, "", true},
                    RepeatCase{"StylelessXterm", "xterm-256color", true, kXtermVersion + kSteadyBlock, "", true},
                    RepeatCase{"StylelessXtermStyleFirst", "xterm-256color", true, kSteadyBlock + kXtermVersion, "", true},
                    RepeatCase{"Tmux", "xterm-256color", false, "\x1bP>|tmux 3.3a\x1b\\", "", false},
                    RepeatCase{"XtermBehindScreen", "screen.vte", false, kXtermVersion, "", false},
                    RepeatCase{"Nameless", "xterm-256color", true, kSteadyBlock, "", false},
                    RepeatCase{"NameTooLate", "xterm-256color", true, "", kXtermVersion, false}),
    [](const testing::TestParamInfo<RepeatCase>& row) { return std::string(row.param.name); });

// A row of double lines painted, what went out and what an emulator shows.
TEST_P(RepeatAfterGlyphTest, RepeatsDoubleLinesOnlyWhereTheyComeOutRight) {
  const RepeatCase& c = GetParam();
  TermCaps caps = Caps(c.term);
  ASSERT_FALSE(caps.rep.empty()) << c.term << " has no rep: the case proves nothing";
  if (c.styleless) {
    caps.Ss.clear();
    caps.Se.clear();
  }
  TerminalConsole console = MakeConsole(caps);
  ASSERT_TRUE(console.Start());
  Type(c.answers + kAttributes);
  ASSERT_TRUE(console.Present());
  if (!c.late.empty()) {
    Type(c.late + "q");
    EXPECT_EQ(NextKey(console), (KeyPair{'q', 0}));
  }
  test::VtermTerminal emulator(25, 80, true);
  emulator.Feed(Sent());
  console.Screen().Poke(3, 10, std::string(20, '\xcd'), 0x0f);
  ASSERT_TRUE(console.Present());
  const std::string sent = Sent();
  emulator.Feed(sent);
  const bool repeated = std::regex_search(sent, std::regex("\xe2\x95\x90\x1b\\[[0-9]+b"));
  EXPECT_EQ(repeated, c.repeats) << testing::PrintToString(sent);
  std::string edge;
  for (int column = 9; column < 29; ++column) edge += emulator.Cell(2, column).glyph == U'\u2550' ? '=' : '?';
  EXPECT_EQ(edge, std::string(20, '=')) << emulator.RowText(2);
}

// A resize rebuilds the ways to change the screen, and keeps rep.
TEST_F(TerminalConsoleTest, RepeatAfterGlyphOutlastsAResize) {
  TermCaps caps = Caps("xterm-256color");
  caps.Ss.clear();
  TerminalConsole console = MakeConsole(caps);
  InstallSignalHandlers();
  ASSERT_TRUE(console.Start());
  Type(kXtermVersion + kSteadyBlock + kAttributes);
  console.Screen().Poke(3, 10, std::string(20, '\xcd'), 0x0f);
  ASSERT_TRUE(console.Present());
  Sent();  // what follows is the repaint at the new size
  const pthread_t waiting = pthread_self();
  std::thread resizer([this, waiting] {
    winsize big{30, 100, 0, 0};
    ioctl(master_, TIOCSWINSZ, &big);
    pthread_kill(waiting, SIGWINCH);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Type("x");
  });
  EXPECT_EQ(NextKey(console), (KeyPair{'x', 0}));
  resizer.join();
  const std::string sent = Sent();
  EXPECT_TRUE(std::regex_search(sent, std::regex("\xe2\x95\x90\x1b\\[[0-9]+b"))) << testing::PrintToString(sent);
}

TEST_F(TerminalConsoleTest, PasteIsOneInputAndTheKeysAfterItAreKeys) {
  TerminalConsole console = MakeConsole("xterm-256color");
  ASSERT_TRUE(console.Start());
  Type(kAttributes);
  console.Present();
  Type("\x1b[200~ab\r\xc3\xa9\x1bOP\x1b[20");  // the end mark split across two writes
  Type("1~x");
  UserInput pasted = console.NextInput();
  ASSERT_TRUE(pasted.paste);
  EXPECT_EQ(*pasted.paste, U"ab\r\u00e9\x1bOP");  // a key's bytes inside are text
  EXPECT_EQ(NextKey(console), (KeyPair{'x', 0}));
}

// The console in a child, which the test feeds as a terminal and a slow
// network would: pieces with pauses between them. The child runs
// `reads`, whose result is its exit status; a child that hangs (spinning
// on bytes it never reads) is killed and fails the test.
class SplitInputTest : public TerminalConsoleTest {
 protected:
  struct Piece {
    std::string bytes;
    int pauseAfterMs = 0;
  };
  template <typename Reads>
  void Play(const std::vector<Piece>& pieces, Reads reads, const char* term = "xterm-256color") {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(master_);
      TerminalConsole console = MakeConsole(term);
      if (!console.Start()) _exit(100);
      _exit(reads(console));
    }
    Type(kAttributes);
    for (const Piece& piece : pieces) {
      Type(piece.bytes);
      std::this_thread::sleep_for(std::chrono::milliseconds(piece.pauseAfterMs));
    }
    const int status = test::WaitForChild(child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child hung or died: " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the input that came out differs at check " << WEXITSTATUS(status);
  }
};

// The paste's end mark split over two reads, an Esc at the end of a read
// inside a paste, and a paste that never ends: each gives its paste, and
// the key after it is a key.
TEST_F(SplitInputTest, PastesEndWhateverTheReadsAre) {
  struct Case {
    std::vector<Piece> pieces;
    std::u32string text;
  };
  const int silence = KeyReader::kSilenceMs + 500;
  const Case cases[] = {
      {{{"\x1b[200~ab\x1b[20", 50}, {"1~x"}}, U"ab"},
      {{{"\x1b[200~ab\x1b", 50}, {"[201~x"}}, U"ab"},
      {{{"\x1b[200~a\x1b", 50}, {"b\x1b[201~x"}}, U"a\x1b" "b"},
      {{{"\x1b[200~ab", silence}, {"x"}}, U"ab"},
      {{{"\x1b[200~ab\x1b", silence}, {"x"}}, U"ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.pieces.front().bytes));
    Play(c.pieces, [&c](TerminalConsole& console) {
      const UserInput pasted = console.NextInput();
      if (!pasted.paste || *pasted.paste != c.text) return 1;
      const UserInput after = console.NextInput();
      return !after.paste && after.key == KeyPair{'x', 0} ? 0 : 2;
    });
  }
}

// A cursor key whose bytes a slow link splits by more than the lone-Esc
// wait: the Esc acts, its rest is never typed, and the next key comes as
// itself.
TEST_F(SplitInputTest, SplitCursorKeyIsNeverTyped) {
  for (int pauseMs : {40, 100}) {
    for (std::size_t at : {std::size_t{1}, std::size_t{2}}) {
      SCOPED_TRACE(testing::Message() << "split after " << at << " byte(s) by " << pauseMs << " ms");
      const std::string down = "\x1b[B";
      Play({{down.substr(0, at), pauseMs}, {down.substr(at), 20}, {"x"}}, [at](TerminalConsole& console) {
        if (at == 1 && console.NextInput().key != NamedKey("Esc")) return 1;
        return console.NextInput().key == KeyPair{'x', 0} ? 0 : 2;
      });
    }
  }
}

// Behind the too-small notice F10 and Alt-0 end the program at once (as a
// user leaving, status 0); everything else, a paste included, is refused
// with the bell.
TEST_F(TerminalConsoleTest, F10BehindTheSizeNoticeEndsTheProgram) {
  for (const char* f10 : {"\x1b[21~", "\x1b" "0"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(f10)));
    TerminalConsole console = MakeConsole("xterm-256color");
    winsize small{20, 70, 0, 0};
    ASSERT_EQ(ioctl(slave_, TIOCSWINSZ, &small), 0);
    ASSERT_TRUE(console.Start());
    Type(kAttributes);
    ASSERT_TRUE(console.Present());
    Sent();
    Type(std::string("\x1b[200~ab\x1b[201~x\r\x1b[1;5D") + f10);
    bool quit = false;
    try {
      console.NextInput();
    } catch (const SessionEnd& end) {
      quit = end.quit && end.signal == 0;
    }
    EXPECT_TRUE(quit);
    const std::string sent = Sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), '\a'), 4) << testing::PrintToString(sent);
    HandBack();
  }
}


// A terminal that answers on cue: each read takes the next step of its
// script, and every read and write is logged, so that the tests see how
// the console waited without timing it.
class ScriptedTerminal : public Terminal {
 public:
  enum class Step { kBytes, kSilence, kResize };
  struct Cue {
    Step step;
    std::string bytes = {};
  };

  ScriptedTerminal() : Terminal(-1, -1) {}
  void Script(std::vector<Cue> cues) { cues_ = std::move(cues); }
  void SetSize(TerminalSize size) { size_ = size; }
  void SetSpeed(speed_t speed) { speed_ = speed; }

  bool ReadSettings(termios& settings) const override {
    settings = termios{};
    cfsetospeed(&settings, speed_);
    return true;
  }
  bool ApplySettings(const termios&) const override { return true; }
  bool Write(std::string_view bytes) const override {
    log_.push_back("write " + std::string(bytes));
    return true;
  }
  // Past the end of its script the terminal stays silent, and a wait
  // without end finds it gone.
  ReadResult Read(std::string& into, int timeoutMs, const sigset_t&) const override {
    log_.push_back("read " + std::to_string(timeoutMs));
    if (next_ >= cues_.size()) return timeoutMs < 0 ? ReadResult::kGone : ReadResult::kTimedOut;
    const Cue& cue = cues_[next_++];
    switch (cue.step) {
      case Step::kBytes:
        into += cue.bytes;
        return ReadResult::kData;
      case Step::kSilence:
        return ReadResult::kTimedOut;
      case Step::kResize:
        pthread_kill(pthread_self(), SIGWINCH);
        DeliverPendingSignals();
        return ReadResult::kInterrupted;
    }
    return ReadResult::kGone;
  }
  std::optional<TerminalSize> Size() const override { return size_; }

  // The log since the last call.
  std::vector<std::string> Log() { return std::exchange(log_, {}); }
  static std::string Written(const std::vector<std::string>& log) {
    std::string all;
    for (const std::string& entry : log)
      if (entry.starts_with("write ")) all += entry.substr(6);
    return all;
  }

 private:
  std::vector<Cue> cues_;
  mutable std::size_t next_ = 0;
  mutable std::vector<std::string> log_;
  TerminalSize size_{25, 80};
  speed_t speed_ = B38400;
};

using Cue = ScriptedTerminal::Cue;
using Step = ScriptedTerminal::Step;

const std::string kXtermAnswers = "\x1bP>|XTerm(379)\x1b\\\x1bP1$r2 q\x1b\\" + std::string(kAttributes);
const std::regex kDoubleLineRepeated("\xe2\x95\x90\x1b\\[[0-9]+b");

std::size_t Reads(const std::vector<std::string>& log) {
  return static_cast<std::size_t>(
      std::count_if(log.begin(), log.end(), [](const std::string& entry) { return entry.starts_with("read "); }));
}

// The wait for the answers ends with the last of them: one read, no time
// run out, and the page that follows made with what they said.
TEST(StartUpWait, EndsWhenTheAttributesCome) {
  ScriptedTerminal terminal;
  terminal.Script({{Step::kBytes, kXtermAnswers}});
  TerminalConsole console(terminal, test::TerminalEntry("xterm-256color"), TextEncoding::kUtf8);
  ASSERT_TRUE(console.Start());
  terminal.Log();
  console.Screen().Poke(3, 10, std::string(20, '\xcd'), 0x0f);
  ASSERT_TRUE(console.Present());
  const std::vector<std::string> log = terminal.Log();
  ASSERT_FALSE(log.empty());
  EXPECT_TRUE(log.front().starts_with("read ") && log.front() != "read 0") << log.front();
  EXPECT_EQ(Reads(log), 1u) << "the wait went on after the attributes came";
  EXPECT_TRUE(std::regex_search(ScriptedTerminal::Written(log), kDoubleLineRepeated));
  EXPECT_EQ(console.Replies().version, "XTerm(379)");
}

// The wait is short where the line is fast or its speed unknown, and long
// on a slow line, where the answers save more than it costs.
TEST(StartUpWait, IsLongOnlyOnASlowLine) {
  const struct {
    speed_t speed;
    bool slow;
  } cases[] = {{B9600, true}, {B19200, true}, {B38400, false}, {B115200, false}, {B0, false}};
  for (const auto& c : cases) {
    ScriptedTerminal terminal;
    terminal.SetSpeed(c.speed);
    terminal.Script({{Step::kSilence}});
    TerminalConsole console(terminal, test::TerminalEntry("xterm-256color"), TextEncoding::kUtf8);
    ASSERT_TRUE(console.Start());
    terminal.Log();
    ASSERT_TRUE(console.Present());
    const std::vector<std::string> log = terminal.Log();
    ASSERT_FALSE(log.empty());
    ASSERT_TRUE(log.front().starts_with("read ")) << log.front();
    const int waited = std::stoi(log.front().substr(5));
    EXPECT_EQ(waited > kReplyWaitMs, c.slow) << "speed " << c.speed << ": " << waited << " ms";
    EXPECT_LE(waited, c.slow ? kSlowLineReplyWaitMs : kReplyWaitMs);
  }
}

// Answers that miss the wait: the page goes out without them, they are no
// keys when they come, and the next paint uses them (rep after a glyph, the
// cursor style an entry lacked) without painting the page again.
TEST(StartUpWait, AnswersAfterTheFirstPaintApplyToWhatFollows) {
  ScriptedTerminal terminal;
  // Silent through the wait and the look for typing after it.
  terminal.Script({{Step::kSilence}, {Step::kSilence}, {Step::kBytes, "a" + kXtermAnswers + "q"}});
  TermCaps caps = test::TerminalEntry("xterm-256color");
  caps.Ss.clear();
  caps.Se.clear();
  TerminalConsole console(terminal, caps, TextEncoding::kUtf8);
  ASSERT_TRUE(console.Start());
  console.Screen().Print("MENU");
  console.Screen().Poke(3, 10, std::string(20, '\xcd'), 0x0f);
  terminal.Log();
  EXPECT_EQ(NextKeyOf(console), (KeyPair{'a', 0}));
  const std::string first = ScriptedTerminal::Written(terminal.Log());
  EXPECT_NE(first.find("MENU"), std::string::npos) << testing::PrintToString(first);
  EXPECT_FALSE(std::regex_search(first, kDoubleLineRepeated)) << "rep before the terminal said what it is";
  EXPECT_FALSE(console.Replies().deviceAttributes);

  EXPECT_EQ(NextKeyOf(console), (KeyPair{'q', 0}));  // the answers between were no keys
  EXPECT_TRUE(console.Replies().deviceAttributes);
  console.Screen().Poke(5, 10, std::string(20, '\xcd'), 0x0f);
  console.Screen().Locate(7, 7, true);
  console.Screen().SetCursorShape(CursorShape::kInsert);
  ASSERT_TRUE(console.Present());
  const std::string next = ScriptedTerminal::Written(terminal.Log());
  EXPECT_TRUE(std::regex_search(next, kDoubleLineRepeated)) << testing::PrintToString(next);
  EXPECT_NE(next.find("\x1b[2 q"), std::string::npos) << "the learnt cursor style: " << testing::PrintToString(next);
  EXPECT_EQ(next.find("MENU"), std::string::npos) << "painted again: " << testing::PrintToString(next);
}

// A resize while the answers are awaited: nothing is painted before they
// come, and the page then comes at the new size, made with what they said.
TEST(StartUpWait, AResizeDuringTheWaitPaintsWithTheAnswers) {
  InstallSignalHandlers();
  ScriptedTerminal terminal;
  terminal.Script({{Step::kResize}, {Step::kBytes, kXtermAnswers}});
  TerminalConsole console(terminal, test::TerminalEntry("xterm-256color"), TextEncoding::kUtf8);
  ASSERT_TRUE(console.Start());
  terminal.Log();
  terminal.SetSize({30, 100});
  console.Screen().Poke(3, 10, std::string(20, '\xcd'), 0x0f);
  ASSERT_TRUE(console.Present());
  const std::vector<std::string> log = terminal.Log();
  const auto firstWrite = std::find_if(log.begin(), log.end(), [](const std::string& e) { return e.starts_with("write "); });
  ASSERT_NE(firstWrite, log.end());
  EXPECT_EQ(Reads({log.begin(), firstWrite}), 2u) << "painted before the answers came";
  const std::string sent = ScriptedTerminal::Written(log);
  EXPECT_TRUE(std::regex_search(sent, kDoubleLineRepeated)) << testing::PrintToString(sent);
  EXPECT_NE(sent.find("\x1b[5;20H"), std::string::npos) << "not centred on 30x100: " << testing::PrintToString(sent);
}

// An answer cut after its ESC while answers are due: the page goes out
// before the long wait for its rest, and the wait lasts until the window
// for the answers closes, not the lone-Esc wait.
TEST(StartUpWait, ACutAnswerIsAwaitedWithThePageOut) {
  ScriptedTerminal terminal;
  terminal.Script({{Step::kBytes, "\x1b"}, {Step::kSilence}, {Step::kBytes, "[?6cq"}});
  TerminalConsole console(terminal, test::TerminalEntry("xterm-256color"), TextEncoding::kUtf8);
  ASSERT_TRUE(console.Start());
  console.Screen().Print("MENU");
  terminal.Log();
  EXPECT_EQ(NextKeyOf(console), (KeyPair{'q', 0}));
  const std::vector<std::string> log = terminal.Log();
  const auto page = std::find_if(log.begin(), log.end(),
                                 [](const std::string& e) { return e.find("MENU") != std::string::npos; });
  ASSERT_NE(page, log.end());
  const auto longWait = std::find_if(page, log.end(), [](const std::string& e) {
    return e.starts_with("read ") && std::stoi(e.substr(5)) > KeyReader::kSilenceMs;
  });
  EXPECT_NE(longWait, log.end()) << testing::PrintToString(log);
}

// Keys refused behind the size notice, a burst of them: their bells ring
// in one write.
TEST(RefusedKeys, BellsOfABurstGoInOneWrite) {
  ScriptedTerminal terminal;
  terminal.SetSize({20, 60});
  terminal.Script({{Step::kBytes, kAttributes}, {Step::kBytes, "\r\rx\x1bOP\r"}});
  TerminalConsole console(terminal, test::TerminalEntry("xterm-256color"), TextEncoding::kUtf8);
  ASSERT_TRUE(console.Start());
  EXPECT_THROW(console.NextInput(), SessionEnd);  // the script ends: the terminal has gone
  std::vector<std::string> bells;
  for (const std::string& entry : terminal.Log())
    if (entry.starts_with("write \a")) bells.push_back(entry);
  ASSERT_EQ(bells.size(), 1u) << testing::PrintToString(bells);
  EXPECT_EQ(bells.front(), "write \a\a\a\a\a");
}

}  // namespace
}  // namespace zt
