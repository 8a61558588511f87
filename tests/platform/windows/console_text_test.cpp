#include "platform/windows/console_text.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(ConsoleText, Utf8BecomesUtf16) {
  struct Case {
    std::string_view utf8;
    std::u16string_view utf16;
  };
  const Case cases[] = {
      {"", u""},
      {"ZT.CNF", u"ZT.CNF"},
      {"caf\xC3\xA9 \xE2\x95\x94\xE2\x95\x90", u"caf\u00E9 \u2554\u2550"},
      {"\xF0\x9F\x98\x80!", u"\U0001F600!"},
      {"\x1b[2;3H", u"\x1b[2;3H"},
      {"a\xFF" "b", u"a\uFFFDb"},             // a byte that begins nothing
      {"a\xC3", u"a\uFFFD"},                  // a character cut off at the end
      {"\xED\xA0\x80x", u"\uFFFD\uFFFD\uFFFDx"},  // a surrogate in UTF-8 is no character
  };
  for (const Case& c : cases) EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16) << c.utf8;
}

}  // namespace
}  // namespace zt
