// A whole run of the program on the Windows console of standard input and
// output: the console room's counterpart of tty/terminal_session.h.
#pragma once

#include <cstdint>

namespace zt {

// How the page goes out: by VT sequences where the console turns them on
// (else by its cells), or by its cells whatever the console can do, which
// is how the cell path is run on a console that has VT.
enum class ConsoleDrawingWay : std::uint8_t { kVtWhereItTurnsOn, kCells };

// Sets the console up with the Windows console installed, runs program,
// and gives the console back (modes, code pages, cursor, colours, screen
// contents) on every way out. Returns the exit status:
//   0    program returned, or F10 behind the too-small notice
//   1    no usable console, or a fatal error (an exception from program),
//        with its message on standard error after the hand-back
//   129  the console window was closed, or the console has gone
//   130  Ctrl-C or Ctrl-Break as a control event, as SIGINT gives on Unix
//        (in the screens Ctrl-C is a key, as on a terminal in raw mode)
// Its console control handler is installed after the command line's
// (StartCommandLine), so it is asked first, and removed at the end.
int RunOnConsole(void (*program)());
int RunOnConsole(void (*program)(), ConsoleDrawingWay way);

}  // namespace zt
