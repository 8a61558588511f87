/*
 * Checks the statistics on unsorted input of odd and even count, and the text for a spread, for
 * equal values and for nothing.
 */
#include "summary.h"

#include <gtest/gtest.h>

namespace zt::bench {
namespace {

TEST(SummaryTest, MedianMinimumMaximum) {
  EXPECT_FALSE(Summarize({}));
  const auto odd = Summarize({5, 1, 3});
  // Ends the test here on failure, because the lines below dereference the optional.
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->median, 3);
  EXPECT_EQ(odd->min, 1);
  EXPECT_EQ(odd->max, 5);
  EXPECT_EQ(odd->count, 3u);
  EXPECT_EQ(Summarize({4, 1, 2, 9})->median, 3);  // between the middle two
}

TEST(SummaryTest, Formats) {
  EXPECT_EQ(Format(Summarize({1.5, 1.25, 2}), 2), "1.50 [1.25-2.00]");
  EXPECT_EQ(Format(Summarize({7, 7}), 0), "7");
  EXPECT_EQ(Format(std::optional<Summary>{}, 1), "n/a");
}

}  // namespace
}  // namespace zt::bench
