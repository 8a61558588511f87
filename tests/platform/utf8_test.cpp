/*
 * Checks the UTF-8 writer and reader against fixed bytes and against each other. A table of code
 * points drives a round trip in which each one is appended, measured and read back. The other two
 * tests feed the reader alone, with bytes it must refuse and with characters that stop too soon,
 * so that invalid and incomplete stay two different answers.
 */
#include "platform/utf8.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace zt {
namespace {

using Status = Utf8Character::Status;

// The code points where the UTF-8 form grows by a byte, with their bytes.
struct Form {
  char32_t code;
  std::string_view bytes;
};

// The zero needs its explicit length: a view built from the plain literal would stop at the zero
// byte and be empty.
constexpr Form kForms[] = {
    {U'\0', std::string_view("\0", 1)},
    {0x7F, "\x7F"},
    {0x80, "\xC2\x80"},
    {0x7FF, "\xDF\xBF"},
    {0x800, "\xE0\xA0\x80"},
    {0x2554, "\xE2\x95\x94"},  // the double frame's top left corner
    {0xFFFF, "\xEF\xBF\xBF"},
    {0x10000, "\xF0\x90\x80\x80"},
    {0x10FFFF, "\xF4\x8F\xBF\xBF"},
};

TEST(Utf8, WritesEachLengthAndReadsItBack) {
  for (const Form& form : kForms) {
    SCOPED_TRACE(static_cast<unsigned>(form.code));
    // Not empty at the start, so a writer that replaced the string instead of appending would
    // fail.
    std::string out = "x";
    AppendUtf8(out, form.code);
    EXPECT_EQ(out, "x" + std::string(form.bytes));
    EXPECT_EQ(Utf8Length(form.code), static_cast<int>(form.bytes.size()));
    const Utf8Character read = ReadUtf8(form.bytes);
    EXPECT_EQ(read.status, Status::kComplete);
    EXPECT_EQ(read.code, form.code);
    EXPECT_EQ(read.used, form.bytes.size());
  }
}

TEST(Utf8, RefusesWhatNoEncoderWrites) {
  struct Bad {
    const char* what;
    std::string_view bytes;
    std::size_t skip;
  };
  // The last literal is split because \x95A would be read as one hex escape. Its skip of 2 leaves
  // the A to be read next.
  const Bad kBad[] = {
      {"a lone continuation byte", "\x80", 1},
      {"an overlong two-byte form", "\xC0\xA9", 1},
      {"an overlong three-byte form", "\xE0\x9F\xBF", 1},
      {"a surrogate", "\xED\xA0\x80", 1},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 1},
      {"a lead byte no form has", "\xF8\x88\x80\x80\x80", 1},
      {"a character cut by ASCII", "\xE2\x95" "A", 2},
  };
  for (const Bad& bad : kBad) {
    SCOPED_TRACE(bad.what);
    const Utf8Character read = ReadUtf8(bad.bytes);
    EXPECT_EQ(read.status, Status::kInvalid);
    EXPECT_EQ(read.used, bad.skip);
  }
}

TEST(Utf8, ACharacterCutByTheEndOfTheBytesIsIncomplete) {
  // Each start lacks just its last byte: 1 of 2, 2 of 3 and 3 of 4 are there.
  for (std::string_view start : {"\xC3", "\xE2\x95", "\xF0\x9F\x98"}) {
    EXPECT_EQ(ReadUtf8(start).status, Status::kIncomplete) << start.size() << " bytes";
  }
}

}  // namespace
}  // namespace zt
