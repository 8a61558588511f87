#include <cctype>
#include "platform/render/renderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "platform/cp437.h"
#include "support/vterm_terminal.h"
#include "support/terminal_entry.h"

namespace zt::test {
namespace {

// PC colour number -> ANSI colour number: red and blue swap, so do brown and cyan.
constexpr int kAnsi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// The line-drawing set as libvterm shows it (DEC special graphics).
char32_t DecGraphic(char c) {
  switch (c) {
    case 'j': return U'\u2518';
    case 'k': return U'\u2510';
    case 'l': return U'\u250C';
    case 'm': return U'\u2514';
    case 'n': return U'\u253C';
    case 'q': return U'\u2500';
    case 't': return U'\u251C';
    case 'u': return U'\u2524';
    case 'v': return U'\u2534';
    case 'w': return U'\u252C';
    case 'x': return U'\u2502';
    case 'a': return U'\u2592';
    case '0': return U'0';  // the block of acsc; libvterm has no glyph for it
    default: return 0;
  }
}

TermCaps Caps(const std::string& term) { return test::TerminalEntry(term); }

// What a user should see in a cell: the glyph, and the colours as mapped for
// the terminal's colour depth.
struct Look {
  char32_t glyph = U' ';
  int foreground = kDefaultTerminalColour;
  int background = kDefaultTerminalColour;
  bool bold = false;
  bool reverse = false;
};

class Expectation {
 public:
  Expectation(const TermCaps& caps, bool utf8) : caps_(caps), utf8_(utf8) {}

  Look ForCell(const Cell& cell) const {
    Look look = Colours(cell.attribute & 0x0F, (cell.attribute >> 4) & 0x07);
    look.glyph = Glyph(cell.glyph);
    return look;
  }

  Look ForBorder(int border) const {
    Look look;
    if (caps_.colors >= 16) look.background = kAnsi[border];
    if (caps_.colors == 8) look.background = kAnsi[border & 7];
    return look;
  }

 private:
  Look Colours(int foreground, int background) const {
    Look look;
    if (caps_.colors >= 16) {
      look.foreground = kAnsi[foreground];
      look.background = kAnsi[background];
    } else if (caps_.colors == 8) {
      look.foreground = kAnsi[foreground & 7];
      look.background = kAnsi[background];
      look.bold = (foreground & 8) != 0;
    } else {
      look.bold = (foreground & 8) != 0;
      look.reverse = background == 7;
    }
    return look;
  }

  char32_t Glyph(std::uint8_t byte) const {
    if (utf8_) return Cp437ToUnicode(byte);
    char line = Cp437ToLineDrawing(byte);
    if (line != 0 && !caps_.smacs.empty() && caps_.acsc.find(line) != std::string::npos) return DecGraphic(line);
    return static_cast<unsigned char>(Cp437ToAscii(byte));
  }

  const TermCaps& caps_;
  bool utf8_;
};

// Of a blank only the background shows (the foreground, in reverse video).
bool LooksLike(const VtermCell& shown, const Look& wanted) {
  if (shown.glyph != wanted.glyph) return false;
  if (wanted.glyph == U' ') {
    int shownBack = shown.reverse ? shown.foreground : shown.background;
    int wantedBack = wanted.reverse ? wanted.foreground : wanted.background;
    return shown.reverse == wanted.reverse && shownBack == wantedBack;
  }
  return shown.foreground == wanted.foreground && shown.background == wanted.background &&
         shown.bold == wanted.bold && shown.reverse == wanted.reverse;
}

std::string Describe(const VtermCell& cell) {
  char text[96];
  std::snprintf(text, sizeof text, "U+%04X fg %d bg %d%s%s", static_cast<unsigned>(cell.glyph), cell.foreground,
                cell.background, cell.bold ? " bold" : "", cell.reverse ? " reverse" : "");
  return text;
}

std::string Describe(const Look& look) {
  return Describe(VtermCell{look.glyph, look.foreground, look.background, look.bold, look.reverse});
}

// Empty when the emulated terminal shows the model (centred, in the border
// colour around it; on 24 rows, rows 2 to 25 of it) in its first rows and
// columns; else what differs first.
std::string Mismatch(const VtermTerminal& terminal, const TextScreen& model, const Expectation& expect, int rows,
                     int columns) {
  int firstRow = rows >= kRows ? 1 : 2;
  int top = (rows - (kRows - firstRow + 1)) / 2;
  int left = (columns - kColumns) / 2;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      int pcRow = row - top + firstRow;
      int pcColumn = column - left + 1;
      bool inside = pcRow >= firstRow && pcRow <= kRows && pcColumn >= 1 && pcColumn <= kColumns;
      Look wanted = inside ? expect.ForCell(model.At(pcRow, pcColumn)) : expect.ForBorder(model.Border());
      VtermCell shown = terminal.Cell(row, column);
      if (!LooksLike(shown, wanted))
        return "cell " + std::to_string(row) + "," + std::to_string(column) + ": shows " + Describe(shown) +
               ", wanted " + Describe(wanted) + "\nrow: " + terminal.RowText(row);
    }
  }
  if (terminal.CursorVisible() != model.CursorVisible()) return "cursor visibility differs";
  if (!model.CursorVisible()) return {};
  int row = top + model.CursorRow() - firstRow;
  int column = left + std::min(model.CursorColumn(), kColumns) - 1;
  if (terminal.CursorRow() != row || terminal.CursorColumn() != column)
    return "cursor at " + std::to_string(terminal.CursorRow()) + "," + std::to_string(terminal.CursorColumn()) +
           ", wanted " + std::to_string(row) + "," + std::to_string(column);
  return {};
}

std::string Mismatch(const VtermTerminal& terminal, const TextScreen& model, const Expectation& expect) {
  return Mismatch(terminal, model, expect, terminal.Rows(), terminal.Columns());
}

// Bytes made readable for a failure message.
std::string Escaped(const std::string& bytes) {
  std::string out;
  for (unsigned char byte : bytes) {
    if (byte == 0x1B) {
      out += "\\e";
    } else if (byte < 0x20 || byte == 0x7F) {
      char text[8];
      std::snprintf(text, sizeof text, "\\x%02X", byte);
      out += text;
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out;
}

// The main menu as the program draws it.
TextScreen MainMenuModel() {
  TextScreen screen;
  screen.SetColours(15, 1, 9);
  screen.Clear();
  screen.Locate(24, 1);
  screen.Print(std::string(80, '_'));
  screen.SetColours(7, 0);
  screen.Locate(25, 1);
  screen.Print(" F1 = Previous Menu" + std::string(42, ' ') + "F10 = Exit Program ");
  screen.SetColours(15, 0);
  auto box = [&screen](int top, int left, int bottom, int right) {
    int width = right - left - 2;
    screen.Locate(top, left, false);
    screen.Print("\xC9" + std::string(width, '\xCD') + "\xBB");
    for (int row = top + 1; row <= bottom; ++row) {
      screen.Locate(row, left);
      screen.Print("\xBA" + std::string(width, ' ') + "\xBA");
    }
    screen.Locate(bottom, left);
    screen.Print("\xC8" + std::string(width, '\xCD') + "\xBC");
  };
  box(2, 18, 4, 62);
  screen.Locate(3, 22);
  screen.Print("C O N F I G U R E   Z E T A   T I L L");
  box(6, 5, 22, 76);
  screen.SetColours(14, 0);
  const char* lines[] = {
      "PRINTING ----- Print Forms Using GRAPHIC Or TEXT Characters     ",
      "RENAME ------- Rename Sales Categories On Screens & Forms       ",
      "LABOR TAX ---- Sales Tax Charges (Yes/No) On LABOR Charges      ",
      "SHIPPING TAX - Sales Tax Charges (Yes/No) On SHIPPING Charges   ",
      "NUMBERS ------ Sales Tax Rate, Inv#/Cust#, Num Printed Invoices ",
      "TERMS & COND - Enter Your Own Terms For Payment Of Invoices     ",
  };
  for (int i = 0; i < 6; ++i) {
    screen.Locate(8 + 2 * i, 9);
    screen.Print(lines[i]);
  }
  screen.SetColours(15, 0);
  screen.Locate(20, 22);
  screen.Print("Enter '1st LETTER' Of Your Selection: ");
  screen.Locate(20, 1, false);
  return screen;
}

// One random change of the kind the pages make: runs of cells (often of one
// glyph), clears, text at the cursor, cursor moves and shapes, border colours,
// and the bottom-right cell.
void RandomChange(TextScreen& screen, std::mt19937& random) {
  auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  switch (pick(0, 9)) {
    case 0:
      screen.SetColours(pick(0, 15), pick(0, 7), pick(0, 15));
      screen.Clear();
      break;
    case 1:
    case 2: {
      std::string text(static_cast<std::size_t>(pick(1, 90)), static_cast<char>(pick(0, 255)));
      if (pick(0, 1)) for (char& byte : text) byte = static_cast<char>(pick(0, 255));
      screen.Poke(pick(1, kRows), pick(1, kColumns), text, static_cast<std::uint8_t>(pick(0, 255)));
      break;
    }
    case 3:
      screen.Poke(kRows, kColumns, std::string(1, static_cast<char>(pick(0, 255))),
                  static_cast<std::uint8_t>(pick(0, 255)));
      break;
    case 4:
      screen.Locate(pick(1, kRows), pick(1, kColumns), pick(0, 3) != 0);
      break;
    case 5:
      screen.SetCursorShape(pick(0, 1) ? CursorShape::kInsert : CursorShape::kOvertype);
      break;
    case 6:
      screen.SetColours(pick(0, 15), pick(0, 7));
      [[fallthrough]];
    default:
      screen.Print(std::string(static_cast<std::size_t>(pick(1, 3)), static_cast<char>(pick(32, 126))));
      break;
  }
}

struct Terminal {
  const char* term;
  bool utf8;
  bool repeatsAnyGlyph = false;  // libvterm repeats any glyph, as xterm does
};

void PrintTo(const Terminal& terminal, std::ostream* out) {
  *out << terminal.term << (terminal.utf8 ? " in UTF-8" : " in ASCII")
       << (terminal.repeatsAnyGlyph ? ", rep after any glyph" : "");
}

std::string TerminalName(const testing::TestParamInfo<Terminal>& info) {
  std::string name = info.param.term;
  for (char& c : name)
    if (c == '-') c = '_';
  return name + (info.param.utf8 ? "_utf8" : "_ascii") + (info.param.repeatsAnyGlyph ? "_rep_any" : "");
}

class RendererOnTerminal : public testing::TestWithParam<Terminal> {
 protected:
  RendererOnTerminal()
      : caps_(Caps(GetParam().term)),
        renderer_(caps_, GetParam().utf8),
        terminal_(kRows, kColumns, GetParam().utf8),
        expect_(caps_, GetParam().utf8) {
    renderer_.SetRepeatsAnyGlyph(GetParam().repeatsAnyGlyph);
  }

  // Updates the terminal and checks the bytes on the way.
  void Show(const TextScreen& model) {
    std::string bytes = renderer_.Update(model);
    if (!GetParam().utf8) {
      for (char byte : bytes) ASSERT_LT(static_cast<unsigned char>(byte), 0x80) << "a byte past ASCII";
    }
    terminal_.Feed(bytes);
  }

  TermCaps caps_;
  Renderer renderer_;
  VtermTerminal terminal_;
  Expectation expect_;
};

TEST_P(RendererOnTerminal, FirstPaintShowsTheModel) {
  TextScreen menu = MainMenuModel();
  Show(menu);
  EXPECT_EQ(Mismatch(terminal_, menu, expect_), "");

  // Every glyph in every attribute, on a fresh renderer.
  TextScreen all;
  for (int i = 0; i < kRows * kColumns; ++i)
    all.Poke(1, 1 + i, std::string(1, static_cast<char>(i & 0xFF)), static_cast<std::uint8_t>((i * 7) & 0xFF));
  Renderer fresh(caps_, GetParam().utf8);
  fresh.SetRepeatsAnyGlyph(GetParam().repeatsAnyGlyph);
  VtermTerminal terminal(kRows, kColumns, GetParam().utf8);
  terminal.Feed(fresh.Update(all));
  EXPECT_EQ(Mismatch(terminal, all, expect_), "");
  EXPECT_EQ(terminal.Scrolls(), 0);
}

TEST_P(RendererOnTerminal, RandomChangesKeepTheTerminalShowingTheModel) {
  std::mt19937 random(20240611);
  TextScreen model = MainMenuModel();
  Show(model);
  for (int step = 0; step < 800; ++step) {
    int changes = std::uniform_int_distribution<int>(1, 3)(random);
    for (int i = 0; i < changes; ++i) RandomChange(model, random);
    std::string bytes = renderer_.Update(model);
    if (caps_.colors >= 16) {
      ASSERT_EQ(bytes.find(caps_.sgr0), std::string::npos) << "pen reset at step " << step;
    }
    terminal_.Feed(bytes);
    ASSERT_EQ(Mismatch(terminal_, model, expect_), "") << "after step " << step << ": " << Escaped(bytes);
  }
  EXPECT_EQ(terminal_.Scrolls(), 0);
  EXPECT_EQ(renderer_.Update(model), "") << "nothing changed, nothing sent";
}

INSTANTIATE_TEST_SUITE_P(Terminals, RendererOnTerminal,
                         testing::Values(Terminal{"xterm-256color", true}, Terminal{"xterm-256color", false},
                                         Terminal{"xterm-256color", true, true}, Terminal{"xterm", true, true},
                                         Terminal{"tmux-256color", true}, Terminal{"tmux-256color", false},
                                         Terminal{"screen-256color", true}, Terminal{"xterm", true},
                                         Terminal{"xterm", false}, Terminal{"linux", true},
                                         Terminal{"linux", false}, Terminal{"vt220", true},
                                         Terminal{"vt220", false}),
                         TerminalName);

// Byte budgets: what the renderer sends for the common updates. Each test
// prints its figures.
TermCaps WithoutRepeat(TermCaps caps) {
  caps.rep.clear();
  return caps;
}

TEST(RendererBytes, FirstPaintOfTheMainMenu) {
  struct Budget {
    const char* what;
    TermCaps caps;
    std::size_t limit;
  };
  // Without bce nothing can be erased in a colour, so each of the 2,000
  // cells is written, 262 of them three-byte box glyphs: 2,524 bytes at least.
  // rep repeats blanks and underscores only, never the box glyphs (tmux
  // repeats no multi-byte glyph), so the edges cost three bytes a cell.
  const Budget budgets[] = {
      {"xterm-256color", Caps("xterm-256color"), 1650},
      {"xterm-256color without rep", WithoutRepeat(Caps("xterm-256color")), 1750},
      {"linux (bce, no rep)", Caps("linux"), 1750},
      {"screen-256color (no bce, no rep)", Caps("screen-256color"), 2900},
      {"tmux-256color (no bce, no rep)", Caps("tmux-256color"), 2900},
  };
  for (const Budget& budget : budgets) {
    Renderer renderer(budget.caps, true);
    std::string bytes = renderer.Update(MainMenuModel());
    std::printf("main menu, first paint, %s, UTF-8: %zu bytes\n", budget.what, bytes.size());
    EXPECT_LE(bytes.size(), budget.limit) << budget.what << ": " << Escaped(bytes);
  }
}

// tmux repeats only an ASCII character: a rep after a box glyph would leave
// the rest of the edge blank there.
TEST(RendererBytes, RepeatFollowsOnlyAnAsciiGlyph) {
  Renderer renderer(Caps("xterm-256color"), true);
  const std::string bytes = renderer.Update(MainMenuModel());
  int repeats = 0;
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
    std::size_t end = at + 2;
    while (end < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[end]))) ++end;
    if (end == at + 2 || end >= bytes.size() || bytes[end] != 'b') continue;
    ++repeats;
    ASSERT_GT(at, 0u);
    EXPECT_LT(static_cast<unsigned char>(bytes[at - 1]), 0x80) << "rep after a multi-byte glyph at byte " << at;
  }
  EXPECT_GT(repeats, 0) << "the blank and underscore runs are repeated";
}

// Where the terminal repeats any glyph, the box edges are repeated too: the
// first page then weighs about as much as its text.
TEST(RendererBytes, RepeatAfterAnyGlyphWhereTheTerminalRepeatsIt) {
  Renderer renderer(Caps("xterm-256color"), true);
  renderer.SetRepeatsAnyGlyph(true);
  const std::string bytes = renderer.Update(MainMenuModel());
  std::printf("main menu, first paint, xterm-256color, rep after any glyph: %zu bytes\n", bytes.size());
  EXPECT_LE(bytes.size(), 1000u) << Escaped(bytes);
  EXPECT_NE(bytes.find("\u2550\x1b["), std::string::npos) << "a double line repeated: " << Escaped(bytes);
}

TEST(RendererRepeat, WhichTerminalsRepeatAnyGlyph) {
  struct Case {
    const char* xtversion;
    const char* term;
    bool repeats;
  };
  const Case cases[] = {
      {"XTerm(379)", "xterm-256color", true},
      {"XTerm(390)", "xterm", true},
      {"XTerm(379)", "screen-256color", false},  // screen between: its own rep
      {"XTerm(379)", "tmux-256color", false},
      {"tmux 3.3a", "tmux-256color", false},  // tmux answers for itself
      {"tmux 3.3a", "xterm-256color", false},
      {"", "xterm-256color", false},  // no answer: nothing known
      {"kitty(0.26.5)", "xterm-kitty", false},
      {"XTer", "xterm", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RepeatsAnyGlyph(c.xtversion, c.term), c.repeats) << c.xtversion << " / " << c.term;
}

// Typing into a field: the glyph alone, the cursor then where the next one
// goes; and the cursor keys over the field.
TEST(RendererBytes, TypingAndCursorKeys) {
  for (const char* term : {"xterm-256color", "screen-256color", "linux", "vt220"}) {
    for (bool utf8 : {true, false}) {
      Renderer renderer(Caps(term), utf8);
      TextScreen model = MainMenuModel();
      model.SetColours(15, 0);
      model.Locate(20, 60, true);
      renderer.Update(model);
      model.Print("a");
      renderer.Update(model);
      model.Print("b");
      std::string typed = renderer.Update(model);
      model.Locate(20, model.CursorColumn() - 1);
      std::string left = renderer.Update(model);
      model.Locate(20, model.CursorColumn() + 1);
      std::string right = renderer.Update(model);
      std::printf("%s%s: typed character %zu bytes, Left %zu, Right %zu\n", term, utf8 ? " UTF-8" : "",
                  typed.size(), left.size(), right.size());
      EXPECT_EQ(typed, "b") << term;
      EXPECT_LE(left.size(), 3u) << term << ": " << Escaped(left);
      EXPECT_LE(right.size(), 3u) << term << ": " << Escaped(right);
    }
  }
}

// A field just drawn on a fresh page: the first glyph typed into it costs
// only its own bytes, and so does the way back from the cell past a full
// field, which lies outside it.
TEST(RendererBytes, FirstGlyphTypedIntoAFreshFieldAndBackFromPastAFullOne) {
  for (const char* term : {"xterm-256color", "screen-256color", "linux"}) {
    Renderer renderer(Caps(term), true);
    TextScreen model = MainMenuModel();  // ends in the legend's 7 on 0
    model.Poke(8, 60, "------", MakeAttribute(14, 0));
    model.Locate(8, 60, true);
    renderer.Update(model);
    model.Poke(8, 60, "1", MakeAttribute(14, 0));
    model.Locate(8, 61);
    EXPECT_EQ(renderer.Update(model), "1") << term;

    model.Poke(8, 61, "23456", MakeAttribute(14, 0));
    model.Locate(8, 66);  // just past the full field, over the blue page
    renderer.Update(model);
    model.Locate(8, 65);
    std::string left = renderer.Update(model);
    EXPECT_LE(left.size(), 3u) << term << ": " << Escaped(left);
  }
}

// Editing a field inside a box: a Backspace at the end of the text sends the
// one cell that changed, and a deletion or an insertion early in a long
// text shifts the rest with delete and insert (where the entry has them)
// instead of writing it again. The box edge right of the field, and the
// border right of the page, stay as they were.
TEST(RendererBytes, FieldEditsSendOnlyWhatChanged) {
  struct Setting {
    const char* term;
    int columns;
    char fill = '-';  // a blank: in the field's colour, whatever ich leaves in the cell it opens
  };
  const std::uint8_t field = MakeAttribute(14, 1);
  const std::string text = "NET CASH - 30 DAYS, OR SPECIAL TERMS";  // in a field of 40
  char fill = '-';
  auto show = [&fill](TextScreen& model, const std::string& cells, int cursor) {
    std::string padded = cells;
    padded.resize(40, fill);
    model.Poke(10, 20, padded, field);
    model.Locate(10, 20 + cursor, true);
  };
  for (const Setting& setting : {Setting{"xterm-256color", 80}, Setting{"xterm-256color", 101},
                                 Setting{"tmux-256color", 80}, Setting{"linux", 90}, Setting{"vt220", 80},
                                 Setting{"xterm-256color", 81}, Setting{"xterm-256color", 80, ' '},
                                 Setting{"tmux-256color", 101, ' '}}) {
    fill = setting.fill;
    TermCaps caps = Caps(setting.term);
    Expectation expect(caps, true);
    Renderer renderer(caps, true);
    renderer.SetSize(kRows, setting.columns);
    VtermTerminal terminal(kRows, setting.columns, true);
    TextScreen model = MainMenuModel();
    model.Poke(10, 19, "\xBA", MakeAttribute(15, 0));
    model.Poke(10, 60, "\xBA", MakeAttribute(15, 0));  // the box edge just right of the field
    show(model, text, static_cast<int>(text.size()));
    terminal.Feed(renderer.Update(model));
    ASSERT_EQ(Mismatch(terminal, model, expect), "") << setting.term;

    std::string now = text;
    for (int k = 0; k < 4; ++k) {  // Backspaces at the end
      now.pop_back();
      show(model, now, static_cast<int>(now.size()));
      std::string bytes = renderer.Update(model);
      terminal.Feed(bytes);
      ASSERT_EQ(Mismatch(terminal, model, expect), "") << setting.term << " Backspace " << k;
      EXPECT_LE(bytes.size(), 3u) << setting.term << " Backspace " << k << ": " << Escaped(bytes);
    }
    struct Edit {
      const char* what;
      int at;
      bool insert;
    };
    for (const Edit& edit : {Edit{"Del at 2", 2, false}, Edit{"typed at 3", 3, true}, Edit{"Del at 0", 0, false},
                             Edit{"typed at 0", 0, true}}) {
      if (edit.insert)
        now.insert(static_cast<std::size_t>(edit.at), 1, 'Q');
      else
        now.erase(static_cast<std::size_t>(edit.at), 1);
      show(model, now, edit.at + (edit.insert ? 1 : 0));
      std::string bytes = renderer.Update(model);
      terminal.Feed(bytes);
      ASSERT_EQ(Mismatch(terminal, model, expect), "")
          << setting.term << " " << setting.columns << ": " << edit.what;
      const std::size_t cellsChanged = now.size() - static_cast<std::size_t>(edit.at);
      EXPECT_LT(bytes.size(), cellsChanged) << setting.term << " " << edit.what << ": " << Escaped(bytes);
      const std::string shift = edit.insert ? (caps.ich1.empty() ? "\x1b[1@" : caps.ich1)
                                            : (caps.dch1.empty() ? "\x1b[1P" : caps.dch1);
      EXPECT_NE(bytes.find(shift), std::string::npos) << setting.term << " " << edit.what << ": " << Escaped(bytes);
    }
    EXPECT_EQ(terminal.Scrolls(), 0);
  }
}

TEST(RendererSize, LargerTerminalShowsTheScreenCentredInTheBorderColour) {
  for (const char* term : {"xterm-256color", "tmux-256color", "linux"}) {
    TermCaps caps = Caps(term);
    Expectation expect(caps, true);
    Renderer renderer(caps, true);
    renderer.SetSize(31, 101);
    VtermTerminal terminal(31, 101, true);
    std::mt19937 random(7);
    TextScreen model = MainMenuModel();
    terminal.Feed(renderer.Update(model));
    ASSERT_EQ(Mismatch(terminal, model, expect), "") << term;
    for (int step = 0; step < 200; ++step) {
      RandomChange(model, random);
      terminal.Feed(renderer.Update(model));
      ASSERT_EQ(Mismatch(terminal, model, expect), "") << term << " after step " << step;
    }
  }
}

// The main menu painted on an xterm of 80x25, as the start of a test.
class RendererOnTheMenu : public testing::Test {
 protected:
  RendererOnTheMenu() { terminal.Feed(renderer.Update(model)); }

  TermCaps caps = Caps("xterm-256color");
  Expectation expect{caps, true};
  Renderer renderer{caps, true};
  VtermTerminal terminal{kRows, kColumns, true};
  TextScreen model = MainMenuModel();
};

TEST_F(RendererOnTheMenu, SmallerTerminalShowsANoticeUntilResized) {

  struct Case {
    int rows, columns;
    std::string notice;
  };
  for (const Case& small : {Case{23, 80, "ztsetup needs a terminal of 80x24; this one is 80x23"},
                            Case{25, 79, "ztsetup needs a terminal of 80x24; this one is 79x25"},
                            Case{10, 30, "ztsetup needs a terminal of 80"}}) {
    terminal.Resize(small.rows, small.columns);
    renderer.SetSize(small.rows, small.columns);
    terminal.Feed(renderer.Update(model));
    for (int row = 0; row < small.rows; ++row) {
      std::string wanted = row == 0 ? small.notice : "";
      wanted.resize(static_cast<std::size_t>(small.columns), ' ');
      EXPECT_EQ(terminal.RowText(row), wanted) << small.columns << "x" << small.rows << " row " << row;
      EXPECT_EQ(terminal.Cell(row, 0).background, kDefaultTerminalColour);
    }
    EXPECT_FALSE(terminal.CursorVisible());
    model.Poke(5, 5, "still drawn into the model", 0x1E);
    EXPECT_EQ(renderer.Update(model), "") << "the notice stays";
  }
  terminal.Resize(kRows, kColumns);
  renderer.SetSize(kRows, kColumns);
  terminal.Feed(renderer.Update(model));
  EXPECT_EQ(Mismatch(terminal, model, expect), "");
}

// On 24 rows the page's rows 2 to 25 are shown, centred across a wider
// terminal, through random changes that leave row 1 blank in one colour; a
// page that writes anything else on row 1 gets the notice until it no
// longer does; a cursor there is not shown.
TEST(RendererSize, TwentyFourRowsShowAllButTheFirstRowWhileItIsPlain) {
  for (const char* term : {"xterm-256color", "tmux-256color", "linux", "vt220"}) {
    TermCaps caps = Caps(term);
    Expectation expect(caps, true);
    for (int columns : {80, 101}) {
      Renderer renderer(caps, true);
      renderer.SetSize(24, columns);
      VtermTerminal terminal(24, columns, true);
      std::mt19937 random(24);
      TextScreen model = MainMenuModel();
      ASSERT_TRUE(renderer.ShowsPage(model));
      terminal.Feed(renderer.Update(model));
      ASSERT_EQ(Mismatch(terminal, model, expect), "") << term << " " << columns;
      for (int step = 0; step < 200; ++step) {
        RandomChange(model, random);
        for (int column = 1; column <= kColumns; ++column) model.Poke(1, column, " ", MakeAttribute(7, 1));
        if (model.CursorRow() == 1) model.Locate(2, model.CursorColumn());
        terminal.Feed(renderer.Update(model));
        ASSERT_EQ(Mismatch(terminal, model, expect), "") << term << " " << columns << " after step " << step;
      }
      EXPECT_EQ(terminal.Scrolls(), 0);

      struct Spoiler {
        const char* what;
        int column;
        std::string text;
        std::uint8_t attribute;
      };
      for (const Spoiler& spoiler : {Spoiler{"a glyph", 40, "x", MakeAttribute(7, 1)},
                                     Spoiler{"another colour", 80, " ", MakeAttribute(0, 7)}}) {
        TextScreen spoilt = model;
        spoilt.Poke(1, spoiler.column, spoiler.text, spoiler.attribute);
        EXPECT_FALSE(renderer.ShowsPage(spoilt)) << spoiler.what;
        terminal.Feed(renderer.Update(spoilt));
        EXPECT_EQ(terminal.RowText(0).rfind("ztsetup needs a terminal of 80x25; this one is ", 0), 0u)
            << term << ": " << spoiler.what;
        terminal.Feed(renderer.Update(model));
        EXPECT_EQ(Mismatch(terminal, model, expect), "") << term << ": back from " << spoiler.what;
      }
      TextScreen cursorOnTop = model;  // as after the exit sequence's clear
      cursorOnTop.Locate(1, 10, true);
      EXPECT_TRUE(renderer.ShowsPage(cursorOnTop));
      terminal.Feed(renderer.Update(cursorOnTop));
      EXPECT_FALSE(terminal.CursorVisible()) << term << ": a cursor on the row left off";
    }
  }
}

// On a terminal of any size the kernel takes, the work and the memory follow
// the page: the copy of the terminal is the page's, the border a colour.
TEST(RendererSize, AbsurdSizesShowThePageCentred) {
  for (const char* term : {"xterm-256color", "linux"}) {
    TermCaps caps = Caps(term);
    Renderer renderer(caps, true);
    renderer.SetSize(65535, 65535);
    TextScreen model = MainMenuModel();
    std::string first = renderer.Update(model);
    EXPECT_LT(first.size(), 4000u) << term << ": cleared in the border colour, not written cell by cell";
    model.Locate(20, 60, true);
    renderer.Update(model);
    model.Print("a");
    EXPECT_EQ(renderer.Update(model), "a") << term;
  }
}

TEST_F(RendererOnTheMenu, InvalidateRepaintsEverything) {
  terminal.Feed("\x1b[0m\x1b[2J\x1b[?25hanother program was here");  // as after a suspend
  renderer.Invalidate();
  terminal.Feed(renderer.Update(model));
  EXPECT_EQ(Mismatch(terminal, model, expect), "");
}

// A terminal with auto margins and no newline glitch wraps as soon as its
// last column is written, and scrolls when that is the bottom-right cell.
// Emulated by a terminal one column wider: a cursor that reaches the extra
// column is taken to the next row, and on the last row it would scroll.
TEST(RendererWrap, TerminalThatWrapsAtOnceNeverScrolls) {
  for (bool canInsert : {true, false}) {
    TermCaps caps = Caps("xterm-256color");
    caps.xenl = false;
    if (!canInsert) caps.ich = caps.ich1 = "";
    Expectation expect(caps, true);
    Renderer renderer(caps, true);
    VtermTerminal terminal(kRows, kColumns + 1, true);
    std::mt19937 random(11);
    TextScreen model = MainMenuModel();
    for (int step = 0; step < 300; ++step) {
      model.Poke(kRows, kColumns - 1, std::string(1, static_cast<char>('A' + step % 26)), 0x1F);
      model.Poke(kRows, kColumns, std::string(1, static_cast<char>(step % 3 ? 'a' + step % 26 : ' ')), 0x2E);
      RandomChange(model, random);
      std::string bytes = renderer.Update(model);
      for (char byte : bytes) {
        terminal.Feed(std::string(1, byte));
        if (terminal.CursorColumn() < kColumns) continue;
        ASSERT_LT(terminal.CursorRow(), kRows - 1) << "would scroll at step " << step << ": " << Escaped(bytes);
        terminal.Feed("\r\n");
      }
      if (!canInsert) {
        // Without an insertion the bottom-right cell can only be erased.
        model.Poke(kRows, kColumns, " ", model.At(kRows, kColumns).attribute);
        terminal.Feed(renderer.Update(model));
      }
      ASSERT_EQ(Mismatch(terminal, model, expect, kRows, kColumns), "")
          << (canInsert ? "" : "no insertion, ") << "after step " << step << ": " << Escaped(bytes);
    }
  }
}

TEST(RendererCursor, ShapeAndVisibilityFollowTheModel) {
  struct Case {
    const char* term;
    std::string insert;    // steady block, or the Linux console's lower half
    std::string overtype;  // steady underline
  };
  for (const Case& c : {Case{"xterm-256color", "\x1b[2 q", "\x1b[4 q"}, Case{"tmux-256color", "\x1b[2 q", "\x1b[4 q"},
                        Case{"linux", "\x1b[?4c", "\x1b[?2c"}, Case{"vt220", "", ""}}) {
    TermCaps caps = Caps(c.term);
    Renderer renderer(caps, true);
    TextScreen model = MainMenuModel();
    model.Locate(20, 60, true);
    std::string first = renderer.Update(model);
    EXPECT_TRUE(first.ends_with(caps.cnorm + c.overtype)) << c.term << ": " << Escaped(first);
    model.SetCursorShape(CursorShape::kInsert);
    EXPECT_EQ(renderer.Update(model), c.insert) << c.term;
    model.SetCursorVisible(false);
    EXPECT_EQ(renderer.Update(model), caps.civis) << c.term;
    model.SetCursorVisible(true);
    // The Linux console's cnorm resets the size: the shape follows it again.
    EXPECT_EQ(renderer.Update(model), caps.cnorm + c.insert) << c.term;
    model.SetCursorShape(CursorShape::kOvertype);
    EXPECT_EQ(renderer.Update(model), c.overtype) << c.term;
  }
}

// libvterm takes DECSCUSR as a shape, and passes the Linux console's own
// sequence by as one it does not know.
TEST(RendererCursor, EmulatedShape) {
  struct Case {
    const char* term;
    CursorShape shape;
    int decscusr;         // VTERM_PROP_CURSORSHAPE: 1 block (also after reset), 2 underline
    std::string unknown;  // the last sequence libvterm did not know
  };
  for (const Case& c : {Case{"xterm-256color", CursorShape::kInsert, 1, ""},
                        Case{"xterm-256color", CursorShape::kOvertype, 2, ""},
                        Case{"linux", CursorShape::kInsert, 1, "?4c"}, Case{"linux", CursorShape::kOvertype, 1, "?2c"}}) {
    Renderer renderer(Caps(c.term), true);
    VtermTerminal terminal(kRows, kColumns, true);
    TextScreen model;
    model.SetCursorShape(c.shape == CursorShape::kInsert ? CursorShape::kOvertype : CursorShape::kInsert);
    terminal.Feed(renderer.Update(model));
    model.SetCursorShape(c.shape);
    terminal.Feed(renderer.Update(model));
    EXPECT_EQ(terminal.CursorShape(), c.decscusr) << c.term;
    const auto& unknown = terminal.UnknownSequences();
    EXPECT_EQ(unknown.empty() ? "" : unknown.back(), c.unknown) << c.term;
  }
}

// Numbers past int in an entry's motions and erasures leave those ways out:
// the page comes out as on the entry without them.
TEST(RendererHostileEntry, NumbersPastIntAreWaysTheTerminalLacks) {
  TermCaps caps = Caps("xterm-256color");
  caps.cuf = "\x1b[%p1%{99999999999}%+%dC";
  caps.hpa = "\x1b[%p1%{2147483647}%+%dG";
  caps.vpa = "\x1b[%{4294967296}%p1%+%dd";
  caps.ech = "\x1b[%p1%{2147483648}%-%dX";
  Renderer renderer(caps, true);
  VtermTerminal terminal(kRows, kColumns, true);
  const Expectation expect(caps, true);
  std::mt19937 random(20270102);
  TextScreen model = MainMenuModel();
  for (int step = 0; step < 200; ++step) {
    terminal.Feed(renderer.Update(model));
    ASSERT_EQ(Mismatch(terminal, model, expect), "") << "after step " << step;
    RandomChange(model, random);
  }
}

}  // namespace
}  // namespace zt::test
