/*
 * Runs a table of locale settings through EncodingOfLocale and expects the first variable that is
 * set and not empty to decide alone, even when a later one names another encoding.
 */
#include "platform/locale_encoding.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(LocaleEncoding, FirstSetVariableDecides) {
  struct Case {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    TextEncoding expected;
  };
  // Both spellings, UTF-8 and utf8, must be recognised; with all three null the answer is Latin-1.
  const Case cases[] = {
      {nullptr, nullptr, "en_US.UTF-8", TextEncoding::kUtf8},
      {nullptr, nullptr, "C.utf8", TextEncoding::kUtf8},
      {nullptr, "de_DE.ISO-8859-1", "en_US.UTF-8", TextEncoding::kLatin1},  // LC_CTYPE before LANG
      {"C", "en_US.UTF-8", nullptr, TextEncoding::kLatin1},                  // LC_ALL before all
      {"", "", "fr_FR.UTF-8", TextEncoding::kUtf8},                          // empty counts as unset
      {nullptr, nullptr, "C", TextEncoding::kLatin1},
      {nullptr, nullptr, "POSIX", TextEncoding::kLatin1},
      {nullptr, nullptr, nullptr, TextEncoding::kLatin1},
  };
  // The message prints a null as "-", which keeps an unset variable apart from an empty one.
  for (const Case& c : cases)
    EXPECT_EQ(EncodingOfLocale(c.lcAll, c.lcCtype, c.lang), c.expected)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-") << " " << (c.lang ? c.lang : "-");
}

}  // namespace
}  // namespace zt
