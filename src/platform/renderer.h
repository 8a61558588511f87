// Brings a terminal up to date with the PC screen model, sending only the
// difference from what the terminal shows now by the cheapest means its
// terminfo entry offers. Pure: it returns bytes and keeps its own copy of the
// terminal's cells, pen and cursor; it never writes to a file descriptor.
#pragma once

#include <memory>
#include <string>

#include "platform/terminal_caps.h"
#include "platform/text_screen.h"

namespace zt {

class Renderer {
 public:
  // utf8: the terminal takes UTF-8 (else line glyphs go through the
  // line-drawing set and the rest through their nearest ASCII).
  Renderer(TermCaps caps, bool utf8);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The terminal's size in cells. A change, and Invalidate, make the next
  // Update repaint everything: the PC screen centred in the border colour on
  // a larger terminal, a short notice on a smaller one.
  void SetSize(int rows, int columns);
  void Invalidate();

  // The bytes that make the terminal show the model.
  std::string Update(const TextScreen& model);

  // The bytes that put the pen, the character set and the cursor's
  // visibility and shape back to the terminal's defaults. Fixed for the
  // terminal, so a signal handler may write them without allocating.
  const std::string& RestoreBytes() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace zt
