// What the Windows console does with VT sequences on (conhost from Windows
// 10, Windows Terminal, Wine), as the renderer's table of capabilities. The
// console has no terminal database; these are the sequences that every one
// of them takes, in forms that need no terminfo conditionals. Pure.
#pragma once

#include "platform/caps/terminal_caps.h"

namespace zt {

TermCaps WindowsConsoleCaps();

}  // namespace zt
