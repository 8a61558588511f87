// The text of a file given to --set-from as UTF-8, whatever form of Unicode
// the tool that wrote it chose: UTF-8 with or without a byte-order mark, or
// UTF-16 with one (what Windows PowerShell 5's `>` writes).
#pragma once

#include <string>
#include <string_view>

namespace zt {

// bytes without a UTF-8 mark, or UTF-16 after a little- or big-endian mark
// made UTF-8 (a last odd byte and a lone surrogate become U+FFFD); any other
// bytes as they are.
std::string Utf8Input(std::string_view bytes);

}  // namespace zt
