// What a fuzz target does when an invariant breaks: name it and abort, which
// libFuzzer reports as a crash and saves the input that caused it. Not
// assert(), which the release builds compile away.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace zt::fuzz {

inline void Require(bool holds, const char* invariant) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", invariant);
  std::abort();
}

}  // namespace zt::fuzz
