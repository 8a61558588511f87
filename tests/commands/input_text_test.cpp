#include "commands/input_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zt {
namespace {

using namespace std::string_literals;

struct InputCase {
  const char* what;
  std::string bytes;
  std::string text;
};

// What each tool writes for the line "NAME=Caf\u00e9" and a line end.
TEST(Utf8Input, EveryFormOfUnicodeWithItsMarkGivesTheSameText) {
  const std::string text = "NAME=Caf\xC3\xA9\r\n";
  const InputCase cases[] = {
      {"UTF-8 without a mark", text, text},
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + text, text},
      {"UTF-16 little-endian", "\xFF\xFE" "N\0A\0M\0E\0=\0C\0a\0f\0\xE9\0\r\0\n\0"s, text},
      {"UTF-16 big-endian", "\xFE\xFF" "\0N\0A\0M\0E\0=\0C\0a\0f\0\xE9\0\r\0\n"s, text},
      {"UTF-16 with a pair", "\xFF\xFE" "=\0\x3D\xD8\x00\xDE"s, "=\xF0\x9F\x98\x80"},
      {"only a mark", "\xFF\xFE", ""},
      {"a mark in the middle stays", "A\xEF\xBB\xBF", "A\xEF\xBB\xBF"},
  };
  for (const InputCase& c : cases) EXPECT_EQ(Utf8Input(c.bytes), c.text) << c.what;
}

// A file cut in the middle of a unit or a pair loses nothing before it.
TEST(Utf8Input, UTF16CutShortEndsInAReplacement) {
  EXPECT_EQ(Utf8Input("\xFF\xFE" "A\0B"s), "A\xEF\xBF\xBD");
  EXPECT_EQ(Utf8Input("\xFF\xFE" "A\0\x3D\xD8"s), "A\xEF\xBF\xBD");
}

}  // namespace
}  // namespace zt
