#include "console/print_centered.h"

#include "platform/console.h"
#include "platform/text_screen.h"

namespace zt {

int CenteredColumn(int length) {
  // Twice the exact column (80 - length) / 2 + 1; halve it rounding a half to even.
  const int twice = kColumns + 2 - length;
  const int whole = twice / 2;
  if (twice % 2 == 0) return whole;
  return whole % 2 == 0 ? whole : whole + 1;
}

void PrintCentered(int row, std::string_view text) {
  Locate(row, CenteredColumn(static_cast<int>(text.size())), false);
  PrintText(text);
  Locate(row, 1);
}

}  // namespace zt
