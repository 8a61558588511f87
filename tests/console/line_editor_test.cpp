#include "console/line_editor.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/editor_options.h"
#include "console/line_edit_model.h"
#include "support/key_names.h"
#include "support/page_grid.h"
#include "support/scripted_console.h"

namespace zt {
namespace {

using test::ScriptedConsole;
using test::ScriptExhausted;

constexpr std::uint8_t kYellowOnBlack = 14;

// The options are one record for the whole run: each test sets its own and
// puts the start-up ones back.
class LineEditorTest : public testing::Test {
 protected:
  void SetUp() override { SetEditorOptions("-", 1, 1, 1, 1); }
  void TearDown() override { SetEditorOptions("_", 0, 0, 0, 0); }
};

struct Result {
  std::string buffer;
  std::int16_t length;
  std::int16_t keyCode;
};

// One edit of text in a field of width cells at (row, column).
Result EditAt(int row, int column, const std::string& text, int width, int classMask = -1, int mustFill = 0,
              int attribute = kYellowOnBlack) {
  Result result{text, static_cast<std::int16_t>(text.size()), 999};
  result.buffer.resize(static_cast<std::size_t>(width), ' ');
  Locate(row, column);
  LineEditor(result.buffer, result.length, classMask, mustFill, attribute, result.keyCode);
  return result;
}

void ExpectField(const TextScreen& screen, int row, int column, std::string_view cells, std::uint8_t attribute) {
  EXPECT_EQ(test::RowText(screen, row, column, column + static_cast<int>(cells.size()) - 1), cells);
  for (int at = 0; at < static_cast<int>(cells.size()); ++at)
    EXPECT_EQ(screen.At(row, column + at).attribute, attribute) << "column " << column + at;
}

void ExpectCursor(const TextScreen& screen, int row, int column) {
  EXPECT_EQ(screen.CursorRow(), row);
  EXPECT_EQ(screen.CursorColumn(), column);
  EXPECT_TRUE(screen.CursorVisible());
}

TEST_F(LineEditorTest, DrawsTheTextThenTheFillInTheAttributeWithTheCursorAfterTheText) {
  ScriptedConsole console;
  console.Check([](const TextScreen& s) {
    ExpectField(s, 8, 60, "12----", kYellowOnBlack);
    ExpectCursor(s, 8, 62);
    EXPECT_EQ(s.At(8, 59), Cell{});  // the cells either side stay as they were
    EXPECT_EQ(s.At(8, 66), Cell{});
  });
  console.Type("\"3\"").Check([](const TextScreen& s) {
    ExpectField(s, 8, 60, "123---", kYellowOnBlack);
    ExpectCursor(s, 8, 63);
  });
  console.Type("Home").Check([](const TextScreen& s) { ExpectCursor(s, 8, 60); });
  console.Type("Del Del Enter");
  Result result = EditAt(8, 60, "12", 6);
  EXPECT_EQ(result.buffer, "3     ");
  EXPECT_EQ(result.length, 1);
  EXPECT_EQ(result.keyCode, 13);
  // The field stays drawn and the cursor where it was last placed.
  ExpectField(console.Screen(), 8, 60, "3-----", kYellowOnBlack);
  EXPECT_EQ(console.Screen().CursorColumn(), 60);
}

TEST_F(LineEditorTest, AnEmptyTextShowsOnlyTheFillWithTheCursorOnTheFirstCell) {
  SetEditorOptions("*", 1, 1, 1, 1);
  ScriptedConsole console;
  console.Check([](const TextScreen& s) {
    ExpectField(s, 3, 10, "*****", 0x1E);  // only the attribute's low byte counts
    ExpectCursor(s, 3, 10);
  });
  console.Type("Esc");
  Result result = EditAt(3, 10, "", 5, -1, 0, 0x31E);
  EXPECT_EQ(result.length, 0);
  EXPECT_EQ(result.keyCode, 27);
}

TEST_F(LineEditorTest, AFullFieldEndingOnColumn80ShowsTheCursorOnColumn80) {
  ScriptedConsole console;
  console.Check([](const TextScreen& s) {
    ExpectField(s, 5, 75, "ABCDEF", kYellowOnBlack);
    ExpectCursor(s, 5, 80);
  });
  console.Type("\"x\"").Check([](const TextScreen& s) {
    ExpectField(s, 5, 75, "ABCDEF", kYellowOnBlack);
    ExpectCursor(s, 5, 80);
  });
  console.Type("Left").Check([](const TextScreen& s) { ExpectCursor(s, 5, 80); });
  console.Type("Left").Check([](const TextScreen& s) { ExpectCursor(s, 5, 79); });
  console.Type("End").Check([](const TextScreen& s) { ExpectCursor(s, 5, 80); });
  console.Type("F10");
  Result result = EditAt(5, 75, "ABCDEF", 6);
  EXPECT_EQ(result.buffer, "ABCDEF");
  EXPECT_EQ(result.keyCode, -68);
  EXPECT_EQ(console.Bells(), 1);  // the x typed past the field's end
}

TEST_F(LineEditorTest, RefusedKeysRingTheBellNotTheTone) {
  ScriptedConsole console("Tab Backspace Home Backspace \"x\" Enter");
  SetEditorOptions("-", 1, 1, 0, 1);
  Result result = EditAt(10, 60, "12", 6, 2);
  EXPECT_EQ(result.buffer, "1     ");
  EXPECT_EQ(console.Bells(), 3);  // Tab, Backspace at 0, a letter in a digits field
  EXPECT_EQ(console.Tones(), 0);
}

TEST_F(LineEditorTest, TheCursorShapeFollowsInsAndCtrlVAtOnceAndTheModeOutlivesTheEdit) {
  ScriptedConsole console;
  auto shape = [&console](CursorShape expected) {
    console.Check([expected](const TextScreen& s) { EXPECT_EQ(s.Shape(), expected); });
  };
  shape(CursorShape::kOvertype);  // the keyboard starts in overtype
  console.Type("Ins");
  shape(CursorShape::kInsert);
  console.Type("Home \"x\"").Check([](const TextScreen& s) { ExpectField(s, 12, 60, "xAB---", kYellowOnBlack); });
  console.Type("Ctrl-V");
  shape(CursorShape::kOvertype);
  console.Type("\"y\"").Check([](const TextScreen& s) { ExpectField(s, 12, 60, "xyB---", kYellowOnBlack); });
  console.Type("Ctrl-V");
  shape(CursorShape::kInsert);
  console.Type("Enter");
  EditAt(12, 60, "AB", 6);
  EXPECT_TRUE(InsertToggle());

  // The next edit starts in insert mode, as the first one left it.
  shape(CursorShape::kInsert);
  console.Type("Home \"z\" Enter");
  Result next = EditAt(12, 60, "AB", 6);
  EXPECT_EQ(next.buffer, "zAB   ");
  EXPECT_EQ(console.Bells(), 0);
}

TEST_F(LineEditorTest, TheCursorComesBackInItsShapeAndVisibilityFromBeforeTheEdit) {
  struct Case { CursorShape before; bool visible; bool insert; };
  for (Case c : {Case{CursorShape::kInsert, false, false}, {CursorShape::kOvertype, true, true},
                 {CursorShape::kOvertype, false, true}, {CursorShape::kInsert, true, false}}) {
    ScriptedConsole console;
    SetInsertToggle(c.insert);
    SetCursorShape(c.before);
    SetCursorVisible(c.visible);
    const CursorShape during = c.insert ? CursorShape::kInsert : CursorShape::kOvertype;
    console.Check([during](const TextScreen& s) {
      EXPECT_EQ(s.Shape(), during);
      EXPECT_TRUE(s.CursorVisible());
    });
    console.Type("Ctrl-X");
    EXPECT_EQ(EditAt(14, 60, "1.5", 5, 6).keyCode, -80);
    EXPECT_EQ(GetCursorShape(), c.before);
    EXPECT_EQ(CursorVisible(), c.visible);
  }
}

TEST_F(LineEditorTest, AFieldOfWidthZeroEndsAtOnceAndDrawsNothing) {
  ScriptedConsole console("Enter");
  SetCursorShape(CursorShape::kInsert);
  SetCursorVisible(false);
  Locate(7, 40);
  const TextScreen before = console.Screen();
  std::string buffer;
  std::int16_t length = 0;
  std::int16_t keyCode = 13;
  LineEditor(buffer, length, -1, 1, kYellowOnBlack, keyCode);
  EXPECT_EQ(keyCode, 0);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(console.KeysLeft(), 1u);
  for (int row = 1; row <= kRows; ++row) EXPECT_EQ(test::RowText(console.Screen(), row), test::RowText(before, row));
  EXPECT_EQ(console.Screen().CursorColumn(), 40);
  EXPECT_EQ(GetCursorShape(), CursorShape::kInsert);
  EXPECT_FALSE(CursorVisible());
}

TEST_F(LineEditorTest, MustFillKeepsTheEditGoingUntilTheFieldIsFull) {
  ScriptedConsole console("Enter Down \"56\" Enter");
  Result result = EditAt(8, 60, "1234", 6, 2, 1);
  EXPECT_EQ(result.buffer, "123456");
  EXPECT_EQ(result.keyCode, 13);
  EXPECT_EQ(console.Bells(), 2);
}

// Random key streams over every kind of key, mask and width, checked against
// the invariants of an edit: the length never passes the width nor the cursor
// the length, the buffer past the text holds only blanks, and the screen
// always shows the text and then fillChar, with the cursor on its cell.
class RandomKeys {
 public:
  explicit RandomKeys(unsigned seed) : random_(seed) {}

  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool OneIn(int n) { return Between(1, n) == 1; }

  KeyPair Next() {
    static constexpr std::uint8_t kEditing[] = {scan::kHome,     scan::kEnd,       scan::kLeft,
                                                scan::kRight,    scan::kCtrlLeft,  scan::kCtrlRight,
                                                scan::kIns,      scan::kDel,       scan::kCtrlEnd};
    const int kind = Between(1, 100);
    if (kind <= 40) {
      int c = Between(32, 254);
      return KeyPair{static_cast<std::uint8_t>(c >= 127 ? c + 1 : c), 0};
    }
    if (kind <= 70) return KeyPair{0, kEditing[Between(0, std::size(kEditing) - 1)]};
    if (kind <= 90) {
      int c = Between(1, 32);
      return KeyPair{static_cast<std::uint8_t>(c == 32 ? 127 : c), 0};
    }
    return KeyPair{0, static_cast<std::uint8_t>(Between(1, 255))};
  }

  int ClassMask() {
    static constexpr int kMasks[] = {2, 6, -1, 0, 0xC8, 1, 0x30};
    return OneIn(4) ? Between(-32768, 32767) : kMasks[Between(0, std::size(kMasks) - 1)];
  }

  std::string Text(int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>(Between(32, 126));
    return text;
  }

 private:
  std::mt19937 random_;
};

void ExpectTailBlank(const EditState& state) {
  for (std::size_t at = static_cast<std::size_t>(state.length); at < state.buffer.size(); ++at)
    ASSERT_EQ(state.buffer[at], ' ') << "at " << at;
}

// What the screen must show after a key: the text then fillChar in the
// field's cells, every other cell of the row blank, the cursor shown on its
// cell in the mode's shape.
std::function<void(const TextScreen&)> Shows(const EditState& state, int row, int column, bool insert,
                                             char fillChar) {
  std::string line(static_cast<std::size_t>(column - 1), ' ');
  line += state.buffer.substr(0, static_cast<std::size_t>(state.length));
  line.resize(line.size() + state.buffer.size() - static_cast<std::size_t>(state.length), fillChar);
  line.resize(kColumns, ' ');
  const int cursorColumn = std::min(column + state.position, kColumns);
  const CursorShape shape = insert ? CursorShape::kInsert : CursorShape::kOvertype;
  return [=](const TextScreen& s) {
    ASSERT_EQ(test::RowText(s, row), line);
    ASSERT_EQ(s.At(row, column).attribute, kYellowOnBlack);
    ASSERT_EQ(s.At(row, column + static_cast<int>(state.buffer.size()) - 1).attribute, kYellowOnBlack);
    ASSERT_EQ(s.CursorRow(), row);
    ASSERT_EQ(s.CursorColumn(), cursorColumn);
    ASSERT_TRUE(s.CursorVisible());
    ASSERT_EQ(s.Shape(), shape);
  };
}

TEST_F(LineEditorTest, RandomKeyStreamsKeepEveryInvariant) {
  RandomKeys random(1987);
  int edits = 0;
  for (int stream = 0; stream < 500; ++stream) {
    const int width = random.Between(1, 25);
    const int row = random.Between(1, kRows);
    const int column = random.Between(1, kColumns + 1 - width);
    const int classMask = random.ClassMask();
    const int mustFill = random.OneIn(5) ? random.Between(1, 3) : 0;
    const char fillChar = "-_.*"[random.Between(0, 3)];
    SetEditorOptions(std::string(1, fillChar), random.Between(0, 1), random.Between(0, 1), random.Between(0, 1),
                     random.Between(0, 1));
    const EditRules rules{CurrentEditorOptions(), classMask, mustFill != 0};
    SCOPED_TRACE(testing::Message() << "stream " << stream << " width " << width << " mask " << classMask);

    ScriptedConsole console;
    bool insert = random.OneIn(2);
    SetInsertToggle(insert);
    std::string start = random.Text(random.Between(0, width));
    start.resize(static_cast<std::size_t>(width), ' ');
    EditState model = StartEdit(start, random.Between(0, width));
    std::fill(model.buffer.begin() + model.length, model.buffer.end(), ' ');
    const std::string firstBuffer = model.buffer;
    const auto firstLength = static_cast<std::int16_t>(model.length);

    // Builds the script and the expected end of each edit from the model.
    std::vector<Result> ends;
    int bells = 0;
    bool editStarts = true;
    for (int n = 0; n < 200; ++n) {
      if (editStarts) console.Check(Shows(model, row, column, insert, fillChar));
      editStarts = false;
      const KeyPair key = random.Next();
      console.Press(key);
      if (key == KeyPair{0, scan::kIns}) insert = !insert;
      const int before = model.length;
      const EditEffect effect = HandleKey(model, rules, insert, key);
      if (effect.flipInsert) insert = !insert;
      bells += effect.bell;
      ASSERT_LE(model.length, width);
      ASSERT_GE(model.position, 0);
      ASSERT_LE(model.position, model.length);
      ExpectTailBlank(model);
      if (model.length < before) {
        ASSERT_TRUE(effect.redraw);
      }
      if (effect.endCode) {
        ends.push_back({model.buffer, static_cast<std::int16_t>(model.length), *effect.endCode});
        model = StartEdit(model.buffer, model.length);
        editStarts = true;
      } else {
        console.Check(Shows(model, row, column, insert, fillChar));
      }
    }

    Result edit{firstBuffer, firstLength, 0};
    std::size_t ended = 0;
    try {
      for (;; ++ended) {
        SetCursorShape(ended % 2 ? CursorShape::kInsert : CursorShape::kOvertype);
        SetCursorVisible(ended % 3 == 0);
        Locate(row, column);
        LineEditor(edit.buffer, edit.length, classMask, mustFill, kYellowOnBlack, edit.keyCode);
        ASSERT_LT(ended, ends.size());
        EXPECT_EQ(edit.buffer, ends[ended].buffer);
        EXPECT_EQ(edit.length, ends[ended].length);
        EXPECT_EQ(edit.keyCode, ends[ended].keyCode);
        EXPECT_EQ(GetCursorShape(), ended % 2 ? CursorShape::kInsert : CursorShape::kOvertype);
        EXPECT_EQ(CursorVisible(), ended % 3 == 0);
      }
    } catch (const ScriptExhausted&) {
    }
    EXPECT_EQ(ended, ends.size());
    EXPECT_EQ(console.Bells(), bells);
    EXPECT_EQ(console.Tones(), 0);
    EXPECT_EQ(InsertToggle(), insert);
    edits += static_cast<int>(ended) + 1;
  }
  EXPECT_GT(edits, 2000);  // the streams must really be made of many edits
}

// A paste is typed into the field it lands in, up to its first line end,
// each character as if typed: refused ones ring the bell, nothing moves to
// another field or ends the edit, and the key after it is a key again.
TEST_F(LineEditorTest, PasteTypesItsFirstLineIntoTheFieldOnly) {
  struct Case {
    const char* text;
    std::u32string paste;
    int width;
    int classMask;
    std::string buffer;  // after the paste and Enter
    int bells;
  };
  const Case cases[] = {
      {"", U"abc", 6, -1, "abc   ", 0},
      {"", U"ab\rcd", 6, -1, "ab    ", 0},        // the first line only
      {"", U"ab\ncd", 6, -1, "ab    ", 0},
      {"", U"12a3.4", 6, 2, "1234  ", 2},         // digits only: the a and the . refused
      {"", U"a\tb\x1b" "c", 6, -1, "abc   ", 2},  // Tab and Esc are refused, not keys
      {"", U"a\u20acb", 6, -1, "ab    ", 1},       // the euro sign is not in code page 437
      {"", U"\u00e9t\u00e9", 6, -1, "\x82t\x82   ", 0},
      {"xy", U"abcdef", 6, -1, "xyabcd", 2},      // past the field's end: the bell
      {"", U"\r", 6, -1, "      ", 0},
  };
  for (const Case& c : cases) {
    ScriptedConsole console;
    console.Paste(c.paste).Type("Enter");
    Result result = EditAt(8, 54, c.text, c.width, c.classMask);
    EXPECT_EQ(result.buffer, c.buffer) << c.text;
    EXPECT_EQ(result.keyCode, 13);
    EXPECT_EQ(console.Bells(), c.bells) << testing::PrintToString(result.buffer);
    EXPECT_EQ(console.Tones(), 0);
    EXPECT_EQ(console.KeysLeft(), 0u);
  }
}

TEST_F(LineEditorTest, PasteTypesAtTheCursorInTheModeInForce) {
  ScriptedConsole console;
  SetInsertToggle(true);
  console.Type("Home Right").Paste(U"XY").Check([](const TextScreen& s) {
    ExpectField(s, 8, 54, "aXYbc-", kYellowOnBlack);
    ExpectCursor(s, 8, 57);
  });
  console.Type("Ins").Paste(U"Z").Type("Enter");
  Result result = EditAt(8, 54, "abc", 6);
  EXPECT_EQ(result.buffer.substr(0, static_cast<std::size_t>(result.length)), "aXYZc");
  SetInsertToggle(false);
}

}  // namespace
}  // namespace zt
