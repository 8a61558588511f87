#include "platform/terminal_caps.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

std::string KeyOf(const TermCaps& caps, const std::string& name) {
  for (const auto& [capName, bytes] : caps.keys)
    if (capName == name) return bytes;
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
  EXPECT_LE(vt220->colors, 0);
}

TEST(TermCaps, UnknownOrUnaddressableTerminalIsRefused) {
  EXPECT_FALSE(LoadTermCaps("no-such-terminal-xyz"));
  EXPECT_FALSE(LoadTermCaps(""));
  EXPECT_FALSE(LoadTermCaps("dumb"));
}

}  // namespace
}  // namespace zt
