/*
 * Checks how one console key event becomes a PC key, or none, and how events are sorted into typed
 * text, silent events and the rest. A table pairs hand-built events with the results expected of
 * MapKeyEvent, and one loop runs through it. The second test puts similar events to TypesText and
 * SaysNothing, which answer separate questions: a function key is neither text nor silent.
 */
#include "platform/windows/console_key_events.h"

#include <gtest/gtest.h>

#include <string>

namespace zt {
namespace {

namespace cs = control_state;

constexpr std::uint32_t kLeftCtrl = cs::kLeftCtrl;
constexpr std::uint32_t kRightCtrl = cs::kRightCtrl;
constexpr std::uint32_t kLeftAlt = cs::kLeftAlt;
constexpr std::uint32_t kRightAlt = cs::kRightAlt;
constexpr std::uint32_t kShift = cs::kShift;
// Ins is listed with and without this flag, and both rows expect scan 82: the flag must not change
// the result.
constexpr std::uint32_t kEnhanced = cs::kEnhancedKey;
// Windows reports AltGr as right Alt together with left Ctrl, so this pair must give the typed
// character and not a Ctrl or Alt code. Q with it and the character @ gives Key('@'), while Q with
// left Alt gives Extended(16). Right Alt without Ctrl still counts as Alt.
constexpr std::uint32_t kAltGr = cs::kRightAlt | cs::kLeftCtrl;

// A key press. A character of 0 means that the console supplied none, and leaving out the state
// means that no modifier or lock is on.
ConsoleKeyEvent Down(std::uint16_t virtualKey, char16_t character, std::uint32_t state = 0) {
  return ConsoleKeyEvent{true, virtualKey, character, state, 1};
}

// A plain key has its character code and scan 0, so the comparison also fails if the mapping
// leaves a scan code in an ordinary character.
ConsoleKey Key(std::uint8_t code, std::uint8_t scan = 0) { return {ConsoleKey::Kind::kKey, {code, scan}}; }
// Keys without a character have code 0 and are told apart by the scan code: F1 is code 0, scan 59.
ConsoleKey Extended(std::uint8_t scan) { return Key(0, scan); }
const ConsoleKey kNothing{};
// Expected when a character was typed that code page 437 lacks, as with the euro sign. A surrogate
// pair gives kNothing for its first half and this for its second, so one character is refused
// once, not twice.
const ConsoleKey kRefused{ConsoleKey::Kind::kRefused, {}};

// One row of the table; the name is printed when a check fails, since the loop has no other way to
// say which row it was.
struct Case {
  const char* name;
  ConsoleKeyEvent event;
  ConsoleKey expected;
};

// Virtual keys as the console reports them; the characters as Windows and
// Wine fill them in (Wine gives Esc and the function keys no character).
const Case kCases[] = {
    {"F1", Down(0x70, 0), Extended(59)},
    {"F10", Down(0x79, 0), Extended(68)},
    {"F11", Down(0x7A, 0), Extended(133)},
    {"Shift-F1", Down(0x70, 0, kShift), Extended(84)},
    {"Ctrl-F1", Down(0x70, 0, kLeftCtrl), Extended(94)},
    {"Alt-F10", Down(0x79, 0, kLeftAlt), Extended(113)},
    {"Alt-1 stands for F1", Down('1', u'1', kLeftAlt), Extended(59)},
    {"Alt-0 stands for F10", Down('0', u'0', kLeftAlt), Extended(68)},
    {"Alt-1 with no character", Down('1', 0, kLeftAlt), Extended(59)},
    {"Alt-1 on a layout whose key types another character", Down('1', u'&', kLeftAlt), Extended(59)},
    {"Right Alt-0", Down('0', u'0', kRightAlt), Extended(68)},
    {"Ins", Down(0x2D, 0, kEnhanced), Extended(82)},
    {"Ins on the keypad", Down(0x2D, 0), Extended(82)},
    {"Del", Down(0x2E, 0, kEnhanced), Extended(83)},
    {"Ctrl-End", Down(0x23, 0, kLeftCtrl | kEnhanced), Extended(117)},
    {"Ctrl-End with the right Ctrl", Down(0x23, 0, kRightCtrl | kEnhanced), Extended(117)},
    {"Ctrl-Home", Down(0x24, 0, kLeftCtrl), Extended(119)},
    {"Ctrl-Left", Down(0x25, 0, kLeftCtrl), Extended(115)},
    {"Ctrl-Right", Down(0x27, 0, kLeftCtrl), Extended(116)},
    {"Up", Down(0x26, 0, kEnhanced), Extended(72)},
    {"Down", Down(0x28, 0), Extended(80)},
    {"Left", Down(0x25, 0), Extended(75)},
    {"Right", Down(0x27, 0), Extended(77)},
    {"Home", Down(0x24, 0), Extended(71)},
    {"End", Down(0x23, 0), Extended(79)},
    {"PgUp", Down(0x21, 0), Extended(73)},
    {"PgDn", Down(0x22, 0), Extended(81)},
    {"Ctrl-Up has no PC code", Down(0x26, 0, kLeftCtrl), kNothing},
    {"Ctrl-Q", Down('Q', 17, kLeftCtrl), Key(17)},
    {"Ctrl-S", Down('S', 19, kLeftCtrl), Key(19)},
    {"Ctrl-D", Down('D', 4, kRightCtrl), Key(4)},
    {"Ctrl-E", Down('E', 5, kLeftCtrl), Key(5)},
    {"Ctrl-X", Down('X', 24, kLeftCtrl), Key(24)},
    {"Ctrl-Y", Down('Y', 25, kLeftCtrl), Key(25)},
    {"Ctrl-C, a key with processed input off", Down('C', 3, kLeftCtrl), Key(3)},
    {"Ctrl-Q where the layout types nothing with Ctrl", Down('Q', 0, kLeftCtrl), Key(17)},
    {"Ctrl-Shift-Q", Down('Q', 17, kLeftCtrl | kShift), Key(17)},
    {"Ctrl-[", Down(0xDB, 27, kLeftCtrl), Key(27)},
    {"Alt-Q", Down('Q', u'q', kLeftAlt), Extended(16)},
    {"Alt-A", Down('A', u'a', kLeftAlt), Extended(30)},
    {"Alt-M with Shift", Down('M', u'M', kLeftAlt | kShift), Extended(50)},
    {"a", Down('A', u'a'), Key('a')},
    {"Shift-a", Down('A', u'A', kShift), Key('A')},
    {"a with Caps Lock", Down('A', u'A', 0x0080), Key('A')},
    {"a digit on the keypad", Down(0x61, u'1', 0x0020), Key('1')},
    {"e acute, in code page 437", Down(0xDE, u'\u00E9'), Key(130)},
    {"a box glyph, as an input method types it", Down(0, u'\u2554'), Key(0xC9)},
    {"euro sign, which code page 437 lacks", Down('E', u'\u20AC', kAltGr), kRefused},
    {"AltGr types its character", Down('Q', u'@', kAltGr), Key('@')},
    {"AltGr backslash", Down(0xDB, u'\\', kAltGr), Key('\\')},
    {"Enter", Down(0x0D, u'\r'), Key(13)},
    {"Ctrl-Enter", Down(0x0D, u'\n', kLeftCtrl), Key(10)},
    {"Esc without a character, as Wine gives it", Down(0x1B, 0), Key(27)},
    {"Esc", Down(0x1B, 27), Key(27)},
    {"Backspace", Down(0x08, 8), Key(8)},
    {"Ctrl-Backspace", Down(0x08, 127, kLeftCtrl), Key(127)},
    {"Tab", Down(0x09, u'\t'), Key(9)},
    {"Shift-Tab", Down(0x09, u'\t', kShift), Extended(15)},
    {"Shift alone", Down(0x10, 0, kShift), kNothing},
    {"Alt alone", Down(0x12, 0, kLeftAlt), kNothing},
    {"Ctrl alone", Down(0x11, 0, kLeftCtrl), kNothing},
    {"the Windows key", Down(0x5B, 0), kNothing},
    {"a key the console could not name", Down(0, 0), kNothing},
    {"a key-up", ConsoleKeyEvent{false, 'A', u'a', 0, 1}, kNothing},
    {"F1 released", ConsoleKeyEvent{false, 0x70, 0, 0, 1}, kNothing},
    {"a character composed with Alt and the keypad, at Alt's release", ConsoleKeyEvent{false, 0x12, u'\u00E9', 0, 1},
     Key(130)},
    {"the first half of a character beyond the BMP", Down(0, 0xD83D), kNothing},
    {"its second half", Down(0, 0xDE00), kRefused},
};

TEST(ConsoleKeyEvents, EachEventGivesThePcKey) {
  for (const Case& c : kCases) {
    const ConsoleKey got = MapKeyEvent(c.event);
    // EXPECT, not ASSERT, so one wrong row does not hide those after it. The kind needs its own
    // check because kRefused is built with an empty key.
    EXPECT_EQ(got.kind, c.expected.kind) << c.name;
    // The casts print numbers; a std::uint8_t would go to the stream as a raw character.
    EXPECT_EQ(got.key, c.expected.key) << c.name << ": code " << int(got.key.code) << " scan " << int(got.key.scan);
  }
}

// What a paste is made of, and what breaks one.
TEST(ConsoleKeyEvents, TextIsTypedCharactersWithoutCtrlOrAlt) {
  EXPECT_TRUE(TypesText(Down('A', u'a')));
  EXPECT_TRUE(TypesText(Down('A', u'A', kShift)));
  // Ctrl and Alt are both set here, yet the event is text because together they are AltGr.
  EXPECT_TRUE(TypesText(Down('Q', u'@', kAltGr)));
  // Enter counts as text although its character is a control code, so a line end does not break a
  // paste.
  EXPECT_TRUE(TypesText(Down(0x0D, u'\r')));
  // A character is not enough: this event carries 17, and Ctrl rules it out.
  EXPECT_FALSE(TypesText(Down('Q', 17, kLeftCtrl)));
  EXPECT_FALSE(TypesText(Down('1', u'1', kLeftAlt)));
  EXPECT_FALSE(TypesText(Down(0x70, 0)));
  // Esc and Backspace carry characters 27 and 8 with no modifier, and unlike Enter they are not
  // text.
  EXPECT_FALSE(TypesText(Down(0x1B, 27)));
  EXPECT_FALSE(TypesText(Down(0x08, 8)));
  // The release repeats the character of its press, so counting it would double the letter.
  EXPECT_FALSE(TypesText(ConsoleKeyEvent{false, 'A', u'a', 0, 1}));
  EXPECT_TRUE(SaysNothing(ConsoleKeyEvent{false, 'A', u'a', 0, 1}));
  EXPECT_TRUE(SaysNothing(Down(0x10, 0, kShift)));
  EXPECT_FALSE(SaysNothing(Down(0x70, 0)));
  // Being a release does not make an event silent: Alt's release delivers the character composed
  // on the keypad, which the table maps to Key(130).
  EXPECT_FALSE(SaysNothing(ConsoleKeyEvent{false, 0x12, u'\u00E9', 0, 1}));
}

}  // namespace
}  // namespace zt
