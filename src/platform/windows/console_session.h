// A whole run of the program on the Windows console of standard input and
// output: the console room's counterpart of tty/terminal_session.h.
#pragma once

namespace zt {

// Sets the console up with the Windows console installed, runs program,
// and gives the console back (modes, code pages, cursor, colours, screen
// contents) on every way out. Returns the exit status:
//   0    program returned
//   1    no usable console, or a fatal error (an exception from program),
//        with its message on standard error after the hand-back
//   129  the console window was closed
//   130  Ctrl-C or Ctrl-Break, as SIGINT gives on Unix
// Its console control handler is installed after the command line's
// (StartCommandLine), so it is asked first.
int RunOnConsole(void (*program)());

}  // namespace zt
