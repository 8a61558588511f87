// Giving the terminal back as the user had it, on every way out, and the
// signals that ask for a way out.
#pragma once

#include <signal.h>
#include <termios.h>

#include <string>

#include "platform/terminal.h"

namespace zt {

// What HandBack will do: write leave (the bytes that undo every mode the
// program set) to the terminal, then give it its original line settings
// back. Arming again replaces both; the first arming also makes HandBack run
// at exit(). The terminal must outlive the program's last HandBack.
void ArmHandBack(const Terminal& terminal, const termios& original, std::string leave);

// Puts the terminal back, once: a second call, or one before arming, does
// nothing. Errors are ignored, since a terminal that has gone cannot be
// helped.
void HandBack();

// SIGTERM, SIGHUP, SIGINT and SIGQUIT end the program, SIGTSTP stops it,
// SIGCONT and SIGWINCH ask for a repaint. The handlers raise a flag and are
// installed without SA_RESTART. The signals are blocked except while the
// program waits for input with WaitSignalMask in force, so a signal never
// cuts into drawing or a file save, and one that comes just before a wait
// interrupts it rather than being missed; the signals that end the program
// also come through while it writes to the terminal (WritingToTerminal). A
// signal that was ignored when the program started (nohup) stays ignored.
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
// the terminal has been handed back. SIGQUIT ends it with status 128 + 3
// instead: its default action would dump core, which holds nothing of use.
[[noreturn]] void EndBySignal(int signal);

}  // namespace zt
