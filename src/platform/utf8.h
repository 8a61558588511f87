// UTF-8, the text form of most terminals: one character read from the start
// of some bytes, and one character written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

struct Utf8Character {
  enum class Status : std::uint8_t { kComplete, kIncomplete, kInvalid } status;
  char32_t code = 0;
  std::size_t used = 0;  // for kInvalid: the bytes to skip
};

// The character at the start of bytes, which must not be empty. kIncomplete
// when the bytes end inside a character that could still be valid; overlong
// forms, surrogates and code points past U+10FFFF are kInvalid.
Utf8Character ReadUtf8(std::string_view bytes);

// Appends the UTF-8 form of code, a Unicode scalar value.
void AppendUtf8(std::string& out, char32_t code);

// The number of bytes AppendUtf8 writes for code.
int Utf8Length(char32_t code);

}  // namespace zt
