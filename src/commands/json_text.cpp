#include "commands/json_text.h"

#include <cstdint>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace zt {
namespace {

// The escape JSON needs for an ASCII character, or none. DEL needs none in
// JSON but gets one, so that the text never carries it to a terminal.
std::string JsonEscape(char32_t code) {
  if (code == '"') return "\\\"";
  if (code == '\\') return "\\\\";
  if (code >= 0x20 && code != 0x7F) return {};
  constexpr char kHexDigits[] = "0123456789abcdef";
  return {'\\', 'u', '0', '0', kHexDigits[(code >> 4) & 0xF], kHexDigits[code & 0xF]};
}

}  // namespace

std::string JsonOfBytes(std::string_view cp437) {
  std::string json = "\"";
  for (const char c : cp437) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (const std::string escape = JsonEscape(byte); !escape.empty()) json += escape;
    else if (byte < 0x80) json += c;
    else AppendUtf8(json, Cp437ToUnicode(byte));
  }
  return json + "\"";
}

std::string JsonOfText(std::string_view utf8) {
  std::string json = "\"";
  for (const char c : utf8) {
    const std::string escape = JsonEscape(static_cast<std::uint8_t>(c));
    json += escape.empty() ? std::string(1, c) : escape;
  }
  return json + "\"";
}

}  // namespace zt
