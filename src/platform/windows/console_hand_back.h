// Giving the console back as the user had it, on every way out: the input
// mode, the code pages, and the screen buffer that was active, which holds
// the user's screen, cursor and colours untouched, since the program draws
// on a buffer of its own.
#pragma once

#include <windows.h>

#include <string>

namespace zt {

// What the console was when the program came.
struct ConsoleState {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE output = INVALID_HANDLE_VALUE;  // the buffer that was active
  DWORD inputMode = 0;
  DWORD outputMode = 0;
  UINT inputCodePage = 0;
  UINT outputCodePage = 0;
  CONSOLE_CURSOR_INFO cursor{};
  WORD attributes = 0;
};

// Reads the console's state from the handles; false (GetLastError set) when
// either is no console.
bool ReadConsoleState(HANDLE input, HANDLE output, ConsoleState& state);

// What HandBackConsole will put back, and the program's own buffer, which
// it then closes, after blanking it and writing leave to it (VT sequences
// that give the cursor back its user's style: the style is the terminal's,
// not the buffer's). Arming again replaces all three. A crash (an exception the
// program does not handle) hands the console back as well.
void ArmConsoleHandBack(const ConsoleState& state, HANDLE ownBuffer, std::u16string leave = {});

// Puts the console back, once: a second call, or one before arming, does
// nothing. Safe from the thread on which the system calls the control
// handler as well as from the program's own. Errors are ignored, since a
// console that has gone cannot be helped.
void HandBackConsole();

}  // namespace zt
