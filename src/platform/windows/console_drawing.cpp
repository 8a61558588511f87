/*
 * Keeps a console screen buffer in step with the screen model. On the VT path the renderer's bytes
 * become UTF-16 and go out as text; on the cell path a new picture is compared with the last one
 * sent, and only the changed runs and the cursor are written. Both paths rely on remembered state,
 * which Invalidate forgets so that the next Draw sends everything.
 */
#include "platform/windows/console_drawing.h"

#include <string>

#include "platform/utf16.h"
#include "platform/windows/console_vt_caps.h"

namespace zt {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the console's wide characters are UTF-16 units");

bool WriteAll(HANDLE buffer, const std::u16string& text) {
  std::size_t done = 0;
  // Long text goes out in pieces, 20000 units as 16384 and 3616, and resumes after what the
  // console really took. A call that writes nothing counts as failure, or the loop would never
  // end.
  while (done < text.size()) {
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 1 << 14));
    if (!WriteConsoleW(buffer, reinterpret_cast<const wchar_t*>(text.data()) + done, size, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

}  // namespace

ConsoleDrawing::ConsoleDrawing(HANDLE buffer, bool vt)
    : buffer_(buffer), vt_(vt), renderer_(WindowsConsoleCaps(), true) {}

void ConsoleDrawing::SetSize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  renderer_.SetSize(rows, columns);
  Invalidate();
}

void ConsoleDrawing::Invalidate() {
  renderer_.Invalidate();
  // An empty picture differs in size from the wanted one, so ChangedSpans returns every row; size
  // 0 matches no cursor shape.
  shown_ = CellPicture{};
  cursorSize_ = 0;
}

bool ConsoleDrawing::ShowsPage(const TextScreen& model) const {
  if (vt_) return renderer_.ShowsPage(model);
  return PictureOf(model, rows_, columns_).showsPage;
}

// Each call converts its bytes alone, so a character split between two calls would come out as
// U+FFFD.
bool ConsoleDrawing::Write(std::string_view utf8) { return WriteAll(buffer_, Utf16FromUtf8(utf8)); }

bool ConsoleDrawing::Draw(const TextScreen& model) {
  if (!vt_) return DrawCells(model);
  bool sent = true;
  renderer_.Update(model, [this, &sent](std::string_view bytes) { sent = sent && Write(bytes); });
  return sent;
}

bool ConsoleDrawing::DrawCells(const TextScreen& model) {
  CellPicture wanted = PictureOf(model, rows_, columns_);
  for (const CellSpan& span : ChangedSpans(shown_, wanted)) {
    std::vector<CHAR_INFO> cells;
    for (int column = span.first; column <= span.last; ++column) {
      const ConsoleCell& cell = wanted.At(span.row, column);
      CHAR_INFO info{};
      info.Char.UnicodeChar = static_cast<WCHAR>(cell.character);
      info.Attributes = cell.attribute;
      cells.push_back(info);
    }
    const SHORT row = static_cast<SHORT>(span.row);
    SMALL_RECT region{static_cast<SHORT>(span.first), row, static_cast<SHORT>(span.last), row};
    const COORD size{static_cast<SHORT>(cells.size()), 1};
    // Returning here leaves shown_ as it was, so the next Draw finds the same cells still to send.
    if (!WriteConsoleOutputW(buffer_, cells.data(), size, COORD{0, 0}, &region)) return false;
  }
  // The cursor comes before shown_ is replaced, because PlaceCursor compares the wanted position
  // with the old one.
  const bool placed = PlaceCursor(wanted);
  shown_ = std::move(wanted);
  return placed;
}

// Hidden while it moves, so that it never shows where it is not wanted.
bool ConsoleDrawing::PlaceCursor(const CellPicture& wanted) {
  const unsigned size = CursorSize(wanted.shape);
  const bool moves = shown_.cells.empty() || shown_.cursorRow != wanted.cursorRow ||
                     shown_.cursorColumn != wanted.cursorColumn;
  if (!moves && size == cursorSize_ && wanted.cursorVisible == cursorVisible_) return true;
  CONSOLE_CURSOR_INFO hidden{size, FALSE};
  CONSOLE_CURSOR_INFO shown{size, wanted.cursorVisible ? TRUE : FALSE};
  const COORD at{static_cast<SHORT>(wanted.cursorColumn), static_cast<SHORT>(wanted.cursorRow)};
  if (!SetConsoleCursorInfo(buffer_, &hidden) || !SetConsoleCursorPosition(buffer_, at) ||
      !SetConsoleCursorInfo(buffer_, &shown))
    return false;
  cursorSize_ = size;
  cursorVisible_ = wanted.cursorVisible;
  return true;
}

std::string ConsoleDrawing::LeaveText() const {
  if (!vt_) return {};
  const TermCaps caps = WindowsConsoleCaps();
  return caps.Se + caps.cnorm + caps.sgr0;
}

// The console rings BEL, through VT or not, as long as its output is
// processed; the cursor stays where it is.
bool ConsoleDrawing::Ring(int bells) {
  // Stops a negative count from becoming a huge string length in the cast below.
  if (bells <= 0) return true;
  return WriteAll(buffer_, std::u16string(static_cast<std::size_t>(bells), u'\a'));
}

}  // namespace zt
