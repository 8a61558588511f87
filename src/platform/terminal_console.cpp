#include "platform/terminal_console.h"

#include "platform/hand_back.h"
#include "platform/signals.h"
#include "platform/sound.h"
#include "platform/terminal_modes.h"

namespace zt {

TerminalConsole::TerminalConsole(const Terminal& terminal, TermCaps caps, TextEncoding encoding)
    : terminal_(terminal),
      caps_(std::move(caps)),
      decoder_(caps_, encoding),
      renderer_(caps_, encoding == TextEncoding::kUtf8) {
  screen_.SetMonochrome(caps_.colors < 8);
}

TerminalConsole::~TerminalConsole() { HandBack(); }

bool TerminalConsole::Start() {
  if (!terminal_.ReadSettings(original_)) return false;
  if (!Enter(true)) return false;
  UpdateSize();
  return true;
}

// Raw mode first, then the hand-back armed, so that from here on every way
// out undoes what follows.
bool TerminalConsole::Enter(bool first) {
  if (!terminal_.ApplySettings(RawSettings(original_))) return false;
  TerminalModes modes = ModesFor(caps_, keyboardPushed_);
  ArmHandBack(terminal_, original_, modes.leave);
  entered_ = true;
  Send(modes.enter + (first ? KeyboardProtocolQuery(caps_) : std::string()));
  renderer_.Invalidate();
  return true;
}

void TerminalConsole::UpdateSize() {
  TerminalSize size = terminal_.Size().value_or(TerminalSize{kRows, kColumns});
  renderer_.SetSize(size.rows, size.columns);
}

bool TerminalConsole::Send(std::string_view bytes) {
  WritingToTerminal writing;
  return terminal_.Write(bytes);
}

bool TerminalConsole::Present() { return Send(renderer_.Update(screen_)); }

KeyPair TerminalConsole::NextKey() {
  if (!Present()) throw SessionEnd{};
  for (;;) {
    if (auto key = TakeKey()) return *key;
    WaitForBytes(-1);
  }
}

std::optional<KeyPair> TerminalConsole::TakeKey() {
  while (!pending_.empty()) {
    Decoded decoded = decoder_.Decode(pending_, false, afterOverlong_);
    if (decoded.kind == Decoded::Kind::kNeedMore) {
      if (WaitForBytes(kEscDelayMs)) continue;
      decoded = decoder_.Decode(pending_, true, afterOverlong_);
    }
    pending_.erase(0, decoded.used);
    afterOverlong_ = decoded.kind == Decoded::Kind::kOverlong;
    if (decoded.kind == Decoded::Kind::kKey) return decoded.key;
    if (decoded.kind == Decoded::Kind::kKeyboardReport) KeyboardProtocolAnswered();
    if (decoded.kind == Decoded::Kind::kRefused) Bell();
  }
  return std::nullopt;
}

// True when bytes came, false when the time ran out.
bool TerminalConsole::WaitForBytes(int timeoutMs) {
  for (;;) {
    switch (terminal_.Read(pending_, timeoutMs, WaitSignalMask())) {
      case Terminal::ReadResult::kData: return true;
      case Terminal::ReadResult::kTimedOut: return false;
      case Terminal::ReadResult::kGone: TerminalGone();
      case Terminal::ReadResult::kInterrupted: HandleSignals(); break;
    }
  }
}

void TerminalConsole::HandleSignals() {
  PendingSignals pending = TakePendingSignals();
  if (pending.end != 0) throw SessionEnd{pending.end};
  if (pending.stop) {
    HandBack();
    entered_ = false;
    StopUntilContinued();
    if (!Enter(false)) throw SessionEnd{};
    // The SIGCONT that woke us waits, blocked, for the next key wait; take
    // it now, so that this one repaint serves it.
    DeliverPendingSignals();
    PendingSignals later = TakePendingSignals();
    if (later.end != 0) throw SessionEnd{later.end};
  }
  if (pending.resume && entered_) {
    // Whoever stopped the program may have changed the line settings.
    terminal_.ApplySettings(RawSettings(original_));
  }
  if (!pending.Any()) return;
  // Even at the same size the terminal may have lost cells: two resizes
  // (smaller, then back) raise one flag.
  renderer_.Invalidate();
  UpdateSize();
  if (!Present()) throw SessionEnd{};
}

// A hang-up often comes with SIGHUP: if a signal is on its way, it ends the
// program; otherwise the terminal has simply gone.
void TerminalConsole::TerminalGone() {
  DeliverPendingSignals();
  if (int signal = TakePendingSignals().end; signal != 0) throw SessionEnd{signal};
  throw SessionEnd{};
}

// The terminal has the kitty keyboard protocol: switch it on, once, and
// see that the hand-back switches it off.
void TerminalConsole::KeyboardProtocolAnswered() {
  if (keyboardPushed_ || !entered_) return;
  keyboardPushed_ = true;
  Send(KeyboardProtocolOn());
  ArmHandBack(terminal_, original_, ModesFor(caps_, true).leave);
}

void TerminalConsole::Sound(int hz, int ticks) {
  Present();
  Send(ToneBytes(caps_, hz, ticks));
}

void TerminalConsole::Bell() {
  Present();
  Send(BellBytes(caps_));
}

}  // namespace zt
