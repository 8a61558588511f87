#include "platform/terminal_console.h"

#include "platform/hand_back.h"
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

bool TerminalConsole::Present() {
  bool sent = true;
  renderer_.Update(screen_, [this, &sent](std::string_view bytes) { sent = sent && Send(bytes); });
  return sent;
}

// Keys typed ahead are handled before anything is painted: the pages they
// pass through never reach the terminal, only the one that is left when
// they run out. While the terminal is too small for the page, a key is
// refused with the bell rather than kept: it would act on a page that the
// user cannot see, and might end a screen unseen once the page is back.
KeyPair TerminalConsole::NextKey() {
  for (;;) {
    if (!KeysWaiting()) {
      if (!Present()) throw SessionEnd{};
      WaitForBytes(-1);
    }
    std::optional<KeyPair> key = TakeKey();
    if (!key) continue;
    if (renderer_.ShowsPage(screen_)) return *key;
    Send(BellBytes(caps_));
  }
}

// Whether input is there to decode, already read or readable at once.
bool TerminalConsole::KeysWaiting() { return !pending_.empty() || WaitForBytes(0); }

std::optional<KeyPair> TerminalConsole::TakeKey() {
  while (!pending_.empty()) {
    Decoded decoded = decoder_.Decode(pending_);
    if (decoded.kind == Decoded::Kind::kNeedMore) {
      if (WaitForBytes(kEscDelayMs)) continue;
      decoded = decoder_.Decode(pending_, true);
    }
    pending_.erase(0, decoded.used);
    if (decoded.kind == Decoded::Kind::kKey) return decoded.key;
    if (decoded.kind == Decoded::Kind::kKeyboardReport) KeyboardProtocolAnswered();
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

// A refused key sounds at once; the page is brought up to date first only
// when no key waits behind it, so a burst of refused keys paints nothing
// until it is over.
void TerminalConsole::Sound(int hz, int ticks) {
  if (!KeysWaiting()) Present();
  Send(ToneBytes(caps_, hz, ticks));
}

void TerminalConsole::Bell() {
  if (!KeysWaiting()) Present();
  Send(BellBytes(caps_));
}

}  // namespace zt
