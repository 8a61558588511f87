// Giving the terminal back as the user had it, on every way out.
#pragma once

#include <termios.h>

#include <string>

#include "platform/tty/terminal.h"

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

// The hand-back from a signal handler, with system calls only: leave as far
// as the terminal takes it without waiting (it may be the one that stopped
// reading), then the line settings, even when HandBack has begun, since
// the signal may have cut into its write. Does nothing before arming.
void HandBackAtOnce();

}  // namespace zt
