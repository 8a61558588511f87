#include "platform/tty/hand_back.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/tty/signals.h"

namespace zt {
namespace {

struct Armed {
  bool atExit = false;
  const Terminal* terminal = nullptr;
  termios original{};
  std::string leave;
};

// Made on first use, before atexit() is called, so it outlives the call of
// HandBack at exit.
Armed& State() {
  static Armed state;
  return state;
}

// Read by the signal handlers: whether State() holds a terminal, and
// whether its leave bytes are still to be sent.
volatile sig_atomic_t known = 0;
volatile sig_atomic_t armed = 0;

// The open file is the shell's too, so it is non-blocking only for this
// one write.
void WriteWithoutWaiting(int fd, const std::string& bytes) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return;
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  [[maybe_unused]] ssize_t written = write(fd, bytes.data(), bytes.size());
  fcntl(fd, F_SETFL, flags);
}

}  // namespace

void ArmHandBack(const Terminal& terminal, const termios& original, std::string leave) {
  Armed& state = State();
  armed = 0;
  state.terminal = &terminal;
  state.original = original;
  state.leave = std::move(leave);
  known = 1;
  armed = 1;
  if (!state.atExit) state.atExit = std::atexit(HandBack) == 0;
}

void HandBack() {
  if (armed == 0) return;
  Armed& state = State();
  armed = 0;
  {
    WritingToTerminal writing;
    state.terminal->Write(state.leave);
  }
  state.terminal->ApplySettings(state.original);
}

void HandBackAtOnce() {
  if (known == 0) return;
  const Armed& state = State();
  if (armed != 0) WriteWithoutWaiting(state.terminal->Output(), state.leave);
  state.terminal->ApplySettings(state.original);
}

}  // namespace zt
