// The command line's answer to Windows' console control events, which
// stand in for Unix's signals: Ctrl-C and Ctrl-Break end the program with
// 130, as SIGINT does, and a closed console window, a log-off or a
// shut-down with 129, as a hang-up does; while HeldSignals holds them (a
// save), they wait until it is over.
#pragma once

namespace zt {

inline constexpr int kInterruptedStatus = 130;
inline constexpr int kHungUpStatus = 129;

// The exit status for a console control event: 130, 129, or 0 for one the
// program does not end for.
int StatusForControlEvent(unsigned long event);

void InstallInterruptHandler();

}  // namespace zt
