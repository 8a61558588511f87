#include "platform/tty/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace zt {
namespace {

TEST(Terminal, RawModeTurnsOffSignalsFlowControlEditingAndTranslation) {
  termios cooked{};
  cooked.c_iflag = ICRNL | IXON | BRKINT | ISTRIP | IXOFF;
  cooked.c_oflag = OPOST | ONLCR;
  cooked.c_lflag = ISIG | ICANON | ECHO | ECHOE | IEXTEN;
  cooked.c_cflag = CS7 | PARENB | CREAD;
  cooked.c_cc[VMIN] = 0;
  cooked.c_cc[VTIME] = 5;
  termios raw = RawSettings(cooked);
  EXPECT_EQ(raw.c_iflag & (ICRNL | IXON | BRKINT | ISTRIP), 0u);
  EXPECT_EQ(raw.c_oflag & OPOST, 0u);
  EXPECT_EQ(raw.c_lflag & (ISIG | ICANON | ECHO | IEXTEN), 0u);
  EXPECT_EQ(raw.c_cflag & (CSIZE | PARENB), static_cast<tcflag_t>(CS8));
  EXPECT_EQ(raw.c_cflag & CREAD, static_cast<tcflag_t>(CREAD));
  EXPECT_EQ(raw.c_iflag & IXOFF, static_cast<tcflag_t>(IXOFF));  // the rest stays the user's
  EXPECT_EQ(raw.c_cc[VMIN], 1);
  EXPECT_EQ(raw.c_cc[VTIME], 0);
}

// A pipe stands in for the terminal's input: the reader sees what came,
// a wait that runs out, and the end of input as a terminal gone.
TEST(Terminal, ReadTellsDataTimeoutAndEndOfInput) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  Terminal terminal(ends[0], ends[1]);
  sigset_t mask;
  sigemptyset(&mask);
  std::string got;
  EXPECT_EQ(terminal.Read(got, 0, mask), Terminal::ReadResult::kTimedOut);
  ASSERT_TRUE(WriteAll(ends[1], "\x1b[A"));
  EXPECT_EQ(terminal.Read(got, -1, mask), Terminal::ReadResult::kData);
  EXPECT_EQ(got, "\x1b[A");
  close(ends[1]);
  EXPECT_EQ(terminal.Read(got, -1, mask), Terminal::ReadResult::kGone);
  close(ends[0]);
}

TEST(Terminal, WriteToAClosedTerminalFails) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  signal(SIGPIPE, SIG_IGN);
  EXPECT_FALSE(WriteAll(ends[1], "lost"));
  signal(SIGPIPE, SIG_DFL);
  close(ends[1]);
}

}  // namespace
}  // namespace zt
