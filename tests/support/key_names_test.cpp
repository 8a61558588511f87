/*
 * Checks scripts against literal key pairs, so a wrong scan code constant shows up here and not in
 * the screen tests that use the names.
 */
#include "support/key_names.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zt::test {
namespace {

TEST(KeyNames, NamesAndQuotedTextBecomePcKeys) {
  struct Case { const char* script; std::vector<KeyPair> keys; };
  const Case cases[] = {
      {"F1 F10 Up", {{0, 59}, {0, 68}, {0, 72}}},
      {"Ctrl-Q Ctrl-Y Esc Enter", {{17, 0}, {25, 0}, {27, 0}, {13, 0}}},
      {"\"a B\"", {{'a', 0}, {' ', 0}, {'B', 0}}},
      {"Alt-X Alt-q Shift-Tab", {{0, 45}, {0, 16}, {0, 15}}},
      {"Shift-F1 Ctrl-F10 Alt-F1 F12", {{0, 84}, {0, 103}, {0, 104}, {0, 134}}},
      {"Ctrl-Left Ctrl-End DEL", {{0, 115}, {0, 117}, {127, 0}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseKeys(c.script), c.keys) << c.script;
}

TEST(KeyNames, UnknownNameIsAnError) {
  // F11 is a known name, so it is Hyper-X that throws; the second script throws for its missing
  // closing quote.
  EXPECT_THROW(ParseKeys("F11 Hyper-X"), std::invalid_argument);
  EXPECT_THROW(ParseKeys("\"open"), std::invalid_argument);
}

}  // namespace
}  // namespace zt::test
