// Keys named as a user would say them, for scripts in tests:
//   "F1 Up Ctrl-Q Esc \"abc\" Alt-X Shift-Tab Ctrl-Left"
// A quoted run types each of its bytes (so "\x82" types CP437 é); a name
// that is not known throws std::invalid_argument.
#pragma once

#include <string_view>
#include <vector>

#include "platform/keys/key.h"

namespace zt::test {

std::vector<KeyPair> ParseKeys(std::string_view script);
KeyPair NamedKey(std::string_view name);

}  // namespace zt::test
