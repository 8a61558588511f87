/*
 * Lets libvterm play the terminal that receives a program's output. Feed passes bytes to its
 * parser, which calls back into Hooks before Feed returns; each hook gets the VtermTerminal as its
 * user pointer and records cursor properties, answers, scrolled lines or unknown sequences in it.
 * Cells and the cursor position are not stored here but asked of libvterm at each call.
 */
#include "support/vterm_terminal.h"

#include <vterm.h>

#include "platform/utf8.h"

namespace zt::test {
namespace {

int ColourIndex(const VTermColor& colour, bool foreground) {
  // Being the default is a flag beside the colour's own value, so it is tested first. An RGB
  // colour gives -2, which is neither the default (-1) nor a palette index.
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour))
    return kDefaultTerminalColour;
  return VTERM_COLOR_IS_INDEXED(&colour) ? colour.indexed.idx : -2;
}

}  // namespace

struct VtermTerminal::Hooks {
  static int TermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<VtermTerminal*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible_ = value->boolean != 0;
    if (prop == VTERM_PROP_CURSORSHAPE) self->cursorShape_ = value->number;
    if (prop == VTERM_PROP_CURSORBLINK) self->cursorBlinks_ = value->boolean != 0;
    return 1;
  }
  static void Output(const char* bytes, std::size_t length, void* user) {
    static_cast<VtermTerminal*>(user)->answers_.append(bytes, length);
  }
  // libvterm calls this once for each line that leaves the top of the screen, so a scroll by three
  // lines adds 3.
  static int PushLine(int, const VTermScreenCell*, void* user) {
    ++static_cast<VtermTerminal*>(user)->scrolls_;
    return 1;
  }
  static int UnknownCsi(const char* leader, const long args[], int count, const char* intermediate,
                        char command, void* user) {
    std::string sequence = leader ? leader : "";
    for (int i = 0; i < count; ++i) {
      if (i > 0) sequence += ';';
      // A parameter left out keeps its separator: a missing one followed by 5, with final byte x,
      // is recorded as ";5x".
      if (CSI_ARG_IS_MISSING(args[i])) continue;
      sequence += std::to_string(CSI_ARG(args[i]));
    }
    sequence += intermediate ? intermediate : "";
    sequence += command;
    static_cast<VtermTerminal*>(user)->unknown_.push_back(sequence);
    return 1;
  }
};

VtermTerminal::VtermTerminal(int rows, int columns, bool utf8)
    : vterm_(vterm_new(rows, columns)), rows_(rows), columns_(columns) {
  vterm_set_utf8(vterm_, utf8 ? 1 : 0);
  vterm_output_set_callback(vterm_, &Hooks::Output, this);
  screen_ = vterm_obtain_screen(vterm_);
  // libvterm keeps the pointer to this table, not a copy, so the table must outlive every
  // terminal; hence static. Callbacks not set here stay null.
  static const VTermScreenCallbacks screenCallbacks = [] {
    VTermScreenCallbacks callbacks{};
    callbacks.settermprop = &Hooks::TermProp;
    callbacks.sb_pushline = &Hooks::PushLine;
    return callbacks;
  }();
  static const VTermParserCallbacks fallbacks = [] {
    VTermParserCallbacks callbacks{};
    callbacks.csi = &Hooks::UnknownCsi;
    return callbacks;
  }();
  vterm_screen_set_callbacks(screen_, &screenCallbacks, this);
  // The reset must follow the callbacks: it reports the cursor's starting properties through
  // TermProp, and without that cursorShape_ would stay 0.
  vterm_screen_reset(screen_, 1);
  vterm_state_set_unrecognised_fallbacks(vterm_obtain_state(vterm_), &fallbacks, this);
}

// This frees the screen and the state too, which belong to the VTerm.
VtermTerminal::~VtermTerminal() { vterm_free(vterm_); }

void VtermTerminal::Feed(std::string_view bytes) { vterm_input_write(vterm_, bytes.data(), bytes.size()); }

void VtermTerminal::Resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vterm_, rows, columns);
}

VtermCell VtermTerminal::Cell(int row, int column) const {
  VTermScreenCell cell;
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
  VtermCell out;
  // An erased cell has 0 here and keeps the default blank. Only the first code point is taken, so
  // combining marks are dropped.
  if (cell.chars[0] != 0) out.glyph = cell.chars[0];
  out.foreground = ColourIndex(cell.fg, true);
  out.background = ColourIndex(cell.bg, false);
  out.bold = cell.attrs.bold != 0;
  out.reverse = cell.attrs.reverse != 0;
  return out;
}

std::string VtermTerminal::RowText(int row) const {
  std::string text;
  // Blanks at the end of the row stay in the text.
  for (int column = 0; column < columns_; ++column) AppendUtf8(text, Cell(row, column).glyph);
  return text;
}

int VtermTerminal::CursorRow() const {
  VTermPos position;
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.row;
}

int VtermTerminal::CursorColumn() const {
  VTermPos position;
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.col;
}

}  // namespace zt::test
