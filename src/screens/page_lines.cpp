/*
 * Prints the lines one by one in span order, each on its own row.
 */
#include "screens/page_lines.h"

#include "console/print_centered.h"

namespace zt {

void PrintLines(std::span<const PageLine> lines) {
  for (const PageLine& line : lines) PrintCentered(line.row, line.text);
}

}  // namespace zt
