#include "platform/tty/terminal_console.h"

#include <algorithm>
#include <chrono>

#include "platform/keys/pc_keyboard.h"
#include "platform/tty/hand_back.h"
#include "platform/tty/signals.h"
#include "platform/tty/sound.h"
#include "platform/tty/terminal_handshake.h"

namespace zt {
namespace {

// The line's speed as the terminal's settings give it. A pseudo-terminal
// says 38400 or what the far end's terminal said over SSH; no speed (B0)
// says nothing.
bool SlowLine(const termios& settings) {
  const speed_t speed = cfgetospeed(&settings);
  return speed != B0 && speed <= B19200;
}

}  // namespace

TerminalConsole::TerminalConsole(const Terminal& terminal, TermCaps caps, TextEncoding encoding)
    : terminal_(terminal),
      caps_(std::move(caps)),
      decoder_(caps_, encoding),
      reader_(decoder_, caps_.PE),
      eightBitAlt_(AltMayArriveAsEightBit(caps_, {})),
      renderer_(caps_, encoding == TextEncoding::kUtf8) {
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
  TerminalModes modes = ModesFor(caps_, choices_);
  ArmHandBack(terminal_, original_, modes.leave);
  entered_ = true;
  if (first) asked_ = std::chrono::steady_clock::now();
  (void)Send(EnterBytes(modes, first ? HandshakeQueries(caps_) : std::string()));  // gone: found by Present
  colourShown_ = choices_.cursorColourSet;
  renderer_.Invalidate();
  return true;
}

void TerminalConsole::Rearm() { ArmHandBack(terminal_, original_, ModesFor(caps_, choices_).leave); }

// Before the first paint, the answers to the start-up questions, up to the
// last one or kReplyWaitMs after they were asked (kSlowLineReplyWaitMs on a
// slow line). Keys typed meanwhile stay, in order, for NextInput. A resize
// or a continue meanwhile is painted once the wait is over, with what the
// answers said.
void TerminalConsole::AwaitReplies() {
  using Clock = std::chrono::steady_clock;
  repliesAwaited_ = true;
  awaiting_ = true;
  const int waitMs = SlowLine(original_) ? kSlowLineReplyWaitMs : kReplyWaitMs;
  const Clock::time_point deadline = asked_ + std::chrono::milliseconds(waitMs);
  std::string typed;
  for (;;) {
    TakeReplies(typed);
    if (replies_.deviceAttributes) break;
    // Past the deadline, what has come already is still looked at once.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    const bool over = left <= 0;
    if (!WaitForBytes(over ? 0 : static_cast<int>(left))) break;
    if (over) {
      TakeReplies(typed);
      break;
    }
  }
  awaiting_ = false;
  pending_.insert(0, typed);
  UseReplies();
}

// Moves whatever is no answer from the front of pending_ to typed, as far
// as it decodes, and takes in the answers.
void TerminalConsole::TakeReplies(std::string& typed) {
  while (!pending_.empty()) {
    Decoded decoded = decoder_.Decode(pending_);
    if (decoded.kind == Decoded::Kind::kNeedMore) return;
    if (decoded.kind == Decoded::Kind::kReply) TakeReply(decoded.reply);
    else typed.append(pending_, 0, decoded.used);
    pending_.erase(0, decoded.used);
  }
}

// An answer may also come late, after the first paint. When the last one
// (Primary Device Attributes) comes so, the answers apply from the next
// paint on, as they would have to the first; an answer after it tells only
// about the way out.
void TerminalConsole::TakeReply(const TerminalReply& reply) {
  const bool last = reply.kind == TerminalReply::Kind::kDeviceAttributes && !replies_.deviceAttributes;
  replies_.Take(reply);
  if (reply.kind == TerminalReply::Kind::kKeyboardFlags) KeyboardProtocolAnswered();
  if (reply.kind == TerminalReply::Kind::kSecondaryAttributes &&
      HasTrait(IdentityOf(caps_, replies_), Trait::kCtrlArrowsOtherMode))
    decoder_ = KeyDecoder(caps_, decoder_.Encoding(), true);  // the reader reads on with it
  if (reply.kind == TerminalReply::Kind::kCursorStyle && entered_) {
    choices_.userCursorStyle = replies_.cursorStyle;
    Rearm();
  }
  if (last && repliesAwaited_ && !awaiting_) UseReplies();
}

void TerminalConsole::UseReplies() {
  TermCaps learnt = WithReplies(caps_, replies_);
  if (learnt.Ss != caps_.Ss) {
    caps_ = std::move(learnt);
    renderer_.SetCaps(caps_);
  }
  renderer_.SetRepeatsAnyGlyph(RepeatsAnyGlyph(replies_.version, caps_.name));
  eightBitAlt_ = AltMayArriveAsEightBit(caps_, replies_.version);
  choices_.userCursorStyle = replies_.cursorStyle;
  CursorColour colour = CursorColourFor(caps_, replies_);
  choices_.cursorColourSet = colour.set;
  choices_.cursorColourRestore = colour.restore;
  if (entered_) Rearm();
}

void TerminalConsole::UpdateSize() {
  TerminalSize size = terminal_.Size().value_or(TerminalSize{kRows, kColumns});
  renderer_.SetSize(size.rows, size.columns);
}

bool TerminalConsole::Send(std::string_view bytes) {
  WritingToTerminal writing;
  return terminal_.Write(bytes);
}

// The fields' cursor colour goes out with the first page that shows a
// cursor: the menus show none, and a page sent before the answers came
// could not have it.
bool TerminalConsole::Present() {
  if (!repliesAwaited_) AwaitReplies();
  bool sent = true;
  if (screen_.CursorVisible() && colourShown_ != choices_.cursorColourSet) {
    sent = Send(choices_.cursorColourSet);
    colourShown_ = choices_.cursorColourSet;
  }
  renderer_.Update(screen_, [this, &sent](std::string_view bytes) { sent = sent && Send(bytes); });
  if (!sounds_.empty()) {
    sent = sent && Send(sounds_);
    sounds_.clear();
  }
  return sent;
}

// Input typed ahead is handled before anything is painted: the pages it
// passes through never reach the terminal, only the one that is left when
// it runs out. While the terminal is too small for the page, a key or a
// paste is refused with the bell rather than kept: it would act on a page
// that the user cannot see, and might end a screen unseen once the page is
// back. Only F10 (and what stands in for it) gets through, as the way out
// for a user whose terminal cannot be made larger: it ends the program at
// once, as F10 at the main menu does, and nothing is saved. The terminal's
// answers to the start-up questions are taken first, so that none is read
// here as typing.
UserInput TerminalConsole::NextInput() {
  if (!repliesAwaited_) AwaitReplies();
  for (;;) {
    if (!InputWaiting()) {
      if (!Present()) throw SessionEnd{};
      // Whatever the reader holds open ends when its wait runs out.
      if (!WaitForBytes(ReaderWaitMs())) reader_.TimeRanOut(pending_);
    }
    std::optional<UserInput> input = TakeInput();
    if (!input) continue;
    if (renderer_.ShowsPage(screen_)) return *input;
    if (!input->paste && input->key == KeyPair{0, scan::kF10}) {
      (void)Send(sounds_);  // the refused keys before it still ring; gone or not, the program ends
      throw SessionEnd{0, true};
    }
    sounds_ += BellBytes(caps_);
  }
}

// Whether input is there to decode, already read or readable at once.
bool TerminalConsole::InputWaiting() { return !pending_.empty() || WaitForBytes(0); }

// The next key or paste from what is read; nothing once the bytes are used
// up and the reader waits for nothing. Every pass takes bytes, or waits
// for them with a time limit that ends what the reader holds open, so no
// bytes can hold it in a loop.
std::optional<UserInput> TerminalConsole::TakeInput() {
  for (;;) {
    reader_.SetAnswersDue(AnswersDue());
    if (std::optional<TerminalInput> input = reader_.Next(pending_)) {
      switch (input->kind) {
        case TerminalInput::Kind::kKey: return UserInput{eightBitAlt_ ? EightBitAltStandIn(input->key) : input->key};
        case TerminalInput::Kind::kPaste: return UserInput{{}, std::move(input->paste)};
        case TerminalInput::Kind::kRefused: Bell(); break;
        case TerminalInput::Kind::kReply: TakeReply(input->reply); break;
      }
      continue;
    }
    const int waitMs = ReaderWaitMs();
    if (waitMs < 0) return std::nullopt;
    // The rest of what may be an answer can be long in coming, and nothing
    // typed can be behind it yet: the page goes out meanwhile.
    if (reader_.Waiting() == KeyReader::Wait::kAnswers && !Present()) throw SessionEnd{};
    if (!WaitForBytes(waitMs)) reader_.TimeRanOut(pending_);
  }
}

bool TerminalConsole::AnswersDue() const {
  return !replies_.deviceAttributes &&
         std::chrono::steady_clock::now() < asked_ + std::chrono::milliseconds(KeyReader::kAnswersDueMs);
}

int TerminalConsole::DueMsLeft() const {
  const auto left = asked_ + std::chrono::milliseconds(KeyReader::kAnswersDueMs) - std::chrono::steady_clock::now();
  return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(
      std::chrono::ceil<std::chrono::milliseconds>(left).count(), 0, KeyReader::kAnswersDueMs));
}

// How long the reader's wait lasts from now; a wait for the rest of what
// may be an answer, as long as answers are due.
int TerminalConsole::ReaderWaitMs() const {
  const KeyReader::Wait wait = reader_.Waiting();
  return wait == KeyReader::Wait::kAnswers ? DueMsLeft() : KeyReader::WaitMs(wait);
}

// Keys typed meanwhile go with the answers: the program has ended.
void TerminalConsole::DropDueAnswers() {
  awaiting_ = true;
  for (;;) {
    reader_.SetAnswersDue(true);
    if (std::optional<TerminalInput> input = reader_.Next(pending_)) {
      if (input->kind == TerminalInput::Kind::kReply) TakeReply(input->reply);
      continue;
    }
    if (!AnswersDue()) break;
    const int waitMs = ReaderWaitMs();
    if (!WaitForBytes(waitMs < 0 ? DueMsLeft() : std::min(waitMs, DueMsLeft()))) reader_.TimeRanOut(pending_);
  }
  awaiting_ = false;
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
  if (awaiting_) return;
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
  if (choices_.keyboardPushed || !entered_) return;
  choices_.keyboardPushed = true;
  (void)Send(KeyboardProtocolOn());  // gone: found by the next wait
  Rearm();
}

// The page is brought up to date before a sound only when no key waits
// behind it, so a burst of refused keys paints nothing until it is over,
// and then sounds its bells in one write rather than one write each.
void TerminalConsole::Ring(std::string_view bytes) {
  sounds_ += bytes;
  if (!InputWaiting()) Present();
}

void TerminalConsole::Sound(int hz, int ticks) { Ring(ToneBytes(caps_, hz, ticks)); }

void TerminalConsole::Bell() { Ring(BellBytes(caps_)); }

}  // namespace zt
