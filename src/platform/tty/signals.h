// The signals the program takes, and when each may come through; what each
// means to the program is the table of platform/signal_table.h.
//
// Every signal whose default would end the process ends it here too, but
// only once the terminal has been handed back: SIGTERM, SIGHUP, SIGINT,
// SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF,
// SIGIO, SIGSTKFLT, SIGPWR and the real-time signals. SIGTSTP stops the
// program, SIGCONT and SIGWINCH ask for a repaint. SIGXFSZ is ignored, so
// that a file-size limit is an ordinary failed write (EFBIG). The faults of
// the program itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS,
// SIGTRAP) hand the terminal back at once, as far as the terminal takes
// bytes without waiting, and the process then dies of the fault with its
// core. A signal that was ignored when the program started (nohup) stays
// ignored.
//
// The handlers raise a flag. The signals are blocked while the program
// works (draws into its model, saves ZT.CNF) and come through only while it
// waits for input with WaitSignalMask in force, so a signal never cuts into
// drawing or a save, and one that comes just before a wait interrupts it
// rather than being missed; the signals that end the program also come
// through while it writes to the terminal (WritingToTerminal).
#pragma once

#include <signal.h>

namespace zt {

void InstallSignalHandlers();
const sigset_t& WaitSignalMask();

// While one lives, the signals that end the program come through: a
// terminal that has stopped reading (a frozen window, a stalled connection)
// holds a write, and the program with it, for as long as it likes. Such a
// signal then hands the terminal back at once, as far as the terminal
// takes bytes without waiting, and ends the program by that signal. One
// that was already waiting stays blocked for the next wait for input, as
// before, so that a write that goes through ends as it always did (after a
// fatal error, its message). No file is being written meanwhile. One at a
// time, never nested.
class WritingToTerminal {
 public:
  WritingToTerminal();
  ~WritingToTerminal();
  WritingToTerminal(const WritingToTerminal&) = delete;
  WritingToTerminal& operator=(const WritingToTerminal&) = delete;

 private:
  sigset_t through_;
};

struct PendingSignals {
  int end = 0;  // the signal that asks the program to end, or 0
  bool stop = false;
  bool resume = false;
  bool resize = false;
  bool Any() const { return end != 0 || stop || resume || resize; }
};

// The signals that came since the last call.
PendingSignals TakePendingSignals();

// Lets the handlers see the signals that are waiting while blocked.
void DeliverPendingSignals();

// Stops the process, and returns once it is continued. The caller has
// handed the terminal back first.
void StopUntilContinued();

// Ends the process by the signal, as if the program had not caught it, once
// the terminal has been handed back: the exit status is 128 + its number.
// SIGQUIT and SIGXCPU end it with that status by _exit instead: their
// default action would dump a core of a program that was only waiting,
// which holds nothing of use.
[[noreturn]] void EndBySignal(int signal);

}  // namespace zt
