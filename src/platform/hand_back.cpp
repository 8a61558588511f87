#include "platform/hand_back.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace zt {
namespace {

struct Armed {
  bool armed = false;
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

enum class Role { kEnd, kStop, kResume, kResize };
struct Handled {
  int signal;
  Role role;
};
constexpr Handled kSignals[] = {
    {SIGTERM, Role::kEnd},    {SIGHUP, Role::kEnd},     {SIGINT, Role::kEnd},
    {SIGQUIT, Role::kEnd},    {SIGTSTP, Role::kStop},   {SIGCONT, Role::kResume},
    {SIGWINCH, Role::kResize},
};

volatile sig_atomic_t endSignal = 0;
volatile sig_atomic_t stopAsked = 0;
volatile sig_atomic_t resumeAsked = 0;
volatile sig_atomic_t resizeAsked = 0;
volatile sig_atomic_t writing = 0;

sigset_t waitMask;
sigset_t endSignals;  // none until the handlers are installed

// The hand-back's bytes, as far as the terminal takes them at once: it may
// be the one that stopped reading. The open file is the shell's too, so it
// is non-blocking only for this one write.
void WriteWithoutWaiting(int fd, const std::string& bytes) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return;
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  [[maybe_unused]] ssize_t written = write(fd, bytes.data(), bytes.size());
  fcntl(fd, F_SETFL, flags);
}

// From the handler, so only system calls: the hand-back without waiting for
// the terminal, then the end. The settings go back even when the hand-back
// has begun, as a signal may cut into its own write.
[[noreturn]] void EndWhileWriting(int signal) {
  Armed& state = State();
  if (state.terminal != nullptr) {
    if (state.armed) WriteWithoutWaiting(state.terminal->Output(), state.leave);
    state.terminal->ApplySettings(state.original);
  }
  EndBySignal(signal);
}

extern "C" void OnSignal(int signal) {
  for (const Handled& handled : kSignals) {
    if (handled.signal != signal) continue;
    switch (handled.role) {
      case Role::kEnd:
        endSignal = signal;
        if (writing != 0) EndWhileWriting(signal);
        break;
      case Role::kStop: stopAsked = 1; break;
      case Role::kResume: resumeAsked = 1; break;
      case Role::kResize: resizeAsked = 1; break;
    }
  }
}

bool IgnoredAtStart(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

sigset_t OneSignal(int signal) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  return set;
}

}  // namespace

void ArmHandBack(const Terminal& terminal, const termios& original, std::string leave) {
  Armed& state = State();
  state.terminal = &terminal;
  state.original = original;
  state.leave = std::move(leave);
  state.armed = true;
  if (!state.atExit) state.atExit = std::atexit(HandBack) == 0;
}

void HandBack() {
  Armed& state = State();
  if (!state.armed) return;
  state.armed = false;
  {
    WritingToTerminal writing;
    state.terminal->Write(state.leave);
  }
  state.terminal->ApplySettings(state.original);
}

void InstallSignalHandlers() {
  sigset_t ours;
  sigemptyset(&ours);
  for (const Handled& handled : kSignals) sigaddset(&ours, handled.signal);
  for (const Handled& handled : kSignals) {
    if (handled.role != Role::kResume && handled.role != Role::kResize && IgnoredAtStart(handled.signal))
      continue;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    action.sa_mask = ours;
    action.sa_flags = 0;  // no SA_RESTART: the wait must return
    sigaction(handled.signal, &action, nullptr);
  }
  sigprocmask(SIG_BLOCK, &ours, &waitMask);
  for (const Handled& handled : kSignals) sigdelset(&waitMask, handled.signal);
  sigemptyset(&endSignals);
  for (const Handled& handled : kSignals)
    if (handled.role == Role::kEnd) sigaddset(&endSignals, handled.signal);
}

const sigset_t& WaitSignalMask() { return waitMask; }

// The flag is up from before the signals come through until they are
// blocked again, so that every signal let through finds it up. State() is
// made here rather than first in the handler.
WritingToTerminal::WritingToTerminal() {
  State();
  sigset_t waiting;
  sigpending(&waiting);
  sigemptyset(&through_);
  for (const Handled& handled : kSignals)
    if (sigismember(&endSignals, handled.signal) == 1 && sigismember(&waiting, handled.signal) != 1)
      sigaddset(&through_, handled.signal);
  writing = 1;
  sigprocmask(SIG_UNBLOCK, &through_, nullptr);
}

WritingToTerminal::~WritingToTerminal() {
  sigprocmask(SIG_BLOCK, &through_, nullptr);
  writing = 0;
}

PendingSignals TakePendingSignals() {
  PendingSignals pending{endSignal, stopAsked != 0, resumeAsked != 0, resizeAsked != 0};
  endSignal = 0;
  stopAsked = 0;
  resumeAsked = 0;
  resizeAsked = 0;
  return pending;
}

void DeliverPendingSignals() {
  sigset_t blocked;
  sigprocmask(SIG_SETMASK, &waitMask, &blocked);  // pending ones are delivered here
  sigprocmask(SIG_SETMASK, &blocked, nullptr);
}

// SIGSTOP rather than the default action of SIGTSTP, which the kernel
// drops in a process group that no job-control shell watches over; a stop
// asked for by kill must stop there too.
void StopUntilContinued() { raise(SIGSTOP); }

void EndBySignal(int signal) {
  if (signal != SIGQUIT) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigaction(signal, &byDefault, nullptr);
    sigset_t set = OneSignal(signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
  }
  _exit(128 + signal);
}

}  // namespace zt
