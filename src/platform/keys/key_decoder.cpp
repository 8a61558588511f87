#include "platform/keys/key_decoder.h"

#include <algorithm>
#include <optional>

#include "platform/keys/pc_keyboard.h"
#include "platform/utf8.h"

namespace zt {
namespace {

constexpr char kEsc = '\x1b';
constexpr char kBel = '\x07';
constexpr char kCan = '\x18';  // CAN and SUB cancel a sequence or string: it ends there, unread
constexpr char kSub = '\x1a';
constexpr std::uint8_t kEightBitSt = 0x9C;
constexpr KeyPair kEscKey{27, 0};

// A control sequence longer than this is no key of any terminal; it is
// skipped in parts of this length rather than waited for whole.
constexpr std::size_t kLongestControlSequence = 64;

// No answer the program asks for comes near this length; the rest of a
// longer control string is skipped up to its end without being kept.
constexpr std::size_t kLongestControlString = 512;

// What terminals send before a paste where the terminal entry does not say.
constexpr std::string_view kPasteStart = "\x1b[200~";

Decoded Key(KeyPair key, std::size_t used) { return {Decoded::Kind::kKey, key, used}; }
Decoded NotKey(std::size_t used) { return {Decoded::Kind::kNotKey, {}, used}; }
Decoded Refused(std::size_t used) { return {Decoded::Kind::kRefused, {}, used}; }
Decoded Inside(std::size_t used, Within within) { return {Decoded::Kind::kNotKey, {}, used, {}, within}; }
Decoded NeedMore() { return {Decoded::Kind::kNeedMore, {}, 0}; }
Decoded NeedMoreOfString() { return {Decoded::Kind::kNeedMore, {}, 0, {}, Within::kNothing, true}; }
// A whole sequence or string; one that ends with the 8-bit ST is read as
// if it ended with ESC \.
Decoded ReplyOrNot(std::string_view sequence) {
  std::string sevenBit;
  if (static_cast<std::uint8_t>(sequence.back()) == kEightBitSt) {
    sevenBit = std::string(sequence.substr(0, sequence.size() - 1)) + "\x1b\\";
  }
  auto reply = ReadReply(sevenBit.empty() ? sequence : std::string_view(sevenBit));
  if (!reply) return NotKey(sequence.size());
  return {Decoded::Kind::kReply, {}, sequence.size(), *reply};
}
Decoded KeyOrNot(std::optional<KeyPair> key, std::size_t used) {
  return key ? Key(*key, used) : NotKey(used);
}

// A character that the PC keyboard could not type. A C1 control is no
// typed character and goes in silence; any other (the euro sign, an emoji,
// a CJK character, a PC graphic that stands for a control code) was typed
// on purpose and is refused as a refused key is.
Decoded Untypable(char32_t character, std::size_t used) {
  const bool c1Control = character >= 0x80 && character < 0xA0;
  return c1Control ? NotKey(used) : Refused(used);
}

std::uint8_t Byte(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]);
}

// The 8-bit forms of ESC [, ESC O, ESC P, ESC ], ESC ^, ESC _ and ESC X,
// which a terminal may send where the locale is not UTF-8 (in UTF-8 these
// bytes are parts of characters).
bool IsEightBitIntroducer(std::uint8_t byte) {
  switch (byte) {
    case 0x9B: case 0x8F: case 0x90: case 0x9D: case 0x9E: case 0x9F: case 0x98: return true;
    default: return false;
  }
}

// The letters after ESC that open a control string: DCS, OSC, APC, PM, SOS.
bool OpensString(char letter) {
  return letter == 'P' || letter == ']' || letter == '_' || letter == '^' || letter == 'X';
}

// How far a control string reaches in bytes, looked at from `from` on.
struct StringEnd {
  enum class How : std::uint8_t {
    kTerminated,  // by ST, or BEL where it ends the string: `at` is just past it
    kCancelled,   // by CAN or SUB, which goes with it: `at` is just past it
    kCutShort,    // by ESC (not ESC \) or another introducer, which starts the next unit at `at`
    kEscLast,     // the last byte, at `at`, is an ESC: its next byte decides
    kOpen,        // no end up to `at`
  };
  How how;
  std::size_t at;
};

StringEnd FindStringEnd(std::string_view bytes, std::size_t from, std::size_t limit, bool belEnds, bool eightBit) {
  std::size_t at = from;
  for (; at < bytes.size() && at < limit; ++at) {
    const char c = bytes[at];
    if (c == kCan || c == kSub) return {StringEnd::How::kCancelled, at + 1};
    if (c == kBel && belEnds) return {StringEnd::How::kTerminated, at + 1};
    if (eightBit && Byte(bytes, at) == kEightBitSt) return {StringEnd::How::kTerminated, at + 1};
    if (eightBit && IsEightBitIntroducer(Byte(bytes, at))) return {StringEnd::How::kCutShort, at};
    if (c != kEsc) continue;
    if (at + 1 == bytes.size()) return {StringEnd::How::kEscLast, at};
    if (bytes[at + 1] == '\\') return {StringEnd::How::kTerminated, at + 2};
    return {StringEnd::How::kCutShort, at};
  }
  return {StringEnd::How::kOpen, at};
}

// One character of typed text.
using Character = Utf8Character;

Character ReadCharacter(std::string_view bytes, TextEncoding encoding) {
  if (encoding == TextEncoding::kLatin1) return {Character::Status::kComplete, Byte(bytes, 0), 1};
  return ReadUtf8(bytes);
}

// A decimal parameter of a control sequence; nothing when it is empty, not
// all digits, or absurdly long.
std::optional<long> Number(std::string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    auto at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

// The kitty keyboard protocol numbers the keypad's keys from 57399 (KP_0)
// to 57427 (KP_BEGIN); they type what they are marked with or act as the
// cursor key printed on them. Other codes from 57344 on are keys the PC
// lacks (F13 and up, media keys, modifiers alone).
constexpr char32_t kKittyFirstPrivate = 57344;
constexpr char32_t kKittyKeypadFirst = 57399;
constexpr std::string_view kKittyKeypadCharacters = "0123456789./*-+\r=,";
constexpr PcKey kKittyKeypadKeys[] = {PcKey::kLeft, PcKey::kRight, PcKey::kUp,  PcKey::kDown,
                                      PcKey::kPgUp, PcKey::kPgDn,  PcKey::kHome, PcKey::kEnd,
                                      PcKey::kIns,  PcKey::kDel};

std::optional<KeyPair> KittyKey(long code, Modifiers modifiers) {
  if (code <= 0 || code > 0x10FFFF) return std::nullopt;
  auto character = static_cast<char32_t>(code);
  if (character < kKittyFirstPrivate) return CharacterKeyPair(character, modifiers);
  if (character < kKittyKeypadFirst) return std::nullopt;
  std::size_t index = character - kKittyKeypadFirst;
  if (index < kKittyKeypadCharacters.size())
    return CharacterKeyPair(static_cast<char32_t>(kKittyKeypadCharacters[index]), modifiers);
  index -= kKittyKeypadCharacters.size();
  if (index < std::size(kKittyKeypadKeys)) return PcKeyPair(kKittyKeypadKeys[index], modifiers);
  return std::nullopt;
}

// CSI code[:alternates] ; modifiers[:event] [; text] u (kitty, and xterm
// with formatOtherKeys); a release event (3) is no key press.
std::optional<KeyPair> KittySequence(std::string_view parameters) {
  auto fields = Split(parameters, ';');
  auto code = Number(Split(fields[0], ':')[0]);
  long modifierParameter = 1, event = 1;
  if (fields.size() > 1 && !fields[1].empty()) {
    auto parts = Split(fields[1], ':');
    auto parsed = Number(parts[0]);
    if (!parsed) return std::nullopt;
    modifierParameter = *parsed;
    if (parts.size() > 1) event = Number(parts[1]).value_or(0);
  }
  auto modifiers = ModifiersFromParameter(modifierParameter);
  if (!code || !modifiers || event == 3) return std::nullopt;
  return KittyKey(*code, *modifiers);
}

// CSI 27 ; modifiers ; code ~ : xterm's modifyOtherKeys form.
std::optional<KeyPair> ModifyOtherKeysSequence(std::string_view parameters) {
  auto fields = Split(parameters, ';');
  if (fields.size() != 3 || fields[0] != "27") return std::nullopt;
  auto modifiers = ModifiersFromParameter(Number(fields[1]).value_or(0));
  auto code = Number(fields[2]);
  if (!modifiers || !code || *code >= static_cast<long long>(kKittyFirstPrivate)) return std::nullopt;
  return CharacterKeyPair(static_cast<char32_t>(*code), *modifiers);
}

// A complete CSI sequence that is in no table.
Decoded ControlSequence(std::string_view sequence) {
  std::string_view parameters = sequence.substr(2, sequence.size() - 3);
  char final = sequence.back();
  bool plain = !parameters.empty() && parameters.find_first_not_of("0123456789;:") == std::string_view::npos;
  if (parameters.starts_with('?')) return ReplyOrNot(sequence);
  if (final == 'u' && plain) return KeyOrNot(KittySequence(parameters), sequence.size());
  if (final == '~' && plain) return KeyOrNot(ModifyOtherKeysSequence(parameters), sequence.size());
  return NotKey(sequence.size());
}

}  // namespace

KeyDecoder::KeyDecoder(const TermCaps& caps, TextEncoding encoding)
    : sequences_(KeySequences(caps)),
      encoding_(encoding),
      pasteStart_(caps.PS.empty() ? std::string(kPasteStart) : caps.PS) {
  for (const KeySequence& sequence : sequences_) longest_ = std::max(longest_, sequence.bytes.size());
}

Decoded KeyDecoder::Decode(std::string_view bytes, bool final, Within within) const {
  switch (within) {
    case Within::kNothing: break;
    case Within::kSequence: return DecodeRestOfSequence(bytes, final);
    case Within::kString:
    case Within::kCommand: return DecodeRestOfString(bytes, final, within);
  }
  std::uint8_t first = Byte(bytes, 0);
  if (first == kEsc) return DecodeEscape(bytes, final);
  if (encoding_ == TextEncoding::kLatin1 && IsEightBitIntroducer(first)) return DecodeEightBit(bytes, final);
  // NUL (Ctrl-Space, Ctrl-@) has no ASCII key on the PC.
  if (first == 0) return NotKey(1);
  // Control codes are keys as they are: Enter 13, Backspace 8 or 127,
  // Ctrl-C, Ctrl-Q, Ctrl-S, Ctrl-Z and the rest, since raw mode leaves
  // signals, flow control and line editing to the program.
  if (first < 0x20 || first == 0x7F) return Key({first, 0}, 1);
  return DecodeText(bytes, final);
}

Decoded KeyDecoder::DecodeText(std::string_view bytes, bool final) const {
  Character character = ReadCharacter(bytes, encoding_);
  switch (character.status) {
    case Character::Status::kIncomplete:
      return final ? NotKey(bytes.size()) : NeedMore();
    case Character::Status::kInvalid:
      return NotKey(character.used);
    case Character::Status::kComplete:
      break;
  }
  if (auto byte = TypedByte(character.code)) return Key({*byte, 0}, character.used);
  return Untypable(character.code, character.used);
}

Decoded KeyDecoder::DecodeEscape(std::string_view bytes, bool final) const {
  bool prefixOfLonger = false;
  if (const KeySequence* sequence = Match(bytes, prefixOfLonger))
    return Key(sequence->key, sequence->bytes.size());
  if (prefixOfLonger && !final) return NeedMore();
  // ESC alone starts many sequences, so only a final decode gets here.
  if (bytes.size() == 1) return Key(kEscKey, 1);
  std::uint8_t next = Byte(bytes, 1);
  if (next == '[' || next == 'O') return DecodeControlSequence(bytes, final);
  if (OpensString(static_cast<char>(next))) return DecodeControlString(bytes, final);
  // ESC ESC, or ESC and a control code: the Esc key, then the next key.
  if (next < 0x20 || next == 0x7F) return Key(kEscKey, 1);
  return DecodeAlt(bytes, final);
}

// ESC and a character: the terminal's way of sending Alt with it.
Decoded KeyDecoder::DecodeAlt(std::string_view bytes, bool final) const {
  Character character = ReadCharacter(bytes.substr(1), encoding_);
  switch (character.status) {
    case Character::Status::kIncomplete:
      return final ? NotKey(bytes.size()) : NeedMore();
    case Character::Status::kInvalid:
      return Key(kEscKey, 1);
    case Character::Status::kComplete:
      break;
  }
  return KeyOrNot(CharacterKeyPair(character.code, Modifiers{false, true, false}), character.used + 1);
}

// ESC [ or ESC O, parameter bytes 0x30-0x3F, intermediate bytes 0x20-0x2F
// and a final byte 0x40-0x7E.
Decoded KeyDecoder::DecodeControlSequence(std::string_view bytes, bool final) const {
  // Never looked at past the longest length, so that an overlong sequence
  // is cut in the same place however its bytes arrive.
  const std::size_t end = std::min(bytes.size(), kLongestControlSequence);
  std::size_t at = 2;
  while (at < end && Byte(bytes, at) >= 0x30 && Byte(bytes, at) <= 0x3F) ++at;
  while (at < end && Byte(bytes, at) >= 0x20 && Byte(bytes, at) <= 0x2F) ++at;
  if (at == end) {
    if (bytes.size() >= kLongestControlSequence) return Inside(at, Within::kSequence);
    if (!final) return NeedMore();
    // ESC [ or ESC O alone was Alt with [ or O.
    return bytes.size() == 2 ? DecodeAlt(bytes, true) : NotKey(at);
  }
  std::uint8_t last = Byte(bytes, at);
  if (last == kCan || last == kSub) return NotKey(at + 1);
  if (last < 0x40 || last > 0x7E) {
    // Cut short by the next key: skip the part that came.
    return at == 2 ? DecodeAlt(bytes.substr(0, 2), true) : NotKey(at);
  }
  if (bytes[1] == 'O') return NotKey(at + 1);
  if (bytes.substr(0, at + 1) == pasteStart_) return {Decoded::Kind::kPasteStart, {}, at + 1};
  return ControlSequence(bytes.substr(0, at + 1));
}

// The rest of an over-long sequence: more parameter and intermediate
// bytes, skipped as they come, then its final byte. The lone-Esc wait
// running out ends it too, since a sequence comes whole.
Decoded KeyDecoder::DecodeRestOfSequence(std::string_view bytes, bool final) const {
  std::size_t at = 0;
  while (at < bytes.size() && Byte(bytes, at) >= 0x20 && Byte(bytes, at) <= 0x3F) ++at;
  if (at == bytes.size()) return final ? NotKey(at) : Inside(at, Within::kSequence);
  const std::uint8_t last = Byte(bytes, at);
  if ((last >= 0x40 && last <= 0x7E) || last == kCan || last == kSub) return NotKey(at + 1);
  return at > 0 ? NotKey(at) : Decode(bytes, final);
}

// A control string: ESC P (a device control string), ESC ] (an operating
// system command), ESC _ (an application program command, as graphics
// protocols answer), ESC ^ (a privacy message) or ESC X (a start of
// string), up to ST (ESC \), BEL after ESC ], or CAN or SUB, which cancel
// it. Only terminals send these, but ESC P, ESC ] and the rest alone are
// also Alt with the letter: nothing after them within the lone-Esc wait
// makes them that key. Once a byte of its body has come, a string is
// never typing: cut short by the next ESC that starts something else, or
// by the silence after it, it is skipped; longer than any answer, its rest
// is skipped up to its end.
Decoded KeyDecoder::DecodeControlString(std::string_view bytes, bool final) const {
  if (bytes.size() == 2) return final ? DecodeAlt(bytes, true) : NeedMore();
  const bool belEnds = bytes[1] == ']';
  const StringEnd end =
      FindStringEnd(bytes, 2, kLongestControlString, belEnds, encoding_ == TextEncoding::kLatin1);
  switch (end.how) {
    case StringEnd::How::kTerminated: return ReplyOrNot(bytes.substr(0, end.at));
    case StringEnd::How::kCancelled: return NotKey(end.at);
    case StringEnd::How::kCutShort: return end.at == 2 ? DecodeAlt(bytes.substr(0, 2), true) : NotKey(end.at);
    case StringEnd::How::kEscLast:
      if (!final) return NeedMore();
      // An ST cut after its ESC goes with the string; ESC straight after
      // the letter is Alt with it, then Esc.
      return end.at == 2 ? DecodeAlt(bytes.substr(0, 2), true) : NotKey(bytes.size());
    case StringEnd::How::kOpen: break;
  }
  if (end.at == kLongestControlString) return Inside(end.at, belEnds ? Within::kCommand : Within::kString);
  return final ? NotKey(bytes.size()) : NeedMoreOfString();
}

// The rest of a string longer than any answer: skipped as it comes, up to
// its end; the silence after it ends it too.
Decoded KeyDecoder::DecodeRestOfString(std::string_view bytes, bool final, Within within) const {
  const StringEnd end =
      FindStringEnd(bytes, 0, bytes.size(), within == Within::kCommand, encoding_ == TextEncoding::kLatin1);
  switch (end.how) {
    case StringEnd::How::kTerminated:
    case StringEnd::How::kCancelled: return NotKey(end.at);
    case StringEnd::How::kCutShort: return end.at > 0 ? NotKey(end.at) : Decode(bytes, final);
    case StringEnd::How::kEscLast:
      if (final) return NotKey(bytes.size());
      return end.at > 0 ? Inside(end.at, within) : NeedMore();
    case StringEnd::How::kOpen: break;
  }
  return final ? NotKey(end.at) : Inside(end.at, within);
}

// A sequence or string opened by an 8-bit introducer, read as its 7-bit
// form. The introducer alone, or cut short straight after it, is a C1
// control and no key, though ESC and its letter would be Alt with it.
Decoded KeyDecoder::DecodeEightBit(std::string_view bytes, bool final) const {
  std::string sevenBit{kEsc, static_cast<char>(Byte(bytes, 0) - 0x40)};
  // Past this no decision looks.
  const std::string_view rest = bytes.substr(1, kLongestControlString + 2);
  sevenBit += rest;
  Decoded decoded = DecodeEscape(sevenBit, final && rest.size() + 1 == bytes.size());
  if (decoded.kind == Decoded::Kind::kNeedMore) return decoded;
  if (decoded.kind == Decoded::Kind::kKey && decoded.used == 2) return NotKey(1);
  decoded.used -= 1;
  return decoded;
}

const KeySequence* KeyDecoder::Match(std::string_view bytes, bool& prefixOfLonger) const {
  auto less = [](const KeySequence& entry, std::string_view key) { return entry.bytes < key; };
  for (std::size_t length = std::min(bytes.size(), longest_); length >= 2; --length) {
    std::string_view start = bytes.substr(0, length);
    auto found = std::lower_bound(sequences_.begin(), sequences_.end(), start, less);
    if (found != sequences_.end() && found->bytes == start) return &*found;
  }
  auto next = std::lower_bound(sequences_.begin(), sequences_.end(), bytes, less);
  prefixOfLonger = next != sequences_.end() && next->bytes.size() > bytes.size() &&
                   std::string_view(next->bytes).starts_with(bytes);
  return nullptr;
}

}  // namespace zt
