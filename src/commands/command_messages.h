// The pieces every action's messages are made of.
#pragma once

#include <string>
#include <string_view>

#include "platform/keys/key_decoder.h"

namespace zt {

// Bytes of a slot in double quotes, escaped as --show writes them.
std::string Quoted(std::string_view bytes, TextEncoding encoding);

// An argument (or a line of a file given as one) in double quotes, escaped
// as --show escapes a slot (ShowText), so that none of its bytes acts on
// the terminal.
std::string QuotedArgument(std::string_view text, TextEncoding encoding);

// "in /the/current/directory", for the messages about a missing file.
std::string InThisDirectory();

}  // namespace zt
