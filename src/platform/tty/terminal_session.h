// A whole run of the program on the terminal of standard input and output.
#pragma once

namespace zt {

// Checks that standard input and output are a terminal that TERM describes,
// sets the terminal up with the terminal console installed, runs program,
// and hands the terminal back on every way out. Returns the exit status:
//   0    program returned
//   1    no usable terminal, or a fatal error (an exception from program)
//   129  the terminal went away (hung up, or end of input)
// with a message on standard error, written after the hand-back so that it
// stays readable. A signal that asks the program to end (every one whose
// default ends a process, see signals.h) ends the process by that signal
// once the terminal is back, and RunOnTerminal does not return.
int RunOnTerminal(void (*program)());

}  // namespace zt
