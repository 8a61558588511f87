#include "platform/render/render_ops.h"

#include <gtest/gtest.h>

#include <string>

namespace zt {
namespace {

// Every string of the capability table loses its padding, and so does
// every key string; what stands around a delay stays as it was.
TEST(WithoutPadding, TakesTheDelaysOutOfEveryStringAndKey) {
  TermCaps caps;
  for (const auto& [name, field] : kStringCapabilities) caps.*field = std::string("\x1b[$<5>") + name + "$<2/*>";
  caps.keys = {{"kf1", "\x1bOP$<1>"}};
  const TermCaps stripped = WithoutPadding(caps);
  for (const auto& [name, field] : kStringCapabilities) EXPECT_EQ(stripped.*field, std::string("\x1b[") + name) << name;
  ASSERT_EQ(stripped.keys.size(), 1u);
  EXPECT_EQ(stripped.keys[0].second, "\x1bOP");
}

// A terminal whose entry pads its moves and erasures: none of it is left.
TEST(WithoutPadding, LeavesNoDelayInARealEntry) {
  auto vt100 = LoadTermCaps("vt100");
  ASSERT_TRUE(vt100);
  ASSERT_NE(vt100->cup.find("$<"), std::string::npos) << "the entry has no padding to take out";
  const TermCaps stripped = WithoutPadding(*vt100);
  EXPECT_EQ(stripped.cup, "\x1b[%i%p1%d;%p2%dH");
  for (const auto& [name, field] : kStringCapabilities)
    EXPECT_EQ((stripped.*field).find("$<"), std::string::npos) << name;
}

}  // namespace
}  // namespace zt
