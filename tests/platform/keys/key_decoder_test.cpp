#include "platform/keys/key_decoder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys/key_sequences.h"
#include "support/key_names.h"
#include "support/key_stream.h"
#include "support/terminal_entry.h"

namespace zt {

// Readable failures: the kind, the pair and the bytes used.
void PrintTo(const Decoded& decoded, std::ostream* out) {
  static constexpr const char* kKinds[] = {"key", "need more", "not a key", "refused", "reply", "paste start"};
  *out << kKinds[static_cast<int>(decoded.kind)] << " {" << int(decoded.key.code) << ", "
       << int(decoded.key.scan) << "} used " << decoded.used << " reply " << int(decoded.reply.kind)
       << " '" << decoded.reply.text << "' " << decoded.reply.number << " within " << int(decoded.within)
       << (decoded.inString ? " in a string" : "");
}

namespace {

using namespace std::string_literals;
using test::NamedKey;
using Kind = Decoded::Kind;

constexpr KeyPair Ext(std::uint8_t scanCode) { return KeyPair{0, scanCode}; }
constexpr KeyPair Ascii(std::uint8_t code) { return KeyPair{code, 0}; }

// The terminals users have, each decoder built once from this machine's
// terminfo entry.
const KeyDecoder& DecoderFor(const std::string& term, TextEncoding encoding = TextEncoding::kUtf8) {
  static std::map<std::pair<std::string, TextEncoding>, std::unique_ptr<KeyDecoder>> decoders;
  auto& decoder = decoders[{term, encoding}];
  if (!decoder) {
    decoder = std::make_unique<KeyDecoder>(test::TerminalEntry(term), encoding);
  }
  return *decoder;
}

constexpr const char* kTerms[] = {"xterm-256color", "tmux-256color", "screen-256color", "linux", "vt220"};

// What a terminal sends for a key, and the PC key it must become. terms:
// the terminals that send it ("*" for every one). A sequence sent by one
// terminal is decoded the same in the others too, unless a case says not.
struct KeyCase {
  const char* terms;
  std::string bytes;
  KeyPair key;
};

const KeyCase kKeyCases[] = {
    // Function keys, from each terminal's own terminfo entry.
    {"xterm-256color tmux-256color screen-256color vt220", "\x1bOP", NamedKey("F1")},
    {"xterm-256color tmux-256color screen-256color vt220", "\x1bOQ", NamedKey("F2")},
    {"xterm-256color tmux-256color screen-256color vt220", "\x1bOR", NamedKey("F3")},
    {"xterm-256color tmux-256color screen-256color vt220", "\x1bOS", NamedKey("F4")},
    {"linux", "\x1b[[A", NamedKey("F1")},
    {"linux", "\x1b[[B", NamedKey("F2")},
    {"linux", "\x1b[[C", NamedKey("F3")},
    {"linux", "\x1b[[D", NamedKey("F4")},
    {"linux", "\x1b[[E", NamedKey("F5")},
    {"*", "\x1b[15~", NamedKey("F5")},
    {"*", "\x1b[17~", NamedKey("F6")},
    {"*", "\x1b[18~", NamedKey("F7")},
    {"*", "\x1b[19~", NamedKey("F8")},
    {"*", "\x1b[20~", NamedKey("F9")},
    {"*", "\x1b[21~", NamedKey("F10")},
    {"*", "\x1b[23~", NamedKey("F11")},
    {"*", "\x1b[24~", NamedKey("F12")},
    // F1-F4 as rxvt and old xterms send them, and F1-F4 as kitty does.
    {"*", "\x1b[11~", NamedKey("F1")},
    {"*", "\x1b[14~", NamedKey("F4")},
    {"*", "\x1b[P", NamedKey("F1")},
    {"*", "\x1b[13~", NamedKey("F3")},
    // Cursor keys: SS3 in keypad mode, CSI otherwise; both from every terminal.
    {"*", "\x1bOA", NamedKey("Up")},
    {"*", "\x1bOB", NamedKey("Down")},
    {"*", "\x1bOC", NamedKey("Right")},
    {"*", "\x1bOD", NamedKey("Left")},
    {"*", "\x1b[A", NamedKey("Up")},
    {"*", "\x1b[B", NamedKey("Down")},
    {"*", "\x1b[C", NamedKey("Right")},
    {"*", "\x1b[D", NamedKey("Left")},
    {"xterm-256color", "\x1bOH", NamedKey("Home")},
    {"xterm-256color", "\x1bOF", NamedKey("End")},
    {"*", "\x1b[H", NamedKey("Home")},
    {"*", "\x1b[F", NamedKey("End")},
    {"tmux-256color screen-256color linux vt220", "\x1b[1~", NamedKey("Home")},
    {"tmux-256color screen-256color linux vt220", "\x1b[4~", NamedKey("End")},
    {"*", "\x1b[7~", NamedKey("Home")},
    {"*", "\x1b[8~", NamedKey("End")},
    {"*", "\x1b[5~", NamedKey("PgUp")},
    {"*", "\x1b[6~", NamedKey("PgDn")},
    {"*", "\x1b[2~", NamedKey("Ins")},
    {"*", "\x1b[3~", NamedKey("Del")},
    // The keypad's corners in application mode are Home, PgUp, End, PgDn.
    {"xterm-256color", "\x1bOw", NamedKey("Home")},
    {"xterm-256color", "\x1bOy", NamedKey("PgUp")},
    {"xterm-256color", "\x1bOq", NamedKey("End")},
    {"xterm-256color", "\x1bOs", NamedKey("PgDn")},
    // The other keypad keys type what they are marked with.
    {"tmux-256color linux", "\x1bOM", NamedKey("Enter")},
    {"tmux-256color linux", "\x1bOp", Ascii('0')},
    {"tmux-256color linux", "\x1bOk", Ascii('+')},
    // Back tab.
    {"*", "\x1b[Z", NamedKey("Shift-Tab")},
    {"linux", "\x1b\t", NamedKey("Shift-Tab")},
    // Keys with modifiers in the xterm forms.
    {"*", "\x1b[1;5D", NamedKey("Ctrl-Left")},
    {"*", "\x1b[1;5C", NamedKey("Ctrl-Right")},
    {"*", "\x1b[1;5F", NamedKey("Ctrl-End")},
    {"*", "\x1b[1;5H", NamedKey("Ctrl-Home")},
    {"*", "\x1b[1;6D", NamedKey("Ctrl-Left")},   // Ctrl-Shift counts as Ctrl
    {"*", "\x1b[1;2A", NamedKey("Up")},          // Shift leaves cursor keys alone
    {"*", "\x1b[1;2F", NamedKey("End")},
    {"*", "\x1b[5;5~", Ext(132)},                // Ctrl-PgUp
    {"*", "\x1b[6;5~", Ext(118)},                // Ctrl-PgDn
    {"*", "\x1b[3;2~", NamedKey("Del")},
    {"*", "\x1b[1;2P", NamedKey("Shift-F1")},  {"*", "\x1b[1;5P", NamedKey("Ctrl-F1")},
    {"*", "\x1b[1;3P", NamedKey("Alt-F1")},    {"*", "\x1b[1;2Q", NamedKey("Shift-F2")},
    {"*", "\x1b[1;5Q", NamedKey("Ctrl-F2")},   {"*", "\x1b[1;3Q", NamedKey("Alt-F2")},
    {"*", "\x1b[1;2R", NamedKey("Shift-F3")},  {"*", "\x1b[1;5R", NamedKey("Ctrl-F3")},
    {"*", "\x1b[1;3R", NamedKey("Alt-F3")},    {"*", "\x1b[1;2S", NamedKey("Shift-F4")},
    {"*", "\x1b[1;5S", NamedKey("Ctrl-F4")},   {"*", "\x1b[1;3S", NamedKey("Alt-F4")},
    {"*", "\x1b[15;2~", NamedKey("Shift-F5")}, {"*", "\x1b[15;5~", NamedKey("Ctrl-F5")},
    {"*", "\x1b[15;3~", NamedKey("Alt-F5")},   {"*", "\x1b[17;2~", NamedKey("Shift-F6")},
    {"*", "\x1b[17;5~", NamedKey("Ctrl-F6")},  {"*", "\x1b[17;3~", NamedKey("Alt-F6")},
    {"*", "\x1b[18;2~", NamedKey("Shift-F7")}, {"*", "\x1b[18;5~", NamedKey("Ctrl-F7")},
    {"*", "\x1b[18;3~", NamedKey("Alt-F7")},   {"*", "\x1b[19;2~", NamedKey("Shift-F8")},
    {"*", "\x1b[19;5~", NamedKey("Ctrl-F8")},  {"*", "\x1b[19;3~", NamedKey("Alt-F8")},
    {"*", "\x1b[20;2~", NamedKey("Shift-F9")}, {"*", "\x1b[20;5~", NamedKey("Ctrl-F9")},
    {"*", "\x1b[20;3~", NamedKey("Alt-F9")},   {"*", "\x1b[21;2~", NamedKey("Shift-F10")},
    {"*", "\x1b[21;5~", NamedKey("Ctrl-F10")}, {"*", "\x1b[21;3~", NamedKey("Alt-F10")},
    {"*", "\x1b[21;7~", NamedKey("Alt-F10")},  // Ctrl-Alt counts as Alt
    {"*", "\x1b[23;2~", Ext(135)},             // Shift-F11
    {"*", "\x1b[24;5~", Ext(138)},             // Ctrl-F12
    {"*", "\x1b[24;3~", Ext(140)},             // Alt-F12
    // Alt as an Esc prefix.
    {"*", "\x1b" "a", NamedKey("Alt-A")},
    {"*", "\x1bQ", NamedKey("Alt-Q")},
    {"*", "\x1bz", NamedKey("Alt-Z")},
    {"*", "\x1bm", NamedKey("Alt-M")},
    {"*", "\x1b" "2", Ext(121)},  // Alt-2
    {"*", "\x1b" "9", Ext(128)},  // Alt-9
    {"*", "\x1b=", Ext(131)},     // Alt-=
    // Alt-1 and Alt-0 stand in for F1 and F10, which VTE terminals keep,
    // in every form a terminal sends them.
    {"*", "\x1b" "1", NamedKey("F1")},
    {"*", "\x1b" "0", NamedKey("F10")},
    {"*", "\x1b[49;3u", NamedKey("F1")},
    {"*", "\x1b[48;3u", NamedKey("F10")},
    {"*", "\x1b[27;3;49~", NamedKey("F1")},
    {"*", "\x1b[27;3;48~", NamedKey("F10")},
    {"*", "\x1b=", Ext(131)},
    // Control codes are keys, not signals or flow control.
    {"*", "\r", NamedKey("Enter")},
    {"*", "\t", NamedKey("Tab")},
    {"*", "\x08", NamedKey("Backspace")},
    {"*", "\x7f", NamedKey("DEL")},
    {"*", "\x03", NamedKey("Ctrl-C")},
    {"*", "\x11", NamedKey("Ctrl-Q")},
    {"*", "\x13", NamedKey("Ctrl-S")},
    {"*", "\x16", NamedKey("Ctrl-V")},
    {"*", "\x19", NamedKey("Ctrl-Y")},
    {"*", "\x1a", NamedKey("Ctrl-Z")},
    // Typed characters become their code page 437 byte.
    {"*", "a", Ascii('a')},
    {"*", "~", Ascii('~')},
    {"*", " ", NamedKey("Space")},
    {"*", "\xc3\xa9", Ascii(0x82)},      // é
    {"*", "\xc3\x87", Ascii(0x80)},      // Ç
    {"*", "\xe2\x96\x91", Ascii(0xB0)},  // ░
    {"*", "\xe2\x95\x94", Ascii(0xC9)},  // ╔
    {"*", "\xce\xb2", Ascii(0xE1)},      // Greek beta, the look-alike of ß
    {"*", "\xc2\xa0", Ascii(0xFF)},      // no-break space
    // The kitty keyboard protocol.
    {"*", "\x1b[27u", NamedKey("Esc")},
    {"*", "\x1b[97;5u", NamedKey("Ctrl-A")},
    {"*", "\x1b[113;5u", NamedKey("Ctrl-Q")},
    {"*", "\x1b[113;6u", NamedKey("Ctrl-Q")},
    {"*", "\x1b[120;3u", NamedKey("Alt-X")},
    {"*", "\x1b[97;2u", Ascii('A')},
    {"*", "\x1b[13u", NamedKey("Enter")},
    {"*", "\x1b[9;2u", NamedKey("Shift-Tab")},
    {"*", "\x1b[127u", NamedKey("DEL")},
    {"*", "\x1b[97;65u", Ascii('a')},          // Caps Lock changes nothing
    {"*", "\x1b[233u", Ascii(0x82)},           // é by its code point
    {"*", "\x1b[57414u", NamedKey("Enter")},   // keypad Enter
    {"*", "\x1b[57399u", Ascii('0')},          // keypad 0
    {"*", "\x1b[57408u", Ascii('9')},          // keypad 9
    {"*", "\x1b[57409u", Ascii('.')},          // keypad decimal point
    {"*", "\x1b[57410u", Ascii('/')},          // keypad divide
    {"*", "\x1b[57411u", Ascii('*')},          // keypad multiply
    {"*", "\x1b[57412u", Ascii('-')},
    {"*", "\x1b[57413u", Ascii('+')},
    {"*", "\x1b[57417u", NamedKey("Left")},    // keypad Left
    {"*", "\x1b[57424;5u", NamedKey("Ctrl-End")},
    {"*", "\x1b[97:65;5u", NamedKey("Ctrl-A")},  // with the shifted key
    {"*", "\x1b[97;5:1u", NamedKey("Ctrl-A")},   // a press
    {"*", "\x1b[97;5:2u", NamedKey("Ctrl-A")},   // a repeat
    // xterm's modifyOtherKeys form.
    {"*", "\x1b[27;5;97~", NamedKey("Ctrl-A")},
    {"*", "\x1b[27;3;120~", NamedKey("Alt-X")},
};

bool AppliesTo(const KeyCase& c, const std::string& term) {
  std::string terms = std::string(" ") + c.terms + " ";
  return terms == " * " || terms.find(" " + term + " ") != std::string::npos;
}

TEST(KeyDecoder, EveryTerminalsKeysBecomePcKeys) {
  for (const std::string term : kTerms) {
    const KeyDecoder& decoder = DecoderFor(term);
    for (const KeyCase& c : kKeyCases) {
      if (!AppliesTo(c, term)) continue;
      Decoded expected{Kind::kKey, c.key, c.bytes.size()};
      EXPECT_EQ(decoder.Decode(c.bytes), expected) << term << " " << testing::PrintToString(c.bytes);
    }
  }
}

// Sequences and characters the PC keyboard has no key for are skipped whole.
const std::string kSkipped[] = {
    "\x1b[1;5A",     // Ctrl-Up
    "\x1b[1;3D",     // Alt-Left
    "\x1b[2;5~",     // Ctrl-Ins
    "\x1b[201~",     // the end of a bracketed paste, without its start
    "\x1b[1;9P",     // Super-F1
    "\x1b[E",        // the keypad's 5
    "\x1bOE",
    "\x1b[97;5:3u",  // a key release
    "\x1b[97;9u",    // Super-A
    "\x1b[57376u",   // F13
    "\x1b[57427u",   // keypad Begin
    "\x1b,",         // Alt-comma
    "\xc2\x85",      // a C1 control
    "\x00"s,
};

TEST(KeyDecoder, KeysThePcLacksAreSkippedWhole) {
  for (const std::string term : kTerms) {
    for (const std::string& bytes : kSkipped) {
      EXPECT_EQ(DecoderFor(term).Decode(bytes), (Decoded{Kind::kNotKey, {}, bytes.size()}))
          << term << " " << testing::PrintToString(bytes);
    }
  }
}

// Typed characters that code page 437 lacks, or that would be control
// keys there, are refused (with the bell, as any refused key), never
// dropped in silence.
TEST(KeyDecoder, CharactersThePcCannotTypeAreRefused) {
  struct Case {
    TextEncoding encoding;
    std::string bytes;
  };
  const Case kCases[] = {
      {TextEncoding::kUtf8, "\xe2\x82\xac"},      // the euro sign
      {TextEncoding::kUtf8, "\xf0\x9f\x98\x80"},  // an emoji
      {TextEncoding::kUtf8, "\xe4\xb8\xad"},      // a CJK character
      {TextEncoding::kUtf8, "\xc5\x93"},          // the French oe ligature
      {TextEncoding::kUtf8, "\xe2\x98\xba"},      // U+263A, the glyph of 0x01, which is Ctrl-A
      {TextEncoding::kUtf8, "\xe2\x8c\x82"},      // U+2302, the glyph of 0x7F
      {TextEncoding::kLatin1, "\xa4"},            // the currency sign
      {TextEncoding::kLatin1, "\xbe"},            // three quarters
  };
  for (const std::string term : kTerms) {
    for (const Case& c : kCases) {
      EXPECT_EQ(DecoderFor(term, c.encoding).Decode(c.bytes + "x"), (Decoded{Kind::kRefused, {}, c.bytes.size()}))
          << term << " " << testing::PrintToString(c.bytes);
    }
  }
}

// A control sequence longer than the decoder looks at is swallowed up to
// its final byte, however its bytes arrive, and none of it is typed; a
// byte that cannot belong to it ends it and counts as what it is.
TEST(KeyDecoder, OverlongSequenceIsSwallowedUpToItsFinalByte) {
  std::string parameters;
  for (int n = 0; n < 150; ++n) parameters += "1;";
  struct Case {
    std::string stream;
    std::vector<KeyPair> keys;
  };
  const Case kCases[] = {
      {"\x1b[" + parameters + "~x", {Ascii('x')}},
      {"\x1b[" + parameters.substr(0, 62) + "Ax", {Ascii('x')}},  // 65 bytes: its final byte just past the cut
      {"\x1b[" + parameters.substr(0, 61) + "Ax", {Ascii('x')}},  // 64 bytes: no key, but within the limit
      {"\x1bO" + parameters + " q9", {Ascii('9')}},
      {"\x1b[" + parameters + "\x1b[A", {NamedKey("Up")}},
      {"\x1b[" + parameters + "\r5", {NamedKey("Enter"), Ascii('5')}},
      {"\x1b[" + parameters + "\xc3\xa9", {Ascii(0x82)}},
  };
  const KeyDecoder& decoder = DecoderFor("xterm-256color");
  for (const Case& c : kCases) {
    for (std::size_t size : {std::size_t{1}, std::size_t{7}, std::size_t{63}, std::size_t{64}, std::size_t{65},
                             c.stream.size()}) {
      std::vector<std::string_view> pieces;
      for (std::size_t at = 0; at < c.stream.size(); at += size)
        pieces.push_back(std::string_view(c.stream).substr(at, size));
      std::vector<KeyPair> keys;
      std::size_t used = 0;
      for (const Decoded& result : test::FeedPieces(decoder, pieces)) {
        used += result.used;
        if (result.kind == Kind::kKey) keys.push_back(result.key);
      }
      EXPECT_EQ(keys, c.keys) << testing::PrintToString(c.stream) << " in pieces of " << size;
      EXPECT_EQ(used, c.stream.size());
    }
  }
}

TEST(KeyDecoder, SequenceInTwoPiecesIsPartialThenTheKey) {
  const KeyDecoder& decoder = DecoderFor("xterm-256color");
  for (std::string piece : {"\x1b", "\x1b[", "\x1b[1", "\x1b[1;", "\x1b[1;5"})
    EXPECT_EQ(decoder.Decode(piece).kind, Kind::kNeedMore) << piece.substr(1);
  EXPECT_EQ(decoder.Decode("\x1b[1;5D"), (Decoded{Kind::kKey, NamedKey("Ctrl-Left"), 6}));
  EXPECT_EQ(decoder.Decode("\x1bO").kind, Kind::kNeedMore);
  EXPECT_EQ(decoder.Decode("\x1b[[").kind, Kind::kNeedMore);
  EXPECT_EQ(DecoderFor("linux").Decode("\x1b[[").kind, Kind::kNeedMore);
  EXPECT_EQ(decoder.Decode("\xe2\x96").kind, Kind::kNeedMore);
  EXPECT_EQ(decoder.Decode("\xe2\x96\x91"), (Decoded{Kind::kKey, Ascii(0xB0), 3}));
}

TEST(KeyDecoder, KeyIsTakenFromTheFrontOfMore) {
  const KeyDecoder& decoder = DecoderFor("tmux-256color");
  EXPECT_EQ(decoder.Decode("\x1b[Ax"), (Decoded{Kind::kKey, NamedKey("Up"), 3}));
  EXPECT_EQ(decoder.Decode("ab"), (Decoded{Kind::kKey, Ascii('a'), 1}));
  EXPECT_EQ(decoder.Decode("\xc3\xa9z"), (Decoded{Kind::kKey, Ascii(0x82), 2}));
  EXPECT_EQ(decoder.Decode("\x1b[1;5A\x1b[B"), (Decoded{Kind::kNotKey, {}, 6}));
}

TEST(KeyDecoder, LoneEscAfterTheDelay) {
  for (const std::string term : kTerms) {
    const KeyDecoder& decoder = DecoderFor(term);
    EXPECT_EQ(decoder.Decode("\x1b").kind, Kind::kNeedMore) << term;
    EXPECT_EQ(decoder.Decode("\x1b", true), (Decoded{Kind::kKey, NamedKey("Esc"), 1})) << term;
  }
}

TEST(KeyDecoder, StartOfASequenceAloneAfterTheDelay) {
  const KeyDecoder& decoder = DecoderFor("xterm-256color");
  // ESC O is also what Alt-Shift-O sends.
  EXPECT_EQ(decoder.Decode("\x1bO", true), (Decoded{Kind::kKey, NamedKey("Alt-O"), 2}));
  EXPECT_EQ(decoder.Decode("\x1b[", true), (Decoded{Kind::kNotKey, {}, 2}));  // Alt-[
  EXPECT_EQ(decoder.Decode("\x1b[1;5", true), (Decoded{Kind::kNotKey, {}, 5}));
  EXPECT_EQ(decoder.Decode("\xe2\x96", true), (Decoded{Kind::kNotKey, {}, 2}));
}

TEST(KeyDecoder, EscBeforeAnotherKeyIsEscAlone) {
  const KeyDecoder& decoder = DecoderFor("xterm-256color");
  EXPECT_EQ(decoder.Decode("\x1b\x1b"), (Decoded{Kind::kKey, NamedKey("Esc"), 1}));
  EXPECT_EQ(decoder.Decode("\x1b\x1b[A"), (Decoded{Kind::kKey, NamedKey("Esc"), 1}));
  EXPECT_EQ(decoder.Decode("\x1b\r"), (Decoded{Kind::kKey, NamedKey("Esc"), 1}));
  EXPECT_EQ(decoder.Decode("\x1b\xff"), (Decoded{Kind::kKey, NamedKey("Esc"), 1}));
}

// Esc typed just before another key arrives with it in one read: Esc comes
// first, and the key after it is then read as itself, never dropped.
TEST(KeyDecoder, EscFollowedByAControlKeyIsEscThenThatKey) {
  const KeyDecoder& decoder = DecoderFor("xterm-256color");
  struct Row { std::string bytes; KeyPair after; };
  const Row rows[] = {
      {"\x1b\x7f", NamedKey("DEL")},    {"\x1b\x08", NamedKey("Backspace")}, {"\x1b\r", NamedKey("Enter")},
      {"\x1b\t", NamedKey("Tab")},      {"\x1b\x11", NamedKey("Ctrl-Q")},    {"\x1b\x01", NamedKey("Ctrl-A")},
  };
  for (const Row& row : rows) {
    for (bool final : {false, true}) {
      SCOPED_TRACE(testing::Message() << testing::PrintToString(row.bytes) << (final ? " final" : ""));
      EXPECT_EQ(decoder.Decode(row.bytes, final), (Decoded{Kind::kKey, NamedKey("Esc"), 1}));
      EXPECT_EQ(decoder.Decode(row.bytes.substr(1), final), (Decoded{Kind::kKey, row.after, 1}));
    }
  }
}

TEST(KeyDecoder, SequenceCutShortByAnotherKeyIsSkipped) {
  const KeyDecoder& decoder = DecoderFor("xterm-256color");
  EXPECT_EQ(decoder.Decode("\x1b[1;\r"), (Decoded{Kind::kNotKey, {}, 4}));
  EXPECT_EQ(decoder.Decode("\x1bO\r"), (Decoded{Kind::kKey, NamedKey("Alt-O"), 2}));
  EXPECT_EQ(decoder.Decode("\x1b[\x1b"), (Decoded{Kind::kNotKey, {}, 2}));
}

TEST(KeyDecoder, BrokenUtf8IsSkippedByteByByte) {
  const KeyDecoder& decoder = DecoderFor("xterm-256color");
  EXPECT_EQ(decoder.Decode("\xff"), (Decoded{Kind::kNotKey, {}, 1}));
  EXPECT_EQ(decoder.Decode("\xa9"), (Decoded{Kind::kNotKey, {}, 1}));        // a lone continuation
  EXPECT_EQ(decoder.Decode("\xc3" "A"), (Decoded{Kind::kNotKey, {}, 1}));    // then the A
  EXPECT_EQ(decoder.Decode("\xc0\xa9"), (Decoded{Kind::kNotKey, {}, 1}));    // overlong
  EXPECT_EQ(decoder.Decode("\xed\xa0\x80"), (Decoded{Kind::kNotKey, {}, 1}));  // a surrogate
  EXPECT_EQ(decoder.Decode("\xe2\x96" "A"), (Decoded{Kind::kNotKey, {}, 2}));
}

TEST(KeyDecoder, Latin1TerminalTypesLatin1) {
  const KeyDecoder& decoder = DecoderFor("xterm-256color", TextEncoding::kLatin1);
  EXPECT_EQ(decoder.Decode("\xe9"), (Decoded{Kind::kKey, Ascii(0x82), 1}));  // é
  EXPECT_EQ(decoder.Decode("\xc7"), (Decoded{Kind::kKey, Ascii(0x80), 1}));  // Ç
  EXPECT_EQ(decoder.Decode("\xa3"), (Decoded{Kind::kKey, Ascii(0x9C), 1}));  // £
  EXPECT_EQ(decoder.Decode("\xa4"), (Decoded{Kind::kRefused, {}, 1}));       // ¤ is not in CP437
  EXPECT_EQ(decoder.Decode("\x85"), (Decoded{Kind::kNotKey, {}, 1}));        // C1 control
  EXPECT_EQ(decoder.Decode("\xc3\xa9"), (Decoded{Kind::kRefused, {}, 1}));   // Ã (not in CP437), not the UTF-8 é
  EXPECT_EQ(decoder.Decode("\x1b\xe9"), (Decoded{Kind::kNotKey, {}, 2}));    // Alt-é
  EXPECT_EQ(decoder.Decode("\x1b[1;5D"), (Decoded{Kind::kKey, NamedKey("Ctrl-Left"), 6}));
}

// The answers to the start-up questions, each found whole among the keys.
struct ReplyCase {
  std::string bytes;
  TerminalReply reply;
};
using ReplyKind = TerminalReply::Kind;
const ReplyCase kReplyCases[] = {
    {"\x1b[?0u", {ReplyKind::kKeyboardFlags, "", 0}},
    {"\x1b[?15u", {ReplyKind::kKeyboardFlags, "", 0}},
    {"\x1bP>|XTerm(379)\x1b\\", {ReplyKind::kVersion, "XTerm(379)", 0}},
    {"\x1bP>|kitty(0.26.5)\x1b\\", {ReplyKind::kVersion, "kitty(0.26.5)", 0}},
    {"\x1bP>|tmux 3.3a\x1b\\", {ReplyKind::kVersion, "tmux 3.3a", 0}},
    {"\x1bP>|\x1b\\", {ReplyKind::kVersion, "", 0}},
    {"\x1bP>|A\x07" "B\x1b\\", {ReplyKind::kVersion, "AB", 0}},  // no control survives
    {"\x1bP1$r2 q\x1b\\", {ReplyKind::kCursorStyle, "", 2}},  // steady block
    {"\x1bP1$r1 q\x1b\\", {ReplyKind::kCursorStyle, "", 1}},  // blinking block
    {"\x1bP1$r6 q\x1b\\", {ReplyKind::kCursorStyle, "", 6}},
    {"\x1bP1$r q\x1b\\", {ReplyKind::kCursorStyle, "", 0}},   // DECSCUSR's default
    {"\x1bP0$r4 q\x1b\\", {ReplyKind::kCursorStyle, "", 4}},  // the valid digit swapped
    {"\x1bP0$r\x1b\\", {ReplyKind::kNoCursorStyle, "", 0}},
    {"\x1b]12;rgb:0000/0000/0000\x07", {ReplyKind::kCursorColour, "rgb:0000/0000/0000", 0}},
    {"\x1b]12;rgb:ffff/ffff/ffff\x1b\\", {ReplyKind::kCursorColour, "rgb:ffff/ffff/ffff", 0}},
    {"\x1b]10;rgb:0000/0000/0000\x1b\\", {ReplyKind::kForegroundColour, "rgb:0000/0000/0000", 0}},  // mlterm's form
    {"\x1b]11;rgb:ffff/ffff/ffff\x07", {ReplyKind::kBackgroundColour, "rgb:ffff/ffff/ffff", 0}},
    {"\x1b[?62;22c", {ReplyKind::kDeviceAttributes, "", 0}},
    {"\x1b[?1;2c", {ReplyKind::kDeviceAttributes, "", 0}},
    {"\x1b[?6c", {ReplyKind::kDeviceAttributes, "", 0}},  // the Linux console
    {"\x1b[?c", {ReplyKind::kDeviceAttributes, "", 0}},
    {"\x1b[>0;136;0c", {ReplyKind::kSecondaryAttributes, "0;136;0", 0}},  // PuTTY
    {"\x1b[>41;379;0c", {ReplyKind::kSecondaryAttributes, "41;379;0", 0}},  // xterm
};

TEST(KeyDecoder, AnswersAreRepliesWholeAndAfterThemComeTheKeys) {
  for (const std::string term : kTerms) {
    for (const ReplyCase& c : kReplyCases) {
      const Decoded expected{Kind::kReply, {}, c.bytes.size(), c.reply};
      EXPECT_EQ(DecoderFor(term).Decode(c.bytes), expected) << term << " " << testing::PrintToString(c.bytes);
      EXPECT_EQ(DecoderFor(term).Decode(c.bytes + "x"), expected) << term << " " << testing::PrintToString(c.bytes);
    }
  }
}

// Strings in the answers' forms that answer nothing the program asked:
// skipped whole, never typed.
const std::string kNoReplies[] = {
    "\x1bP1$r0m\x1b\\",       // DECRQSS of another setting
    "\x1bP1$r7 q\x1b\\",      // no such cursor style
    "\x1bP1$r22 q\x1b\\",
    "\x1bPqabc\x1b\\",        // sixel data
    "\x1b]4;1;rgb:0/0/0\x07", // a colour of the palette
    "\x1b]11;?\x1b\\",       // a question echoed
    "\x1b]12;?\x07",           // the question itself, echoed
    "\x1b]12;\x1b\\",
    "\x1b[?1;2$y",             // a mode report
    "\x1b[?5n",
    "\x1b[>0;136;0m",          // DA2's form with another final byte
    "\x1b[>1u",                // the kitty keyboard push, echoed
};

TEST(KeyDecoder, OtherStringsAreSkippedWhole) {
  const KeyDecoder& decoder = DecoderFor("xterm-256color");
  for (const std::string& bytes : kNoReplies)
    EXPECT_EQ(decoder.Decode(bytes), (Decoded{Kind::kNotKey, {}, bytes.size()})) << testing::PrintToString(bytes);
}

TEST(KeyDecoder, AnswerInPiecesIsPartialUntilItsTerminator) {
  const KeyDecoder& decoder = DecoderFor("xterm-256color");
  const std::string version = "\x1bP>|XTerm(379)\x1b\\";
  for (std::size_t length = 1; length < version.size(); ++length)
    EXPECT_EQ(decoder.Decode(version.substr(0, length)).kind, Kind::kNeedMore) << length;
  const std::string colour = "\x1b]12;rgb:1/2/3\x07";
  for (std::size_t length = 1; length < colour.size(); ++length)
    EXPECT_EQ(decoder.Decode(colour.substr(0, length)).kind, Kind::kNeedMore) << length;
  const std::string attributes = "\x1b[?62;22c";
  for (std::size_t length = 1; length < attributes.size(); ++length)
    EXPECT_EQ(decoder.Decode(attributes.substr(0, length)).kind, Kind::kNeedMore) << length;
}

// Answers among keys, in pieces of every size as reads may bring them,
// decode as they do whole.
TEST(KeyDecoder, AnswersAmongKeysInPiecesOfAnySize) {
  const KeyDecoder& decoder = DecoderFor("xterm-256color");
  const std::string stream = "a\x1bP>|XTerm(379)\x1b\\b\x1bP1$r2 q\x1b\\\x1b]12;rgb:0/0/0\x07\x1b[?62;22c\x1bOPc";
  const std::vector<Kind> kinds = {Kind::kKey,   Kind::kReply, Kind::kKey, Kind::kReply,
                                   Kind::kReply, Kind::kReply, Kind::kKey, Kind::kKey};
  for (std::size_t size = 1; size <= 9; ++size) {
    std::vector<std::string_view> pieces;
    for (std::size_t at = 0; at < stream.size(); at += size) pieces.push_back(std::string_view(stream).substr(at, size));
    std::vector<Decoded> results = test::FeedPieces(decoder, pieces);
    std::vector<Kind> got;
    got.reserve(results.size());
    for (const Decoded& result : results) got.push_back(result.kind);
    EXPECT_EQ(got, kinds) << "pieces of " << size;
    ASSERT_EQ(results.size(), kinds.size());
    EXPECT_EQ(results[1].reply.text, "XTerm(379)");
    EXPECT_EQ(results[3].reply.number, 2);
    EXPECT_EQ(results[6].key, NamedKey("F1"));
  }
}

// ESC P and ESC ] start answers, and are also what Alt-P and Alt-] send:
// alone when the lone-Esc wait runs out, they are that key. Once a byte of
// the body has come, it is a string, and never typing: cut short by the
// silence after it or by the next sequence, the part that came is skipped,
// and past any answer's length its rest is skipped as it comes.
TEST(KeyDecoder, UnfinishedStringIsSkippedAndAloneItIsAlt) {
  const KeyDecoder& decoder = DecoderFor("xterm-256color");
  EXPECT_EQ(decoder.Decode("\x1bP", true), (Decoded{Kind::kKey, NamedKey("Alt-P"), 2}));
  EXPECT_EQ(decoder.Decode("\x1bp", true), (Decoded{Kind::kKey, NamedKey("Alt-P"), 2}));
  EXPECT_EQ(decoder.Decode("\x1bX", true), (Decoded{Kind::kKey, NamedKey("Alt-X"), 2}));
  EXPECT_EQ(decoder.Decode("\x1b]", true), (Decoded{Kind::kNotKey, {}, 2}));  // the PC has no Alt-]
  EXPECT_EQ(decoder.Decode("\x1bP\x1b[A"), (Decoded{Kind::kKey, NamedKey("Alt-P"), 2}));
  EXPECT_EQ(decoder.Decode("\x1bPab").kind, Kind::kNeedMore);
  EXPECT_TRUE(decoder.Decode("\x1bPab").inString);
  EXPECT_FALSE(decoder.Decode("\x1bP").inString);
  EXPECT_EQ(decoder.Decode("\x1bPab", true), (Decoded{Kind::kNotKey, {}, 4}));
  // Cut short by the next sequence: the part that came is skipped.
  EXPECT_EQ(decoder.Decode("\x1bP1$r2 q\x1b[A"), (Decoded{Kind::kNotKey, {}, 8}));
  const std::string runOn = "\x1bP" + std::string(600, 'a');
  EXPECT_EQ(decoder.Decode(runOn), (Decoded{Kind::kNotKey, {}, 512, {}, Within::kString}));
  const std::string longCommand = "\x1b]" + std::string(600, 'a');
  EXPECT_EQ(decoder.Decode(longCommand), (Decoded{Kind::kNotKey, {}, 512, {}, Within::kCommand}));
}

TEST(KeyDecoder, BracketedPasteStartIsReported) {
  for (const std::string term : kTerms) {
    EXPECT_EQ(DecoderFor(term).Decode("\x1b[200~abc"), (Decoded{Kind::kPasteStart, {}, 6})) << term;
    EXPECT_EQ(DecoderFor(term).Decode("\x1b[200").kind, Kind::kNeedMore) << term;
  }
}

}  // namespace
}  // namespace zt
