// The console's control events: Ctrl-C and Ctrl-Break (where the console
// makes them events rather than keys), a closed window, a log-off or
// shutdown. The system calls the handler on a thread of its own; it only
// notes the end and wakes the key wait, which ends the program there, as
// the Unix side handles its signals at the key wait: never inside a save.
#pragma once

#include <windows.h>

#include <cstdint>

namespace zt {

enum class ConsoleEnd : std::uint8_t {
  kNone,
  kInterrupted,  // Ctrl-C or Ctrl-Break: status 130, as after SIGINT
  kClosed,       // the window closed, the user logged off or the system shuts down: 129, as after SIGHUP
};

// The status the program ends with after the end.
int EndStatus(ConsoleEnd end);

// Installs the handler; false (GetLastError set) when the console refuses.
// Removing it leaves the events to the handlers installed before it.
bool InstallControlHandler();
void RemoveControlHandler();

// Signalled while an end is pending, for the key wait to wait on beside
// the input.
HANDLE ControlEndEvent();

// The pending end, if any, taken.
ConsoleEnd TakeControlEnd();

// How long the system's thread waits for the program to end itself after a
// closed window, before it hands the console back and ends the process
// there: the system ends it anyway some 5 s after the event.
inline constexpr DWORD kCloseGraceMs = 3000;

}  // namespace zt
