/*
 * Checks EncodeKey against tables of literal bytes, with no terminal involved: each case pairs a
 * key name and a keyboard state with the bytes expected, and a second test feeds names that must
 * yield nothing.
 */
#include "key_encoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace zt::bench {
namespace {

struct Case {
  const char* name;
  KeyboardState state;
  std::string bytes;
};

constexpr KeyboardState kNormal{};
constexpr KeyboardState kApplication{true, 0, false};
// Application cursor mode is on here too, so the Home and End cases show that screen's own bytes
// win over DECCKM, while Down still gets SS3.
constexpr KeyboardState kScreen{true, 0, true};
constexpr KeyboardState kKitty{false, 1, false};

TEST(KeyEncoderTest, SendsWhatTheTerminalSends) {
  const std::vector<Case> cases{
      {"Up", kNormal, "\x1b[A"},          {"Up", kApplication, "\x1bOA"},
      {"Left", kNormal, "\x1b[D"},        {"Right", kApplication, "\x1bOC"},
      {"Home", kNormal, "\x1b[H"},        {"End", kApplication, "\x1bOF"},
      {"Home", kScreen, "\x1b[1~"},       {"End", kScreen, "\x1b[4~"},
      {"Down", kScreen, "\x1bOB"},        {"F1", kNormal, "\x1bOP"},
      {"F1", kApplication, "\x1bOP"},     {"F4", kNormal, "\x1bOS"},
      {"F5", kNormal, "\x1b[15~"},        {"F10", kApplication, "\x1b[21~"},
      {"F12", kNormal, "\x1b[24~"},       {"Ins", kNormal, "\x1b[2~"},
      {"Del", kApplication, "\x1b[3~"},   {"PgDn", kNormal, "\x1b[6~"},
      {"Ctrl-End", kApplication, "\x1b[1;5F"}, {"Ctrl-Right", kNormal, "\x1b[1;5C"},
      {"Shift-Tab", kNormal, "\x1b[Z"},   {"Enter", kNormal, "\r"},
      {"Backspace", kNormal, "\x7f"},     {"Space", kNormal, " "},
      {"Esc", kNormal, "\x1b"},           {"Ctrl-Q", kNormal, "\x11"},
      {"Alt-X", kNormal, "\x1bx"},        {"\"q\"", kNormal, "q"},
      // The kitty protocol's "disambiguate" flag changes Esc, Ctrl and Alt
      // keys and F1-F4, and leaves Enter, Backspace and the rest alone.
      {"Esc", kKitty, "\x1b[27u"},        {"Ctrl-Q", kKitty, "\x1b[113;5u"},
      {"Alt-X", kKitty, "\x1b[120;3u"},   {"F1", kKitty, "\x1b[P"},
      {"F3", kKitty, "\x1b[13~"},         {"Enter", kKitty, "\r"},
      {"Backspace", kKitty, "\x7f"},      {"Up", kKitty, "\x1b[A"},
  };
  // EncodeKey returns an optional, and an empty one equals no string, so a name that is not
  // recognised fails here too.
  for (const Case& c : cases) EXPECT_EQ(EncodeKey(c.name, c.state), c.bytes) << c.name;
}

TEST(KeyEncoderTest, KnowsNoOtherNames) {
  // Near misses among these: Ctrl- takes only A to Z, Alt- needs one letter after it, a quoted key
  // holds one character, and names are case-sensitive.
  for (const char* name : {"", "Ctrl-1", "Alt-", "F13", "\"ab\"", "up"})
    EXPECT_FALSE(EncodeKey(name, kNormal)) << name;
}

}  // namespace
}  // namespace zt::bench
