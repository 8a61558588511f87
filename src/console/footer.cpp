/*
 * Prints the rule, then the legend, changing the colours between them.
 */
#include "console/footer.h"

#include "console/print_centered.h"
#include "platform/console.h"

namespace zt {

const std::string FooterRule(80, '_');
// 19 bytes, 42 blanks and 19 bytes make 80.
const std::string FooterLegend = " F1 = Previous Menu" + std::string(42, ' ') + "F10 = Exit Program ";

void DrawFooter() {
  PrintCentered(24, FooterRule);
  SetColours(7, 0);
  PrintCentered(25, FooterLegend);
}

}  // namespace zt
