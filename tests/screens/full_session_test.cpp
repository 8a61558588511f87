// The whole program on the scripted console: the main menu with the six
// settings screens, driven by the key script that the end-to-end tests send
// on every kind of terminal (tests/e2e/expected/full_session.keys). Both
// levels compare with the same expected files, so what the terminals show
// and write is what the model holds: the ZT.CNF bytes, and the cells of the
// pages the script names, glyphs and PC colours.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/main_menu.h"
#include "platform/cp437.h"
#include "platform/utf8.h"
#include "screens/settings_screens.h"
#include "support/page_grid.h"
#include "support/scratch_folder.h"
#include "support/scripted_console.h"

namespace zt::test {
namespace {

// The expected files lie beside the end-to-end tests; this file's own path
// (absolute, as the build passes it) leads there.
const std::filesystem::path kExpected = std::filesystem::path(__FILE__).parent_path().parent_path() / "e2e" / "expected";

std::string ReadExpected(const std::string& name) {
  std::ifstream in(kExpected / name, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot read " << (kExpected / name);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The UTF-8 text of count cells of a row from a column on.
std::string CellsText(const TextScreen& screen, int row, int column, int count) {
  std::string text;
  for (int i = 0; i < count && column + i <= kColumns; ++i) AppendUtf8(text, Cp437ToUnicode(screen.At(row, column + i).glyph));
  return text;
}

int CodePoints(const std::string& utf8) {
  int count = 0;
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// One line of a .cells file: ROW COLUMN F/B "TEXT" ["TEXT WITHOUT UTF-8"].
// The model holds the UTF-8 form; the other is the terminal's business.
void CheckCells(const TextScreen& screen, const std::string& name) {
  static const std::regex kLine(R"re(^(\d+)\s+(\d+)\s+(\d+)/(\d+)\s+"([^"]*)"(\s+"[^"]*")?\s*$)re");
  int checked = 0;
  for (const std::string& line : Lines(ReadExpected(name + ".cells"))) {
    if (line.empty() || line[0] == '#') continue;
    std::smatch match;
    ASSERT_TRUE(std::regex_match(line, match, kLine)) << name << ".cells: cannot read: " << line;
    const int row = std::stoi(match[1]);
    const int column = std::stoi(match[2]);
    const std::uint8_t attribute = MakeAttribute(std::stoi(match[3]), std::stoi(match[4]));
    const std::string text = match[5];
    const int count = CodePoints(text);
    EXPECT_EQ(CellsText(screen, row, column, count), text) << name << ": row " << row << ", column " << column;
    std::vector<int> attributes;
    for (int i = 0; i < count && column + i <= kColumns; ++i) attributes.push_back(screen.At(row, column + i).attribute);
    EXPECT_EQ(attributes, std::vector<int>(static_cast<std::size_t>(count), attribute))
        << name << ": the attributes from row " << row << ", column " << column;
    ++checked;
  }
  EXPECT_GT(checked, 0) << name << ".cells checks nothing";
}

bool Shows(const TextScreen& screen, const std::string& text) {
  for (int row = 1; row <= kRows; ++row)
    if (RowText(screen, row).find(text) != std::string::npos) return true;
  return false;
}

// Loads the key script into the console, its checks as Check steps.
void LoadScript(ScriptedConsole& console, const std::string& script) {
  for (const std::string& line : Lines(script)) {
    if (line.empty() || line[0] == '#') continue;
    if (line.starts_with("? ")) {
      const std::string text = line.substr(2);
      console.Check([text](const TextScreen& s) { EXPECT_TRUE(Shows(s, text)) << "the screen does not show: " << text; });
    } else if (line.starts_with("@ ")) {
      int row = 0, column = 0;
      ASSERT_EQ(std::sscanf(line.c_str(), "@ %d %d", &row, &column), 2) << line;
      console.Check([row, column](const TextScreen& s) {
        EXPECT_EQ(s.CursorRow(), row);
        EXPECT_EQ(s.CursorColumn(), column);
      });
    } else if (line.starts_with("= ")) {
      const std::string name = line.substr(2);
      console.Check([name](const TextScreen& s) { CheckCells(s, name); });
    } else {
      console.Type(line);
    }
  }
}

using FullSessionTest = ScratchFolderTest;

TEST_F(FullSessionTest, TheSharedKeyScriptWritesTheExpectedFile) {
  ScriptedConsole console;
  LoadScript(console, ReadExpected("full_session.keys"));
  MainMenu(SettingsScreens());

  EXPECT_EQ(console.KeysLeft(), 0u) << "the program ended before the script";
  EXPECT_EQ(ReadFile("ZT.CNF"), ReadExpected("full_session.cnf"));
  // The refused keys of the script: the tax rate "05" (the tone), and Tab
  // and Ctrl-Y alone in two category names (the bell).
  EXPECT_EQ(console.Tones(), 1);
  EXPECT_EQ(console.Bells(), 2);
  // The exit sequence: light grey on black, the screen cleared.
  EXPECT_EQ(console.Screen().At(1, 1).attribute, MakeAttribute(7, 0));
  EXPECT_EQ(RowText(console.Screen(), 12), std::string(kColumns, ' '));
}

// On 80x24 the terminal shows rows 2 to 25, which holds only while no page
// writes anything on row 1 but blanks of one colour, nor waits for a key
// with the cursor there: checked whenever the console would present the
// page (a key wait, a tone, a bell), all through the shared session.
class FirstRowWatch : public ScriptedConsole {
 public:
  UserInput NextInput() override {
    Expect("before a key");
    EXPECT_FALSE(Screen().CursorVisible() && Screen().CursorRow() == 1) << "a key waited for on row 1";
    return ScriptedConsole::NextInput();
  }
  void Sound(int hz, int ticks) override {
    Expect("at a tone");
    ScriptedConsole::Sound(hz, ticks);
  }
  void Bell() override {
    Expect("at a bell");
    ScriptedConsole::Bell();
  }
  int Looks() const { return looks_; }

 private:
  void Expect(const char* when) {
    ++looks_;
    const TextScreen& screen = Screen();
    const int background = screen.At(1, 1).attribute & 0x70;
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = screen.At(1, column);
      ASSERT_TRUE(cell.glyph == ' ' || cell.glyph == 0x00)
          << when << ": row 1, column " << column << " holds byte " << int{cell.glyph};
      ASSERT_EQ(cell.attribute & 0x70, background) << when << ": row 1, column " << column << " in another colour";
    }
  }
  int looks_ = 0;
};

TEST_F(FullSessionTest, NoPageWritesAnythingButBlanksOfOneColourOnRowOne) {
  FirstRowWatch console;
  LoadScript(console, ReadExpected("full_session.keys"));
  MainMenu(SettingsScreens());
  EXPECT_EQ(console.KeysLeft(), 0u) << "the program ended before the script";
  EXPECT_GT(console.Looks(), 100) << "the session presents a page at every key";
}

}  // namespace
}  // namespace zt::test
