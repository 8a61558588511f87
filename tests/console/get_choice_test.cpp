/*
 * Feeds scripted keys and pastes to GetChoice and checks the globals Choice and KeyCode, the tones
 * and the echo. An allowed letter ends the prompt in upper case with KeyCode 0, while Esc, F1 and
 * F10 end it with their own codes and no echo. Everything else costs one tone and the prompt goes
 * on waiting.
 */
#include "console/get_choice.h"

#include <string>

#include <gtest/gtest.h>

#include "console/choice.h"
#include "support/page_grid.h"
#include "support/scripted_console.h"

namespace zt::test {
namespace {

TEST(GetChoice, KeysEndThePromptOrAreRefusedWithOneToneEach) {
  struct Case {
    const char* keys;
    std::string choice;
    std::int16_t keyCode;
    int tones;
    char echoed;  // the byte at the cursor afterwards; '.' for none written
  };
  const Case cases[] = {
      {"\"p\"", "P", 0, 0, 'P'},
      {"\"P\"", "P", 0, 0, 'P'},
      {"\"t\"", "T", 0, 0, 'T'},
      {"Esc", kEscCode, 27, 0, '.'},
      {"F1", kF1Code, -59, 0, '.'},
      {"F10", kF10Code, -68, 0, '.'},
      {"Enter Up \"x\" \"n\"", "N", 0, 3, 'N'},
      {"\"1\" \"9\" Tab Backspace Space \"l\"", "L", 0, 5, 'L'},
      {"F2 F9 F11 Shift-F1 Ctrl-F10 Alt-F1 Alt-P \"s\"", "S", 0, 7, 'S'},
      {"Ctrl-P Home Del Ins PgDn Esc", kEscCode, 27, 5, '.'},
      {"\"a\" \"z\" \"\x82\" F10", kF10Code, -68, 3, '.'},
  };
  for (const Case& c : cases) {
    ScriptedConsole console(c.keys);
    PokeCells(20, 1, std::string(80, '.'), 0x07);
    SetColours(15, 0);
    Locate(20, 1, false);
    // A value no key here produces, so that a KeyCode of 0 shows the prompt set it.
    KeyCode = 99;
    GetChoice("LNPRST");
    EXPECT_EQ(Choice, c.choice) << c.keys;
    EXPECT_EQ(KeyCode, c.keyCode) << c.keys;
    EXPECT_EQ(console.Tones(), c.tones) << c.keys;
    EXPECT_EQ(console.Sounds(), std::vector<SoundEvent>(static_cast<std::size_t>(c.tones), {SoundEvent::kTone, 100, 1}));
    EXPECT_EQ(console.KeysLeft(), 0u) << c.keys;
    // The dot doubles as the fill of row 20, so a case without echo expects the old cell, its old
    // attribute 0x07 and an unmoved cursor.
    const bool written = c.echoed != '.';
    EXPECT_EQ(console.Screen().At(20, 1), (Cell{static_cast<std::uint8_t>(c.echoed), written ? std::uint8_t{0x0F} : std::uint8_t{0x07}}))
        << c.keys;
    EXPECT_EQ(RowText(console.Screen(), 20, 2), std::string(79, '.')) << c.keys;
    EXPECT_EQ(console.Screen().CursorColumn(), written ? 2 : 1) << c.keys;
  }
}

TEST(GetChoice, OnlyTheAllowedLettersAreAccepted) {
  // One key queue serves both prompts: the first takes c, the second refuses x and then takes q.
  ScriptedConsole console("\"c\" \"x\" \"q\"");
  GetChoice("CQ");
  EXPECT_EQ(Choice, "C");
  GetChoice("Q");
  EXPECT_EQ(Choice, "Q");
  EXPECT_EQ(console.Tones(), 1);  // the x
}

// A paste picks nothing, whatever letters it holds: one tone for all of it.
TEST(GetChoice, PasteIsIgnoredWithOneTone) {
  struct Case {
    std::u32string paste;
  };
  // A pasted Esc does not end the prompt as the typed key does, and even an empty paste sounds the
  // tone.
  for (const Case& c : {Case{U"p"}, Case{U"PRST\rL"}, Case{U"\x1b"}, Case{U""}}) {
    ScriptedConsole console;
    console.Paste(c.paste).Type("\"n\"");
    Locate(20, 1, false);
    GetChoice("LNPRST");
    EXPECT_EQ(Choice, "N");
    EXPECT_EQ(KeyCode, 0);
    ExpectOnlyErrorTones(console, 1);
    EXPECT_EQ(console.Screen().CursorColumn(), 2);  // only the N written
  }
}

}  // namespace
}  // namespace zt::test
