/*
 * Drives EditField with scripted keys and checks the text it returns, the cells it shows, the
 * bells it rings and the key that ended the edit. The Edit helper runs one field at a fixed place,
 * and checks queued with Shows look at the screen between keys. The ending key arrives in the
 * global KeyCode, so it has to be read before another edit replaces it. Editor options are shared
 * as well, and the fixture resets them after each test.
 */
#include "console/edit_field.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "console/choice.h"
#include "console/editor_options.h"
#include "support/page_grid.h"
#include "support/scripted_console.h"

namespace zt {
namespace {

using test::ScriptedConsole;

constexpr int kYellowOnBlack = 14;

class EditFieldTest : public testing::Test {
 protected:
  // An edit leaves its own options in force, a hyphen fill and all switches on, which would
  // otherwise carry over into later tests.
  void TearDown() override { SetEditorOptions("_", 0, 0, 0, 0); }

  // Edits value in a field at row 8, column 60, as the numbers screen does.
  std::string Edit(std::string value, int width, int classMask = -1) {
    // EditField changes the text in place, so the by-value parameter serves as the working copy
    // that is handed back.
    EditField(value, width, 8, 60, classMask, 0, kYellowOnBlack, KeyCode);
    return value;
  }
};

auto Shows(const std::string& cells, int cursorColumn) {
  // The lambda copies cells because the check runs later, during the edit, when the string passed
  // to Shows may be gone.
  return [cells, cursorColumn](const TextScreen& s) {
    EXPECT_EQ(test::RowText(s, 8, 60, 59 + static_cast<int>(cells.size())), cells);
    EXPECT_EQ(s.At(8, 60).attribute, kYellowOnBlack);
    EXPECT_EQ(s.CursorRow(), 8);
    EXPECT_EQ(s.CursorColumn(), cursorColumn);
  };
}

TEST_F(EditFieldTest, TheValueIsPaddedToTheFieldWithHyphensShownPastIt) {
  struct Row { std::string_view value; int width; std::string_view cells; int cursorColumn; };
  // The cursor starts just past the text, at 60 plus its length: "12" gives 62, and a full field
  // of 6 gives 66, one column outside the field.
  const Row rows[] = {
      {"12", 6, "12----", 62},
      {"", 6, "------", 60},
      {"AB  ", 6, "AB  --", 64},  // blanks that end the value are text, not fill
      {"123456", 6, "123456", 66},
      {"7", 1, "7", 61},
  };
  for (const Row& row : rows) {
    ScriptedConsole console;
    console.Check(Shows(std::string(row.cells), row.cursorColumn)).Type("Enter");
    EXPECT_EQ(Edit(std::string(row.value), row.width), row.value);
    EXPECT_EQ(KeyCode, 13);
  }
}

TEST_F(EditFieldTest, SetsTheOptionsEveryFieldUses) {
  // These settings differ from all that the field uses, so the checks below can pass only if the
  // edit replaced them.
  SetEditorOptions("*", 0, 0, 0, 0);
  ScriptedConsole console("Tab F5");
  Edit("12", 6);
  const EditorOptions& options = CurrentEditorOptions();
  EXPECT_EQ(options.fillChar, '-');
  EXPECT_TRUE(options.extendedKeysEnd);
  EXPECT_TRUE(options.beepOnRejectedKey);
  EXPECT_TRUE(options.beepAtFieldEnd);
  EXPECT_TRUE(options.immediateWrite);
  EXPECT_EQ(KeyCode, -63);        // F5 ended the edit
  EXPECT_EQ(console.Bells(), 1);  // Tab was refused with the bell
}

TEST_F(EditFieldTest, TheEditedTextComesBackWhateverKeyEndedTheEdit) {
  struct Row { std::string_view key; int code; };
  // Enter and Esc report their character codes, extended keys the negative of their scan codes.
  // Ctrl-E and Ctrl-C report the same codes as Up and PgDn.
  for (Row row : {Row{"Enter", 13}, {"Esc", 27}, {"F1", -59}, {"F10", -68}, {"Up", -72}, {"Down", -80},
                  {"PgUp", -73}, {"PgDn", -81}, {"Shift-Tab", -15}, {"Ctrl-E", -72}, {"Ctrl-C", -81}}) {
    ScriptedConsole console("Backspace \"7\"");
    console.Type(row.key);
    EXPECT_EQ(Edit("123", 6), "127") << row.key;
    EXPECT_EQ(KeyCode, row.code) << row.key;
  }
}

TEST_F(EditFieldTest, AFullValueTakesNoMoreAndDeletingEverythingGivesAnEmptyValue) {
  ScriptedConsole console;
  console.Type("\"9\"").Check(Shows("123456", 66)).Type("Enter");
  EXPECT_EQ(Edit("123456", 6, 2), "123456");
  EXPECT_EQ(console.Bells(), 1);

  // The bell count runs on from the first edit, so one more refusal makes it 2.
  console.Type("Backspace Backspace Backspace Backspace Backspace Backspace Backspace Enter");
  EXPECT_EQ(Edit("123456", 6, 2), "");
  EXPECT_EQ(console.Bells(), 2);  // the seventh Backspace, at position 0
}

// A value longer than its field (a long line of ZT.CNF) is edited as its
// first width bytes, the cursor just past them, and comes back cut to them.
TEST_F(EditFieldTest, AValueLongerThanTheFieldIsEditedAsItsFirstWidthBytes) {
  {
    ScriptedConsole console;
    console.Check(Shows("ABCDEF", 66)).Type("\"x\"").Check(Shows("ABCDEF", 66)).Type("Enter");
    EXPECT_EQ(Edit("ABCDEFGHIJ", 6), "ABCDEF");
    EXPECT_EQ(console.Bells(), 1);
  }
  {
    // The value is first cut to ABCDEF, Backspace leaves ABCDE, and z then replaces the A instead
    // of pushing it right, giving zBCDE.
    ScriptedConsole console("Backspace Home \"z\" Esc");
    EXPECT_EQ(Edit("ABCDEFGHIJ", 6), "zBCDE");
    EXPECT_EQ(KeyCode, 27);
  }
  {
    ScriptedConsole console("Enter");
    // Hidden beforehand, the cursor must be hidden again when the edit returns.
    SetCursorVisible(false);
    EXPECT_EQ(Edit(std::string(300, 'q'), 25), std::string(25, 'q'));
    EXPECT_FALSE(CursorVisible());
  }
}

TEST_F(EditFieldTest, AFieldOfWidthZeroReadsNoKeyAndGivesAnEmptyValue) {
  ScriptedConsole console("Enter");
  // A stale 13 is planted so that the 0 below proves the edit cleared the code even though it read
  // no key.
  KeyCode = 13;
  EXPECT_EQ(Edit("abc", 0), "");
  EXPECT_EQ(KeyCode, 0);
  EXPECT_EQ(console.KeysLeft(), 1u);
}

TEST_F(EditFieldTest, TheValueNeverComesBackLongerThanTheField) {
  // The fixed seed repeats the same runs each time, so the run number in a failure message can be
  // followed up.
  std::mt19937 random(451);
  auto between = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const char* const kKeys[] = {"\"a\"", "\"1\"", "Space", "Ins", "Home", "End", "Left", "Del", "Backspace",
                               "Ctrl-Q Ctrl-Y", "Ctrl-V", "Ctrl-Right"};
  for (int run = 0; run < 200; ++run) {
    const int width = between(1, 21);
    std::string value(static_cast<std::size_t>(between(0, 30)), 'v');
    ScriptedConsole console;
    // Both bounds of the distribution are inclusive, hence the size less one. None of these keys
    // ends the edit, which leaves that to the final Enter.
    for (int n = between(0, 40); n > 0; --n) console.Type(kKeys[between(0, std::size(kKeys) - 1)]);
    console.Type("Enter");
    const std::string edited = Edit(value, width);
    EXPECT_LE(edited.size(), static_cast<std::size_t>(width)) << "run " << run;
    EXPECT_EQ(KeyCode, 13);
  }
}

}  // namespace
}  // namespace zt
