#include "platform/windows/console_input_batch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zt {
namespace {

using Kind = ConsoleInput::Kind;

ConsoleEvent KeyEvent(bool down, std::uint16_t virtualKey, char16_t character, std::uint32_t state = 0,
                      std::uint16_t repeat = 1) {
  return {ConsoleEvent::Kind::kKey, ConsoleKeyEvent{down, virtualKey, character, state, repeat}};
}

// A key pressed and let go, as the console queues it.
void Press(std::vector<ConsoleEvent>& events, std::uint16_t virtualKey, char16_t character, std::uint32_t state = 0) {
  events.push_back(KeyEvent(true, virtualKey, character, state));
  events.push_back(KeyEvent(false, virtualKey, character, state));
}

// Text as a paste puts it in the queue: every character pressed and let go.
std::vector<ConsoleEvent> Typed(std::u16string_view text) {
  std::vector<ConsoleEvent> events;
  for (char16_t c : text) {
    const bool upper = c >= u'A' && c <= u'Z';
    const std::uint16_t virtualKey = c == u'\r' ? 0x0D : upper ? c : c >= u'a' && c <= u'z' ? c - 32 : 0;
    if (upper) events.push_back(KeyEvent(true, 0x10, 0, control_state::kShift));
    Press(events, virtualKey, c, upper ? control_state::kShift : 0);
    if (upper) events.push_back(KeyEvent(false, 0x10, 0));
  }
  return events;
}

ConsoleInput KeyInput(std::uint8_t code, std::uint8_t scan = 0) { return {Kind::kKey, {code, scan}}; }
ConsoleInput PasteInput(std::u32string text) { return {Kind::kPaste, {}, std::move(text)}; }
const ConsoleInput kResize{Kind::kResize};

TEST(ConsoleInputBatch, OneKeyAfterAWaitIsAKey) {
  const std::vector<ConsoleEvent> events = Typed(u"a");
  EXPECT_EQ(InputsOfBatch(events, true), (std::vector{KeyInput('a')}));
}

TEST(ConsoleInputBatch, TextThatCameAllAtOnceIsOnePaste) {
  const std::vector<ConsoleEvent> events = Typed(u"Shop 12");
  EXPECT_EQ(InputsOfBatch(events, true), (std::vector{PasteInput(U"Shop 12")}));
}

// Its line ends stay in it: the line editor types its first line only, so
// nothing after one reaches another field or a menu.
TEST(ConsoleInputBatch, APastedLineEndStaysInThePaste) {
  const std::vector<ConsoleEvent> events = Typed(u"ab\rcd\r");
  EXPECT_EQ(InputsOfBatch(events, true), (std::vector{PasteInput(U"ab\rcd\r")}));
}

// A queue that already held events when the program came to read held
// keys typed while it was busy: each acts as a key.
TEST(ConsoleInputBatch, TextTypedAheadStaysKeys) {
  const std::vector<ConsoleEvent> events = Typed(u"ab\r");
  EXPECT_EQ(InputsOfBatch(events, false), (std::vector{KeyInput('a'), KeyInput('b'), KeyInput(13)}));
}

TEST(ConsoleInputBatch, AnyKeyThatIsNoTextMakesTheBatchKeys) {
  struct Case {
    const char* name;
    std::uint16_t virtualKey;
    char16_t character;
    std::uint32_t state;
    ConsoleInput key;
  };
  const Case cases[] = {
      {"F10", 0x79, 0, 0, KeyInput(0, 68)},
      {"Up", 0x26, 0, 0, KeyInput(0, 72)},
      {"Ctrl-Y", 'Y', 25, control_state::kLeftCtrl, KeyInput(25)},
      {"Alt-1", '1', u'1', control_state::kLeftAlt, KeyInput(0, 59)},
      {"Esc", 0x1B, 0, 0, KeyInput(27)},
      {"Backspace", 0x08, 8, 0, KeyInput(8)},
  };
  for (const Case& c : cases) {
    std::vector<ConsoleEvent> events = Typed(u"ab");
    Press(events, c.virtualKey, c.character, c.state);
    EXPECT_EQ(InputsOfBatch(events, true), (std::vector{KeyInput('a'), KeyInput('b'), c.key})) << c.name;
  }
}

// The console gathers the repeats of a key held down into one event.
TEST(ConsoleInputBatch, AKeyHeldDownIsKeysNotAPaste) {
  const std::vector<ConsoleEvent> events{KeyEvent(true, 'A', u'a', 0, 3), KeyEvent(true, 'B', u'b')};
  EXPECT_EQ(InputsOfBatch(events, true), (std::vector{KeyInput('a'), KeyInput('a'), KeyInput('a'), KeyInput('b')}));
}

TEST(ConsoleInputBatch, TheWindowIsResizedBeforeThePasteActs) {
  std::vector<ConsoleEvent> events = Typed(u"xy");
  events.insert(events.begin() + 1, ConsoleEvent{ConsoleEvent::Kind::kResize});
  EXPECT_EQ(InputsOfBatch(events, true), (std::vector{kResize, PasteInput(U"xy")}));
}

TEST(ConsoleInputBatch, ResizesAndKeysKeepTheirOrder) {
  std::vector<ConsoleEvent> events{ConsoleEvent{ConsoleEvent::Kind::kResize}, ConsoleEvent{ConsoleEvent::Kind::kOther}};
  Press(events, 0x70, 0);
  events.push_back(ConsoleEvent{ConsoleEvent::Kind::kResize});
  EXPECT_EQ(InputsOfBatch(events, true), (std::vector{kResize, KeyInput(0, 59), kResize}));
}

// The two halves of a character beyond the BMP join; code page 437 lacks
// it, so the line editor refuses it as it would a typed one.
TEST(ConsoleInputBatch, APasteJoinsSurrogatePairs) {
  std::vector<ConsoleEvent> events = Typed(u"a");
  Press(events, 0, 0xD83D);
  Press(events, 0, 0xDE00);
  Press(events, 0, 0xDE00);  // a second half alone is no character
  Press(events, 'B', u'b');
  EXPECT_EQ(InputsOfBatch(events, true), (std::vector{PasteInput(U"a\U0001F600b")}));
}

TEST(ConsoleInputBatch, ACharacterOutsideCodePage437IsRefused) {
  std::vector<ConsoleEvent> events;
  Press(events, 'E', u'\u20AC', control_state::kRightAlt | control_state::kLeftCtrl);
  EXPECT_EQ(InputsOfBatch(events, true), (std::vector{ConsoleInput{Kind::kRefused}}));
}

TEST(ConsoleInputBatch, AVeryLongPasteKeepsItsStart) {
  const std::vector<ConsoleEvent> events = Typed(std::u16string(kLongestConsolePaste + 10, u'z'));
  const std::vector<ConsoleInput> inputs = InputsOfBatch(events, true);
  ASSERT_EQ(inputs.size(), 1u);
  EXPECT_EQ(inputs[0].paste, std::u32string(kLongestConsolePaste, U'z'));
}

TEST(ConsoleInputBatch, EventsThatSayNothingGiveNothing) {
  const std::vector<ConsoleEvent> events{KeyEvent(true, 0x10, 0, control_state::kShift), KeyEvent(false, 'A', u'a'),
                                         ConsoleEvent{ConsoleEvent::Kind::kOther}};
  EXPECT_TRUE(InputsOfBatch(events, true).empty());
}

// The console may hand a long paste over in pieces, the next one queued
// while the program is still busy with the last.
TEST(ConsoleBatches, APasteInPiecesStaysAPaste) {
  ConsoleBatches batches;
  EXPECT_EQ(batches.Inputs(Typed(u"first\r"), true), (std::vector{PasteInput(U"first\r")}));
  EXPECT_EQ(batches.Inputs(Typed(u"second"), false), (std::vector{PasteInput(U"second")}));
  EXPECT_EQ(batches.Inputs(Typed(u"ab"), false), (std::vector{PasteInput(U"ab")}));
}

TEST(ConsoleBatches, AfterKeysTypingAheadStaysKeys) {
  ConsoleBatches batches;
  EXPECT_EQ(batches.Inputs(Typed(u"ab"), true), (std::vector{PasteInput(U"ab")}));
  std::vector<ConsoleEvent> key;
  Press(key, 0x79, 0);
  EXPECT_EQ(batches.Inputs(key, false), (std::vector{KeyInput(0, 68)}));
  EXPECT_EQ(batches.Inputs(Typed(u"cd"), false), (std::vector{KeyInput('c'), KeyInput('d')}));
}

}  // namespace
}  // namespace zt
