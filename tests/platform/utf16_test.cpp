#include "platform/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace zt {
namespace {

struct Utf16Case {
  std::u16string units;
  std::string utf8;
};

// Both ways for whole text: ASCII, two- and three-byte forms, a pair.
TEST(Utf16, TextGoesBothWaysUnchanged) {
  const Utf16Case cases[] = {
      {u"ZT.CNF", "ZT.CNF"},
      {u"Caf\u00e9 \u00a3", "Caf\xC3\xA9 \xC2\xA3"},
      {u"\u2500\u2554", "\xE2\x94\x80\xE2\x95\x94"},
      {u"\U0001F600x", "\xF0\x9F\x98\x80x"},
      {u"", ""},
  };
  for (const Utf16Case& c : cases) {
    EXPECT_EQ(Utf8FromUtf16(c.units), c.utf8);
    EXPECT_EQ(Utf16FromUtf8(c.utf8), c.units);
  }
}

// A lone surrogate is no character: each becomes one U+FFFD, and the
// text after it is kept.
TEST(Utf16, ALoneSurrogateBecomesOneReplacement) {
  EXPECT_EQ(Utf8FromUtf16(std::u16string{u'a', char16_t(0xD800), u'b'}), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(Utf8FromUtf16(std::u16string{char16_t(0xDC00), char16_t(0xD800)}), "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(Utf8FromUtf16(std::u16string{u'a', char16_t(0xDBFF)}), "a\xEF\xBF\xBD");
}

TEST(Utf16, BytesThatAreNoUtf8BecomeReplacements) {
  EXPECT_EQ(Utf16FromUtf8("a\xFF" "b"), u"a\uFFFDb");
  EXPECT_EQ(Utf16FromUtf8("a\xE2\x94"), u"a\uFFFD");
}

}  // namespace
}  // namespace zt
