/*
 * Turns UTF-8 into UTF-16 by taking one decoded character at a time off the front of the view.
 */
#include "platform/windows/console_text.h"

#include <algorithm>

#include "platform/utf8.h"

namespace zt {

std::u16string Utf16FromUtf8(std::string_view utf8) {
  std::u16string text;
  text.reserve(utf8.size());
  while (!utf8.empty()) {
    const Utf8Character read = ReadUtf8(utf8);
    const bool whole = read.status == Utf8Character::Status::kComplete;
    const char32_t code = whole ? read.code : U'\uFFFD';
    // An incomplete character runs to the end of the text.
    const std::size_t used = read.status == Utf8Character::Status::kIncomplete ? utf8.size()
                                                                                 : std::max<std::size_t>(read.used, 1);
    if (code >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600: its upper bits, 0x3D, give D83D, and its low ten, 0x200,
      // give DE00.
      text.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      text.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      text.push_back(static_cast<char16_t>(code));
    }
    // used is at least 1, so even invalid input shortens the view and the loop ends.
    utf8.remove_prefix(std::min(used, utf8.size()));
  }
  return text;
}

}  // namespace zt
