/*
 * Checks that a terminal's byte stream becomes the same keys, pastes and replies wherever reads
 * cut it, and that pauses end only what they should. The case tables are scripts: Read turns each
 * into pieces with counts of waits run out, and test::ReadPieces feeds them to a new KeyReader.
 * Other tests drive a reader by hand: they append to a pending string, call Next until it gives
 * nothing, and only then ask Waiting what the reader is waiting for. The last suite compares
 * random streams read whole with the same streams read in pieces. The decoders are shared, while a
 * reader carries state between pieces and so is made new for each stream.
 */
#include "platform/keys/key_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys/key_sequences.h"
#include "support/key_names.h"
#include "support/key_stream.h"
#include "support/terminal_entry.h"

namespace zt {

// Stands outside the unnamed namespace below because GoogleTest finds PrintTo by
// argument-dependent lookup, which would not look in there for a type declared outside it.
void PrintTo(const TerminalInput& input, std::ostream* out) {
  switch (input.kind) {
    // The int conversions print numbers: a std::uint8_t would go to the stream as a raw character,
    // possibly a control one.
    case TerminalInput::Kind::kKey: *out << "key {" << int(input.key.code) << ", " << int(input.key.scan) << "}"; break;
    case TerminalInput::Kind::kRefused: *out << "refused"; break;
    case TerminalInput::Kind::kReply: *out << "reply " << int(input.reply.kind) << " '" << input.reply.text << "'"; break;
    // Gives the length alone, since a paste here can be as long as PasteReader::kLongestPaste and
    // would swamp the failure message.
    case TerminalInput::Kind::kPaste: *out << "paste of " << input.paste.size(); break;
  }
}

namespace {

using namespace std::string_literals;
using test::NamedKey;
using ReplyKind = TerminalReply::Kind;

// Both decoders are built at the first call, whichever is asked for, and live until the program
// ends, so readers may share the returned reference. Any encoding but kUtf8 gets the Latin-1 one.
const KeyDecoder& DecoderFor(TextEncoding encoding) {
  static const KeyDecoder utf8(test::TerminalEntry("xterm-256color"), TextEncoding::kUtf8);
  static const KeyDecoder latin1(test::TerminalEntry("xterm-256color"), TextEncoding::kLatin1);
  return encoding == TextEncoding::kUtf8 ? utf8 : latin1;
}

TerminalInput Key(std::string_view name) { return {TerminalInput::Kind::kKey, NamedKey(name)}; }
// Typed keys carry scan 0. The cast matters where char is signed: '\x82' would be -126 there, and
// as a std::uint8_t it is 130.
TerminalInput Typed(char c) { return {TerminalInput::Kind::kKey, {static_cast<std::uint8_t>(c), 0}}; }
// The empty braces fill the key and reply places so that the text lands in the paste.
TerminalInput Paste(std::u32string text) { return {TerminalInput::Kind::kPaste, {}, {}, std::move(text)}; }
// A case that names only the kind expects an empty text and the number 0.
TerminalInput Reply(ReplyKind kind, std::string text = {}, int number = 0) {
  return {TerminalInput::Kind::kReply, {}, {kind, std::move(text), number}};
}

// A stream as the reader gets it: kWait between two pieces is a pause
// longer than the reader's wait (the wait runs out); any other boundary a
// pause shorter than the lone-Esc wait.
const std::string kWait = "<the wait runs out>";

// Turns a script into pieces and gives back what a new reader makes of them, in order.
std::vector<TerminalInput> Read(const std::vector<std::string>& script, TextEncoding encoding = TextEncoding::kUtf8) {
  std::vector<test::Piece> pieces;
  int timeouts = 0;
  for (const std::string& part : script) {
    // A wait is no piece of its own but is counted for the piece after it: {"\x1b", kWait, kWait,
    // "[B"} becomes "\x1b" with 0 timeouts and "[B" with 2. Waits after the last part reach no
    // piece; NeverEndsAtItsEnd, with no wait at all, still expects its open paste to be given.
    if (part == kWait) {
      ++timeouts;
      continue;
    }
    pieces.push_back({part, timeouts});
    // Without this reset, one pause would count again before every later piece.
    timeouts = 0;
  }
  KeyReader reader(DecoderFor(encoding), "");
  return test::ReadPieces(reader, pieces);
}

// One row of a table. The name becomes part of the test's name, so it must be unique within its
// table and made of letters, digits or underscores. The encoding comes last so that UTF-8 rows can
// leave it out.
struct ReaderCase {
  const char* name;
  std::vector<std::string> script;
  std::vector<TerminalInput> inputs;
  TextEncoding encoding = TextEncoding::kUtf8;
};

// Must stay above the tables: objects of one source file are initialised in the order of their
// definitions, and the rows copy this one. Being plain letters, any of it that leaked out of an
// answer would show as typed keys before the expected "ok".
const std::string k600(600, 'a');

// Pastes: the end mark in any two pieces, an ESC at the end of a piece, a
// paste that never ends (its silence ends it as the mark would), and what
// follows each.
const ReaderCase kPasteCases[] = {
    {"MarkSplitAfterEsc", {"\x1b[200~abc\x1b", "[201~x"}, {Paste(U"abc"), Typed('x')}},
    {"MarkSplitInTheMiddle", {"\x1b[200~abc\x1b[20", "1~x"}, {Paste(U"abc"), Typed('x')}},
    {"MarkSplitBeforeTheTilde", {"\x1b[200~abc\x1b[201", "~x"}, {Paste(U"abc"), Typed('x')}},
    {"MarkByteByByte", {"\x1b[200~a", "\x1b", "[", "2", "0", "1", "~", "x"}, {Paste(U"a"), Typed('x')}},
    {"EscInside", {"\x1b[200~a\x1b", "b\x1b[201~"}, {Paste(U"a\x1b" "b")}},
    {"NeverEnds", {"\x1b[200~abc", kWait, "x"}, {Paste(U"abc"), Typed('x')}},
    {"NeverEndsAfterAnEsc", {"\x1b[200~abc\x1b", kWait, "x"}, {Paste(U"abc"), Typed('x')}},
    {"NeverEndsAfterHalfAMark", {"\x1b[200~abc\x1b[20", kWait, "\x1b[21~"}, {Paste(U"abc"), Key("F10")}},
    {"NeverEndsAtItsEnd", {"\x1b[200~abc"}, {Paste(U"abc")}},
    {"KeysAfterTheSilence", {"\x1b[200~abc", kWait, "\x1b[B", "y"}, {Paste(U"abc"), Key("Down"), Typed('y')}},
    {"PasteAfterTheSilence", {"\x1b[200~abc", kWait, "\x1b[200~de", "f\x1b[201~x"}, {Paste(U"abc"), Paste(U"def"), Typed('x')}},
};

// Answers of every form and length: never typed, whatever follows.
const ReaderCase kReplyCases[] = {
    {"LongCommandEndedByBel", {"\x1b]11;" + k600 + "\x07ok"}, {Typed('o'), Typed('k')}},
    {"LongCommandEndedBySt", {"\x1b]11;" + k600 + "\x1b\\ok"}, {Typed('o'), Typed('k')}},
    {"LongDeviceStringInPieces", {"\x1bP>|", k600.substr(0, 300), k600.substr(300), "\x1b", "\\ok"},
     {Typed('o'), Typed('k')}},
    {"BelDoesNotEndADeviceString", {"\x1bP>|" + k600 + "\x07" "b\x1b\\ok"}, {Typed('o'), Typed('k')}},
    {"ApplicationCommand", {"\x1b_Gi=31;OK\x1b\\ok"}, {Typed('o'), Typed('k')}},
    {"LongApplicationCommand", {"\x1b_G" + k600 + "\x1b\\ok"}, {Typed('o'), Typed('k')}},
    {"PrivacyMessage", {"\x1b^secret\x1b\\ok"}, {Typed('o'), Typed('k')}},
    {"StartOfString", {"\x1bXstring\x1b\\ok"}, {Typed('o'), Typed('k')}},
    {"CancelledByCan", {"\x1bP1$r2 q\x18ok"}, {Typed('o'), Typed('k')}},
    {"CancelledBySub", {"\x1b]12;rgb\x1aok"}, {Typed('o'), Typed('k')}},
    {"LongOneCancelled", {"\x1b_" + k600 + "\x18ok"}, {Typed('o'), Typed('k')}},
    {"CutShortBySilence", {"\x1bP1$r2 q", kWait, "ok"}, {Typed('o'), Typed('k')}},
    {"LongCutShortBySilence", {"\x1bP" + k600, kWait, "ok"}, {Typed('o'), Typed('k')}},
    {"CutShortByAKey", {"\x1bP1$r2 q\x1b[Aok"}, {Key("Up"), Typed('o'), Typed('k')}},
    {"LongCutShortByAKey", {"\x1b]" + k600 + "\x1b[Aok"}, {Key("Up"), Typed('o'), Typed('k')}},
    {"StCutAfterItsEsc", {"\x1bP1$r2 q\x1b", kWait, "ok"}, {Typed('o'), Typed('k')}},
    {"AnswerSplitEverywhere", {"\x1bP", ">|", "XTerm(379)", "\x1b", "\\"}, {Reply(ReplyKind::kVersion, "XTerm(379)")}},
    {"LongSequence", {"\x1b[" + std::string(300, '1') + "~ok"}, {Typed('o'), Typed('k')}},
    {"LongSequenceCutBySilence", {"\x1b[" + std::string(300, '1'), kWait, "ok"}, {Typed('o'), Typed('k')}},
    {"CancelledSequence", {"\x1b[1;5\x18ok"}, {Typed('o'), Typed('k')}},
    {"AltPAloneIsAltP", {"\x1bP", kWait, "ok"}, {Key("Alt-P"), Typed('o'), Typed('k')}},
};

// 8-bit introducers where the locale is Latin-1.
const ReaderCase kEightBitCases[] = {
    {"Attributes", {"\x9b?62;22c"}, {Reply(ReplyKind::kDeviceAttributes)}, TextEncoding::kLatin1},
    {"Version", {"\x90>|XTerm(379)\x9c"}, {Reply(ReplyKind::kVersion, "XTerm(379)")}, TextEncoding::kLatin1},
    {"CursorStyle", {"\x90" "1$r2 q\x9c"}, {Reply(ReplyKind::kCursorStyle, "", 2)}, TextEncoding::kLatin1},
    {"Colour", {"\x9d" "12;rgb:0/0/0\x07"}, {Reply(ReplyKind::kCursorColour, "rgb:0/0/0")}, TextEncoding::kLatin1},
    {"ApplicationCommand", {"\x9fGi=1;OK\x9cok"}, {Typed('o'), Typed('k')}, TextEncoding::kLatin1},
    {"Long", {"\x9d" + k600 + "\x9cok"}, {Typed('o'), Typed('k')}, TextEncoding::kLatin1},
    {"PrivacyMessage", {"\x9esecret\x9cok"}, {Typed('o'), Typed('k')}, TextEncoding::kLatin1},
    {"StartOfString", {"\x98string\x9cok"}, {Typed('o'), Typed('k')}, TextEncoding::kLatin1},
    {"CursorKey", {"\x9b" "A\x8fP"}, {Key("Up"), Key("F1")}, TextEncoding::kLatin1},
    {"ModifiedKey", {"\x9b", "1;5", "D"}, {Key("Ctrl-Left")}, TextEncoding::kLatin1},
    {"CutShortByAnother", {"\x90" "1$r2\x9b" "Bok"}, {Key("Down"), Typed('o'), Typed('k')}, TextEncoding::kLatin1},
    {"CutShortBySilence", {"\x9d" "12;rgb", kWait, "ok"}, {Typed('o'), Typed('k')}, TextEncoding::kLatin1},
    {"IntroducerAlone", {"\x90", kWait, "ok"}, {Typed('o'), Typed('k')}, TextEncoding::kLatin1},
    {"LettersStayLetters", {"\xe9"}, {Typed('\x82')}, TextEncoding::kLatin1},
};

// A key split by more than the lone-Esc wait: its Esc (or Alt-O) has acted,
// its rest is skipped; after the split window, or when what follows makes
// no key with it, what follows is itself.
const ReaderCase kSplitKeyCases[] = {
    {"AfterTheEsc", {"\x1b", kWait, "[B"}, {Key("Esc")}},
    {"AfterTheBracket", {"\x1b[", kWait, "B"}, {}},
    {"ByteByByte", {"\x1b", kWait, "[", "B"}, {Key("Esc")}},
    {"ByteByByteBeyondTheWindow", {"\x1b", kWait, "[", kWait, "B"}, {Key("Esc"), Typed('['), Typed('B')}},
    {"Modified", {"\x1b[1;", kWait, "5D"}, {}},
    {"Ss3", {"\x1bO", kWait, "A"}, {Key("Alt-O")}},
    {"FunctionKey", {"\x1b", kWait, "[21~x"}, {Key("Esc"), Typed('x')}},
    {"PasteStart", {"\x1b", kWait, "[200~abc\x1b[201~"}, {Key("Esc"), Paste(U"abc")}},
    {"Answer", {"\x1b", kWait, "[?62;22c"}, {Key("Esc"), Reply(ReplyKind::kDeviceAttributes)}},
    {"Overlong", {"\x1b", kWait, "[" + std::string(100, '1') + "~x"}, {Key("Esc"), Typed('x')}},
    {"AfterTheWindow", {"\x1b", kWait, kWait, "[B"}, {Key("Esc"), Typed('['), Typed('B')}},
    {"EscThenLetter", {"\x1b", kWait, "x"}, {Key("Esc"), Typed('x')}},
    {"EscThenBracketAlone", {"\x1b", kWait, "["}, {Key("Esc"), Typed('[')}},
    {"EscThenO", {"\x1b", kWait, "Oz"}, {Key("Esc"), Typed('O'), Typed('z')}},
    {"EscThenAKey", {"\x1b", kWait, "\x1b[A"}, {Key("Esc"), Key("Up")}},
    {"EscThenEsc", {"\x1b", kWait, "\x1b", kWait}, {Key("Esc"), Key("Esc")}},
    {"WholeAfterTheWait", {"\x1b", kWait, kWait, "\x1b[B"}, {Key("Esc"), Key("Down")}},
};

// Without this, GoogleTest would show a row as a dump of its bytes.
void PrintTo(const ReaderCase& c, std::ostream* out) { *out << c.name; }

class KeyReaderCases : public testing::TestWithParam<ReaderCase> {};

TEST_P(KeyReaderCases, GiveTheirInputs) {
  EXPECT_EQ(Read(GetParam().script, GetParam().encoding), GetParam().inputs);
}

// Names a test by its row instead of its index, as in
// Pastes/KeyReaderCases.GiveTheirInputs/MarkSplitAfterEsc.
std::string CaseName(const testing::TestParamInfo<ReaderCase>& row) { return row.param.name; }

// The prefix of each table keeps equal row names apart: Replies and EightBit both have an
// ApplicationCommand.
INSTANTIATE_TEST_SUITE_P(Pastes, KeyReaderCases, testing::ValuesIn(kPasteCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Replies, KeyReaderCases, testing::ValuesIn(kReplyCases), CaseName);
INSTANTIATE_TEST_SUITE_P(EightBit, KeyReaderCases, testing::ValuesIn(kEightBitCases), CaseName);
INSTANTIATE_TEST_SUITE_P(SplitKeys, KeyReaderCases, testing::ValuesIn(kSplitKeyCases), CaseName);

// In UTF-8 the C1 bytes are parts of characters and never open a
// sequence, and U+009B, the C1 control as a character, is skipped alone.
TEST(KeyReader, EightBitIntroducersAreNoneInUtf8) {
  // The literal is in two parts because a hex escape takes every hex digit that follows: "\x9bA"
  // would be one escape, too large for a char.
  EXPECT_EQ(Read({"\x9b" "A"}), (std::vector<TerminalInput>{Typed('A')}));
  EXPECT_EQ(Read({"\xc2\x9b" "A"}), (std::vector<TerminalInput>{Typed('A')}));
  // C3 9B is the single character U+00DB, which merely ends in the byte 9B. It is refused as a
  // whole, and the A after it is still typed.
  EXPECT_EQ(Read({"\xc3\x9b" "A"}), (std::vector<TerminalInput>{{TerminalInput::Kind::kRefused}, Typed('A')}));
}

// A megabyte pasted in the pieces a terminal's reads bring: one paste of
// its start, its end mark found, and the key after it a key; the reader
// never keeps more than a bounded part of it.
TEST(KeyReader, MegabytePasteEndsAndKeepsItsStart) {
  // Driven by hand rather than through Read, because the size of pending has to be watched between
  // the pieces.
  KeyReader reader(DecoderFor(TextEncoding::kUtf8), "");
  std::string pending = "\x1b[200~";
  std::vector<TerminalInput> inputs;
  std::size_t mostKept = 0;
  const std::string piece(256, 'a');
  // 4096 pieces of 256 bytes make 1,048,576 bytes.
  for (int n = 0; n < 4096; ++n) {
    pending += piece;
    while (auto input = reader.Next(pending)) inputs.push_back(*input);
    // Measured once Next has nothing more to give, so it counts what the reader leaves in pending,
    // not the piece just added.
    mostKept = std::max(mostKept, pending.size());
    // The paste is still open, so only silence or its end mark may end it. ASSERT stops at the
    // first wrong round instead of reporting thousands.
    ASSERT_EQ(reader.Waiting(), KeyReader::Wait::kSilence);
  }
  // The x comes in the same piece as the mark, so the reader must stop exactly at the mark to give
  // it as a key.
  pending += "\x1b[201~x";
  while (auto input = reader.Next(pending)) inputs.push_back(*input);
  // What goes beyond kLongestPaste is dropped, yet it must neither become typing nor start a
  // second paste.
  EXPECT_EQ(inputs, (std::vector<TerminalInput>{Paste(std::u32string(PasteReader::kLongestPaste, U'a')), Typed('x')}));
  EXPECT_LE(mostKept, KeyReader::kMostKept);
}

// What the reader waits for once the bytes run out, and for how long.
TEST(KeyReader, WaitsForWhatIsOpen) {
  struct Case {
    std::string bytes;
    KeyReader::Wait wait;
  };
  // ESC P alone may still be Alt-P, so it gets the short wait; with "1$r" after it, it can only be
  // an answer and waits for silence. A hundred digits after ESC [ do not lengthen the wait of a
  // key sequence.
  const Case cases[] = {
      {"a", KeyReader::Wait::kNothing},
      {"\x1b", KeyReader::Wait::kRestOfKey},
      {"\x1b[1;", KeyReader::Wait::kRestOfKey},
      {"\x1bP", KeyReader::Wait::kRestOfKey},
      {"\x1bP1$r", KeyReader::Wait::kSilence},
      {"\x1b]" + k600, KeyReader::Wait::kSilence},
      {"\x1b[" + std::string(100, '1'), KeyReader::Wait::kRestOfKey},
      {"\x1b[200~abc", KeyReader::Wait::kSilence},
  };
  for (const Case& c : cases) {
    KeyReader reader(DecoderFor(TextEncoding::kUtf8), "");
    std::string pending = c.bytes;
    // The inputs themselves don't matter here: "a" gives one key and the loop ends at the next
    // call. Waiting is asked only after Next has come back empty.
    while (reader.Next(pending)) {
    }
    EXPECT_EQ(reader.Waiting(), c.wait) << testing::PrintToString(c.bytes);
  }
  // The waits are held to bounds, not exact values, so they can be tuned within them. The bounds
  // also keep the lone-Esc wait well below the split-key window: at most 30 ms against more than
  // 100.
  EXPECT_EQ(KeyReader::WaitMs(KeyReader::Wait::kNothing), -1);
  EXPECT_LE(KeyReader::WaitMs(KeyReader::Wait::kRestOfKey), 30);
  EXPECT_GT(KeyReader::WaitMs(KeyReader::Wait::kSplitKey), 100);
  EXPECT_LT(KeyReader::WaitMs(KeyReader::Wait::kSilence), 3000);
}

// While answers are due, an answer cut after its ESC and again after its
// introducer waits for its rest, however long the pauses: an answer, never
// Esc, Alt and typing. A user's Esc or Alt-P then acts when the window
// closes; once nothing is due, ESC waits the lone-Esc wait again.
TEST(KeyReader, WhileAnswersAreDueACutAnswerWaitsForItsRest) {
  struct Case {
    std::string answer;
    std::vector<TerminalInput> inputs;
  };
  // The last three rows are strings that give no input at all, but a cut in them must be waited
  // out like any other.
  const Case cases[] = {
      {"\x1b]11;rgb:0000/0000/0000\x1b\\", {Reply(ReplyKind::kBackgroundColour, "rgb:0000/0000/0000")}},
      {"\x1b]12;rgb:ffff/ffff/ffff\x07", {Reply(ReplyKind::kCursorColour, "rgb:ffff/ffff/ffff")}},
      {"\x1bP>|XTerm(379)\x1b\\", {Reply(ReplyKind::kVersion, "XTerm(379)")}},
      {"\x1bP1$r2 q\x1b\\", {Reply(ReplyKind::kCursorStyle, "", 2)}},
      {"\x1b[?6c", {Reply(ReplyKind::kDeviceAttributes)}},
      {"\x1b[?1u", {Reply(ReplyKind::kKeyboardFlags)}},
      {"\x1b_Gi=31;OK\x1b\\", {}},
      {"\x1b^pm\x1b\\", {}},
      {"\x1bXsos\x1b\\", {}},
  };
  for (const Case& c : cases) {
    KeyReader reader(DecoderFor(TextEncoding::kUtf8), "");
    // Set before the first byte, since it decides how long a lone ESC is kept open.
    reader.SetAnswersDue(true);
    std::vector<TerminalInput> inputs;
    std::string pending;
    // Cuts after the first and the second byte: ESC, then "]", then the rest from index 2.
    // TimeRanOut is not called between them, so the pauses stay within the window.
    for (std::string_view piece : {std::string_view(c.answer).substr(0, 1), std::string_view(c.answer).substr(1, 1)}) {
      pending += piece;
      while (auto input = reader.Next(pending)) inputs.push_back(*input);
      EXPECT_EQ(reader.Waiting(), KeyReader::Wait::kAnswers) << testing::PrintToString(c.answer);
    }
    pending += c.answer.substr(2);
    while (auto input = reader.Next(pending)) inputs.push_back(*input);
    EXPECT_EQ(inputs, c.inputs) << testing::PrintToString(c.answer);
    // Answers are still due here, yet nothing is open: being due lengthens the wait for a begun
    // sequence and creates none by itself.
    EXPECT_EQ(reader.Waiting(), KeyReader::Wait::kNothing);
  }
  for (const auto& [bytes, key] : {std::pair{"\x1b", "Esc"}, std::pair{"\x1bP", "Alt-P"}}) {
    KeyReader reader(DecoderFor(TextEncoding::kUtf8), "");
    reader.SetAnswersDue(true);
    std::string pending = bytes;
    // Nothing may be given yet, because these bytes could still be the start of an answer.
    EXPECT_FALSE(reader.Next(pending));
    EXPECT_EQ(reader.Waiting(), KeyReader::Wait::kAnswers) << key;
    // Stands for the window closing: the reader now has to take the bytes it held as the user's
    // key, which the next call gives.
    reader.TimeRanOut(pending);
    EXPECT_EQ(reader.Next(pending), Key(key));
    reader.SetAnswersDue(false);
    // The same reader goes on with the same bytes, so this also shows that the closed window left
    // nothing behind.
    pending = bytes;
    EXPECT_FALSE(reader.Next(pending));
    EXPECT_EQ(reader.Waiting(), KeyReader::Wait::kRestOfKey) << key;
  }
  EXPECT_GE(KeyReader::WaitMs(KeyReader::Wait::kAnswers), 2000);
}

// Random streams of what terminals send (keys of the table, typing, long
// and cut-short sequences, pastes, answers of every form and length,
// line noise), read whole and cut at random points with pauses shorter
// than the lone-Esc wait: the same keys, pastes and answers every time.
class KeyReaderStreams : public testing::TestWithParam<TextEncoding> {
 protected:
  // One random part of a stream, built without regard to its neighbours, so that an unfinished one
  // is cut short by whatever comes next.
  std::string Token() {
    static const std::vector<KeySequence> table = KeySequences(test::TerminalEntry("xterm-256color"));
    static const char* const kIntroducers[] = {"\x1bP", "\x1b]", "\x1b_", "\x1b^", "\x1bX"};
    static const char* const kEightBit[] = {"\x90", "\x9d", "\x9f", "\x9e", "\x98", "\x9b", "\x8f"};
    // The empty end leaves the string open, to be ended by the next token or by the end of the
    // stream.
    static const char* const kEnds[] = {"\x1b\\", "\x07", "\x18", "\x1a", "", "\x9c"};
    switch (Pick(9)) {
      case 0: return table[Pick(table.size())].bytes;
      case 1: return std::string(1, static_cast<char>(' ' + Pick(95)));
      // Two characters of two and three bytes in UTF-8, so a cut can fall inside either; in
      // Latin-1 the same bytes are five characters.
      case 2: return "\xc3\xa9\xe2\x96\x91";
      // Up to 99 repeats, 198 bytes of parameters, and half the time no final byte.
      case 3: return "\x1b[" + Repeat("1;", Pick(100)) + (Pick(2) == 0 ? "~" : "");
      // A third of the pastes hold 5000 bytes of noise, and a quarter lack the end mark and run on
      // into the tokens after them.
      case 4: return "\x1b[200~" + Noise(Pick(3) == 0 ? 5000 : 40) + (Pick(4) == 0 ? "" : "\x1b[201~");
      case 5: {
        std::string intro = kIntroducers[Pick(std::size(kIntroducers))];
        // Only for Latin-1, because in UTF-8 these bytes open nothing.
        if (GetParam() == TextEncoding::kLatin1 && Pick(2) == 0) intro = kEightBit[Pick(std::size(kEightBit))];
        return intro + Printable(Pick(3) == 0 ? 700 : 20) + kEnds[Pick(std::size(kEnds))];
      }
      case 6: return "\x1bP>|XTerm(379)\x1b\\";
      case 7: return "\x1b[?62;22c";
      default: return Noise(1 + Pick(6));
    }
  }
  // Gives 0 to n - 1, as the distribution includes both its ends. n must be at least 1: with 0 the
  // upper end would wrap round to the largest std::size_t.
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
  static std::string Repeat(const std::string& part, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += part;
    return out;
  }
  // Any byte value may occur, ESC and the other controls included.
  std::string Noise(std::size_t length) {
    std::string out;
    for (std::size_t i = 0; i < length; ++i) out += static_cast<char>(Pick(256));
    return out;
  }
  // Bytes 0x20 to 0x7E only, so the body of an answer holds no control byte that could end it
  // before the chosen end.
  std::string Printable(std::size_t length) {
    std::string out;
    for (std::size_t i = 0; i < length; ++i) out += static_cast<char>(' ' + Pick(95));
    return out;
  }
  // The fixed seed lets a failing round come back when the same build runs again. GoogleTest makes
  // a new fixture for each test, so both encodings start from this seed.
  std::mt19937 random_{20270102};
};

// Compares the reader with itself, so it shows that cuts make no difference, not that the inputs
// are right; the tables above check that.
TEST_P(KeyReaderStreams, GiveTheSameInputsHoweverTheyAreCut) {
  const KeyDecoder& decoder = DecoderFor(GetParam());
  for (int round = 0; round < 300; ++round) {
    std::string stream;
    for (std::size_t tokens = 1 + Pick(12); tokens > 0; --tokens) stream += Token();
    KeyReader whole(decoder, "");
    const std::vector<TerminalInput> expected = test::ReadPieces(whole, {{stream}});
    // The largest piece for each pass. With 1, Pick(1) can only be 0 and the stream goes in byte
    // by byte; with 300, a piece often holds several tokens.
    for (std::size_t most : {std::size_t{1}, std::size_t{3}, std::size_t{7}, std::size_t{300}}) {
      std::vector<test::Piece> pieces;
      for (std::size_t at = 0; at < stream.size();) {
        // At least 1, so the loop moves on, and never past the end: with 2 bytes left, a drawn
        // size of 5 becomes 2.
        const std::size_t size = std::min(1 + Pick(most), stream.size() - at);
        // No timeouts are given, so no wait runs out between the pieces. The view points into
        // stream, which outlives them.
        pieces.push_back({std::string_view(stream).substr(at, size)});
        at += size;
      }
      // A new reader for each pass, so that nothing left open by the last one reaches this one.
      KeyReader cut(decoder, "");
      ASSERT_EQ(test::ReadPieces(cut, pieces), expected)
          << "round " << round << " in pieces of up to " << most << ": " << testing::PrintToString(stream);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Encodings, KeyReaderStreams, testing::Values(TextEncoding::kUtf8, TextEncoding::kLatin1),
                         [](const testing::TestParamInfo<TextEncoding>& row) {
                           // Names the two runs Utf8 and Latin1, where GoogleTest would number
                           // them 0 and 1.
                           return row.param == TextEncoding::kUtf8 ? std::string("Utf8") : std::string("Latin1");
                         });

}  // namespace
}  // namespace zt
