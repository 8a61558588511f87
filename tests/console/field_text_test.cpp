/*
 * Pins down that only the space character counts as a blank, taken off the right end or both ends,
 * and that upper-casing leaves bytes outside a to z alone.
 */
#include "console/field_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zt {
namespace {

using namespace std::string_literals;

TEST(FieldText, BlanksComeOffTheEndsAndNothingElse) {
  struct Case {
    std::string text;
    std::string withoutTrailing;
    std::string trimmed;
  };
  // The s suffix keeps the embedded NUL, where a plain literal would end the string.
  const Case kCases[] = {
      {"", "", ""},
      {"    ", "", ""},
      {"AB", "AB", "AB"},
      {"  A B  ", "  A B", "A B"},
      {" A", " A", "A"},
      {"A ", "A", "A"},
      {"\tA\t ", "\tA\t", "\tA\t"},               // a tab is no blank
      {"\xc4\xb3 \x00 "s, "\xc4\xb3 \x00"s, "\xc4\xb3 \x00"s},  // nor are NUL and high bytes
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(WithoutTrailingBlanks(c.text), c.withoutTrailing) << '"' << c.text << '"';
    EXPECT_EQ(Trimmed(c.text), c.trimmed) << '"' << c.text << '"';
  }
}

TEST(FieldText, OnlyAToZTurnUpper) {
  EXPECT_EQ(UpperCase("az AZ 09 `{@[ \xe4\xe9"), "AZ AZ 09 `{@[ \xe4\xe9");
  EXPECT_EQ(UpperCase(""), "");
}

}  // namespace
}  // namespace zt
