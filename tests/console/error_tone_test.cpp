/*
 * Requires ErrorTone to make exactly one sound, a 100 Hz tone of one tick.
 */
#include "console/error_tone.h"

#include <gtest/gtest.h>

#include "support/scripted_console.h"

namespace zt::test {
namespace {

TEST(ErrorTone, OneTickAt100Hz) {
  ScriptedConsole console;
  ErrorTone();
  EXPECT_EQ(console.Sounds(), (std::vector<SoundEvent>{{SoundEvent::kTone, 100, 1}}));
}

}  // namespace
}  // namespace zt::test
