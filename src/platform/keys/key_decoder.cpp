#include "platform/keys/key_decoder.h"

#include <algorithm>
#include <optional>

#include "platform/keys/pc_keyboard.h"
#include "platform/utf8.h"

namespace zt {
namespace {

constexpr char kEsc = '\x1b';
constexpr KeyPair kEscKey{27, 0};

// A control sequence longer than this is no key of any terminal; it is
// skipped in parts of this length rather than waited for whole.
constexpr std::size_t kLongestControlSequence = 64;

// No answer the program asks for comes near this length; a control string
// without its terminator by then is taken for typing (see DecodeControlString).
constexpr std::size_t kLongestControlString = 512;

// What terminals send before a paste where the terminal entry does not say.
constexpr std::string_view kPasteStart = "\x1b[200~";

Decoded Key(KeyPair key, std::size_t used) { return {Decoded::Kind::kKey, key, used}; }
Decoded NotKey(std::size_t used) { return {Decoded::Kind::kNotKey, {}, used}; }
Decoded Refused(std::size_t used) { return {Decoded::Kind::kRefused, {}, used}; }
Decoded Overlong(std::size_t used) { return {Decoded::Kind::kOverlong, {}, used}; }
Decoded NeedMore() { return {Decoded::Kind::kNeedMore, {}, 0}; }
Decoded ReplyOrNot(std::string_view sequence) {
  auto reply = ReadReply(sequence);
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
  if (!modifiers || !code || *code >= kKittyFirstPrivate) return std::nullopt;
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

Decoded KeyDecoder::Decode(std::string_view bytes, bool final, bool afterOverlong) const {
  if (afterOverlong) return DecodeRestOfOverlong(bytes, final);
  std::uint8_t first = Byte(bytes, 0);
  if (first == kEsc) return DecodeEscape(bytes, final);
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
  if (next == 'P' || next == ']') return DecodeControlString(bytes, final);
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
    if (bytes.size() >= kLongestControlSequence) return Overlong(at);
    if (!final) return NeedMore();
    // ESC [ or ESC O alone was Alt with [ or O.
    return bytes.size() == 2 ? DecodeAlt(bytes, true) : NotKey(at);
  }
  std::uint8_t last = Byte(bytes, at);
  if (last < 0x40 || last > 0x7E) {
    // Cut short by the next key: skip the part that came.
    return at == 2 ? DecodeAlt(bytes.substr(0, 2), true) : NotKey(at);
  }
  if (bytes[1] == 'O') return NotKey(at + 1);
  if (bytes.substr(0, at + 1) == pasteStart_) return {Decoded::Kind::kPasteStart, {}, at + 1};
  return ControlSequence(bytes.substr(0, at + 1));
}

// The rest of an over-long sequence: more parameter and intermediate bytes
// (in parts of the longest length, so that they are cut in the same places
// however they arrive), then its final byte.
Decoded KeyDecoder::DecodeRestOfOverlong(std::string_view bytes, bool final) const {
  const std::size_t end = std::min(bytes.size(), kLongestControlSequence);
  std::size_t at = 0;
  while (at < end && Byte(bytes, at) >= 0x20 && Byte(bytes, at) <= 0x3F) ++at;
  if (at == end) return final || end == kLongestControlSequence ? Overlong(at) : NeedMore();
  const std::uint8_t last = Byte(bytes, at);
  if (last >= 0x40 && last <= 0x7E) return NotKey(at + 1);
  return at > 0 ? NotKey(at) : Decode(bytes, final);
}

// ESC P (a device control string) or ESC ] (an operating system command)
// up to ST (ESC \), or up to BEL after ESC ]: only terminals' answers come
// in this form. ESC P and ESC ] alone are also Alt-P and Alt-], so a string
// that stays unfinished after the delay, or that runs on past any answer's
// length, is taken for that key and the typing after it.
Decoded KeyDecoder::DecodeControlString(std::string_view bytes, bool final) const {
  const std::size_t end = std::min(bytes.size(), kLongestControlString);
  for (std::size_t at = 2; at < end; ++at) {
    const char c = bytes[at];
    if (c == '\x07' && bytes[1] == ']') return ReplyOrNot(bytes.substr(0, at + 1));
    if (c != kEsc) continue;
    if (at + 1 == bytes.size()) break;
    if (bytes[at + 1] == '\\') return ReplyOrNot(bytes.substr(0, at + 2));
    return NotKey(at);  // cut short by the next sequence: skip the part that came
  }
  if (!final && bytes.size() < kLongestControlString) return NeedMore();
  return DecodeAlt(bytes.substr(0, 2), true);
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
