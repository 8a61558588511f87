#include "platform/keys/key.h"

#include <string_view>

namespace zt {

std::uint8_t AltLetterScan(char letter) {
  // The three letter rows of the PC keyboard and the scan code of each row's first key.
  struct Row { std::string_view letters; std::uint8_t first; };
  static constexpr Row kRowsOfKeys[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};
  char lower = (letter >= 'A' && letter <= 'Z') ? static_cast<char>(letter - 'A' + 'a') : letter;
  for (const Row& row : kRowsOfKeys) {
    auto at = row.letters.find(lower);
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(row.first + at);
  }
  return 0;
}

}  // namespace zt
