// platform/keys/: from the bytes a terminal sends to PC keys, pastes and
// the terminal's answers. It may include caps/ and the model and encodings
// (text_screen, cp437, utf8, locale_encoding); never tty/ or render/.
//
// Turns the bytes a terminal sends into PC keys. The table is built once
// from the terminal's capabilities; after that decoding is a pure function
// of the bytes, so every terminal's keys can be tested without one.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/caps/terminal_caps.h"
#include "platform/keys/key.h"
#include "platform/keys/key_sequences.h"
#include "platform/keys/terminal_replies.h"
#include "platform/locale_encoding.h"

namespace zt {

// Where the stream stands after a unit: between keys, or inside something
// that began longer ago than the decoder looks back. Nothing of what is
// inside is kept; only its end is looked for.
enum class Within : std::uint8_t {
  kNothing,   // between keys
  kSequence,  // the rest of a control sequence longer than any key: up to its final byte
  kString,    // the rest of a control string too long to be an answer: up to ST, CAN or SUB
  kCommand,   // the same, of an operating system command, which BEL ends too
};

struct Decoded {
  enum class Kind : std::uint8_t {
    kKey,        // key, from the first `used` bytes
    kNeedMore,   // the bytes are the start of something longer; used is 0
    kNotKey,     // skip `used` bytes: a sequence or character the PC keyboard has no key for
    kRefused,    // a typed character that code page 437 lacks: skip `used` bytes and refuse it, as any
                 // refused key is, with the bell
    kReply,      // the terminal answered a question (reply), in `used` bytes
    kPasteStart, // a bracketed paste begins after `used` bytes; its text is no keys
  };
  Kind kind = Kind::kNotKey;
  KeyPair key;
  std::size_t used = 0;
  TerminalReply reply = {};
  // kNotKey: the bytes after these go on inside what they began.
  Within within = Within::kNothing;
  // kNeedMore: inside a control string, whose rest may come after a pause
  // (the reader then waits for a silence); otherwise the rest of a key or
  // sequence, which comes with its start (the lone-Esc wait).
  bool inString = false;
  bool operator==(const Decoded&) const = default;
};

class KeyDecoder {
 public:
  // ctrlArrowsOtherMode: see KeySequences.
  KeyDecoder(const TermCaps& caps, TextEncoding encoding, bool ctrlArrowsOtherMode = false);

  TextEncoding Encoding() const { return encoding_; }

  // Decodes the key at the start of bytes, which must not be empty.
  // With final set no more bytes are coming for now (the reader waited for
  // them in vain), so a start is taken for what it is alone: ESC a lone Esc,
  // ESC and a character Alt with it, a cut-off sequence, string or
  // character bytes to skip. A result is never kNeedMore then.
  // within: where the last result left the stream (Decoded::within). The
  // rest of a long sequence or string is skipped up to its end however it
  // arrives, so that none of it is typed as text; a byte that cannot belong
  // to it ends it and is decoded as it stands.
  // The decoder looks at a bounded number of bytes only, so a stream in any
  // pieces is cut into the same units as the whole.
  Decoded Decode(std::string_view bytes, bool final = false, Within within = Within::kNothing) const;

 private:
  Decoded DecodeEscape(std::string_view bytes, bool final) const;
  Decoded DecodeText(std::string_view bytes, bool final) const;
  Decoded DecodeAlt(std::string_view bytes, bool final) const;
  Decoded DecodeControlSequence(std::string_view bytes, bool final) const;
  Decoded DecodeRestOfSequence(std::string_view bytes, bool final) const;
  Decoded DecodeControlString(std::string_view bytes, bool final) const;
  Decoded DecodeRestOfString(std::string_view bytes, bool final, Within within) const;
  Decoded DecodeEightBit(std::string_view bytes, bool final) const;
  // The table entry that starts bytes, or whether bytes start a longer one.
  const KeySequence* Match(std::string_view bytes, bool& prefixOfLonger) const;

  std::vector<KeySequence> sequences_;
  std::size_t longest_ = 0;
  TextEncoding encoding_;
  std::string pasteStart_;
};

}  // namespace zt
