/*
 * Converts text between UTF-16 and UTF-8 one character at a time, turning malformed input into
 * U+FFFD instead of failing.
 */
#include "platform/utf16.h"

#include "platform/utf8.h"

namespace zt {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool High(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool Low(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string Utf8FromUtf16(std::u16string_view units) {
  std::string out;
  for (std::size_t at = 0; at < units.size(); ++at) {
    const char16_t unit = units[at];
    if (High(unit) && at + 1 < units.size() && Low(units[at + 1])) {
      // The high half carries the upper ten bits and the low half the lower ten: D83D DE00 gives
      // 0x10000 + 0xF400 + 0x200 = U+1F600.
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[at + 1] - 0xDC00u));
      ++at;
    } else {
      AppendUtf8(out, High(unit) || Low(unit) ? kReplacement : unit);
    }
  }
  return out;
}

std::u16string Utf16FromUtf8(std::string_view bytes) {
  std::u16string out;
  while (!bytes.empty()) {
    const Utf8Character character = ReadUtf8(bytes);
    const bool complete = character.status == Utf8Character::Status::kComplete;
    const char32_t code = complete ? character.code : kReplacement;
    // Bytes that break off inside a character are dropped to the end, so such a tail gives one
    // U+FFFD and the loop stops.
    bytes.remove_prefix(character.status == Utf8Character::Status::kIncomplete ? bytes.size() : character.used);
    if (code < 0x10000) {
      out += static_cast<char16_t>(code);
    } else {
      out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
  }
  return out;
}

}  // namespace zt
