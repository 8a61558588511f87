// platform/render/: the renderer, from the PC screen model to the bytes
// that bring a terminal up to date. It may include caps/ and the model and
// encodings (text_screen, cp437, utf8, locale_encoding); never tty/ or keys/.
//
// Brings a terminal up to date with the PC screen model, sending only the
// difference from what the terminal shows now by the cheapest means its
// terminfo entry offers. Pure: it returns bytes and keeps its own copy of the
// terminal's cells, pen and cursor; it never writes to a file descriptor.
//
// What the bytes rely on and avoid:
// - The pen is never reset between updates; it is changed only where it
//   differs from what the next cell needs (of a blank only the background).
// - Every CP437 byte goes out as a printable glyph, never as a control.
// - A bare LF is sent only from column 0, or followed by an absolute
//   column (hpa), so the bytes mean the same whether or not the tty turns
//   LF into CR LF (ONLCR).
// - rep repeats a glyph of one byte (ASCII, or a line-drawing character);
//   a multi-byte UTF-8 glyph only when told that the terminal repeats any
//   glyph (xterm and libvterm do, tmux does nothing then). Other forms of
//   rep than "char, then count" are not used.
// - el, ech and clear are used for coloured blanks only where the terminal
//   has bce; elsewhere only in the default colours.
// - Nothing ever wraps off the last row: after the last column of an am+xenl
//   terminal only absolute motion follows; on one with am and no xenl the
//   bottom-right cell is written one to the left and shifted in with an
//   insertion (ich1/ich), or erased when blank, and left alone when the
//   terminal can do neither.
// - The blink bit of an attribute is not shown.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/caps/terminal_caps.h"
#include "platform/text_screen.h"

namespace zt {

// Whether the terminal's rep repeats a multi-byte glyph correctly, from its
// answer to XTVERSION (empty when none came) and TERM: xterm itself does; a
// multiplexer between it and us may not (tmux repeats nothing after such a
// glyph, and answers XTVERSION itself), so a TERM of screen or tmux never.
bool RepeatsAnyGlyph(std::string_view xtversion, std::string_view term);

class Renderer {
 public:
  // utf8: the terminal takes UTF-8 (else line glyphs go through the
  // line-drawing set and the rest through their nearest ASCII).
  Renderer(TermCaps caps, bool utf8);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The terminal's size in cells (80x25 until told): the PC screen centred
  // in the border colour on a larger terminal, a short notice on a smaller
  // one. SetSize, and Invalidate (for when something else may have written
  // to the terminal, as after a suspend), make the next Update repaint
  // everything from a reset pen.
  void SetSize(int rows, int columns);
  void Invalidate();

  // Whether rep may follow a multi-byte glyph (off until told); see
  // RepeatsAnyGlyph.
  void SetRepeatsAnyGlyph(bool repeats);

  // The terminal's capabilities as its answers completed them (a cursor
  // style learnt): what it shows stays known, only the ways to change it
  // differ.
  void SetCaps(TermCaps caps);

  // Whether the terminal shows the model's page (else the size notice).
  bool ShowsPage(const TextScreen& model) const;

  // The bytes that make the terminal show the model; empty when it does.
  std::string Update(const TextScreen& model);
  // The same, handed to send in pieces: the border of a terminal that cannot
  // erase in colour goes row by row, so that no size of terminal makes the
  // bytes pile up here.
  using Output = std::function<void(std::string_view)>;
  void Update(const TextScreen& model, const Output& send);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace zt
