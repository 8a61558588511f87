// Text for the console's wide-character calls (WriteConsoleW): the
// program's UTF-8 as UTF-16, whatever the console's code page. Pure, and
// free of the system's headers.
#pragma once

#include <string>
#include <string_view>

namespace zt {

// Every character of utf8 in UTF-16; a byte that begins no valid character,
// or a character cut off at the end, becomes one U+FFFD, so that nothing is
// lost silently and nothing is read twice.
std::u16string Utf16FromUtf8(std::string_view utf8);

}  // namespace zt
