#include "platform/keys/key_reader.h"

#include <algorithm>
#include <utility>

namespace zt {
namespace {

constexpr char kEsc = '\x1b';

// ESC alone, or the start of a CSI or SS3 sequence: the starts of keys.
bool StartsKey(std::string_view bytes) {
  return bytes[0] == kEsc && (bytes.size() == 1 || bytes[1] == '[' || bytes[1] == 'O');
}

}  // namespace

int KeyReader::WaitMs(Wait wait) {
  switch (wait) {
    case Wait::kNothing: break;
    case Wait::kRestOfKey: return kEscDelayMs;
    case Wait::kSplitKey: return kSplitKeyMs;
    case Wait::kSilence: return kSilenceMs;
    case Wait::kAnswers: return kAnswersDueMs;
  }
  return -1;
}

KeyReader::KeyReader(const KeyDecoder& decoder, std::string_view pasteEnd)
    : decoder_(decoder), pasteEnd_(pasteEnd) {}

std::optional<TerminalInput> KeyReader::Next(std::string& bytes) {
  for (;;) {
    if (paste_) return NextOfPaste(bytes);
    if (!splitKey_.empty()) {
      std::optional<TerminalInput> input;
      if (!TakeRestOfSplitKey(bytes, input)) return std::nullopt;
      if (!input) continue;
      wait_ = IdleWait();
      return input;
    }
    if (bytes.empty()) {
      wait_ = IdleWait();
      return std::nullopt;
    }
    const bool final = final_ > 0;
    const std::string_view unit = final ? std::string_view(bytes).substr(0, final_) : std::string_view(bytes);
    const Decoded decoded = decoder_.Decode(unit, final, within_);
    if (decoded.kind == Decoded::Kind::kNeedMore) {
      wait_ = decoded.inString ? Wait::kSilence : answersDue_ ? Wait::kAnswers : Wait::kRestOfKey;
      return std::nullopt;
    }
    if (final) NoteSplitKey(unit, decoded);
    bytes.erase(0, decoded.used);
    final_ -= std::min(final_, decoded.used);
    if (std::optional<TerminalInput> input = Act(decoded)) {
      wait_ = IdleWait();
      return input;
    }
  }
}

// What to wait for once the bytes have run out.
KeyReader::Wait KeyReader::IdleWait() const {
  if (paste_) return Wait::kSilence;
  if (!splitKey_.empty()) return Wait::kSplitKey;
  switch (within_) {
    case Within::kNothing: break;
    case Within::kSequence: return Wait::kRestOfKey;
    case Within::kString:
    case Within::kCommand: return Wait::kSilence;
  }
  return Wait::kNothing;
}

void KeyReader::TimeRanOut(std::string& bytes) {
  if (paste_) {
    // What is left is the start of an end mark that never came whole.
    bytes.clear();
    pasteTimedOut_ = true;
    return;
  }
  if (!splitKey_.empty()) splitTimedOut_ = true;
  if (bytes.empty()) within_ = Within::kNothing;
  final_ = bytes.size();
}

// A paste ends at its end mark, or at the silence after it, as if the mark
// had come; what follows is keys again.
std::optional<TerminalInput> KeyReader::NextOfPaste(std::string& bytes) {
  if (!pasteTimedOut_ && !paste_->Take(bytes)) {
    wait_ = Wait::kSilence;
    return std::nullopt;
  }
  pasteTimedOut_ = false;
  TerminalInput pasted{TerminalInput::Kind::kPaste, {}, {}, paste_->Text()};
  paste_.reset();
  wait_ = IdleWait();
  return pasted;
}

// Whether bytes, after the start of a key that the lone-Esc wait took
// alone, are that key's rest: they are then taken (a key's, since its Esc
// has acted; an answer's or a paste's start, which act as themselves). False
// while they may still become one.
bool KeyReader::TakeRestOfSplitKey(std::string& bytes, std::optional<TerminalInput>& input) {
  const bool final = splitTimedOut_;
  if (bytes.empty() && !final) {
    wait_ = Wait::kSplitKey;
    return false;
  }
  const std::string joined = splitKey_ + bytes.substr(0, kMostKept);
  const bool whole = joined.size() - splitKey_.size() == bytes.size();
  const Decoded decoded = bytes.empty() ? Decoded{} : decoder_.Decode(joined, final && whole);
  if (!bytes.empty() && decoded.kind == Decoded::Kind::kNeedMore) {
    wait_ = Wait::kSplitKey;
    return false;
  }
  const std::size_t start = std::exchange(splitKey_, {}).size();
  splitTimedOut_ = false;
  // ESC O and a letter are a rest only as a key of the table: "Oz" after
  // an Esc is typing.
  const bool rest = !bytes.empty() && decoded.used > start && decoded.used >= 3 && StartsKey(joined) &&
                    (joined[1] == '[' || decoded.kind == Decoded::Kind::kKey);
  if (!rest) return true;
  bytes.erase(0, decoded.used - start);
  final_ -= std::min(final_, decoded.used - start);
  if (decoded.kind != Decoded::Kind::kKey) input = Act(decoded);
  return true;
}

std::optional<TerminalInput> KeyReader::Act(const Decoded& decoded) {
  within_ = decoded.within;
  switch (decoded.kind) {
    case Decoded::Kind::kKey: return TerminalInput{TerminalInput::Kind::kKey, decoded.key};
    case Decoded::Kind::kRefused: return TerminalInput{TerminalInput::Kind::kRefused};
    case Decoded::Kind::kReply: return TerminalInput{TerminalInput::Kind::kReply, {}, decoded.reply};
    case Decoded::Kind::kPasteStart: paste_.emplace(pasteEnd_, decoder_.Encoding()); break;
    case Decoded::Kind::kNotKey:
    case Decoded::Kind::kNeedMore: break;
  }
  return std::nullopt;
}

// A key's start that the wait took alone, decoded whole: its rest may
// still come.
void KeyReader::NoteSplitKey(std::string_view unit, const Decoded& decoded) {
  if (within_ == Within::kNothing && decoded.used == unit.size() && StartsKey(unit)) splitKey_ = unit;
}

}  // namespace zt
