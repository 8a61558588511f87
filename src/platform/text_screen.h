// The 25x80 PC text screen as a model: the single truth that every page draws
// into. The terminal is only a view of it (see renderer.h), so everything here
// is deterministic and needs no terminal.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

// One character cell: a code page 437 byte and a PC attribute
// (foreground bits 0-3, background bits 4-6, blink bit 7).
struct Cell {
  std::uint8_t glyph = ' ';
  std::uint8_t attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

// The shapes the line editor shows: insert as a lower-half block, overtype as
// an underline (also the PC's shape after power-on).
enum class CursorShape : std::uint8_t { kOvertype, kInsert };

constexpr std::uint8_t MakeAttribute(int foreground, int background) {
  return static_cast<std::uint8_t>((foreground & 0x0F) | ((background & 0x07) << 4));
}

class TextScreen {
 public:
  TextScreen();

  // Colours in force for clearing and for writing at the cursor.
  void SetColours(int foreground, int background);
  void SetColours(int foreground, int background, int border);
  int Border() const { return border_; }
  std::uint8_t Attribute() const { return MakeAttribute(foreground_, background_); }

  // Blanks every cell in the colours in force; the cursor goes to row 1, column 1.
  void Clear();

  // Rows 1-25, columns 1-80. Visibility is kept unless given.
  void Locate(int row, int column);
  void Locate(int row, int column, bool visible);

  // Writes each byte at the cursor in the colours in force and moves the
  // cursor right. Never scrolls: bytes that would fall past column 80 are
  // dropped and the cursor then rests just past the row (column 81).
  void Print(std::string_view text);

  // Writes a run of cells in reading order from (row, column), wrapping to
  // the next row; cells past the last row are dropped. Cursor and colours
  // in force stay as they are.
  void Poke(int row, int column, std::string_view text, std::uint8_t attribute);

  int CursorRow() const { return cursorRow_; }
  int CursorColumn() const { return cursorColumn_; }
  bool CursorVisible() const { return cursorVisible_; }
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }
  CursorShape Shape() const { return shape_; }
  void SetCursorShape(CursorShape shape) { shape_ = shape; }

  const Cell& At(int row, int column) const { return cells_[Index(row, column)]; }

 private:
  static int Index(int row, int column) { return (row - 1) * kColumns + (column - 1); }

  std::array<Cell, kRows * kColumns> cells_;
  int foreground_ = 7;
  int background_ = 0;
  int border_ = 0;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool cursorVisible_ = true;
  CursorShape shape_ = CursorShape::kOvertype;
};

}  // namespace zt
