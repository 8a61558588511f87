/*
 * Hands text to PokeCells and ignores page and noWait; empty text draws nothing.
 */
#include "console/put_text.h"

#include "platform/console.h"

namespace zt {

void PutText(std::string_view text, int row, int column, std::uint8_t attribute, int /*page*/, int /*noWait*/) {
  if (text.empty()) return;
  PokeCells(row, column, text, attribute);
}

}  // namespace zt
