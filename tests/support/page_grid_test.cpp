/*
 * Tests the grid helpers on a small screen whose second row mixes box glyphs, an accented letter
 * and three colours. It checks rows that match, the exact message for rows that differ, expected
 * rows that can never match, and the letter of each colour pair. The failing cases run inside
 * EXPECT_NONFATAL_FAILURE, which passes only if its statement raises a single non-fatal failure
 * containing the given text.
 */
#include "support/page_grid.h"

#include <string>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace zt::test {
namespace {

// Row 2 of a blank page in 7 on 0: a white box corner and rule, an é and a
// medium shade in yellow.
TextScreen SampleScreen() {
  TextScreen screen;
  // Each row is filled first, so that the cells around the two samples hold known blanks in grey.
  for (int row = 1; row <= kRows; ++row) screen.Poke(row, 1, std::string(kColumns, ' '), MakeAttribute(7, 0));
  screen.Poke(2, 3, "\xC9\xCD\xCD", MakeAttribute(15, 0));
  screen.Poke(2, 10, "caf\x82 \xB1", MakeAttribute(14, 0));
  return screen;
}

// The sample takes 2 + 3 + 4 + 6 = 15 cells, and 65 blanks fill the row to 80.
const std::string kRow2 = "  ╔══    café ▒" + std::string(65, ' ');
const std::string kRow2Letters = "ggWWWgggg" + std::string(6, 'Y') + std::string(65, 'g');

TEST(PageGrid, RowsWrittenAsTheyLookMatchTheirCodePageBytes) {
  const TextScreen screen = SampleScreen();
  EXPECT_EQ(TextRow(screen, 2), kRow2);
  EXPECT_EQ(AttributeRow(screen, 2), kRow2Letters);
  // Starting at row 1 with two rows, and at row 2 below, shows that the expected rows are counted
  // on from the first.
  ExpectTextRows(screen, 1, {std::string(kColumns, ' '), kRow2});
  ExpectAttributeRows(screen, 2, {kRow2Letters, std::string(kColumns, 'g')});
}

TEST(PageGrid, ADifferentRowFailsWithBothRowsAndTheFirstCellMarked) {
  const TextScreen screen = SampleScreen();
  std::string wrong = kRow2;
  // In UTF-8 the é takes two bytes and the e one, but each is one cell, so the row still has 80
  // cells and fails for its glyph and not its length.
  wrong.replace(wrong.find("é"), 2, "e");
  // The é follows "caf" in columns 10 to 12, so the difference is at column 13, and the mark
  // stands after 13 blanks of margin and 12 cells.
  EXPECT_NONFATAL_FAILURE(ExpectTextRows(screen, 2, {wrong}),
                          "glyphs of row 2 differ from column 13\n  shown:    \"" + kRow2 + "\"\n  expected: \"" +
                              wrong + "\"\n" + std::string(13 + 12, ' ') + "^");
  std::string letters = kRow2Letters;
  letters[2] = 'B';
  EXPECT_NONFATAL_FAILURE(ExpectAttributeRows(screen, 2, {letters}), "attributes of row 2 differ from column 3");
}

TEST(PageGrid, AnExpectedRowThatCannotBeOnTheScreenFails) {
  const TextScreen screen = SampleScreen();
  EXPECT_NONFATAL_FAILURE(ExpectTextRows(screen, 1, {std::string(79, ' ')}), "has 79 cells, not 80");
  // The euro sign is valid UTF-8 but has no place in code page 437. With 79 blanks the row is 80
  // glyphs long, so its length is not the cause.
  EXPECT_NONFATAL_FAILURE(ExpectTextRows(screen, 1, {"€" + std::string(79, ' ')}), "no UTF-8 of code page 437");
  EXPECT_NONFATAL_FAILURE(ExpectAttributeRows(screen, 1, {std::string(81, 'g')}), "have 81 letters, not 80");
}

TEST(PageGrid, EveryColourPairOfThePagesHasItsOwnLetter) {
  struct Pair {
    int foreground, background;
    char letter;
  };
  // The last two pairs have no letter of their own and must give '?'.
  constexpr Pair kPairs[] = {{15, 1, 'B'}, {15, 0, 'W'}, {14, 0, 'Y'}, {7, 0, 'g'}, {7, 1, 'u'},
                             {0, 7, 'k'},  {15, 7, 'G'}, {15, 4, 'R'}, {14, 1, '?'}, {0, 0, '?'}};
  for (const Pair& pair : kPairs)
    EXPECT_EQ(AttributeLetter(MakeAttribute(pair.foreground, pair.background)), pair.letter)
        << pair.foreground << " on " << pair.background;
}

}  // namespace
}  // namespace zt::test
