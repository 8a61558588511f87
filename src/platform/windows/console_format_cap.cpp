// caps/'s formatter of parameterised capabilities, on a system without a
// terminal database: the console's capabilities (console_vt_caps) are all
// of the plain kind, so there is no tiparm to fall back on.
#include "platform/caps/plain_format.h"
#include "platform/caps/terminal_caps.h"

namespace zt {

std::string FormatCap(const std::string& cap, int first, int second) {
  if (cap.empty()) return {};
  return FormatPlain(cap, first, second).value_or(std::string());
}

}  // namespace zt
