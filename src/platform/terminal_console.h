// The PC console on a Unix terminal. The model is the truth: pages draw into
// it, and just before the program waits for a key, sounds or ends, the
// renderer brings the terminal up to date with it. Keys come from the
// terminal in raw mode through the key decoder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/key_decoder.h"
#include "platform/renderer.h"
#include "platform/terminal.h"
#include "platform/terminal_caps.h"

namespace zt {

// Thrown from the key wait when the program must end: a signal asked for
// it, or the terminal has gone (signal 0). Deliberately no std::exception,
// so that nothing that handles the program's own errors catches it.
struct SessionEnd {
  int signal = 0;
};

class TerminalConsole : public Console {
 public:
  // How long the rest of a sequence may take after its ESC before the ESC is
  // taken for the Esc key (ncurses waits a whole second).
  static constexpr int kEscDelayMs = 25;

  TerminalConsole(const Terminal& terminal, TermCaps caps, TextEncoding encoding);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // Puts the terminal in raw mode and the program's modes, with the
  // hand-back armed. False (errno set) when the terminal refuses raw mode.
  bool Start();

  // Sends what the terminal lacks to show the model; false when the terminal
  // has gone.
  bool Present();

  TextScreen& Screen() override { return screen_; }
  // The next key: at once when one is waiting, else after presenting.
  // Resizes, stops and continues are dealt with while waiting; a signal that
  // ends the program and a terminal that has gone throw SessionEnd.
  KeyPair NextKey() override;
  void Sound(int hz, int ticks) override;
  void Bell() override;

 private:
  bool Enter(bool first);
  // Writes to the terminal with the signals that end the program let
  // through (see WritingToTerminal); false when the terminal has gone.
  bool Send(std::string_view bytes);
  std::optional<KeyPair> TakeKey();
  bool KeysWaiting();
  bool WaitForBytes(int timeoutMs);
  void HandleSignals();
  [[noreturn]] void TerminalGone();
  void KeyboardProtocolAnswered();
  void UpdateSize();

  const Terminal& terminal_;
  TermCaps caps_;
  KeyDecoder decoder_;
  Renderer renderer_;
  TextScreen screen_;
  termios original_{};
  std::string pending_;  // bytes read and not yet decoded
  bool entered_ = false;
  bool keyboardPushed_ = false;
};

}  // namespace zt
