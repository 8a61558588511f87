/*
 * Checks how a typed number is read, from plain settings values to text no double can hold.
 * NumericValue takes the number at the start of the text and gives 0 where there is none.
 * IsWholeNumber accepts the text only if nothing but blanks surrounds that number.
 */
#include "screens/numeric_value.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zt {
namespace {

struct NumericCase {
  std::string_view text;
  double value;
};

TEST(NumericValue, ReadsTheNumberAtTheStartOfTheText) {
  // Reading stops at the first character that cannot continue the number: "1.2.3" gives 1.2, and
  // "1e3" gives 1 because exponents are not read. Leading blanks are skipped, a tab is not.
  const NumericCase kCases[] = {
      {".05", 0.05},      {".050", 0.05},    {"5", 5},          {"1", 1},         {"0", 0},
      {".999", 0.999},    {".9991", 0.9991}, {"-.05", -0.05},   {"+.5", 0.5},     {"12.5", 12.5},
      {"5.", 5},          {"   7", 7},       {"  -2.25", -2.25}, {"007", 7},      {"999   ", 999},
      {"1.2.3", 1.2},     {"3%", 3},         {"4-5", 4},        {"6 7", 6},       {"1e3", 1},
      {"", 0},            {"     ", 0},      {".", 0},          {"-", 0},         {"+", 0},
      {"-.", 0},          {"abc", 0},        {"$5", 0},         {"- 5", 0},       {"\t5", 0},
      {"--5", 0},         {".-5", 0},
  };
  for (const NumericCase& c : kCases) EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value) << '"' << c.text << '"';
}

// EXPECT_DOUBLE_EQ forgives a few last-place steps; here ".999" must become the very double of the
// literal 0.999, or the limit itself would count as above it.
TEST(NumericValue, TellsTheTaxRateLimitApartExactly) {
  EXPECT_FALSE(NumericValue(".999") > 0.999);
  EXPECT_FALSE(NumericValue("0.999") > 0.999);
  EXPECT_TRUE(NumericValue(".9991") > 0.999);
  EXPECT_TRUE(NumericValue("1") > 0.999);
}

TEST(NumericValue, NumbersBeyondADoubleStayOnTheirSideOfTheLimit) {
  const std::string huge(400, '9');
  // This is 1e-401, below the smallest double, so it must come out as 0.
  const std::string tiny = "." + std::string(400, '0') + "1";
  EXPECT_TRUE(NumericValue(huge) > 0.999);
  EXPECT_TRUE(NumericValue("-" + huge) < 0);
  EXPECT_TRUE(NumericValue("000" + huge + ".5") > 0.999);
  EXPECT_EQ(NumericValue(tiny), 0);
  EXPECT_EQ(NumericValue("0" + tiny), 0);
}

TEST(IsWholeNumber, TheNumberAndNothingMoreBlanksAside) {
  const struct {
    std::string_view text;
    bool whole;
  } cases[] = {
      {".05", true},   {" -1.5 ", true}, {"+.5", true},   {"7.", true},   {"0", true},
      {"0,07", false}, {"$.05", false},  {"..5", false},  {".05%", false}, {".", false},
      {"", false},     {"-", false},     {"1 2", false},  {"1e3", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWholeNumber(c.text), c.whole) << c.text;
}

}  // namespace
}  // namespace zt
