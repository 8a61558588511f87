/*
 * Compares the exact bytes built for tones and bells on the Linux console and on terminals that
 * get a plain bell instead.
 */
#include "platform/tty/sound.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(Sound, LinuxConsolePlaysTheToneAndPutsTheDefaultsBack) {
  auto linux = LoadTermCaps("linux");
  ASSERT_TRUE(linux);
  EXPECT_EQ(ToneBytes(*linux, 100, 1), "\x1b[10;100]\x1b[11;55]\a\x1b[10]\x1b[11]");
  // The length goes out multiplied by 55, so 9 becomes 495; the pitch stays as given.
  EXPECT_EQ(ToneBytes(*linux, 440, 9), "\x1b[10;440]\x1b[11;495]\a\x1b[10]\x1b[11]");
  EXPECT_EQ(BellBytes(*linux), "\a");
}

TEST(Sound, OtherTerminalsRingTheBell) {
  for (const char* term : {"xterm-256color", "tmux-256color", "vt220"}) {
    auto caps = LoadTermCaps(term);
    ASSERT_TRUE(caps) << term;
    EXPECT_EQ(ToneBytes(*caps, 100, 1), "\a") << term;
    EXPECT_EQ(BellBytes(*caps), "\a") << term;
  }
}

TEST(Sound, ToneOfNoLengthIsSilent) {
  auto linux = LoadTermCaps("linux");
  ASSERT_TRUE(linux);
  EXPECT_EQ(ToneBytes(*linux, 100, 0), "");
  // Zero pitch is silent too, without falling back to the bell.
  EXPECT_EQ(ToneBytes(*linux, 0, 3), "");
}

}  // namespace
}  // namespace zt
