/*
 * Chooses the decoding by the leading byte-order mark alone, and joins UTF-16 byte pairs into
 * units before converting them.
 */
#include "commands/input_text.h"

#include "platform/utf16.h"

namespace zt {

std::string Utf8Input(std::string_view bytes) {
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  if (bytes.starts_with(kUtf8Mark)) return std::string(bytes.substr(kUtf8Mark.size()));
  const bool little = bytes.starts_with("\xFF\xFE");
  if (!little && !bytes.starts_with("\xFE\xFF")) return std::string(bytes);
  std::u16string units;
  for (std::size_t at = 2; at + 1 < bytes.size(); at += 2) {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    // After FF FE, the bytes 41 00 give 0x41 | 0x00 << 8, the letter A.
    units += static_cast<char16_t>(little ? first | second << 8 : first << 8 | second);
  }
  if (bytes.size() % 2 != 0) units += u'\xFFFD';
  return Utf8FromUtf16(units);
}

}  // namespace zt
