/*
 * Loads entries of the terminal database by name and checks the fields taken from them, then
 * checks the formatter that fills in their parameters. The named entries must be installed where
 * the tests run. A failed load ends its test at once, because the later lines read through the
 * result.
 */
#include "platform/terminal_caps.h"

#include <gtest/gtest.h>
#include <term.h>

namespace zt {
namespace {

std::string KeyOf(const TermCaps& caps, const std::string& name) {
  for (const auto& [capName, bytes] : caps.keys)
    if (capName == name) return bytes;
  // A name the entry lacks gives an empty string, so the caller's comparison fails and shows it.
  return {};
}

TEST(TermCaps, LoadsTheEntriesUsersHave) {
  auto xterm = LoadTermCaps("xterm-256color");
  ASSERT_TRUE(xterm);
  EXPECT_EQ(xterm->colors, 256);
  EXPECT_TRUE(xterm->bce);
  EXPECT_FALSE(xterm->rep.empty());
  EXPECT_EQ(KeyOf(*xterm, "kf1"), "\x1bOP");
  EXPECT_EQ(KeyOf(*xterm, "kLFT5"), "\x1b[1;5D");
  // The arguments count from 0 and the capability itself adds one to each: 2, 9 goes out as 3;10.
  EXPECT_EQ(FormatCap(xterm->cup, 2, 9), "\x1b[3;10H");

  auto tmux = LoadTermCaps("tmux-256color");
  ASSERT_TRUE(tmux);
  EXPECT_FALSE(tmux->bce);

  auto linux = LoadTermCaps("linux");
  ASSERT_TRUE(linux);
  EXPECT_TRUE(linux->linuxConsole);
  EXPECT_EQ(KeyOf(*linux, "kf1"), "\x1b[[A");

  auto vt220 = LoadTermCaps("vt220");
  ASSERT_TRUE(vt220);
  // An entry without colours may report 0 or a negative number; either passes.
  EXPECT_LE(vt220->colors, 0);
}

TEST(TermCaps, UnknownOrUnaddressableTerminalIsRefused) {
  EXPECT_FALSE(LoadTermCaps("no-such-terminal-xyz"));
  EXPECT_FALSE(LoadTermCaps(""));
  EXPECT_FALSE(LoadTermCaps("dumb"));
}

// FormatCap formats the plain capabilities itself; each must come out as the
// terminal database's own formatter gives it, for the terminals users have.
TEST(TermCaps, FormatCapAgreesWithTiparm) {
  const std::string TermCaps::*caps[] = {&TermCaps::cup, &TermCaps::hpa, &TermCaps::vpa,   &TermCaps::cuf,
                                          &TermCaps::cub, &TermCaps::ech, &TermCaps::rep,   &TermCaps::setaf,
                                          &TermCaps::setab, &TermCaps::Ss, &TermCaps::ich};
  // The pair with 'x' suits rep, which takes a character and a count.
  const std::pair<int, int> arguments[] = {{0, 0}, {1, 2}, {9, 9}, {'x', 5}, {24, 79}, {99, 199}, {255, 3}};
  int compared = 0;
  for (const char* term : {"xterm-256color", "tmux-256color", "screen-256color", "xterm", "xterm-16color", "linux",
                           "vt220", "vt100", "ansi"}) {
    auto loaded = LoadTermCaps(term);
    ASSERT_TRUE(loaded) << term;
    for (auto cap : caps) {
      const std::string& text = (*loaded).*cap;
      if (text.empty()) continue;
      for (auto [first, second] : arguments) {
        const char* expected = tiparm(text.c_str(), first, second);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(FormatCap(text, first, second), expected) << term << " " << text << " " << first << "," << second;
        ++compared;
      }
    }
  }
  // Absent capabilities are skipped, so this keeps the test from passing on too few: at seven
  // pairs each, 29 must be present (203 comparisons).
  EXPECT_GT(compared, 200);
}

}  // namespace
}  // namespace zt
