// The pieces every action's messages are made of.
#pragma once

#include <string>
#include <string_view>

#include "platform/locale_encoding.h"

namespace zt {

// Bytes of a slot in double quotes, escaped as --show writes them.
std::string Quoted(std::string_view bytes, TextEncoding encoding);

// An argument that could not be read as text, in double quotes, with every
// byte but printable ASCII as \xNN, so that it cannot act on the terminal.
std::string QuotedArgument(std::string_view text);

// "in /the/current/directory", for the messages about a missing file.
std::string InThisDirectory();

}  // namespace zt
