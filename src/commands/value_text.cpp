#include "commands/value_text.h"

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace zt {
namespace {

// The Latin-1 byte of a code page 437 glyph, when Latin-1 has it and reads
// back to the same byte; its C1 controls (0x80 to 0x9F) never stand for one.
std::optional<char> Latin1Glyph(std::uint8_t byte) {
  const char32_t glyph = Cp437ToUnicode(byte);
  if (glyph < 0xA0 || glyph > 0xFF) return std::nullopt;
  if (Latin1ToCp437(static_cast<std::uint8_t>(glyph)) != byte) return std::nullopt;
  return static_cast<char>(glyph);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An escape at the start of text: its byte and how many characters it
// took, or 0 characters when the backslash stands for itself.
std::size_t ReadEscape(std::string_view text, char& byte) {
  if (text.size() >= 2 && text[1] == '\\') {
    byte = '\\';
    return 2;
  }
  if (text.size() >= 4 && (text[1] == 'x' || text[1] == 'X') && HexValue(text[2]) >= 0 && HexValue(text[3]) >= 0) {
    byte = static_cast<char>(HexValue(text[2]) * 16 + HexValue(text[3]));
    return 4;
  }
  return 0;
}

// One character of the encoding at the start of text, as its code page 437
// byte; 0 characters taken on failure, with the reason in error.
std::size_t ReadCharacter(std::string_view text, TextEncoding encoding, char& byte, std::string& error) {
  const auto first = static_cast<std::uint8_t>(text[0]);
  // ASCII is itself in code page 437; a control byte is left for the
  // rules of the slot to refuse.
  if (first < 0x80) {
    byte = static_cast<char>(first);
    return 1;
  }
  if (encoding == TextEncoding::kLatin1) {
    const auto cp437 = Latin1ToCp437(first);
    if (!cp437) {
      error = "the Latin-1 character " + EscapedByte(first) + " is not in the PC character set (code page 437)";
      return 0;
    }
    byte = static_cast<char>(*cp437);
    return 1;
  }
  const Utf8Character character = ReadUtf8(text);
  if (character.status != Utf8Character::Status::kComplete) {
    error = "it is not valid UTF-8 (write a byte as \\xNN)";
    return 0;
  }
  const auto cp437 = UnicodeToCp437(character.code);
  if (!cp437) {
    error = "\"" + ShowText(text.substr(0, character.used), encoding) +
            "\" is not in the PC character set (code page 437)";
    return 0;
  }
  byte = static_cast<char>(*cp437);
  return character.used;
}

}  // namespace

std::string EscapedByte(std::uint8_t byte) {
  constexpr char kHexDigits[] = "0123456789ABCDEF";
  return {'\\', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
}

std::string ShowBytes(std::string_view bytes, TextEncoding encoding) {
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte == 0x7F) {  // NOLINT(bugprone-branch-clone): before the ASCII branch
      out += EscapedByte(byte);
    } else if (byte < 0x80) {
      out += c;
    } else if (encoding == TextEncoding::kUtf8) {
      AppendUtf8(out, Cp437ToUnicode(byte));
    } else if (const auto latin1 = Latin1Glyph(byte)) {
      out += *latin1;
    } else {
      out += EscapedByte(byte);
    }
  }
  return out;
}

std::string ShowText(std::string_view text, TextEncoding encoding) {
  std::string out;
  while (!text.empty()) {
    std::size_t used = 1;
    char32_t code = static_cast<std::uint8_t>(text[0]);
    if (encoding == TextEncoding::kUtf8 && code >= 0x80) {
      const Utf8Character character = ReadUtf8(text);
      used = character.used == 0 ? 1 : character.used;
      code = character.status == Utf8Character::Status::kComplete ? character.code : char32_t{0};
    }
    if (code == '\\') {
      out += "\\\\";
    } else if (code < 0x20 || (code >= 0x7F && code < 0xA0)) {
      for (const char c : text.substr(0, used)) out += EscapedByte(static_cast<std::uint8_t>(c));
    } else {
      out += text.substr(0, used);
    }
    text.remove_prefix(used);
  }
  return out;
}

std::optional<std::string> ReadBytes(std::string_view text, TextEncoding encoding, std::string& error) {
  std::string bytes;
  while (!text.empty()) {
    char byte = 0;
    std::size_t used = text[0] == '\\' ? ReadEscape(text, byte) : 0;
    if (used == 0) used = ReadCharacter(text, encoding, byte, error);
    if (used == 0) return std::nullopt;
    bytes += byte;
    text.remove_prefix(used);
  }
  return bytes;
}

}  // namespace zt
