/*
 * Reads one UTF-8 character from the front of some bytes, and writes one using the length that
 * Utf8Length gives.
 */
#include "platform/utf8.h"

namespace zt {

Utf8Character ReadUtf8(std::string_view bytes) {
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  if (lead < 0x80) return {Utf8Character::Status::kComplete, lead, 1};
  // 80 to BF only continue a character, C0 and C1 could only start overlong forms, and F5 upwards
  // would pass U+10FFFF.
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
  if (length == 0) return {Utf8Character::Status::kInvalid, 0, 1};
  // Keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four.
  char32_t code = lead & (0x7F >> length);
  for (std::size_t at = 1; at < length; ++at) {
    if (at >= bytes.size()) return {Utf8Character::Status::kIncomplete, 0, 0};
    // The second byte's range also shuts out overlong forms, surrogates
    // and code points past U+10FFFF.
    std::uint8_t low = 0x80, high = 0xBF;
    if (at == 1 && lead == 0xE0) low = 0xA0;
    if (at == 1 && lead == 0xED) high = 0x9F;
    if (at == 1 && lead == 0xF0) low = 0x90;
    if (at == 1 && lead == 0xF4) high = 0x8F;
    const auto next = static_cast<std::uint8_t>(bytes[at]);
    // Skips only the bytes accepted so far, so the refused one can start the next character: E2 41
    // skips one byte and leaves the 'A'.
    if (next < low || next > high) return {Utf8Character::Status::kInvalid, 0, at};
    code = (code << 6) | (next & 0x3F);
  }
  return {Utf8Character::Status::kComplete, code, length};
}

void AppendUtf8(std::string& out, char32_t code) {
  const int length = Utf8Length(code);
  if (length == 1) {
    out += static_cast<char>(code);
    return;
  }
  // The lead byte: length one bits, a zero, then the top bits of the code.
  constexpr unsigned char kLeads[] = {0, 0, 0xC0, 0xE0, 0xF0};
  // U+20AC has length 3: E0 | 2 gives E2, then the loop adds 82 and AC.
  out += static_cast<char>(kLeads[length] | (code >> (6 * (length - 1))));
  for (int shift = 6 * (length - 2); shift >= 0; shift -= 6) out += static_cast<char>(0x80 | ((code >> shift) & 0x3F));
}

int Utf8Length(char32_t code) {
  if (code < 0x80) return 1;
  if (code < 0x800) return 2;
  return code < 0x10000 ? 3 : 4;
}

}  // namespace zt
