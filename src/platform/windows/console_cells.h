// The console's own cells, for a console without VT sequences (conhost
// before Windows 10, or with its legacy mode set): the PC screen as
// WriteConsoleOutputW takes it. Its cells hold exactly what the model
// does: a character and an attribute with the PC's bit order (blue 1,
// green 2, red 4, bright 8; the background the same, shifted by 4). The
// page stands as the renderer places it on a terminal: centred in the
// border colour, or the notice of the size needed. Pure, and free of the
// system's headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/text_screen.h"

namespace zt {

// Where the cell at row and column is in a row-by-row vector of rows that
// many columns wide, worked out in the vector's own width.
inline std::size_t CellIndex(int row, int columns, int column) {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
}

struct ConsoleCell {
  char16_t character = u' ';
  std::uint16_t attribute = 0x07;
  bool operator==(const ConsoleCell&) const = default;
};

// What a console window of rows x columns should show.
struct CellPicture {
  int rows = 0;
  int columns = 0;
  std::vector<ConsoleCell> cells;  // row by row
  int cursorRow = 0;  // 0-based, in the window
  int cursorColumn = 0;
  bool cursorVisible = false;
  CursorShape shape = CursorShape::kOvertype;
  bool showsPage = false;  // else the size notice
  const ConsoleCell& At(int row, int column) const {
    return cells[CellIndex(row, columns, column)];
  }
};

CellPicture PictureOf(const TextScreen& model, int rows, int columns);

// A run of changed cells on one row: columns first to last, 0-based.
struct CellSpan {
  int row = 0;
  int first = 0;
  int last = 0;
  bool operator==(const CellSpan&) const = default;
};

// The runs that bring a window showing shown up to wanted: one for each row
// that differs, from its first changed cell to its last; every row when the
// sizes differ.
std::vector<CellSpan> ChangedSpans(const CellPicture& shown, const CellPicture& wanted);

// CONSOLE_CURSOR_INFO's size, in percent of the cell: insert a block, as
// the Unix terminals show it, overtype an underline, the console's own.
inline constexpr unsigned kInsertCursorSize = 100;
inline constexpr unsigned kOvertypeCursorSize = 25;
unsigned CursorSize(CursorShape shape);

}  // namespace zt
