// The keys, pastes and answers in the bytes a terminal sends, read as a
// stream. The bytes may come in any pieces: what one piece leaves open (the
// rest of a key, a sequence, a string or a paste) is carried into the next,
// and what stays open is ended when the wait that the reader names runs
// out. The reader keeps a bounded number of bytes whatever comes, and has
// no clock: the caller waits and tells it when a wait ran out, so every
// timing can be tested without one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keys/bracketed_paste.h"
#include "platform/keys/key_decoder.h"

namespace zt {

struct TerminalInput {
  enum class Kind : std::uint8_t {
    kKey,      // key
    kRefused,  // a typed character that code page 437 lacks, refused as a refused key is
    kReply,    // the terminal answered a question: reply
    kPaste,    // a bracketed paste: paste, its characters
  };
  Kind kind = Kind::kKey;
  KeyPair key = {};
  TerminalReply reply = {};
  std::u32string paste = {};
  bool operator==(const TerminalInput&) const = default;
};

class KeyReader {
 public:
  // How long to wait for more bytes before calling TimeRanOut.
  enum class Wait : std::uint8_t {
    kNothing,    // nothing is open: for as long as it takes
    kRestOfKey,  // the rest of a key or sequence, which comes with its start: the lone-Esc wait
    kSplitKey,   // the rest of a key whose start the lone-Esc wait took alone
    kSilence,    // the rest of a string or a paste
    kAnswers,    // the rest of a key or sequence while answers are due: until they no longer are
  };

  // Cursor keys and the like are sent in one write, so what is still to
  // come after this long is no part of the Esc before it, and a user's Esc
  // acts with no delay anyone notices (ncurses waits a whole second).
  static constexpr int kEscDelayMs = 25;
  // A key whose bytes a slow link (SSH over a poor line) split by more than
  // the lone-Esc wait: its Esc has acted, and a rest that comes within this
  // long of the last byte, and makes a key sequence with what came before,
  // is skipped rather than typed. 40 ms and 100 ms splits are common on
  // such lines; much longer, and a user's Esc followed at once by typing
  // that happens to spell a sequence's rest ("OA", "[B") would be lost.
  static constexpr int kSplitKeyMs = 150;
  // A paste or a terminal's answer that stops without its end mark ends
  // after this much silence, as if the mark had come. A terminal writes a
  // paste or an answer without a pause, and the kernel and TCP deliver it
  // back to back; one lost packet costs 200 ms to a few hundred before it
  // is sent again. A second is past that, yet short enough for the user
  // whose next key must act.
  static constexpr int kSilenceMs = 1000;

  // How long a wait lasts in milliseconds; -1 for kNothing. kAnswers
  // lasts as long as the caller's window for the answers stays open, which
  // this gives the longest of (kAnswersDueMs).
  static int WaitMs(Wait wait);

  // The terminal's answers to the start-up questions are due from the
  // first question until the last answer has come, and for at most this
  // long after the questions went out. An answer that a slow line cuts
  // after its ESC or its introducer would, after the lone-Esc wait, be
  // taken for Esc or Alt and its rest typed; while answers are due such a
  // start waits for its rest instead. A user's Esc or Alt in that window
  // acts when it closes: late, never lost. Two seconds is past any round
  // trip a dealer's line has, and short enough for the user who pressed
  // Esc.
  static constexpr int kAnswersDueMs = 2000;

  // Whether answers are due now; the caller knows the clock and the
  // answers, and says so before each Next.
  void SetAnswersDue(bool due) { answersDue_ = due; }

  // pasteEnd: the terminal entry's PE, or empty for CSI 201 ~.
  KeyReader(const KeyDecoder& decoder, std::string_view pasteEnd);

  // The next input from the front of bytes, which it takes from them.
  // Nothing when bytes hold no more whole input; Waiting() then says how
  // long more may be waited for, and the bytes left are at most
  // kMostKept.
  std::optional<TerminalInput> Next(std::string& bytes);
  Wait Waiting() const { return wait_; }
  // The wait Waiting() named passed without a byte: what bytes hold, and
  // whatever is open, is taken for what it is with nothing after it.
  void TimeRanOut(std::string& bytes);

  // The most bytes Next leaves in bytes: the start of an answer.
  static constexpr std::size_t kMostKept = 512;

 private:
  Wait IdleWait() const;
  std::optional<TerminalInput> NextOfPaste(std::string& bytes);
  bool TakeRestOfSplitKey(std::string& bytes, std::optional<TerminalInput>& input);
  std::optional<TerminalInput> Act(const Decoded& decoded);
  void NoteSplitKey(std::string_view unit, const Decoded& decoded);

  const KeyDecoder& decoder_;
  std::string pasteEnd_;
  Within within_ = Within::kNothing;
  std::optional<PasteReader> paste_;
  bool pasteTimedOut_ = false;
  // How many bytes at the front came before a wait ran out: they are
  // decoded with nothing after them.
  std::size_t final_ = 0;
  // The start of a key that the lone-Esc wait took alone (an ESC, ESC [,
  // ESC O ...), which its rest may still follow; at most a sequence long.
  std::string splitKey_;
  bool splitTimedOut_ = false;
  Wait wait_ = Wait::kNothing;
  bool answersDue_ = false;
};

}  // namespace zt
