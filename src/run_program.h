// What every entry does once it has the arguments (those after the
// program's name) as UTF-8: the screens without any, otherwise the command
// line, its output on the standard streams.
#pragma once

#include <span>
#include <string_view>

#include "platform/locale_encoding.h"

namespace zt {

// The screens' whole program: the main menu over the settings screens, as
// each system's console runs it.
void SetupScreens();

// Runs the command line for args, the screens through runScreens, with text
// for the user in encoding; returns the exit status.
int RunProgram(std::span<const std::string_view> args, int (*runScreens)(), TextEncoding encoding);

}  // namespace zt
