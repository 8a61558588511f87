#include "platform/caps/plain_format.h"

#include <climits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace zt {
namespace {

struct Case {
  const char* cap;
  int first;
  int second;
  std::optional<std::string> formatted;  // nullopt: left to tiparm
};

void ExpectFormats(const Case& c) {
  EXPECT_EQ(FormatPlain(c.cap, c.first, c.second), c.formatted) << c.cap << " " << c.first << "," << c.second;
}

TEST(PlainFormat, FormatsThePlainPart) {
  const Case cases[] = {
      {"\x1b[%i%p1%d;%p2%dH", 2, 9, "\x1b[3;10H"},
      {"\x1b[%p1%d@", 5, 0, "\x1b[5@"},
      {"%p2%p1%-%d", 3, 10, "7"},
      {"%p1%{32}%+%c%p2%{32}%+%c", 0, 1, " !"},
      {"100%%", 0, 0, "100%"},
      {"%p1%c\x1b[%p2%{1}%-%db", 'x', 5, "x\x1b[4b"},
      {"%{2147483647}%d", 0, 0, "2147483647"},  // the largest int is still plain
      {"%{0}%{2147483647}%-%{1}%-%d", 0, 0, "-2147483648"},
      {"%p1%d", INT_MIN, 0, "-2147483648"},
      {"no parameters", 0, 0, "no parameters"},
  };
  for (const Case& c : cases) ExpectFormats(c);
}

TEST(PlainFormat, LeavesTheRestToTiparm) {
  const Case cases[] = {
      {"\x1b[%?%p1%{8}%<%t3%p1%d%e38;5;%p1%d%;m", 1, 0, std::nullopt},  // a conditional
      {"%p3%d", 1, 2, std::nullopt},
      {"%d", 1, 2, std::nullopt},               // nothing stacked
      {"%p1%+%d", 1, 2, std::nullopt},          // one value for two
      {"%p1%p1%p1%p1%p1%d", 1, 2, std::nullopt},  // five stacked
      {"%{}%d", 1, 2, std::nullopt},
      {"%{12x}%d", 1, 2, std::nullopt},
      {"%{12%d", 1, 2, std::nullopt},
      {"%p1%c", 0, 0, std::nullopt},
      {"%p1%c", 256, 0, std::nullopt},
      {"\x1b[%", 1, 2, std::nullopt},
      {"%p", 1, 2, std::nullopt},
  };
  for (const Case& c : cases) ExpectFormats(c);
}

// A hostile entry's numbers never overflow: a value that would leave int
// makes the string unusable.
TEST(PlainFormat, AValuePastIntEmptiesTheString) {
  const Case cases[] = {
      {"\x1b[%{2147483648}%dH", 0, 0, ""},
      {"\x1b[%{99999999999999999999999999}%p1%+%dH", 0, 0, ""},
      {"%{18446744073709551621}%d", 0, 0, ""},  // 2^64 + 5: kept in 64 bits, it would come out as 5
      {"%{2147483647}%{1}%+%d", 0, 0, ""},
      {"%{0}%{2147483647}%-%{2}%-%d", 0, 0, ""},
      {"%p1%p2%+%d", INT_MAX, 1, ""},
      {"%i%p1%d", INT_MAX, 0, ""},
      {"%i%p2%d", 0, INT_MAX, ""},
  };
  for (const Case& c : cases) ExpectFormats(c);
}

}  // namespace
}  // namespace zt
