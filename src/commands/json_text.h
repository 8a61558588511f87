// JSON strings for --show --json and --check --json, always UTF-8 whatever
// the locale, as JSON is.
#pragma once

#include <string>
#include <string_view>

namespace zt {

// A slot's code page 437 bytes as a JSON string of their characters: bytes
// 0 to 31 and 127 as the ASCII controls they are to ZT.EXE (escaped as
// \u00NN), the others as their glyphs.
std::string JsonOfBytes(std::string_view cp437);

// UTF-8 text as a JSON string.
std::string JsonOfText(std::string_view utf8);

}  // namespace zt
