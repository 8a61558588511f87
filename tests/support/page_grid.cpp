/*
 * Compares rows of a text screen with rows written out by hand. The public functions pass a row
 * check, for glyphs or for attribute letters, to ExpectRows, which runs it row by row and turns
 * each mismatch into a test failure. Glyphs are compared as code page 437 bytes, one to a cell,
 * and go back to UTF-8 just for the message. Rows and columns of the screen count from 1,
 * positions in strings from 0.
 */
#include "support/page_grid.h"

#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace zt::test {
namespace {

struct Letter {
  std::uint8_t attribute;
  char letter;
};

// No attribute and no letter occurs twice, so a letter names one colour pair; note that g and G
// differ. A pair added to the pages needs an entry here, or it shows as '?'.
constexpr Letter kLetters[] = {
    {MakeAttribute(15, 1), 'B'}, {MakeAttribute(15, 0), 'W'}, {MakeAttribute(14, 0), 'Y'},
    {MakeAttribute(7, 0), 'g'},  {MakeAttribute(7, 1), 'u'},  {MakeAttribute(0, 7), 'k'},
    {MakeAttribute(15, 7), 'G'}, {MakeAttribute(15, 4), 'R'},
};

// The code page 437 bytes of an expected row, or nothing when it holds
// broken UTF-8 or a glyph the code page lacks.
std::optional<std::string> Cp437Bytes(std::string_view utf8) {
  std::string bytes;
  while (!utf8.empty()) {
    // Each turn takes one character off the front, one to four bytes long, and adds one byte to
    // the result.
    const Utf8Character character = ReadUtf8(utf8);
    if (character.status != Utf8Character::Status::kComplete) return std::nullopt;
    const std::optional<std::uint8_t> byte = UnicodeToCp437(character.code);
    if (!byte) return std::nullopt;
    bytes += static_cast<char>(*byte);
    utf8.remove_prefix(character.used);
  }
  return bytes;
}

// When one string is the start of the other, the result is the length of the shorter.
std::size_t FirstDifference(std::string_view a, std::string_view b) {
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  return at;
}

// Both rows one over the other, with a mark under the cell at column
// (counted from 0); every cell is one glyph wide in either form.
::testing::AssertionResult Differs(std::string_view what, int row, std::string_view shown,
                                   std::string_view expected, std::size_t column) {
  // The 13 blanks are as wide as the text before each row, "  expected: " and its quote, so the
  // mark falls under the right cell. Column 12 puts it after 25 blanks and is reported as column
  // 13.
  return ::testing::AssertionFailure() << what << " of row " << row << " differ from column " << column + 1
                                       << "\n  shown:    \"" << shown << "\"\n  expected: \"" << expected
                                       << "\"\n             " << std::string(column, ' ') << "^";
}

::testing::AssertionResult TextRowIs(const TextScreen& screen, int row, std::string_view utf8) {
  // An expected row that cannot be converted is an error in the test's own text, and gets its own
  // message instead of a misleading difference.
  const std::optional<std::string> expected = Cp437Bytes(utf8);
  if (!expected)
    return ::testing::AssertionFailure() << "expected text of row " << row
                                         << " is no UTF-8 of code page 437 glyphs: \"" << utf8 << "\"";
  // The length is taken after the conversion, where a byte is a cell. In UTF-8 a row with an é
  // would have 81 bytes for its 80 cells.
  if (expected->size() != static_cast<std::size_t>(kColumns))
    return ::testing::AssertionFailure() << "expected text of row " << row << " has " << expected->size()
                                         << " cells, not " << kColumns << ": \"" << utf8 << "\"";
  const std::string shown = RowText(screen, row);
  if (shown == *expected) return ::testing::AssertionSuccess();
  // The position comes from the byte strings and not from the UTF-8 ones, in which a glyph of
  // several bytes would push the mark too far right.
  return Differs("glyphs", row, TextRow(screen, row), utf8, FirstDifference(shown, *expected));
}

::testing::AssertionResult AttributeRowIs(const TextScreen& screen, int row, std::string_view letters) {
  if (letters.size() != static_cast<std::size_t>(kColumns))
    return ::testing::AssertionFailure() << "expected attributes of row " << row << " have " << letters.size()
                                         << " letters, not " << kColumns << ": \"" << letters << "\"";
  const std::string shown = AttributeRow(screen, row);
  if (shown == letters) return ::testing::AssertionSuccess();
  return Differs("attributes", row, shown, letters, FirstDifference(shown, letters));
}

using RowCheck = ::testing::AssertionResult (*)(const TextScreen&, int, std::string_view);

// The failures are non-fatal, so the rows after a bad one are still checked and one run reports
// them all.
void ExpectRows(const TextScreen& screen, int first, std::span<const std::string_view> rows, RowCheck check) {
  for (std::size_t at = 0; at < rows.size(); ++at)
    if (const auto same = check(screen, first + static_cast<int>(at), rows[at]); !same) ADD_FAILURE() << same.message();
}

void ExpectRows(const TextScreen& screen, int first, std::initializer_list<std::string_view> rows, RowCheck check) {
  // The elements of the list lie side by side and live until the call is over, so a span over them
  // is enough.
  ExpectRows(screen, first, std::span<const std::string_view>(rows.begin(), rows.size()), check);
}

}  // namespace

// Attributes outside the table share '?', so a '?' in an expected row matches any of them and does
// not tell them apart.
char AttributeLetter(std::uint8_t attribute) {
  for (const Letter& letter : kLetters)
    if (letter.attribute == attribute) return letter.letter;
  return '?';
}

// Both ends are included: columns 3 to 5 give three bytes, and a last before first gives an empty
// string.
std::string RowText(const TextScreen& screen, int row, int first, int last) {
  std::string text;
  for (int column = first; column <= last; ++column) text += static_cast<char>(screen.At(row, column).glyph);
  return text;
}

std::string TextRow(const TextScreen& screen, int row) {
  std::string text;
  // The string can be longer than kColumns, as glyphs beyond ASCII take two or three bytes in
  // UTF-8.
  for (int column = 1; column <= kColumns; ++column) AppendUtf8(text, Cp437ToUnicode(screen.At(row, column).glyph));
  return text;
}

std::string AttributeRow(const TextScreen& screen, int row) {
  std::string letters;
  for (int column = 1; column <= kColumns; ++column) letters += AttributeLetter(screen.At(row, column).attribute);
  return letters;
}

void ExpectTextRows(const TextScreen& screen, int first, std::span<const std::string_view> rows) {
  ExpectRows(screen, first, rows, TextRowIs);
}

void ExpectTextRows(const TextScreen& screen, int first, std::initializer_list<std::string_view> rows) {
  ExpectRows(screen, first, rows, TextRowIs);
}

void ExpectAttributeRows(const TextScreen& screen, int first, std::span<const std::string_view> rows) {
  ExpectRows(screen, first, rows, AttributeRowIs);
}

void ExpectAttributeRows(const TextScreen& screen, int first, std::initializer_list<std::string_view> rows) {
  ExpectRows(screen, first, rows, AttributeRowIs);
}

void ExpectPage(const TextScreen& screen, const Page& expected) {
  // Text and colours are checked apart, so a row wrong in both is reported twice.
  ExpectTextRows(screen, 1, expected.text);
  ExpectAttributeRows(screen, 1, expected.attributes);
}

void ExpectChoicePage(const TextScreen& screen, const Page& expected, int promptRow) {
  ExpectPage(screen, expected);
  EXPECT_EQ(screen.Border(), 9);
  EXPECT_EQ(screen.CursorRow(), promptRow);
  EXPECT_EQ(screen.CursorColumn(), 1);
  EXPECT_FALSE(screen.CursorVisible());
}

}  // namespace zt::test
