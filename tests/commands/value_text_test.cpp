#include "commands/value_text.h"

#include <string>

#include <gtest/gtest.h>

namespace zt::test {
namespace {

constexpr auto kUtf8 = TextEncoding::kUtf8;
constexpr auto kLatin1 = TextEncoding::kLatin1;

TEST(ShowBytes, EscapesControlBytesAndTheBackslashAndConvertsThePcCharacters) {
  struct Case {
    std::string bytes;
    TextEncoding encoding;
    std::string shown;
  };
  // The explicit length 5 keeps the NUL inside the string, which would otherwise end after the A.
  // The literal is split before the C because a C++ hex escape takes in every hex digit that
  // follows it.
  const Case cases[] = {
      {"Sale Cat #1", kUtf8, "Sale Cat #1"},
      {std::string("A\0B\x1A" "C", 5), kUtf8, "A\\x00B\\x1AC"},
      {"\x1B[31m", kUtf8, "\\x1B[31m"},
      {"\x7F\t", kUtf8, "\\x7F\\x09"},
      {"\\", kUtf8, "\\\\"},
      {"\\x41", kUtf8, "\\\\x41"},
      {"\xC4\xB1\xDB\xF0", kUtf8, "\u2500\u2592\u2588\u2261"},
      {"\x99l", kUtf8, "\u00D6l"},
      {"\x99l", kLatin1, "\xD6l"},  // Latin-1 has the O with diaeresis
      {"\xC4\xB1", kLatin1, "\\xC4\\xB1"},  // and no line or shade glyph
      {"\x1B", kLatin1, "\\x1B"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShowBytes(c.bytes, c.encoding), c.shown) << c.shown;
}

// Arguments and input lines go into messages this way: nothing in them may
// reach the terminal as a control, whatever the locale.
TEST(ShowText, EscapesControlsAndWhatIsNoTextAndKeepsTheRest) {
  struct Case {
    std::string text;
    TextEncoding encoding;
    std::string shown;
  };
  const Case cases[] = {
      {"PaymentTerms1=NET 30", kUtf8, "PaymentTerms1=NET 30"},
      {"\\x1B", kUtf8, "\\\\x1B"},
      {"\x1B[2J\x1B]0;t\x07", kUtf8, "\\x1B[2J\\x1B]0;t\\x07"},  // ESC, CSI, OSC ended by BEL
      {std::string("a\0\r\n\x7F", 5), kUtf8, "a\\x00\\x0D\\x0A\\x7F"},
      {"\xC2\x9B" "31m", kUtf8, "\\xC2\\x9B" "31m"},  // CSI as a C1 character
      {"\xC2\x85\xC2\x9D", kUtf8, "\\xC2\\x85\\xC2\\x9D"},  // NEL, OSC
      {"\x9B" "31m", kUtf8, "\\x9B" "31m"},  // a lone C1 byte is no UTF-8
      {"\xE2\x82", kUtf8, "\\xE2\\x82"},  // cut short
      {"\xC0\xAF\xED\xA0\x80", kUtf8, "\\xC0\\xAF\\xED\\xA0\\x80"},  // overlong, surrogate
      {"\xC3\xA9t\xC3\xA9 \u2500\u20AC", kUtf8, "\xC3\xA9t\xC3\xA9 \u2500\u20AC"},
      {"\x9B" "31m\xE9", kLatin1, "\\x9B" "31m\xE9"},  // C1 in Latin-1, and an e acute
      {"\x1B[m", kLatin1, "\\x1B[m"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShowText(c.text, c.encoding), c.shown) << c.shown;
}

TEST(ReadBytes, ReadsEscapesAndTheLocalesCharactersAsCodePage437) {
  struct Case {
    std::string text;
    TextEncoding encoding;
    std::string bytes;
  };
  const Case cases[] = {
      {"NET 30", kUtf8, "NET 30"},
      {"\\\\", kUtf8, "\\"},
      {"\\x41\\xc4", kUtf8, "A\xC4"},
      {"C:\\till", kUtf8, "C:\\till"},  // a backslash that starts no escape is itself
      {"\\x4", kUtf8, "\\x4"},
      {"\u2500\u00D6", kUtf8, "\xC4\x99"},
      {"\xD6l", kLatin1, "\x99l"},
      {"a\tb", kUtf8, "a\tb"},  // left for the slot's rules to refuse
      {"", kUtf8, ""},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto bytes = ReadBytes(c.text, c.encoding, error);
    ASSERT_TRUE(bytes) << c.text << ": " << error;
    EXPECT_EQ(*bytes, c.bytes) << c.text;
  }
}

TEST(ReadBytes, RefusesWhatIsNoCharacterOfThePcSet) {
  struct Case {
    std::string text;
    TextEncoding encoding;
    std::string error;
  };
  const Case cases[] = {
      {"\u20AC", kUtf8, "\"\u20AC\" is not in the PC character set (code page 437)"},
      {"\xC2\x9B", kUtf8, "\"\\xC2\\x9B\" is not in the PC character set (code page 437)"},
      {"ab\xFF", kUtf8, "it is not valid UTF-8 (write a byte as \\xNN)"},
      {"\xC3", kUtf8, "it is not valid UTF-8 (write a byte as \\xNN)"},
      {"\xA4", kLatin1, "the Latin-1 character \\xA4 is not in the PC character set (code page 437)"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ReadBytes(c.text, c.encoding, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

// What --show prints, --set reads back: every byte, in both encodings, with
// nothing in the text that a terminal takes for a control character.
TEST(ShowBytes, EveryByteReadsBackAndNoControlCharacterIsShown) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  for (const TextEncoding encoding : {kUtf8, kLatin1}) {
    const std::string shown = ShowBytes(all, encoding);
    for (const char c : shown) {
      const auto byte = static_cast<unsigned char>(c);
      EXPECT_FALSE(byte < 0x20 || byte == 0x7F) << "a raw control byte " << int{byte};
      // In UTF-8 these byte values are ordinary continuation bytes, as in E2 94 80 for U+2500, so
      // the C1 check applies to Latin-1 alone.
      if (encoding == kLatin1) {
        EXPECT_FALSE(byte >= 0x80 && byte < 0xA0) << "a C1 control " << int{byte};
      }
    }
    std::string error;
    const auto back = ReadBytes(shown, encoding, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, all);
  }
}

}  // namespace
}  // namespace zt::test
