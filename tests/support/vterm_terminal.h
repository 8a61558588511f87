// A terminal emulated by libvterm, for tests: feed it the bytes a program
// writes, then read back what a user would see in each cell and where the
// cursor is. Rows and columns are 0-based here, as on the terminal.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace zt::test {

inline constexpr int kDefaultTerminalColour = -1;

struct VtermCell {
  char32_t glyph = U' ';  // a cell never written reads as a blank
  int foreground = kDefaultTerminalColour;  // palette index 0-255, or the default
  int background = kDefaultTerminalColour;
  bool bold = false;
  bool reverse = false;
};

class VtermTerminal {
 public:
  VtermTerminal(int rows, int columns, bool utf8);
  ~VtermTerminal();
  VtermTerminal(const VtermTerminal&) = delete;
  VtermTerminal& operator=(const VtermTerminal&) = delete;

  void Feed(std::string_view bytes);
  void Resize(int rows, int columns);

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  VtermCell Cell(int row, int column) const;
  // The row's glyphs as UTF-8, for messages.
  std::string RowText(int row) const;
  int CursorRow() const;
  int CursorColumn() const;
  bool CursorVisible() const { return cursorVisible_; }
  // The shape DECSCUSR set (VTERM_PROP_CURSORSHAPE: 1 block, as after a
  // reset, 2 underline, 3 bar).
  int CursorShape() const { return cursorShape_; }
  bool CursorBlinks() const { return cursorBlinks_; }
  // What the emulator has answered since the last call (Primary Device
  // Attributes, DECRQSS ...), for the program under test to read.
  std::string TakeAnswers() { return std::exchange(answers_, {}); }
  // Control sequences libvterm does not know, such as the Linux console's
  // cursor size (CSI ? 4 c), each as its final byte after any leader and
  // parameters: "?4c".
  const std::vector<std::string>& UnknownSequences() const { return unknown_; }
  // The number of times the screen scrolled up, which no full-screen
  // program should ever make it do.
  int Scrolls() const { return scrolls_; }

 private:
  struct Hooks;  // libvterm's callbacks

  VTerm* vterm_;
  VTermScreen* screen_;
  int rows_;
  int columns_;
  bool cursorVisible_ = true;
  int cursorShape_ = 0;  // set by the reset
  bool cursorBlinks_ = false;
  std::string answers_;
  int scrolls_ = 0;
  std::vector<std::string> unknown_;
};

}  // namespace zt::test
