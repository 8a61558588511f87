// platform/tty/: the session on the terminal. It owns the terminal's line
// settings and modes, the start-up handshake, the hand-back, the signals
// and the sound, and puts the renderer and the key decoder to work. It may
// include render/, keys/, caps/ and the platform's own console, model,
// encodings and table of signals; nothing below it includes tty/.
//
// The PC console on a Unix terminal. The model is the truth: pages draw into
// it, and just before the program waits for a key, sounds or ends, the
// renderer brings the terminal up to date with it. Keys come from the
// terminal in raw mode through the key decoder.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/keys/key_decoder.h"
#include "platform/keys/key_reader.h"
#include "platform/render/renderer.h"
#include "platform/tty/terminal.h"
#include "platform/caps/terminal_caps.h"
#include "platform/tty/terminal_modes.h"
#include "platform/keys/terminal_replies.h"

namespace zt {

// Thrown from the key wait when the program must end: a signal asked for
// it, the terminal has gone (signal 0), or the user left with F10 from
// behind the too-small notice (quit). Deliberately no std::exception, so
// that nothing that handles the program's own errors catches it.
struct SessionEnd {
  int signal = 0;
  bool quit = false;
};

class TerminalConsole : public Console {
 public:
  TerminalConsole(const Terminal& terminal, TermCaps caps, TextEncoding encoding);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // Puts the terminal in raw mode and the program's modes, with the
  // hand-back armed, and asks the terminal about itself (see
  // terminal_handshake.h). False (errno set) when the terminal refuses raw
  // mode.
  bool Start();

  // Sends what the terminal lacks to show the model, then the sounds held
  // back; false when the terminal has gone. The first call waits a moment
  // for the terminal's answers first (kReplyWaitMs).
  bool Present();

  // What the terminal has told about itself: what came in time from the
  // first Present on, and what came later once it is there.
  const TerminalReplies& Replies() const { return replies_; }

  // Reads and drops the answers still due (see KeyReader::kAnswersDueMs),
  // so that none reaches whatever reads the terminal next, such as the
  // shell's prompt; for at most what is left of their window. A signal
  // that ends the program or a terminal that has gone throw SessionEnd.
  void DropDueAnswers();

  TextScreen& Screen() override { return screen_; }
  // The next key or paste: at once when one is waiting, else after
  // presenting. Resizes, stops and continues are dealt with while waiting;
  // a signal that ends the program, a terminal that has gone and F10 (or
  // its stand-in) behind the too-small notice throw SessionEnd.
  UserInput NextInput() override;
  // A refused key's sound is held while more input waits: the sounds of a
  // burst go out together, in one write, once it is over.
  void Sound(int hz, int ticks) override;
  void Bell() override;

 private:
  bool Enter(bool first);
  // Writes to the terminal with the signals that end the program let
  // through (see WritingToTerminal); false when the terminal has gone.
  // Where the bytes are no part of the page (modes, a bell, a tone) a false
  // may be let go: the next Present or wait for input finds the terminal
  // gone and ends the session.
  [[nodiscard]] bool Send(std::string_view bytes);
  void Ring(std::string_view bytes);
  std::optional<UserInput> TakeInput();
  bool InputWaiting();
  void AwaitReplies();
  void TakeReplies(std::string& typed);
  void TakeReply(const TerminalReply& reply);
  void UseReplies();
  void Rearm();
  bool WaitForBytes(int timeoutMs);
  bool AnswersDue() const;
  int DueMsLeft() const;
  int ReaderWaitMs() const;
  void HandleSignals();
  [[noreturn]] void TerminalGone();
  void KeyboardProtocolAnswered();
  void UpdateSize();

  const Terminal& terminal_;
  TermCaps caps_;
  KeyDecoder decoder_;
  KeyReader reader_;
  bool eightBitAlt_;  // plus-minus and degree are Alt-1 and Alt-0
  // Told what the answers have shown the terminal can do.
  Renderer renderer_;
  TextScreen screen_;
  termios original_{};
  std::string pending_;  // bytes read and not yet decoded
  TerminalReplies replies_;
  ModeChoices choices_;
  bool entered_ = false;
  bool repliesAwaited_ = false;
  bool awaiting_ = false;  // inside AwaitReplies or DropDueAnswers: a repaint waits for its end
  std::chrono::steady_clock::time_point asked_{};  // when the questions went out
  std::string colourShown_;  // the cursor colour the terminal has been sent
  std::string sounds_;  // held back while input waits
};

}  // namespace zt
