#include "commands/slot_rules.h"

#include <string>

#include <gtest/gtest.h>

#include "core/config_table.h"

namespace zt::test {
namespace {

// What the screen of each kind of slot stores for a value typed into its
// field, or the start of the rule that refuses it.
struct RuleCase {
  int slot;
  std::string value;
  std::string stored;   // when accepted
  std::string refusal;  // the start of it, when refused
  bool cut = false;
};

TEST(RuleOn, EachSlotTakesWhatItsScreenTakesAndStoresItsForm) {
  const RuleCase cases[] = {
      // Names: any character, padded or cut to 11, the case kept.
      {1, "Parts", "Parts      ", ""},
      {10, "Sales Category", "Sales Categ", "", true},
      {11, "  lab", "  lab      ", ""},
      {5, "", "           ", ""},
      {3, "\xC4\x99\x80", "\xC4\x99\x80        ", ""},
      {2, "a\x01", "", "no field takes control characters"},
      {4, std::string("a\0b", 3), "", "no field takes control characters"},
      {6, "tab\there", "", "no field takes control characters"},
      // Terms: the same, turned to upper case at the end.
      {20, "net 30 days", "NET 30 DAYS              ", ""},
      {29, "special pre-arrangement ok!", "SPECIAL PRE-ARRANGEMENT O", "", true},
      {21, "\x81" "ber", "\x81" "BER                     ", ""},  // only a to z change case
      // The starting numbers: digits, an empty one becoming 0, padded to 6.
      {12, "1000", "1000  ", ""},
      {12, "", "0     ", ""},
      {13, "999999", "999999", ""},
      {13, "1234567", "", "longer than its field of 6 characters"},
      {13, "12a", "", "the field takes only digits, not letters"},
      {12, "-5", "", "the field takes only digits, not punctuation and symbols"},
      {12, "1 0", "", "the field takes only digits, not blanks"},
      // The copies: one digit, 0 and empty becoming 1.
      {19, "3", "3", ""},
      {19, "0", "1", ""},
      {19, "", "1", ""},
      {19, "10", "", "longer than its field of 1 character"},
      // The rate: digits and symbols as typed, at most 0.999, empty is .000.
      {30, ".0625", ".0625", ""},
      {30, "0.999", "0.999", ""},
      {30, "-.05", "-.05", ""},
      {30, "", ".000", ""},
      {30, "$", "$", ""},  // no number at all counts as 0, as on the screen
      {30, ".9991", "", "its numeric value, 0.9991, is above the highest rate, 0.999"},
      {30, "5", "", "its numeric value, 5, is above"},
      {30, ".05 ", "", "the field takes only digits, punctuation and symbols, not blanks"},
      {30, ".06250", "", "longer than its field of 5 characters"},
      {30, "5%", "", "its numeric value, 5, is above"},
      // The flags.
      {14, "TRUE", "TRUE", ""},
      {15, "false", "FALSE", ""},
      {14, "YES", "", "it takes TRUE or FALSE"},
      {15, "", "", "it takes TRUE or FALSE"},
      // The print characters, one by one (the set is checked apart).
      {16, "=", "=", ""},
      {17, "\xDB", "\xDB", ""},
      {18, "", "", "it takes one character"},
      {18, "||", "", "it takes one character"},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE("slot " + std::to_string(c.slot) + " \"" + c.value + "\"");
    const Ruling ruling = RuleOn(c.slot, c.value);
    if (c.refusal.empty()) {
      EXPECT_EQ(ruling.refusal, "");
      EXPECT_EQ(ruling.stored, c.stored);
      EXPECT_EQ(ruling.cut, c.cut);
    } else {
      EXPECT_EQ(ruling.refusal.substr(0, c.refusal.size()), c.refusal);
    }
  }
}

TEST(RuleOn, TheOffendingCharacterIsTheFirstTheFieldRefuses) {
  EXPECT_EQ(RuleOn(12, "1x-").offending, "x");
  EXPECT_EQ(RuleOn(1, "ok\x1B[2J").offending, "\x1B");
}

TEST(ValueOfLine, DropsThePaddingAndLeadingBlanksOnlyWhereTheFieldTakesNone) {
  const struct {
    int slot;
    std::string line;
    std::string value;
  } cases[] = {
      {1, "Parts      ", "Parts"},       {1, "  Parts    ", "  Parts"}, {20, " NET 30  ", " NET 30"},
      {12, "  12    ", "12"},            {30, " .05", ".05"},           {14, " TRUE ", "TRUE"},
      {16, " - ", "-"},                  {5, "     ", ""},             {2, "a\tb\t ", "a\tb\t"},
  };
  for (const auto& c : cases) EXPECT_EQ(ValueOfLine(c.slot, c.line), c.value) << c.line;
}

TEST(PrintSets, TheThreeCharactersFormOneOfTheSixSetsOrNone) {
  const struct {
    std::string rule, left, right;
    char letter;  // 0: none
  } cases[] = {
      {"\xC4", "\xB1", "\xB1", 'A'}, {"\xC4", "\xDB", "\xDB", 'B'}, {"\xC4", "\xF0", "\xF0", 'C'},
      {"=", "\\", "/", 'D'},          {"-", "<", ">", 'E'},          {"-", "|", "|", 'F'},
      {"-", "<", "|", 0},             {"=", "|", "|", 0},            {"-", "|", "", 0},
      {"--", "|", "|", 0},
  };
  for (const auto& c : cases) {
    const auto set = PrintSetOf(c.rule, c.left, c.right);
    EXPECT_EQ(set ? set->letter : 0, c.letter) << c.rule << c.left << c.right;
  }
  for (const char* letter : {"a", "F", "d"}) {
    ASSERT_TRUE(PrintSetOfLetter(letter)) << letter;
    EXPECT_EQ(PrintSetOfLetter(letter)->letter, std::toupper(letter[0]));
  }
  for (const char* letter : {"G", "", "AB", "1"}) EXPECT_FALSE(PrintSetOfLetter(letter)) << letter;
}

}  // namespace
}  // namespace zt::test
