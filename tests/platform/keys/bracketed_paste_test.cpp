#include "platform/keys/bracketed_paste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zt {
namespace {

struct PasteCase {
  std::vector<std::string> pieces;  // as the reads bring them, after the start mark
  std::u32string text;
  std::string after;                // what follows the end mark
};

TEST(PasteReader, GathersTheTextAcrossReadsUpToTheEndMark) {
  const PasteCase cases[] = {
      {{"abc\x1b[201~"}, U"abc", ""},
      {{"abc\x1b[201~xy"}, U"abc", "xy"},
      {{"ab", "c\x1b[201~"}, U"abc", ""},
      {{"abc\x1b", "[201~"}, U"abc", ""},          // the mark split
      {{"abc\x1b[20", "1~z"}, U"abc", "z"},
      {{"abc\x1b[20", "0~z\x1b[201~"}, U"abc\x1b[200~z", ""},  // a start mark inside is text
      {{"a\x1b[Ab\x1b[201~"}, U"a\x1b[Ab", ""},    // so are a key's bytes
      {{"\xc3", "\xa9\x1b[201~"}, U"\u00e9", ""},  // a character split
      {{"a\xff" "b\x1b[201~"}, U"a\uFFFDb", ""},   // a byte that is no character
      {{"\x1b[201~"}, U"", ""},
  };
  for (const PasteCase& c : cases) {
    PasteReader reader("", TextEncoding::kUtf8);
    std::string bytes;
    bool ended = false;
    for (const std::string& piece : c.pieces) {
      ASSERT_FALSE(ended) << testing::PrintToString(piece);
      bytes += piece;
      ended = reader.Take(bytes);
    }
    EXPECT_TRUE(ended) << testing::PrintToString(c.pieces.front());
    EXPECT_EQ(reader.Text(), c.text) << testing::PrintToString(c.pieces.front());
    EXPECT_EQ(bytes, c.after);
  }
}

TEST(PasteReader, Latin1BytesAreTheirCharactersAndTheEntrysMarkEndsIt) {
  PasteReader reader("<end>", TextEncoding::kLatin1);
  std::string bytes = "\xe9\x1b[201~<en";
  EXPECT_FALSE(reader.Take(bytes));
  EXPECT_EQ(bytes, "<en");  // may be the mark's start: kept back
  bytes += "d>!";
  EXPECT_TRUE(reader.Take(bytes));
  EXPECT_EQ(reader.Text(), U"\u00e9\x1b[201~");
  EXPECT_EQ(bytes, "!");
}

TEST(PasteReader, LongPasteKeepsItsStartAndStillEnds) {
  PasteReader reader("", TextEncoding::kUtf8);
  std::string bytes(PasteReader::kLongestPaste - 1, 'a');
  bytes += "\xc3\xa9";  // cut in the middle
  bytes += std::string(10000, 'b');
  EXPECT_FALSE(reader.Take(bytes));
  bytes += "\x1b[201~x";
  EXPECT_TRUE(reader.Take(bytes));
  EXPECT_EQ(reader.Text(), std::u32string(PasteReader::kLongestPaste - 1, U'a'));
  EXPECT_EQ(bytes, "x");
}

}  // namespace
}  // namespace zt
