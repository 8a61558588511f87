/*
 * Gathers a paste in two steps: Take, called again after each read until it returns true, moves
 * raw bytes into text_, and Text decodes them together, so a character split between reads comes
 * out whole.
 */
#include "platform/keys/bracketed_paste.h"

#include <algorithm>

#include "platform/utf8.h"

namespace zt {
namespace {

constexpr std::string_view kPasteEnd = "\x1b[201~";
constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

PasteReader::PasteReader(std::string_view endMark, TextEncoding encoding)
    : endMark_(endMark.empty() ? kPasteEnd : endMark), encoding_(encoding) {}

void PasteReader::Keep(std::string_view bytes) {
  // With 4090 bytes held, 6 more fit; once full, the count is 0 while Take still consumes the
  // input.
  text_.append(bytes.substr(0, kLongestPaste - std::min(kLongestPaste, text_.size())));
}

bool PasteReader::Take(std::string& bytes) {
  std::size_t end = bytes.find(endMark_);
  if (end != std::string::npos) {
    Keep(std::string_view(bytes).substr(0, end));
    bytes.erase(0, end + endMark_.size());
    return true;
  }
  // Keep back the longest tail that starts the mark.
  std::size_t keepBack = std::min(bytes.size(), endMark_.size() - 1);
  // With the default mark, bytes ending in ESC [ 2 keep back 3, as the next read may complete the
  // mark.
  while (keepBack > 0 && !std::string_view(endMark_).starts_with(std::string_view(bytes).substr(bytes.size() - keepBack)))
    --keepBack;
  Keep(std::string_view(bytes).substr(0, bytes.size() - keepBack));
  bytes.erase(0, bytes.size() - keepBack);
  return false;
}

std::u32string PasteReader::Text() const {
  std::u32string text;
  std::string_view bytes = text_;
  while (!bytes.empty()) {
    if (encoding_ == TextEncoding::kLatin1) {
      text += static_cast<char32_t>(static_cast<std::uint8_t>(bytes[0]));
      bytes.remove_prefix(1);
      continue;
    }
    Utf8Character character = ReadUtf8(bytes);
    if (character.status == Utf8Character::Status::kIncomplete) break;
    text += character.status == Utf8Character::Status::kComplete ? character.code : kReplacement;
    bytes.remove_prefix(character.used);
  }
  return text;
}

}  // namespace zt
