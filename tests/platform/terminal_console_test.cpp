#include "platform/terminal_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "platform/hand_back.h"
#include "support/key_names.h"

namespace zt {
namespace {

using test::NamedKey;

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

  TerminalConsole MakeConsole(const char* term) {
    auto caps = LoadTermCaps(term);
    EXPECT_TRUE(caps);
    return TerminalConsole(terminal_, *caps, TextEncoding::kUtf8);
  }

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
    EXPECT_EQ(sent.rfind("\x1b[?1049h", 0), 0u) << testing::PrintToString(sent);  // smcup first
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
  Type("\x1b[1;5D\x1b");  // Ctrl-Left, then Esc alone
  EXPECT_EQ(console.NextKey(), NamedKey("Ctrl-Left"));
  EXPECT_EQ(console.NextKey(), NamedKey("Esc"));  // after the delay
  Type("\x03\x13\x1a\r\xc3\xa9");
  for (KeyPair key : {NamedKey("Ctrl-C"), NamedKey("Ctrl-S"), NamedKey("Ctrl-Z"), NamedKey("Enter"),
                      KeyPair{0x82, 0}})
    EXPECT_EQ(console.NextKey(), key);
}

// Keys typed ahead: nothing is painted while a key waits, the bell of each
// refused key sounds at once, and the page is painted once the keys run out.
TEST_F(TerminalConsoleTest, KeysTypedAheadPaintOnlyWhenTheyRunOut) {
  TerminalConsole console = MakeConsole("tmux-256color");
  ASSERT_TRUE(console.Start());
  Sent();
  console.Screen().Locate(3, 5);
  console.Screen().Print("HELLO");
  Type("ab");
  EXPECT_EQ(console.NextKey(), (KeyPair{'a', 0}));
  console.Bell();  // 'b' waits: the bell alone
  EXPECT_EQ(Sent(), "\a");
  EXPECT_EQ(console.NextKey(), (KeyPair{'b', 0}));
  console.Screen().Print("!");
  console.Bell();  // nothing waits: the page, then the bell
  std::string sent = Sent();
  EXPECT_NE(sent.find("HELLO!"), std::string::npos) << testing::PrintToString(sent);
  EXPECT_EQ(sent.back(), '\a');
  EXPECT_EQ(sent.find('\a'), sent.size() - 1);

  console.Screen().Print("?");
  std::thread later([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Type("c");
  });
  EXPECT_EQ(console.NextKey(), (KeyPair{'c', 0}));  // painted before the wait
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
  EXPECT_EQ(console.NextKey(), (KeyPair{'x', 0}));
  typist.join();
  std::string sent = Sent();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), '\a'), 3) << testing::PrintToString(sent);
}

TEST_F(TerminalConsoleTest, KittyKeyboardAnswerSwitchesItOnAndTheHandBackOff) {
  {
    TerminalConsole console = MakeConsole("xterm-256color");
    ASSERT_TRUE(console.Start());
    Sent();
    Type("\x1b[?0u\x1b[27u");  // the answer, then Esc as the protocol sends it
    EXPECT_EQ(console.NextKey(), NamedKey("Esc"));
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
  EXPECT_THROW(console.NextKey(), SessionEnd);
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

}  // namespace
}  // namespace zt
