/*
 * Checks a line-edit model key by key, with editing states drawn as short pictures instead of on a
 * screen. FromPicture turns a drawing into an EditState, Edit feeds keys to HandleKey while
 * keeping the insert toggle on the console's behalf, and Picture turns the outcome back into text
 * with bells and an end code appended. Tables of starts, keys and expected pictures are then run
 * across modes, prefixes and rules. A picture shows neither the quick prefix nor the effects asked
 * of the console, so tests of those keep their own state and call HandleKey or
 * HandlePastedCharacter directly.
 */
#include "console/line_edit_model.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/key_names.h"

namespace zt {
namespace {

using test::NamedKey;
using test::ParseKeys;

// An edit drawn as a picture: the text, "|" where the cursor stands and "."
// for each cell of the field past the text (a blank there; any other byte
// past the text shows as itself, so a leftover would be seen).
EditState FromPicture(std::string_view picture) {
  // The buffer grows by one cell for each character except the bar, while length grows only for
  // text. "AB|C..." gives the buffer "ABC" plus three blanks, length 3 and position 2. Dots must
  // come last: length is a count of text characters, so text drawn after a dot would put the count
  // out of step with the cells.
  EditState state;
  for (char c : picture) {
    if (c == '|') {
      // Text counted so far is the index of the next text cell, so the bar takes no cell of its
      // own.
      state.position = state.length;
    } else if (c == '.') {
      state.buffer += ' ';
    } else {
      state.buffer += c;
      ++state.length;
    }
  }
  return state;
}

// Inverse of FromPicture for well-formed drawings. It walks the whole buffer rather than stopping
// at length, which is what lets a character left behind by a deletion show up and fail a
// comparison.
std::string Picture(const EditState& state) {
  std::string picture;
  for (int at = 0; at < static_cast<int>(state.buffer.size()); ++at) {
    if (at == state.position) picture += '|';
    char c = state.buffer[static_cast<std::size_t>(at)];
    // A blank becomes a dot only past the text. A blank inside the text stays a blank, so "AB
    // |...." and "AB|......" are different results even though their buffers are equal.
    picture += at >= state.length && c == ' ' ? '.' : c;
  }
  // A full field can have its cursor one past the last cell, an index the loop never reaches. The
  // same line draws the lone bar of a field with no cells.
  if (state.position == static_cast<int>(state.buffer.size())) picture += '|';
  return picture;
}

// Baseline rules under which both kinds of bell can ring and extended keys can end the edit, so a
// refusal is visible in the result. The default mask of -1 has all bits set and lets through each
// character class the tests try.
EditRules AllOn(int classMask = -1, bool mustFill = false) {
  return EditRules{.options = {.fillChar = '-', .extendedKeysEnd = true, .beepOnRejectedKey = true,
                               .beepAtFieldEnd = true, .immediateWrite = true},
                   .classMask = classMask,
                   .mustFill = mustFill};
}

// Runs keys on the picture as the console would: the keyboard flips the
// toggle before it delivers Ins, the editor flips it on Ctrl-V. The result is
// the new picture, one "!" per bell, and "=code" when the edit ended.
std::string Edit(std::string_view picture, const std::vector<KeyPair>& keys, bool insert,
                const EditRules& rules = AllOn()) {
  EditState state = FromPicture(picture);
  std::string bells, end;
  for (KeyPair key : keys) {
    // Must come before HandleKey, which expects the mode already in force when Ins arrives. Ctrl-V
    // is the other way round: the model asks for the flip through flipInsert, so that one is
    // applied after the call and takes effect from the next key.
    if (key == KeyPair{0, scan::kIns}) insert = !insert;
    EditEffect effect = HandleKey(state, rules, insert, key);
    if (effect.flipInsert) insert = !insert;
    if (effect.bell) bells += '!';
    // Keys after an ending key are not handled. The end code is kept apart from the bells so that
    // it always comes last, as in "ABCxyz|!=13".
    if (effect.endCode) {
      end = "=" + std::to_string(*effect.endCode);
      break;
    }
  }
  return Picture(state) + bells + end;
}

std::string Edit(std::string_view picture, std::string_view keys, bool insert, const EditRules& rules = AllOn()) {
  return Edit(picture, ParseKeys(keys), insert, rules);
}

// Lets a key that is held as a KeyPair, such as a bare control code built from a number, follow a
// prefix that is written by name.
std::vector<KeyPair> WithPrefix(std::string_view prefix, KeyPair key) {
  std::vector<KeyPair> keys = ParseKeys(prefix);
  keys.push_back(key);
  return keys;
}

TEST(LineEditModel, PicturesReadBackAsDrawn) {
  // The other tests compare pictures, so a drawing must survive the round trip unchanged. The list
  // includes a cursor past a full field, a blank inside the text and a field of width zero.
  for (std::string_view picture : {"|......", "AB|C...", "ABCDEF|", "A B|.", "|"})
    EXPECT_EQ(Picture(FromPicture(picture)), picture);
  // A round trip alone would pass if both helpers made matching mistakes, so one state is also
  // checked field by field.
  EditState state = FromPicture("AB|C...");
  EXPECT_EQ(state.buffer, "ABC   ");
  EXPECT_EQ(state.length, 3);
  EXPECT_EQ(state.position, 2);
}

TEST(LineEditModel, AnEditStartsJustAfterTheTextWithTheLengthInsideTheField) {
  struct Case { int length; int expected; };
  // The length is clamped to the field: 9 becomes 6 in a field of six cells and -2 becomes 0. At
  // length 6 the cursor stands at 6, one past the last cell, which is a valid position.
  for (Case c : {Case{0, 0}, {3, 3}, {6, 6}, {9, 6}, {-2, 0}}) {
    EditState state = StartEdit("ABCDEF", c.length);
    EXPECT_EQ(state.length, c.expected) << c.length;
    EXPECT_EQ(state.position, c.expected) << c.length;
    EXPECT_FALSE(state.quickPrefix);
  }
}

// Every editing key and every control key that neither types nor ends, from
// seven places: empty, a short text at its start, inside and at its end, a
// full text at its start, inside and at its end.
constexpr std::array<std::string_view, 7> kStarts = {
    "|......", "|ABC...", "A|BC...", "ABC|...", "|ABCDEF", "AB|CDEF", "ABCDEF|"};
using Results = std::array<std::string_view, 7>;

// Entry i of each table is the picture expected from kStarts[i], so the tables must be kept in
// that order and at that size.
constexpr Results kAtStart = {"|......", "|ABC...", "|ABC...", "|ABC...", "|ABCDEF", "|ABCDEF", "|ABCDEF"};
constexpr Results kAtEnd = {"|......", "ABC|...", "ABC|...", "ABC|...", "ABCDEF|", "ABCDEF|", "ABCDEF|"};
constexpr Results kOneLeft = {"|......", "|ABC...", "|ABC...", "AB|C...", "|ABCDEF", "A|BCDEF", "ABCDE|F"};
constexpr Results kOneRight = {"|......", "A|BC...", "AB|C...", "ABC|...", "A|BCDEF", "ABC|DEF", "ABCDEF|"};
// With the cursor at the end of the text there is nothing to delete, and the picture stays the
// same without a bell. Backspace differs: at position 0 it is refused with a bell, as its own
// table shows.
constexpr Results kDeleted = {"|......", "|BC....", "A|C....", "ABC|...", "|BCDEF.", "AB|DEF.", "ABCDEF|"};
constexpr Results kCutToEnd = {"|......", "|......", "A|.....", "ABC|...", "|......", "AB|....", "ABCDEF|"};
constexpr Results kBackspaced = {"|......!", "|ABC...!", "|BC....", "AB|....", "|ABCDEF!", "A|CDEF.", "ABCDE|."};
// Same pictures as kRefused but without the bell, which separates a key that is accepted and moves
// nothing from one that is turned away.
constexpr Results kUnchanged = kStarts;
constexpr Results kRefused = {"|......!", "|ABC...!", "A|BC...!", "ABC|...!", "|ABCDEF!", "AB|CDEF!", "ABCDEF|!"};

struct KeyRow {
  KeyPair key;
  Results plain;
  Results quick;  // after Ctrl-Q
};

// The two columns differ for just three keys: after the prefix Ctrl-S goes to the start instead of
// one left, Ctrl-D to the end instead of one right, and Ctrl-Y cuts to the end instead of being
// refused. A key given a new prefixed meaning needs its second column changed here.
std::vector<KeyRow> KeyRows() {
  std::vector<KeyRow> rows = {
      {NamedKey("Home"), kAtStart, kAtStart},
      {NamedKey("End"), kAtEnd, kAtEnd},
      {NamedKey("Left"), kOneLeft, kOneLeft},
      {NamedKey("Right"), kOneRight, kOneRight},
      {NamedKey("Ctrl-Left"), kAtStart, kAtStart},  // no blank in these texts: words are whole texts
      {NamedKey("Ctrl-Right"), kAtEnd, kAtEnd},
      {NamedKey("Ins"), kUnchanged, kUnchanged},
      {NamedKey("Del"), kDeleted, kDeleted},
      {NamedKey("Ctrl-End"), kCutToEnd, kCutToEnd},
      {NamedKey("Ctrl-A"), kAtStart, kAtStart},
      {NamedKey("Ctrl-D"), kOneRight, kAtEnd},
      {NamedKey("Ctrl-F"), kAtEnd, kAtEnd},
      {NamedKey("Ctrl-G"), kDeleted, kDeleted},
      {NamedKey("Backspace"), kBackspaced, kBackspaced},
      {NamedKey("DEL"), kBackspaced, kBackspaced},
      {NamedKey("Tab"), kRefused, kRefused},
      {NamedKey("Ctrl-S"), kOneLeft, kAtStart},
      {NamedKey("Ctrl-V"), kUnchanged, kUnchanged},
      {NamedKey("Ctrl-Y"), kRefused, kCutToEnd},
  };
  // The control codes from 1 to 31 that have no binding. The codes absent from this list are the
  // ones named in the rows above, the ones that end an edit, and Ctrl-Q itself. Binding one of
  // these to an action means moving it to a row of its own.
  constexpr auto kUnboundControls =
      std::to_array<std::uint8_t>({2, 10, 11, 12, 14, 15, 16, 20, 21, 23, 26, 28, 29, 30, 31});
  for (std::uint8_t code : kUnboundControls)
    rows.push_back({KeyPair{code, 0}, kRefused, kRefused});
  return rows;
}

TEST(LineEditModel, EditingAndControlKeysFromEveryPlaceInBothModes) {
  // Runs in both modes against the same expected pictures, because none of these keys depends on
  // the mode. Ins and Ctrl-V do change the toggle, but a picture does not show it.
  for (const KeyRow& row : KeyRows()) {
    for (bool insert : {true, false}) {
      for (std::size_t i = 0; i < kStarts.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "key " << int(row.key.code) << "/" << int(row.key.scan) << " from "
                                        << kStarts[i] << (insert ? " insert" : " overtype"));
        EXPECT_EQ(Edit(kStarts[i], {row.key}, insert), row.plain[i]);
        EXPECT_EQ(Edit(kStarts[i], WithPrefix("Ctrl-Q", row.key), insert), row.quick[i]);
        // A repeated prefix must act as one prefix: the second neither cancels the first nor rings
        // the bell, which would add a "!" to the result.
        EXPECT_EQ(Edit(kStarts[i], WithPrefix("Ctrl-Q Ctrl-Q", row.key), insert), row.quick[i]);
      }
    }
  }
}

TEST(LineEditModel, TypingInEachModeFromEveryPlace) {
  struct Row { bool insert; Results typed; };
  const Row rows[] = {
      // A full text takes nothing in insert mode, silently; past the field's end the bell rings.
      {true, {"x|.....", "x|ABC..", "Ax|BC..", "ABCx|..", "|ABCDEF", "AB|CDEF", "ABCDEF|!"}},
      {false, {"x|.....", "x|BC...", "Ax|C...", "ABCx|..", "x|BCDEF", "ABx|DEF", "ABCDEF|!"}},
  };
  for (const Row& row : rows) {
    for (std::size_t i = 0; i < kStarts.size(); ++i) {
      SCOPED_TRACE(testing::Message() << kStarts[i] << (row.insert ? " insert" : " overtype"));
      EXPECT_EQ(Edit(kStarts[i], "\"x\"", row.insert), row.typed[i]);
      // The prefix gives no special meaning to a typed character, so the same row applies with and
      // without it.
      EXPECT_EQ(Edit(kStarts[i], "Ctrl-Q \"x\"", row.insert), row.typed[i]);
    }
  }
}

TEST(LineEditModel, TypedCharactersKeepTheirCaseAndBlanksJoinTheText) {
  EXPECT_EQ(Edit("|........", "\"aB z\"", true), "aB z|....");
  // Typed blanks count toward the length even though the cells already held blanks, so the cursor
  // and the end of the text both move from 2 to 4.
  EXPECT_EQ(Edit("AB|......", "\"  \"", false), "AB  |....");
  // The letters S, D and Y after Ctrl-Q are typed, not taken as control keys.
  EXPECT_EQ(Edit("AB|......", "Ctrl-Q \"S\" Ctrl-Q \"D\" Ctrl-Q \"Y\"", true), "ABSDY|...");
}

TEST(LineEditModel, TheQuickPrefixLastsUntilAKeyOtherThanCtrlQIsHandled) {
  EditState state = FromPicture("ABC|...");
  // Setting the prefix changes only the state: the effect is empty, so the console has nothing to
  // draw, move or ring.
  EXPECT_EQ(HandleKey(state, AllOn(), true, NamedKey("Ctrl-Q")), EditEffect{});
  EXPECT_TRUE(state.quickPrefix);
  HandleKey(state, AllOn(), true, NamedKey("Ctrl-Q"));
  EXPECT_TRUE(state.quickPrefix);
  HandleKey(state, AllOn(), true, NamedKey("Left"));
  EXPECT_FALSE(state.quickPrefix);

  EXPECT_EQ(Edit("ABC|...", "Ctrl-Q Ctrl-Q Ctrl-S", true), "|ABC...");
  // Left uses up the prefix and moves from 3 to 2, then Ctrl-S has its plain meaning and moves to
  // 1. Had the prefix lasted, the cursor would be at 0.
  EXPECT_EQ(Edit("ABC|...", "Ctrl-Q Left Ctrl-S", true), "A|BC...");
  // A refused key uses up the prefix too. Tab rings once, and Ctrl-Y, now without its prefix, is
  // refused and rings again instead of cutting.
  EXPECT_EQ(Edit("ABC|...", "Ctrl-Q Tab Ctrl-Y", true), "ABC|...!!");
  EXPECT_EQ(Edit("ABC|...", "Ctrl-Q \"x\" Ctrl-D", true), "ABCx|..");
}

// A word starts at a non-blank that follows a blank, with the start and end of the text as the
// outer stops. From "AB|  CD.." word right skips both blanks and lands on C at 4; from there it
// goes to the text's end at 6, not the field's end at 8.
TEST(LineEditModel, WordMovementsStopOnlyWhereAWordStarts) {
  struct Row { std::string_view start, keys, end; };
  const Row rows[] = {
      {"|AB  CD..", "Ctrl-Right", "AB  |CD.."},  {"AB  |CD..", "Ctrl-Right", "AB  CD|.."},
      {"AB  CD|..", "Ctrl-Left", "AB  |CD.."},   {"AB  |CD..", "Ctrl-Left", "|AB  CD.."},
      {"AB|  CD..", "Ctrl-Right", "AB  |CD.."},  {"AB  C|D..", "Ctrl-Left", "AB  |CD.."},
      {"A|B  CD..", "Ctrl-Left", "|AB  CD.."},   {"AB  CD|..", "Ctrl-Right", "AB  CD|.."},
      // Position 1 is never a stopping place: from inside the first word of
      // " ABC" word left lands on the blank at 0.
      {" AB|C", "Ctrl-Left", "| ABC"},          {" |ABC", "Ctrl-Left", "| ABC"},
      {"| ABC", "Ctrl-Right", " |ABC"},          {" |ABC", "Ctrl-Right", " ABC|"},
      {" ABC|", "Ctrl-Left", "| ABC"},           {"| ABC", "Ctrl-Left", "| ABC"},
      // Position 2 is the first place word left can stop; a one-letter last
      // word is a place word right stops.
      {"A BC|", "Ctrl-Left", "A |BC"},           {"A B|C", "Ctrl-Left", "A |BC"},
      {"A |BC", "Ctrl-Left", "|A BC"},           {"|AB C", "Ctrl-Right", "AB |C"},
      {"AB |C", "Ctrl-Right", "AB C|"},          {"|AB C..", "Ctrl-Right", "AB |C.."},
  };
  for (const Row& row : rows) {
    // Ctrl-A and Ctrl-F must move exactly as the two word keys do. The rows hold just those two
    // key names, so anything other than Ctrl-Left is paired with Ctrl-F. The twin runs in
    // overtype, which also shows that the mode does not matter.
    const std::string_view twin = row.keys == "Ctrl-Left" ? "Ctrl-A" : "Ctrl-F";
    EXPECT_EQ(Edit(row.start, row.keys, true), row.end) << row.start << " " << row.keys;
    EXPECT_EQ(Edit(row.start, twin, false), row.end) << row.start << " " << twin;
  }
}

struct EndingKey {
  std::string_view key;
  int code;
  bool extended;  // ends only while extendedKeysEnd is on
};

// Enter and Esc give positive codes and end whatever extendedKeysEnd says; the rest give negative
// ones. Ctrl-E, Ctrl-R, Ctrl-X and Ctrl-C report the codes of Up, PgUp, Down and PgDn, so a caller
// cannot tell the members of such a pair apart, and they obey the same option.
constexpr EndingKey kEndingKeys[] = {
    {"Enter", 13, false},     {"Esc", 27, false},       {"F1", -59, true},        {"F2", -60, true},
    {"F3", -61, true},        {"F4", -62, true},        {"F5", -63, true},        {"F6", -64, true},
    {"F7", -65, true},        {"F8", -66, true},        {"F9", -67, true},        {"F10", -68, true},
    {"Up", -72, true},        {"Down", -80, true},      {"PgUp", -73, true},      {"PgDn", -81, true},
    {"Shift-Tab", -15, true}, {"Ctrl-Home", -119, true}, {"Alt-X", -45, true},    {"Alt-Q", -16, true},
    {"F11", -133, true},      {"Shift-F1", -84, true},  {"Alt-F10", -113, true},
    {"Ctrl-E", -72, true},    {"Ctrl-R", -73, true},    {"Ctrl-X", -80, true},    {"Ctrl-C", -81, true},
};

EditRules WithExtendedKeysEnd(bool on, bool mustFill = false) {
  EditRules rules = AllOn(-1, mustFill);
  rules.options.extendedKeysEnd = on;
  return rules;
}

TEST(LineEditModel, EndingKeysEndWithTheirCodeOrAreRefusedWhenExtendedKeysDoNotEnd) {
  for (const EndingKey& row : kEndingKeys) {
    // The prefix must not change how a key ends the edit or which code it gives, so both spellings
    // share one expected result.
    for (std::string_view prefix : {"", "Ctrl-Q "}) {
      const std::string keys = std::string(prefix) + std::string(row.key);
      const std::string ended = "AB|C...=" + std::to_string(row.code);
      EXPECT_EQ(Edit("AB|C...", keys, true, WithExtendedKeysEnd(true)), ended) << keys;
      EXPECT_EQ(Edit("AB|C...", keys, false, WithExtendedKeysEnd(false)), row.extended ? "AB|C...!" : ended) << keys;
    }
  }
}

TEST(LineEditModel, MustFillRefusesEveryEndingUntilTheTextFillsTheField) {
  // Applies to Esc as well: with mustFill on, a partly filled or empty field cannot be left by any
  // key in the table. What counts is the length, not the cursor, so "AB|CDEF" may end although the
  // cursor is at 2. A full field does not override extendedKeysEnd, which can still refuse the
  // key.
  for (const EndingKey& row : kEndingKeys) {
    const std::string key(row.key);
    EXPECT_EQ(Edit("AB|C...", key, true, WithExtendedKeysEnd(true, true)), "AB|C...!") << key;
    EXPECT_EQ(Edit("|......", key, true, WithExtendedKeysEnd(true, true)), "|......!") << key;
    EXPECT_EQ(Edit("AB|CDEF", key, true, WithExtendedKeysEnd(true, true)), "AB|CDEF=" + std::to_string(row.code))
        << key;
    EXPECT_EQ(Edit("AB|CDEF", key, true, WithExtendedKeysEnd(false, true)),
              row.extended ? "AB|CDEF!" : "AB|CDEF=" + std::to_string(row.code))
        << key;
  }
  // The first Enter is refused and rings, End moves the cursor behind ABC, three letters fill the
  // six cells, and the second Enter ends with 13.
  EXPECT_EQ(Edit("AB|C...", "Enter End \"xyz\" Enter", true, AllOn(-1, true)), "ABCxyz|!=13");
}

// Characters tried against each mask: the blank, digits, letters, the ends of
// every punctuation range, and codes 128 and up.
constexpr std::string_view kSamples = " 09AZaz!/:@[`{~.-\x80\xC8\xFF";

// Only the low byte of the mask counts. Mask 1 selects letters and 2 digits; 6 is 2 plus 4, and
// what it adds to the digits is punctuation, so that belongs to 4. 0x1FF has the low byte 0xFF and
// accepts all the samples, while 0x100 has the low byte 0 and behaves as mask 0 does.
TEST(LineEditModel, ClassMaskSelectsTheCharacterClasses) {
  struct Row { int classMask; std::string_view accepted; bool silent; };
  const Row rows[] = {
      {2, "09", false},
      {6, "09!/:@[`{~.-", false},
      {-1, kSamples, false},
      {1, "AZaz", false},
      {0x10, "\x80\xC8\xFF", false},
      {0x20, " ", false},
      {0xC8, "", false},   // bits 3, 6 and 7 select nothing: every character is refused
      {0x1FF, kSamples, false},
      {0, "", true},       // a low byte of 0: nothing at all, not even the bell
      {0x100, "", true},
  };
  for (const Row& row : rows) {
    for (char c : kSamples) {
      const std::string typed(1, c);
      const bool accepted = row.accepted.find(c) != std::string_view::npos;
      // An accepted blank still shows, since the cursor moves past it: " |..." against "|....!"
      // for a refusal. Silence is expected only where the low byte is 0.
      const std::string expected = accepted ? typed + "|..." : row.silent ? "|...." : "|....!";
      // The character goes through an unsigned byte because char may be signed; "\x80" must arrive
      // as code 128, not as a negative number.
      EXPECT_EQ(Edit("|....", std::vector<KeyPair>{KeyPair{static_cast<std::uint8_t>(c), 0}}, true,
                    AllOn(row.classMask)),
                expected)
          << "mask " << row.classMask << " char " << int(static_cast<std::uint8_t>(c));
    }
  }
}

// Which of the three rules a refusal follows: the bell of beepOnRejectedKey,
// the bell of beepAtFieldEnd, or nothing at all.
enum class Bell { kOnRejected, kAtFieldEnd, kNever };

TEST(LineEditModel, EachRefusalRingsUnderItsOwnRuleOnly) {
  struct Row { std::string_view start, keys; int classMask; bool mustFill; bool extendedKeysEnd; Bell rule; };
  const Row rows[] = {
      {"AB|C...", "Tab", -1, false, true, Bell::kOnRejected},
      {"AB|C...", "Ctrl-B", -1, false, true, Bell::kOnRejected},
      {"AB|C...", "Ctrl-Y", -1, false, true, Bell::kOnRejected},
      {"|ABC...", "Backspace", -1, false, true, Bell::kOnRejected},
      {"|ABC...", "DEL", -1, false, true, Bell::kOnRejected},
      {"AB|C...", "F3", -1, false, false, Bell::kOnRejected},
      {"AB|C...", "Ctrl-E", -1, false, false, Bell::kOnRejected},
      {"AB|C...", "\"x\"", 2, false, true, Bell::kOnRejected},
      {"AB|C...", "Enter", -1, true, true, Bell::kOnRejected},
      {"AB|C...", "Up", -1, true, true, Bell::kOnRejected},
      {"ABCDEF|", "\"x\"", -1, false, true, Bell::kAtFieldEnd},
      {"ABCDEF|", "\"x\"", 0, false, true, Bell::kAtFieldEnd},  // the field's end is tested before the mask
      {"ABCDEF|", "\"x\"", 2, false, true, Bell::kAtFieldEnd},
      {"AB|C...", "\"x\"", 0, false, true, Bell::kNever},
      {"AB|CDEF", "Ins \"x\"", -1, false, true, Bell::kNever},  // insert mode, full text
      {"ABC|...", "Del", -1, false, true, Bell::kNever},
      {"ABC|...", "Ctrl-G", -1, false, true, Bell::kNever},
      {"ABC|...", "Ctrl-End", -1, false, true, Bell::kNever},
      {"ABC|...", "Ctrl-Q Ctrl-Y", -1, false, true, Bell::kNever},
      {"|ABC...", "Left", -1, false, true, Bell::kNever},
      {"|ABC...", "Home", -1, false, true, Bell::kNever},
      {"|ABC...", "Ctrl-Left", -1, false, true, Bell::kNever},
      {"|ABC...", "Ctrl-S", -1, false, true, Bell::kNever},
      {"ABC|...", "Right", -1, false, true, Bell::kNever},
      {"ABC|...", "End", -1, false, true, Bell::kNever},
      {"ABC|...", "Ctrl-Right", -1, false, true, Bell::kNever},
      {"ABC|...", "Ctrl-D", -1, false, true, Bell::kNever},
  };
  for (const Row& row : rows) {
    for (bool onRejected : {false, true}) {
      for (bool atFieldEnd : {false, true}) {
        // AllOn supplies just the mask and mustFill here, as the next statement replaces all the
        // options. Those it does not name, fillChar and immediateWrite, fall back to their
        // defaults.
        EditRules rules = AllOn(row.classMask, row.mustFill);
        rules.options = {.extendedKeysEnd = row.extendedKeysEnd, .beepOnRejectedKey = onRejected,
                         .beepAtFieldEnd = atFieldEnd};
        // Trying all four settings of the two bells shows that a refusal rings under its own
        // option and stays quiet when just the other one is on. For instance, a letter typed past
        // the field's end with mask 2 breaks two rules but answers only to atFieldEnd.
        const bool rings = (row.rule == Bell::kOnRejected && onRejected) || (row.rule == Bell::kAtFieldEnd && atFieldEnd);
        // Overtype, so that only an Ins in the keys gives insert mode.
        EXPECT_EQ(Edit(row.start, row.keys, false, rules), std::string(row.start) + (rings ? "!" : ""))
            << row.start << " " << row.keys << " onRejected " << onRejected << " atFieldEnd " << atFieldEnd;
      }
    }
  }
}

// The whole effect is compared, so an unneeded request fails as surely as a missing one. A move
// asks only for the cursor, a change of text asks for a redraw as well, and Home with the cursor
// already at the start asks for nothing. Ctrl-V reports the shape of the mode it is switching to,
// the opposite of the one passed in.
TEST(LineEditModel, WhatTheConsoleIsToldToDo) {
  struct Row { std::string_view start, key; bool insert; EditEffect effect; };
  const Row rows[] = {
      {"AB|C...", "Left", true, {.placeCursor = true}},
      {"AB|C...", "Ctrl-Right", true, {.placeCursor = true}},
      {"AB|C...", "Del", true, {.redraw = true, .placeCursor = true}},
      {"AB|C...", "Backspace", true, {.redraw = true, .placeCursor = true}},
      {"AB|C...", "Ctrl-End", true, {.redraw = true, .placeCursor = true}},
      {"AB|C...", "\"x\"", false, {.redraw = true, .placeCursor = true}},
      {"AB|C...", "Tab", true, {.bell = true}},
      {"|ABC...", "Home", true, {}},
      // Ins arrives with the toggle already flipped by the keyboard.
      {"AB|C...", "Ins", true, {.shape = CursorShape::kInsert}},
      {"AB|C...", "Ins", false, {.shape = CursorShape::kOvertype}},
      {"AB|C...", "Ctrl-V", true, {.flipInsert = true, .shape = CursorShape::kOvertype}},
      {"AB|C...", "Ctrl-V", false, {.flipInsert = true, .shape = CursorShape::kInsert}},
      {"AB|C...", "Enter", true, {.endCode = 13}},
      {"AB|C...", "Ctrl-C", true, {.endCode = -81}},
  };
  for (const Row& row : rows) {
    EditState state = FromPicture(row.start);
    // Takes the first key alone, so a row here must name a single key.
    EXPECT_EQ(HandleKey(state, AllOn(), row.insert, ParseKeys(row.key).front()), row.effect)
        << row.start << " " << row.key;
  }
}

// A pasted character: typed where it can be, else refused; never a key.
TEST(LineEditModel, PastedCharactersAreTypedOrRefusedNeverKeys) {
  struct Case {
    const char* before;
    char32_t character;
    bool insert;
    const char* after;
    EditEffect effect;
  };
  const EditEffect typed{.redraw = true, .placeCursor = true};
  // No endCode and no cursor request: a pasted Esc rings like any other refused character, whereas
  // the Esc key would end the edit with 27.
  const EditEffect refused{.bell = true};
  const Case cases[] = {
      {"ab|..", U'c', false, "abc|.", typed},
      {"a|b..", U'c', true, "ac|b.", typed},
      {"a|b..", U'c', false, "ac|..", typed},
      {"ab|..", U'\u00e9', false, "ab\x82|.", typed},
      {"ab|..", U'\x1b', false, "ab|..", refused},    // Esc: the edit goes on
      {"ab|..", U'\t', false, "ab|..", refused},
      {"ab|..", U'\x05', false, "ab|..", refused},    // Ctrl-E: no field change
      {"ab|..", U'\u20ac', false, "ab|..", refused},  // not in code page 437
      {"ab|..", U'\u263a', false, "ab|..", refused},  // the glyph of 0x01
      {"abcde|", U'f', false, "abcde|", refused},     // past the field's end
  };
  for (const Case& c : cases) {
    EditState state = FromPicture(c.before);
    // The effect and the picture are checked separately, since a refusal must also leave the text
    // and cursor as they were. An accepted character is stored as its code page 437 byte, so
    // U+00E9 becomes the single cell 0x82.
    EXPECT_EQ(HandlePastedCharacter(state, AllOn(), c.insert, c.character), c.effect) << c.before;
    EXPECT_EQ(Picture(state), c.after) << c.before;
  }
}

// The x makes "abx|." and clears the prefix, so Ctrl-S then steps back to "ab|x.". A prefix that
// outlived the paste would send the cursor to the start instead.
TEST(LineEditModel, PasteEndsTheQuickPrefix) {
  EditState state = FromPicture("ab|..");
  HandleKey(state, AllOn(), false, NamedKey("Ctrl-Q"));
  HandlePastedCharacter(state, AllOn(), false, U'x');
  EXPECT_FALSE(state.quickPrefix);
  HandleKey(state, AllOn(), false, NamedKey("Ctrl-S"));  // Left now, not Home
  EXPECT_EQ(Picture(state), "ab|x.");
}

}  // namespace
}  // namespace zt
