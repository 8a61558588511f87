// What each signal means to the program, one table for the two ways it runs:
// the terminal session installs handlers by it (tty/signals), and the
// command line, which installs none, holds the ending ones through a save.
#pragma once

#include <signal.h>

#include <cstdint>

namespace zt {

enum class SignalRole : std::uint8_t {
  kNone,    // not ours: left as the program found it
  kEnd,     // asks the program to end
  kStop,    // asks it to stop until continued
  kResume,  // it was continued
  kResize,  // the window changed
  kFault,   // the program itself failed
  kIgnore,  // a limit that the failing call reports instead
};

// The role of a signal number; every real-time signal ends the program.
SignalRole RoleOfSignal(int signal);

// The signals whose role is kEnd.
sigset_t EndingSignals();

}  // namespace zt
