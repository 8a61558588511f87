#pragma once

#include <span>
#include <string_view>

#include "commands/settings_commands.h"

namespace zt {

// The whole program for its arguments (those after its name): reads the
// command line, goes to each -C directory, and runs the action, the screens
// through runScreens when there is none. Returns the exit status.
int RunCommandLine(std::span<const std::string_view> args, int (*runScreens)(), const CommandStreams& io);

}  // namespace zt
