#include "platform/keys/key_sequences.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

KeyPair Find(const std::vector<KeySequence>& table, const std::string& bytes) {
  for (const KeySequence& entry : table)
    if (entry.bytes == bytes) return entry.key;
  return KeyPair{0xFF, 0xFF};
}

// A byte string that began a longer one would hide it, or make a key
// depend on how the reads cut the bytes.
TEST(KeySequences, NoSequenceStartsAnother) {
  for (const char* term : {"xterm-256color", "tmux-256color", "screen-256color", "linux", "vt220",
                           "rxvt-unicode-256color"}) {
    auto caps = LoadTermCaps(term, KeyCapabilityNames());
    ASSERT_TRUE(caps) << term;
    std::vector<KeySequence> table = KeySequences(*caps);
    ASSERT_FALSE(table.empty());
    for (std::size_t i = 1; i < table.size(); ++i) {
      EXPECT_LT(table[i - 1].bytes, table[i].bytes) << term;
      EXPECT_FALSE(table[i].bytes.starts_with(table[i - 1].bytes))
          << term << ": " << testing::PrintToString(table[i - 1].bytes) << " starts "
          << testing::PrintToString(table[i].bytes);
    }
  }
}

TEST(KeySequences, TheTerminalsOwnStringsWin) {
  TermCaps caps;
  caps.keys = {{"kf5", "\x1b[1~"},      // where others send Home
               {"kLFT5", "\x1bOd"},     // rxvt's Ctrl-Left
               {"kbs", "\x7f"},         // a single byte stays a control key
               {"kspd", "\x1bZ"},       // a key the PC lacks is no key
               {"kHOM9", "\x1b[1;9H"}}; // neither is a modifier beyond Ctrl-Alt-Shift
  std::vector<KeySequence> table = KeySequences(caps);
  EXPECT_EQ(Find(table, "\x1b[1~"), (KeyPair{0, scan::kF1 + 4}));
  EXPECT_EQ(Find(table, "\x1bOd"), (KeyPair{0, scan::kCtrlLeft}));
  EXPECT_EQ(Find(table, "\x1b[4~"), (KeyPair{0, scan::kEnd}));
  EXPECT_EQ(Find(table, "\x7f"), (KeyPair{0xFF, 0xFF}));
  EXPECT_EQ(Find(table, "\x1bZ"), (KeyPair{0xFF, 0xFF}));
  EXPECT_EQ(Find(table, "\x1b[1;9H"), (KeyPair{0xFF, 0xFF}));
}

// PuTTY sends Ctrl with an arrow as the other cursor-key mode's arrow:
// where that is known, those bytes are Ctrl and the arrow, whichever mode
// the entry's own arrows are in; elsewhere both forms are the plain arrow.
TEST(KeySequences, CtrlArrowsInTheOtherModeOnlyWhereAsked) {
  const struct {
    const char* term;
    const char* own;    // the entry's Left
    const char* other;  // the other mode's
  } cases[] = {{"xterm", "\x1bOD", "\x1b[D"}, {"linux", "\x1b[D", "\x1bOD"}};
  for (const auto& c : cases) {
    auto caps = LoadTermCaps(c.term, KeyCapabilityNames());
    ASSERT_TRUE(caps) << c.term;
    const std::vector<KeySequence> putty = KeySequences(*caps, true);
    EXPECT_EQ(Find(putty, c.own), (KeyPair{0, scan::kLeft})) << c.term;
    EXPECT_EQ(Find(putty, c.other), (KeyPair{0, scan::kCtrlLeft})) << c.term;
    std::string right = c.other;
    right.back() = 'C';
    EXPECT_EQ(Find(putty, right), (KeyPair{0, scan::kCtrlRight})) << c.term;
    EXPECT_EQ(Find(putty, "\x1b[1;5D"), (KeyPair{0, scan::kCtrlLeft})) << c.term;
    const std::vector<KeySequence> plain = KeySequences(*caps);
    EXPECT_EQ(Find(plain, c.own), (KeyPair{0, scan::kLeft})) << c.term;
    EXPECT_EQ(Find(plain, c.other), (KeyPair{0, scan::kLeft})) << c.term;
  }
}

}  // namespace
}  // namespace zt
