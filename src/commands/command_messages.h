// The pieces every action's messages are made of.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/locale_encoding.h"

namespace zt {

// Bytes of a slot in double quotes, escaped as --show writes them.
std::string Quoted(std::string_view bytes, TextEncoding encoding);

// Quoted for at most limit bytes, and "..." after the quotes for bytes
// left out, so that a message about a huge value stays a line.
std::string QuotedCut(std::string_view bytes, std::size_t limit, TextEncoding encoding);

// An argument (or a line of a file given as one) in double quotes, escaped
// as --show escapes a slot (ShowText), so that none of its bytes acts on
// the terminal; cut as QuotedCut cuts.
std::string QuotedArgument(std::string_view text, TextEncoding encoding);

// The bytes of a value that a message quotes, at most: a line's worth.
inline constexpr std::size_t kQuotedValueBytes = 80;

// "in /the/current/directory", for the messages about a missing file.
std::string InThisDirectory();

// "unknown setting "SalesTaxRat"; did you mean SalesTaxRate?", with the
// names it may have meant, one line whatever the name.
std::string UnknownSetting(std::string_view name, TextEncoding encoding);

}  // namespace zt
