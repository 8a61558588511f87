/*
 * Loads a terminfo entry together with its key capabilities, and turns a failed load into an
 * exception.
 */
#include "support/terminal_entry.h"

#include <stdexcept>

#include "platform/keys/key_sequences.h"

namespace zt::test {

TermCaps TerminalEntry(const std::string& term) {
  auto caps = LoadTermCaps(term, KeyCapabilityNames());
  if (!caps) throw std::runtime_error("no terminfo entry for " + term);
  return *caps;
}

}  // namespace zt::test
