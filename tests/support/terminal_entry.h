// A terminal's capabilities as the program loads them, keys included, for
// tests that need a real entry of the terminal database.
#pragma once

#include <string>

#include "platform/caps/terminal_caps.h"

namespace zt::test {

// Throws std::runtime_error (a failure of the test that calls it) when the
// database has no usable entry for term.
TermCaps TerminalEntry(const std::string& term);

}  // namespace zt::test
