#include "platform/tty/signals.h"

#include <unistd.h>

#include <cstdint>

#include "platform/signal_table.h"
#include "platform/tty/hand_back.h"

namespace zt {
namespace {

using Role = SignalRole;

// What the program is doing when a signal comes.
enum class Phase : std::uint8_t { kDrawing, kWaiting, kWriting, kSaving };

// Which signals come through in each phase; the others stay blocked, and
// wait for a phase that lets them through. Drawing into the model and
// saving ZT.CNF let nothing through but a fault, so a signal never leaves
// a page half drawn or a file half written. While writing to the terminal
// only the end comes through (and only one that was not already waiting):
// a stalled terminal must not hold it off. A fault is never blocked: the
// kernel kills a process whose fault is blocked, handler or not.
struct Through {
  Role role;
  bool drawing, waiting, writing, saving;
};
constexpr Through kThrough[] = {
    //  role           drawing waiting writing saving
    {Role::kEnd,       false,  true,   true,   false},
    {Role::kStop,      false,  true,   false,  false},
    {Role::kResume,    false,  true,   false,  false},
    {Role::kResize,    false,  true,   false,  false},
    {Role::kFault,     true,   true,   true,   true},
};

constexpr bool ComesThrough(Role role, Phase phase) {
  for (const Through& row : kThrough) {
    if (row.role != role) continue;
    switch (phase) {
      case Phase::kDrawing: return row.drawing;
      case Phase::kWaiting: return row.waiting;
      case Phase::kWriting: return row.writing;
      case Phase::kSaving: return row.saving;
    }
  }
  return false;
}

// One mask serves all the program's work, drawing and saving alike.
constexpr bool DrawingAndSavingAlike() {
  for (const Through& row : kThrough)
    if (row.drawing != row.saving) return false;
  return true;
}
static_assert(DrawingAndSavingAlike());
static_assert(ComesThrough(Role::kFault, Phase::kDrawing) && ComesThrough(Role::kFault, Phase::kSaving));

// The role of every signal number, filled before any handler is installed.
// A signal that was ignored at start keeps kNone here.
Role roles[NSIG] = {};

volatile sig_atomic_t endSignal = 0;
volatile sig_atomic_t stopAsked = 0;
volatile sig_atomic_t resumeAsked = 0;
volatile sig_atomic_t resizeAsked = 0;
volatile sig_atomic_t writing = 0;

sigset_t waitMask;
sigset_t throughWhileWriting;

bool Handled(int signal) { return roles[signal] != Role::kNone && roles[signal] != Role::kIgnore; }

// The handled signals that a phase lets through, or holds back.
sigset_t InPhase(Phase phase, bool through) {
  sigset_t set;
  sigemptyset(&set);
  for (int signal = 1; signal < NSIG; ++signal)
    if (Handled(signal) && ComesThrough(roles[signal], phase) == through) sigaddset(&set, signal);
  return set;
}
sigset_t LetThrough(Phase phase) { return InPhase(phase, true); }
sigset_t HeldBack(Phase phase) { return InPhase(phase, false); }

// What a phase lets through beyond the program's work (drawing), which
// lets through the faults alone.
sigset_t LetThroughBeyondWork(Phase phase) {
  sigset_t set = LetThrough(phase);
  const sigset_t always = LetThrough(Phase::kDrawing);
  for (int signal = 1; signal < NSIG; ++signal)
    if (sigismember(&always, signal) == 1) sigdelset(&set, signal);
  return set;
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

extern "C" void OnSignal(int signal) {
  switch (roles[signal]) {
    case Role::kEnd:
      endSignal = signal;
      if (writing != 0) {
        HandBackAtOnce();
        EndBySignal(signal);
      }
      break;
    case Role::kStop: stopAsked = 1; break;
    case Role::kResume: resumeAsked = 1; break;
    case Role::kResize: resizeAsked = 1; break;
    case Role::kNone:
    case Role::kFault:
    case Role::kIgnore: break;
  }
}

// Whatever the program was doing is not to be trusted any more, so only
// system calls: the hand-back without waiting for the terminal, then the
// fault's own end, with its core.
extern "C" void OnFault(int signal) {
  HandBackAtOnce();
  EndBySignal(signal);
}

// A fault from running out of stack leaves no stack for its handler.
void UseAlternateStack() {
  alignas(16) static char stack[64 * 1024];
  stack_t alternate{};
  alternate.ss_sp = stack;
  alternate.ss_size = sizeof stack;
  sigaltstack(&alternate, nullptr);
}

void Handle(int signal, Role role, const sigset_t& duringHandler) {
  struct sigaction action {};
  action.sa_mask = duringHandler;
  if (role == Role::kIgnore) {
    action.sa_handler = SIG_IGN;
  } else if (role == Role::kFault) {
    action.sa_handler = OnFault;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  } else {
    // SA_RESTART would change nothing: a handler that returns runs only
    // inside the wait for input, as every other call runs with these
    // signals blocked (or, while writing, with a handler that ends the
    // program), and the kernel never restarts that wait, ppoll, whatever
    // the flags. What makes it return is the mask it puts in force.
    action.sa_handler = OnSignal;
    action.sa_flags = 0;
  }
  sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallSignalHandlers() {
  for (int signal = 1; signal < NSIG; ++signal) {
    const Role role = RoleOfSignal(signal);
    const bool keepsIgnored = role != Role::kResume && role != Role::kResize && role != Role::kIgnore;
    roles[signal] = keepsIgnored && IgnoredAtStart(signal) ? Role::kNone : role;
  }
  // No handler cuts into another: a fault's hand-back is not interrupted
  // by an end, nor an end's by a stop.
  const sigset_t work = HeldBack(Phase::kDrawing);
  UseAlternateStack();
  for (int signal = 1; signal < NSIG; ++signal)
    if (roles[signal] != Role::kNone) Handle(signal, roles[signal], work);

  const sigset_t always = LetThrough(Phase::kDrawing);
  sigprocmask(SIG_UNBLOCK, &always, nullptr);
  sigprocmask(SIG_BLOCK, &work, &waitMask);
  const sigset_t whileWaiting = LetThroughBeyondWork(Phase::kWaiting);
  for (int signal = 1; signal < NSIG; ++signal)
    if (sigismember(&whileWaiting, signal) == 1) sigdelset(&waitMask, signal);
  throughWhileWriting = LetThroughBeyondWork(Phase::kWriting);
}

const sigset_t& WaitSignalMask() { return waitMask; }

// The flag is up from before the signals come through until they are
// blocked again, so that every signal let through finds it up.
WritingToTerminal::WritingToTerminal() {
  sigset_t waiting;
  sigpending(&waiting);
  through_ = throughWhileWriting;
  for (int signal = 1; signal < NSIG; ++signal)
    if (sigismember(&waiting, signal) == 1) sigdelset(&through_, signal);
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
  if (signal != SIGQUIT && signal != SIGXCPU) {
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
