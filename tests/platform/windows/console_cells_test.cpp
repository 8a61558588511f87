/*
 * Checks the path from the text page to the Windows console: PictureOf turns the model into a grid
 * of cells sized to the window, and ChangedSpans compares two such grids to find what must be
 * written. It all runs in memory, with no console opened. The model counts rows and columns from 1
 * and the picture from 0, so expected positions shift by one, plus a margin in a larger window.
 */
#include "platform/windows/console_cells.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace zt {
namespace {

std::u16string RowText(const CellPicture& picture, int row, int first, int count) {
  std::u16string text;
  for (int column = first; column < first + count; ++column) text.push_back(picture.At(row, column).character);
  return text;
}

// The console's attribute has the PC's bit order, so every colour pair
// reaches the cell as the model holds it; only blinking is not shown.
TEST(ConsoleCells, EveryAttributeReachesTheCellAsThePcHasIt) {
  TextScreen model;
  for (int attribute = 0; attribute < 256; ++attribute) {
    // Attribute 255 lands at model row 4, column 16, which the picture holds at row 3, column 15.
    const int row = 1 + attribute / kColumns;
    const int column = 1 + attribute % kColumns;
    model.Poke(row, column, "x", static_cast<std::uint8_t>(attribute));
  }
  const CellPicture picture = PictureOf(model, kRows, kColumns);
  for (int attribute = 0; attribute < 256; ++attribute) {
    const ConsoleCell& cell = picture.At(attribute / kColumns, attribute % kColumns);
    // Bit 7 is the blink bit and is dropped: 0x9F is expected as 0x1F.
    EXPECT_EQ(cell.attribute, attribute & 0x7F) << "attribute " << attribute;
    EXPECT_EQ(cell.character, u'x');
  }
}

// Every code page 437 byte is shown as its glyph, the control codes' slots
// included: the cell API shows a character, it never acts on one.
TEST(ConsoleCells, EveryByteIsItsGlyph) {
  TextScreen model;
  for (int byte = 0; byte < 256; ++byte) {
    // The length is given because byte 0 would end a C string and leave nothing to poke.
    const std::string text(1, static_cast<char>(byte));
    model.Poke(1 + byte / kColumns, 1 + byte % kColumns, text, 0x07);
  }
  const CellPicture picture = PictureOf(model, kRows, kColumns);
  EXPECT_EQ(picture.At(0, 0x01).character, u'\u263A');
  EXPECT_EQ(picture.At(0, 0x1B).character, u'\u2190');
  EXPECT_EQ(picture.At(1, 0x7F - kColumns).character, u'\u2302');
  EXPECT_EQ(picture.At(2, 0xC9 - 2 * kColumns).character, u'\u2554');
  EXPECT_EQ(picture.At(3, 0xFE - 3 * kColumns).character, u'\u25A0');
  for (int byte = 1; byte < 256; ++byte) {
    const char16_t shown = picture.At(byte / kColumns, byte % kColumns).character;
    EXPECT_GE(shown, 0x20) << "byte " << byte;
    EXPECT_NE(shown, 0x7F) << "byte " << byte;
  }
}

TEST(ConsoleCells, ALargerWindowShowsThePageCentredInTheBorderColour) {
  TextScreen model;
  model.SetColours(15, 1, 3);
  model.Clear();
  model.Poke(1, 1, "Top", 0x1F);
  model.Poke(25, 78, "End", 0x4E);
  // Six spare rows and twenty spare columns leave margins of 3 and 10, so the page fills rows 3 to
  // 27 and columns 10 to 89. Model cell (25, 78) thus shows at row 3 + 24 = 27, column 10 + 77 =
  // 87.
  const CellPicture picture = PictureOf(model, 31, 100);
  ASSERT_TRUE(picture.showsPage);
  EXPECT_EQ(RowText(picture, 3, 10, 3), u"Top");
  EXPECT_EQ(picture.At(3, 10).attribute, 0x1F);
  EXPECT_EQ(RowText(picture, 27, 87, 3), u"End");
  EXPECT_EQ(picture.At(27, 87).attribute, 0x4E);
  // Two far corners and cells just outside the page's edges. Border colour 3 becomes their
  // background, 0x30.
  for (const auto& [row, column] : {std::pair{0, 0}, {2, 50}, {3, 9}, {3, 90}, {28, 0}, {30, 99}}) {
    EXPECT_EQ(picture.At(row, column).character, u' ') << row << "," << column;
    EXPECT_EQ(picture.At(row, column).attribute, 0x30 | 0x07) << row << "," << column;
  }
}

TEST(ConsoleCells, ASmallerWindowShowsTheSizeNeeded) {
  TextScreen model;
  model.Poke(1, 1, "Top row", 0x1F);
  // Tall enough but ten columns short, so the width alone brings the notice.
  const CellPicture picture = PictureOf(model, 25, 70);
  EXPECT_FALSE(picture.showsPage);
  const std::u16string notice = u"ztsetup needs a terminal of 80x25; this one is 70x25";
  EXPECT_EQ(RowText(picture, 0, 0, static_cast<int>(notice.size())), notice);
  EXPECT_EQ(picture.At(1, 0).character, u' ');
  EXPECT_EQ(picture.At(0, 0).attribute, 0x07);
}

// One row short is enough while the page's first row is blank.
TEST(ConsoleCells, TwentyFourRowsShowAPageWithABlankFirstRow) {
  TextScreen model;
  // Row 1 stays blank and can be dropped, so model row 2 becomes picture row 0.
  model.Poke(2, 1, "Second", 0x07);
  const CellPicture picture = PictureOf(model, 24, 80);
  ASSERT_TRUE(picture.showsPage);
  EXPECT_EQ(RowText(picture, 0, 0, 6), u"Second");
  model.Poke(1, 1, "First", 0x07);
  EXPECT_FALSE(PictureOf(model, 24, 80).showsPage);
}

TEST(ConsoleCells, TheCursorStandsWhereTheModelHasItInItsShape) {
  TextScreen model;
  model.Locate(5, 10, true);
  model.SetCursorShape(CursorShape::kInsert);
  // The margins are 1 and 5: model (5, 10) is (4, 9) from zero and lands at (5, 14).
  CellPicture picture = PictureOf(model, 27, 90);
  EXPECT_EQ(picture.cursorRow, 5);
  EXPECT_EQ(picture.cursorColumn, 14);
  EXPECT_TRUE(picture.cursorVisible);
  EXPECT_EQ(CursorSize(picture.shape), kInsertCursorSize);
  model.SetCursorShape(CursorShape::kOvertype);
  model.SetCursorVisible(false);
  picture = PictureOf(model, 27, 90);
  EXPECT_FALSE(picture.cursorVisible);
  EXPECT_EQ(CursorSize(picture.shape), kOvertypeCursorSize);
  EXPECT_LT(kOvertypeCursorSize, kInsertCursorSize);
}

TEST(ConsoleCells, OnlyTheChangedRunOfEachRowIsWritten) {
  TextScreen model;
  const CellPicture before = PictureOf(model, kRows, kColumns);
  EXPECT_TRUE(ChangedSpans(before, before).empty());
  model.Poke(3, 5, "a", 0x07);
  model.Poke(3, 20, "b", 0x07);
  model.Poke(10, 1, " ", 0x70);  // a blank whose colour changed
  const CellPicture after = PictureOf(model, kRows, kColumns);
  // A span is a row with its first and last column, both included. Row 2 gets one span from 4 to
  // 19 although the cells between the two letters are unchanged, and a new attribute alone is
  // enough for row 9.
  EXPECT_EQ(ChangedSpans(before, after), (std::vector<CellSpan>{{2, 4, 19}, {9, 0, 0}}));
}

// Nothing shown yet, or another size: every row is written whole.
TEST(ConsoleCells, ANewSizeWritesEveryRow) {
  TextScreen model;
  const CellPicture wanted = PictureOf(model, 26, 81);
  const std::vector<CellSpan> spans = ChangedSpans(CellPicture{}, wanted);
  ASSERT_EQ(spans.size(), 26u);
  for (int row = 0; row < 26; ++row) EXPECT_EQ(spans[static_cast<std::size_t>(row)], (CellSpan{row, 0, 80}));
  // All 26 rows are due, not just the added one, because the earlier picture has another size.
  EXPECT_EQ(ChangedSpans(PictureOf(model, 25, 80), wanted).size(), 26u);
}

}  // namespace
}  // namespace zt
