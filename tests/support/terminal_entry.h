// A terminal's capabilities as the program loads them, keys included, for
// tests that need a real entry of the terminal database.
#pragma once

#include <string>

#include "platform/caps/terminal_caps.h"

namespace zt::test {

// Throws std::runtime_error (a failure of the test that calls it) when the
// database has no usable entry for term.
TermCaps TerminalEntry(const std::string& term);

// Terminal entries compiled by tic into a folder of their own, which
// TERMINFO names while the object lives.
class ScratchTerminfo {
 public:
  ScratchTerminfo();
  ~ScratchTerminfo();
  ScratchTerminfo(const ScratchTerminfo&) = delete;
  ScratchTerminfo& operator=(const ScratchTerminfo&) = delete;

  // False when tic is missing or refuses the source.
  bool Compile(const std::string& source);

 private:
  std::string folder_;
  std::string old_;
};

}  // namespace zt::test
