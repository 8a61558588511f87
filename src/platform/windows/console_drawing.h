// Brings the console window up to date with the PC screen model, by one of
// two ways chosen at start: VT sequences from the renderer, where the
// console takes them, or the console's own cells. Either sends only what
// changed since the last time.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/render/renderer.h"
#include "platform/text_screen.h"
#include "platform/windows/console_cells.h"

namespace zt {

class ConsoleDrawing {
 public:
  // buffer: the program's own screen buffer; vt: its VT processing is on.
  ConsoleDrawing(HANDLE buffer, bool vt);

  bool DrawsWithVt() const { return vt_; }

  // The window's size in cells; SetSize and Invalidate make the next Draw
  // paint everything.
  void SetSize(int rows, int columns);
  void Invalidate();

  // Whether the window shows the model's page (else the size notice).
  bool ShowsPage(const TextScreen& model) const;

  // Sends what the window lacks to show the model; false when the console
  // has gone.
  bool Draw(const TextScreen& model);
  // Rings the bell that many times, in one write.
  bool Ring(int bells);

  // What the hand-back writes to the buffer before it leaves it: on the VT
  // path, the user's cursor style and the cursor shown; nothing on the
  // cell path, whose cursor belongs to the buffer.
  std::string LeaveText() const;

 private:
  bool Write(std::string_view utf8);
  bool DrawCells(const TextScreen& model);
  bool PlaceCursor(const CellPicture& wanted);

  HANDLE buffer_;
  bool vt_;
  Renderer renderer_;
  int rows_ = kRows;
  int columns_ = kColumns;
  CellPicture shown_;  // the cell path's copy of the window; empty: unknown
  unsigned cursorSize_ = 0;  // as last set; 0: unknown
  bool cursorVisible_ = false;
};

}  // namespace zt
