// A slot's code page 437 bytes as text on the command line, both ways. The
// text is in the locale's encoding; a control byte, a backslash and a byte
// the encoding cannot show are escaped, so that no byte of ZT.CNF reaches a
// terminal as a control sequence and what --show prints, --set reads back
// to the same bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keys/key_decoder.h"

namespace zt {

// "\xNN" for the byte, NN in upper-case hex.
std::string EscapedByte(std::uint8_t byte);

// Printable ASCII as itself, the backslash as "\\", bytes 0 to 31 and 127 as
// "\xNN" (two upper-case hex digits), the others as their glyph in UTF-8 or
// Latin-1, or "\xNN" where Latin-1 has no such glyph.
std::string ShowBytes(std::string_view bytes, TextEncoding encoding);

// Text of the encoding as --show writes a slot: a character that shows as
// itself, the backslash as "\\", and each byte of a control character (C0,
// DEL and C1) or of what is not text of the encoding as "\xNN"; for what
// came from the command line or a file and goes into a message.
std::string ShowText(std::string_view text, TextEncoding encoding);

// The bytes a text stands for: "\\" a backslash, "\xNN" the byte NN, any
// other backslash itself; other characters by their code page 437 byte.
// std::nullopt with the reason in error for a character code page 437 lacks
// or bytes that are not text of the encoding.
std::optional<std::string> ReadBytes(std::string_view text, TextEncoding encoding, std::string& error);

}  // namespace zt
