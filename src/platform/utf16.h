// UTF-16, the text form of Windows' names and arguments and of the files
// that some of its tools write, to UTF-8 and back.
#pragma once

#include <string>
#include <string_view>

namespace zt {

// The units as UTF-8; a surrogate without its pair becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view units);

// The bytes as UTF-16; bytes that start no valid character become U+FFFD,
// as ReadUtf8 skips them.
std::u16string Utf16FromUtf8(std::string_view bytes);

}  // namespace zt
