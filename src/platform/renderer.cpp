/*
 * Builds one string that repaints the terminal from the model: pen reset and clear, then 25 rows
 * of 80 cells, then the cursor's position and visibility. Only the capabilities, the encoding and
 * the size are kept between calls, and the size is 25x80 until SetSize gives another.
 */
#include "platform/renderer.h"

#include "platform/cp437.h"

namespace zt {
namespace {

// Three bytes are the most it produces, enough up to U+FFFF: U+2588 becomes E2 96 88.
std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The PC has blue in bit 0 and red in bit 2, ANSI the reverse, so those two swap while green and
// the intensity bit stay: 12, light red, becomes 9.
int AnsiColour(int pc) { return (pc & 8) | ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2); }

}  // namespace

struct Renderer::State {
  TermCaps caps;
  bool utf8;
  int rows = kRows;
  int columns = kColumns;
};

Renderer::Renderer(TermCaps caps, bool utf8) : state_(std::make_unique<State>()) {
  state_->caps = std::move(caps);
  state_->utf8 = utf8;
}

Renderer::~Renderer() = default;

void Renderer::SetSize(int rows, int columns) {
  state_->rows = rows;
  state_->columns = columns;
}

void Renderer::Invalidate() {}

// A first, plain version: every Update repaints the whole screen.
std::string Renderer::Update(const TextScreen& model) {
  const TermCaps& caps = state_->caps;
  std::string out = caps.sgr0 + caps.clear;
  if (state_->rows < kRows || state_->columns < kColumns) {
    out += "ztsetup needs a terminal of 80x25; this one is " + std::to_string(state_->columns) +
           "x" + std::to_string(state_->rows);
    return out;
  }
  int top = (state_->rows - kRows) / 2;
  int left = (state_->columns - kColumns) / 2;
  for (int row = 1; row <= kRows; ++row) {
    // Each row is addressed on its own, since on a wider terminal its 80 cells end before the
    // right edge.
    out += FormatCap(caps.cup, top + row - 1, left);
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = model.At(row, column);
      int fg = cell.attribute & 0x0F;
      int bg = (cell.attribute >> 4) & 0x07;
      if (caps.colors >= 16) {
        out += FormatCap(caps.setaf, AnsiColour(fg)) + FormatCap(caps.setab, AnsiColour(bg));
      } else if (caps.colors >= 8) {
        // This drops the bold of the cell before but clears the colours too, so it goes first and
        // both colours follow. Foreground 12 becomes bold plus colour 1.
        out += caps.sgr0;
        if (fg & 8) out += caps.bold;
        out += FormatCap(caps.setaf, AnsiColour(fg & 7)) + FormatCap(caps.setab, AnsiColour(bg));
      }
      char32_t glyph = Cp437ToUnicode(cell.glyph);
      out += state_->utf8 ? Utf8(glyph) : std::string(1, Cp437ToAscii(cell.glyph));
    }
  }
  out += FormatCap(caps.cup, top + model.CursorRow() - 1, left + model.CursorColumn() - 1);
  out += model.CursorVisible() ? caps.cnorm : caps.civis;
  return out;
}

}  // namespace zt
