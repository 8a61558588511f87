// The R and T screens run through the main loop, judged by the bytes of
// ZT.CNF they leave behind.
#include "screens/field_list_screen.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/main_menu.h"
#include "screens/settings_screens.h"
#include "support/page_grid.h"
#include "support/scratch_folder.h"
#include "support/scripted_console.h"

namespace zt::test {
namespace {

// ZT.CNF at the start of every test: lower-case names and terms, so that
// any change of case shows.
const std::vector<std::string> kFileLines = {
    "cat 1", "cat 2", "cat 3", "cat 4", "cat 5", "cat 6", "cat 7", "cat 8", "cat 9", "cat 10",
    "labor",
    "0", "9999", "TRUE", "FALSE", "-", "|", "|", "1",
    "term 1", "term 2", "term 3", "term 4", "term 5", "term 6", "term 7", "term 8", "term 9", "term 10",
    ".05",
};

struct ScreenUnderTest {
  char letter;
  int firstSlot;
  int fields;
  int width;
  int column;  // every field starts here, one a row from row 8
  // What the normal end makes of the fields nobody edits, before the padding.
  std::vector<std::string> untouchedAtEnd;
};

const ScreenUnderTest kNames{'R', 1, 11, 11, 54,
                             {"cat 1", "cat 2", "cat 3", "cat 4", "cat 5", "cat 6", "cat 7", "cat 8", "cat 9",
                              "cat 10", "labor"}};
const ScreenUnderTest kTerms{'T', 20, 10, 25, 46,
                             {"TERM 1", "TERM 2", "TERM 3", "TERM 4", "TERM 5", "TERM 6", "TERM 7", "TERM 8",
                              "TERM 9", "TERM 10"}};

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string Enters(int count) {
  std::string keys;
  for (int i = 0; i < count; ++i) keys += " Enter";
  return keys;
}

// The main-menu key that opens the screen.
std::string Letter(const ScreenUnderTest& screen) { return std::string("\"") + screen.letter + "\""; }

// What shows in field k's cells: its text, then the dashes.
std::string FieldCells(const TextScreen& screen, const ScreenUnderTest& under, int field) {
  return RowText(screen, 7 + field, under.column, under.column + under.width - 1);
}

// A check that the fields show the values of kFileLines.
std::function<void(const TextScreen&)> ShowsTheFileValues(const ScreenUnderTest& under) {
  return [&under](const TextScreen& screen) {
    for (int field = 1; field <= under.fields; ++field) {
      std::string expected = kFileLines[under.firstSlot + field - 2];
      expected.resize(under.width, '-');
      EXPECT_EQ(FieldCells(screen, under, field), expected) << under.letter << " field " << field;
    }
  };
}

void ExpectFileUnchanged() { EXPECT_EQ(ReadConfigFile(), ConfigBytes(kFileLines)); }

// After a normal end: the screen's lines hold exactly width bytes (the edited
// texts or the untouched values, padded with blanks), no other line changed,
// and on the T screen no letter is lower case.
void ExpectNormalEnd(const ScreenUnderTest& under, const std::vector<std::string>& fileBefore,
                     const std::map<int, std::string>& edited) {
  std::vector<std::string> expected = fileBefore;
  for (int field = 1; field <= under.fields; ++field) {
    const int slot = under.firstSlot + field - 1;
    const auto found = edited.find(slot);
    expected[slot - 1] = Padded(found != edited.end() ? found->second : under.untouchedAtEnd[field - 1],
                                static_cast<std::size_t>(under.width));
  }
  EXPECT_EQ(ReadConfigFile(), ConfigBytes(expected));
  const std::vector<std::string> lines = ConfigFileLines();
  ASSERT_EQ(lines.size(), 30u);
  for (int field = 1; field <= under.fields; ++field) {
    const std::string& line = lines[under.firstSlot + field - 2];
    EXPECT_EQ(line.size(), static_cast<std::size_t>(under.width)) << "line " << under.firstSlot + field - 1;
    if (under.letter == 'T') {
      EXPECT_EQ(line.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << line;
    }
  }
}

enum class Ending { kNormal, kF1, kF10 };

struct NavigationCase {
  std::string name;
  const ScreenUnderTest* screen;
  std::string keys;  // from the screen's first field to its end
  Ending ending;
  int tones;
  std::map<int, std::string> edited;  // slot: its text at a normal end, before the padding
  friend void PrintTo(const NavigationCase& test, std::ostream* out) { *out << test.name; }
};

// Typing into a field marks it, so the file shows which fields were visited
// and in what order.
const std::vector<NavigationCase> kNavigationCases = {
    {"RUpOnTheFirstFieldTonesAndStays", &kNames, "\"a\" Up \"b\"" + Enters(11), Ending::kNormal, 1,
     {{1, "cat 1ab"}}},
    {"RUpOnALaterFieldGoesBack", &kNames, "Enter \"x\" Up \"y\" Enter \"z\"" + Enters(10), Ending::kNormal, 0,
     {{1, "cat 1y"}, {2, "cat 2xz"}}},
    {"REveryOtherEndingKeyMovesOn", &kNames,
     "\"e\" Enter \"d\" Down \"s\" Esc \"p\" PgDn \"u\" PgUp \"f\" F2 Enter Enter Enter Enter Esc", Ending::kNormal,
     0, {{1, "cat 1e"}, {2, "cat 2d"}, {3, "cat 3s"}, {4, "cat 4p"}, {5, "cat 5u"}, {6, "cat 6f"}}},
    {"RUpOnTheLastFieldGoesBack", &kNames, Enters(10) + " \"q\" Up \"r\" Down Down", Ending::kNormal, 0,
     {{10, "cat 10r"}, {11, "laborq"}}},
    {"RF1OnTheFirstField", &kNames, "\"x\" F1", Ending::kF1, 0, {}},
    {"RF1OnALaterField", &kNames, Enters(4) + " \"x\" Up \"y\" F1", Ending::kF1, 0, {}},
    {"RF10OnTheFirstField", &kNames, "\"x\" F10", Ending::kF10, 0, {}},
    {"RF10OnTheLastField", &kNames, Enters(10) + " \"x\" F10", Ending::kF10, 0, {}},

    {"TUpOnTheFirstFieldTonesAndStays", &kTerms, "\"a\" Up Up \"b\"" + Enters(10), Ending::kNormal, 2,
     {{20, "TERM 1AB"}}},
    {"TUpOnALaterFieldGoesBack", &kTerms, "Enter \"x\" Up \"y\" Enter \"z\"" + Enters(9), Ending::kNormal, 0,
     {{20, "TERM 1Y"}, {21, "TERM 2XZ"}}},
    {"TEveryOtherEndingKeyMovesOn", &kTerms,
     "\"e\" Enter \"d\" Down \"s\" Esc \"p\" PgDn \"u\" PgUp \"f\" F2 Enter Enter Enter Esc", Ending::kNormal, 0,
     {{20, "TERM 1E"}, {21, "TERM 2D"}, {22, "TERM 3S"}, {23, "TERM 4P"}, {24, "TERM 5U"}, {25, "TERM 6F"}}},
    {"TUpOnTheLastFieldGoesBack", &kTerms, Enters(9) + " \"q\" Up \"r\" Down Down", Ending::kNormal, 0,
     {{28, "TERM 9R"}, {29, "TERM 10Q"}}},
    {"TF1OnTheFirstField", &kTerms, "\"x\" F1", Ending::kF1, 0, {}},
    {"TF1OnALaterField", &kTerms, Enters(4) + " \"x\" Up \"y\" F1", Ending::kF1, 0, {}},
    {"TF10OnTheFirstField", &kTerms, "\"x\" F10", Ending::kF10, 0, {}},
    {"TF10OnTheLastField", &kTerms, Enters(9) + " \"x\" F10", Ending::kF10, 0, {}},
};

class FieldListNavigation : public ::testing::TestWithParam<NavigationCase> {
 protected:
  ScratchFolder folder_;
};

TEST_P(FieldListNavigation, EndsAsTheKeysSay) {
  const NavigationCase& test = GetParam();
  const ScreenUnderTest& under = *test.screen;
  WriteConfigFile(ConfigBytes(kFileLines));
  {
    ScriptedConsole console(Letter(under) + " " + test.keys);
    if (test.ending == Ending::kF1) console.Type(Letter(under)).Check(ShowsTheFileValues(under));
    if (test.ending != Ending::kF10) console.Type("F10");
    MainMenu(SettingsScreens());
    EXPECT_EQ(console.KeysLeft(), 0u);
    ExpectOnlyErrorTones(console, test.tones);
  }
  if (test.ending == Ending::kNormal) {
    ExpectNormalEnd(under, kFileLines, test.edited);
    return;
  }
  ExpectFileUnchanged();
  if (test.ending == Ending::kF10) {  // the next run shows the file's values
    ScriptedConsole console(Letter(under));
    console.Check(ShowsTheFileValues(under)).Type("F10");
    MainMenu(SettingsScreens());
    EXPECT_EQ(console.KeysLeft(), 0u);
    ExpectFileUnchanged();
  }
}

INSTANTIATE_TEST_SUITE_P(BothScreens, FieldListNavigation, ::testing::ValuesIn(kNavigationCases),
                         [](const auto& test) { return test.param.name; });

// What the file holds after a normal end, from an edited or unusual start.
struct ValueCase {
  std::string name;
  const ScreenUnderTest* screen;
  std::map<int, std::string> fileChanges;  // slot: its line in ZT.CNF before the run
  std::string keys;                        // from the first field to the normal end
  std::map<int, std::string> edited;       // slot: its text at the end, before the padding
  friend void PrintTo(const ValueCase& test, std::ostream* out) { *out << test.name; }
};

const std::vector<ValueCase> kValueCases = {
    {"RCutsALongSlotToTheField", &kNames, {{5, "Garden tools & more"}}, Enters(11), {{5, "Garden tool"}}},
    {"TCutsALongSlotToTheField", &kTerms, {{24, "COLLECT ON DELIVERY PLUS A FEE"}}, Enters(10),
     {{24, "COLLECT ON DELIVERY PLUS "}}},
    {"REmptiedFieldEndsAsBlanks", &kNames, {}, "Home Ctrl-End" + Enters(11), {{1, ""}}},
    {"TEmptiedFieldEndsAsBlanks", &kTerms, {}, "Enter Enter Home Ctrl-End" + Enters(8), {{22, ""}}},
    {"RStoresCodePage437Bytes", &kNames, {}, "\"\x82\xE1\xAB\"" + Enters(11), {{1, "cat 1\x82\xE1\xAB"}}},
    {"TStoresCodePage437Bytes", &kTerms, {}, "\"\x82\xE1\xAB\"" + Enters(10), {{20, "TERM 1\x82\xE1\xAB"}}},
    {"RKeepsTheCaseTyped", &kNames, {{3, "MiXeD"}}, "Enter Enter \"Up\"" + Enters(9), {{3, "MiXeDUp"}}},
    {"TUpperCasesOnlyAToZ", &kTerms, {{23, "caf\x82 \xE1 z{}"}}, Enters(10), {{23, "CAF\x82 \xE1 Z{}"}}},
};

class FieldListValues : public ::testing::TestWithParam<ValueCase> {
 protected:
  ScratchFolder folder_;
};

TEST_P(FieldListValues, ReachTheFileAsBytes) {
  const ValueCase& test = GetParam();
  std::vector<std::string> file = kFileLines;
  for (const auto& [slot, line] : test.fileChanges) file[slot - 1] = line;
  WriteConfigFile(ConfigBytes(file));
  ScriptedConsole console(Letter(*test.screen) + " " + test.keys + " F10");
  MainMenu(SettingsScreens());
  EXPECT_EQ(console.KeysLeft(), 0u);
  ExpectNormalEnd(*test.screen, file, test.edited);
}

INSTANTIATE_TEST_SUITE_P(BothScreens, FieldListValues, ::testing::ValuesIn(kValueCases),
                         [](const auto& test) { return test.param.name; });

// Lower case stays on the screen, also in a field reopened with Up, until
// the normal end; only then do the terms turn upper case.
TEST(FieldListScreen, KeepsTheCaseTypedOnTheScreen) {
  for (const ScreenUnderTest* under : {&kNames, &kTerms}) {
    ScratchFolder folder;
    WriteConfigFile(ConfigBytes(kFileLines));
    const std::string first = kFileLines[under->firstSlot - 1] + "abc";
    std::string shown = first;
    shown.resize(under->width, '-');
    ScriptedConsole console(Letter(*under) + " \"abc\" Enter Up");
    console.Check([&](const TextScreen& screen) { EXPECT_EQ(FieldCells(screen, *under, 1), shown); });
    console.Type("Enter").Check([&](const TextScreen& screen) { EXPECT_EQ(FieldCells(screen, *under, 1), shown); });
    console.Type(Enters(under->fields - 1) + " F10");
    MainMenu(SettingsScreens());
    EXPECT_EQ(console.KeysLeft(), 0u);
    ExpectNormalEnd(*under, kFileLines, {{under->firstSlot, under->letter == 'T' ? "TERM 1ABC" : "cat 1abc"}});
  }
}

}  // namespace
}  // namespace zt::test
