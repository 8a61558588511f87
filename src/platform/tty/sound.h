// The PC speaker on a terminal: the bytes that sound a tone or the bell.
#pragma once

#include <string>

#include "platform/caps/terminal_caps.h"

namespace zt {

// A tone of hz for ticks of the PC clock. The Linux console can play it at
// its pitch and length; elsewhere it is the terminal bell. Nothing for a
// tone of no length.
std::string ToneBytes(const TermCaps& caps, int hz, int ticks);

std::string BellBytes(const TermCaps& caps);

}  // namespace zt
