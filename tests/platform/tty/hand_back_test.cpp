// The signals that end the program, met while it writes to the terminal,
// the faults of the program itself, and a file-size limit. Each case runs in a child process of its own, since it installs the
// handlers and may end by a signal; the child's terminal is a
// pseudo-terminal whose master side the parent holds and reads, or not.
#include "platform/tty/hand_back.h"
#include "platform/tty/signals.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "support/child_process.h"

namespace zt {
namespace {

constexpr char kLeave[] = "<leave>";

class HandBackTest : public testing::Test {
 protected:
  void SetUp() override {
    winsize size{25, 80, 0, 0};
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    ASSERT_EQ(tcgetattr(slave_, &before_), 0);
  }
  void TearDown() override {
    close(master_);
    close(slave_);
  }

  // Runs body in a child on the slave side, in raw mode with the hand-back
  // armed and the handlers installed; returns its process id.
  template <typename Body>
  pid_t StartChild(Body body) {
    const pid_t child = fork();
    if (child != 0) return child;
    close(master_);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    static Terminal terminal(slave_, slave_);
    InstallSignalHandlers();
    terminal.ApplySettings(RawSettings(before_));
    ArmHandBack(terminal, before_, kLeave);
    body(terminal);
    _exit(0);
  }

  std::string Sent() {
    std::string sent;
    char buffer[4096];
    pollfd ready{master_, POLLIN, 0};
    while (poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN) != 0) {
      const ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) break;
      sent.append(buffer, static_cast<std::size_t>(got));
    }
    return sent;
  }

  bool SettingsAsBefore() const {
    termios now{};
    return tcgetattr(slave_, &now) == 0 && now.c_lflag == before_.c_lflag && now.c_iflag == before_.c_iflag &&
           now.c_oflag == before_.c_oflag;
  }

  int master_ = -1;
  int slave_ = -1;
  termios before_{};
};

// The terminal reads nothing, so the child's writes fill it and the last
// one waits; SIGTERM ends the child there, by that signal, with the line
// settings given back.
TEST_F(HandBackTest, EndSignalEndsAWriteThatWaitsOnAStalledTerminal) {
  const pid_t child = StartChild([](const Terminal& terminal) {
    const std::string screenful(2000, 'x');
    for (;;) {
      WritingToTerminal writing;
      terminal.Write(screenful);
    }
  });
  ASSERT_TRUE(test::WaitForChildState(child, 'S')) << "the child's writes never waited";
  kill(child, SIGTERM);
  const int status = test::WaitForChild(child);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_TRUE(SettingsAsBefore());
}

// A signal that came before the write stays blocked through it: the write
// goes through whole, and the next wait for input takes the signal.
TEST_F(HandBackTest, EndSignalWaitingBeforeTheWriteIsLeftForTheNextWait) {
  const pid_t child = StartChild([](const Terminal& terminal) {
    raise(SIGTERM);
    {
      WritingToTerminal writing;
      terminal.Write("whole");
    }
    if (TakePendingSignals().end != 0) _exit(2);  // taken during the write
    DeliverPendingSignals();
    if (TakePendingSignals().end != SIGTERM) _exit(3);
    HandBack();
  });
  const int status = test::WaitForChild(child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Sent(), std::string("whole") + kLeave);
  EXPECT_TRUE(SettingsAsBefore());
}

// The end by a signal looks to the parent as the signal's own default
// would, but for SIGQUIT: an exit with 128 + 3 and no core dump, since the
// program's memory holds nothing of use.
TEST_F(HandBackTest, EndBySignalEndsAsTheSignalWouldButQuitExits) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    const pid_t child = StartChild([signal](const Terminal&) {
      HandBack();
      EndBySignal(signal);
    });
    const int status = test::WaitForChild(child);
    if (signal == SIGQUIT) {
      ASSERT_TRUE(WIFEXITED(status)) << status;
      EXPECT_EQ(WEXITSTATUS(status), 128 + SIGQUIT);
    } else {
      ASSERT_TRUE(WIFSIGNALED(status)) << signal << ": " << status;
      EXPECT_EQ(WTERMSIG(status), signal);
    }
    EXPECT_TRUE(SettingsAsBefore()) << signal;
  }
}

// Faults of the program itself, made real: each hands the terminal back
// (the leave bytes sent, the line settings as before), then the process
// dies of the fault.
// Not null itself, which the undefined-behaviour checks would catch first.
void WriteToTheFirstPage() {
  volatile std::uintptr_t address = 16;
  *reinterpret_cast<volatile int*>(address) = 1;
}

// Runs out of stack, so the handler needs a stack of its own; the depth
// can never be reached.
int Deeper(long depth) {
  volatile char frame[4096];
  frame[0] = static_cast<char>(depth);
  if (depth == std::numeric_limits<long>::max()) return 0;
  return Deeper(depth + 1) + frame[0];
}
void OverflowTheStack() { Deeper(0); }

// Touches a page of a mapped file beyond its end.
void TouchPastTheEnd() {
  char name[] = "/tmp/zt-bus.XXXXXX";
  const int fd = mkstemp(name);
  unlink(name);
  if (fd < 0) _exit(4);
  void* page = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (page == MAP_FAILED) _exit(5);
  *static_cast<volatile char*>(page) = 1;
}

void Trap() { __builtin_trap(); }
void Abort() { std::abort(); }

struct Fault {
  const char* name;
  void (*make)();
  int signal;
};
constexpr Fault kFaults[] = {
    {"the first page", WriteToTheFirstPage, SIGSEGV},   {"stack overflow", OverflowTheStack, SIGSEGV},
    {"mapped file's end", TouchPastTheEnd, SIGBUS}, {"trap", Trap, SIGILL},
    {"abort", Abort, SIGABRT},
};

TEST_F(HandBackTest, FaultHandsTheTerminalBackAndDiesOfIt) {
  for (const Fault& fault : kFaults) {
    const pid_t child = StartChild([&fault](const Terminal&) { fault.make(); });
    const int status = test::WaitForChild(child);
    ASSERT_TRUE(WIFSIGNALED(status)) << fault.name << ": " << status;
    EXPECT_EQ(WTERMSIG(status), fault.signal) << fault.name;
    EXPECT_EQ(Sent(), kLeave) << fault.name;
    EXPECT_TRUE(SettingsAsBefore()) << fault.name;
    ASSERT_EQ(tcsetattr(slave_, TCSANOW, &before_), 0);
  }
}

// Under a file-size limit a write past it fails with EFBIG, and the program
// lives on to report it.
TEST_F(HandBackTest, FileSizeLimitIsAFailedWrite) {
  const pid_t child = StartChild([](const Terminal&) {
    const rlimit none{0, 0};
    if (setrlimit(RLIMIT_FSIZE, &none) != 0) _exit(2);
    char name[] = "/tmp/zt-fsize.XXXXXX";
    const int fd = mkstemp(name);
    unlink(name);
    if (fd < 0) _exit(3);
    if (write(fd, "x", 1) != -1 || errno != EFBIG) _exit(4);
    HandBack();
  });
  const int status = test::WaitForChild(child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Sent(), kLeave);
}

}  // namespace
}  // namespace zt
