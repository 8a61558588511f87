/*
 * Checks HasTrait against one table of terminal identities, where each row gives an identity, a
 * single trait and whether that identity must have it.
 */
#include "platform/caps/terminal_traits.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// Each trait by each way a terminal makes itself known; a TERM that only
// begins like a family's name is no member of another.
TEST(TerminalTraits, KnownByTermVersionOrSecondaryAttributes) {
  struct Case {
    // Filled by position as term, version, secondary; a row may stop early, which leaves the
    // remaining members at their defaults.
    TerminalIdentity identity;
    Trait trait;
    bool has;
  };
  // Rows that differ in one member show which one decides: xterm-256color alone lacks
  // kCursorStyles, yet gains it with the version XTerm(379). XTermish must not pass for XTerm, so
  // a bare prefix comparison of versions would fail here. When adding a trait, give it a false row
  // too, or a match that is too wide goes unnoticed.
  const Case cases[] = {
      {{"linux"}, Trait::kLinuxConsole, true},
      {{"linux-16color"}, Trait::kLinuxConsole, true},
      {{"xterm", "", "0;136;0"}, Trait::kLinuxConsole, false},
      {{"rxvt-unicode-256color"}, Trait::kCursorStyles, true},
      {{"xterm-kitty"}, Trait::kCursorStyles, true},
      {{"xterm-256color"}, Trait::kCursorStyles, false},  // xterm's name, not xterm
      {{"xterm-256color", "XTerm(379)"}, Trait::kCursorStyles, true},
      {{"xterm-256color", "WezTerm 20230712"}, Trait::kCursorStyles, true},
      {{"screen", "tmux 3.3a"}, Trait::kCursorColour, true},
      {{"rxvt-unicode"}, Trait::kNoCursorColourReset, true},
      {{"xterm", "XTerm(379)"}, Trait::kNoCursorColourReset, false},
      {{"mlterm"}, Trait::kCursorInForeground, true},
      {{"xterm-256color"}, Trait::kEightBitAlt, true},
      {{"rxvt-unicode"}, Trait::kEightBitAlt, false},
      {{"xterm-256color", "tmux 3.3a"}, Trait::kMultiplexer, true},
      {{"screen.xterm-256color"}, Trait::kMultiplexer, true},
      {{"xterm-256color"}, Trait::kMultiplexer, false},
      {{"rxvt"}, Trait::kBracketedPaste, true},
      {{"vt220"}, Trait::kBracketedPaste, false},
      {{"xterm", "XTerm(379)"}, Trait::kRepeatsAnyGlyph, true},
      {{"xterm", "XTermish"}, Trait::kRepeatsAnyGlyph, false},
      {{"xterm", "", "0;136;0"}, Trait::kCtrlArrowsOtherMode, true},
      {{"xterm", "", "41;379;0"}, Trait::kCtrlArrowsOtherMode, false},
      {{"xterm", "", "0;136;01"}, Trait::kCtrlArrowsOtherMode, false},  // the whole answer, not its start
      {{"xterm"}, Trait::kCtrlArrowsOtherMode, false},
      {{"putty", "", ""}, Trait::kCtrlArrowsOtherMode, false},
  };
  // EXPECT_EQ lets the remaining rows run after a mismatch. The trait prints as its enumerator's
  // number, since a scoped enum has no stream output of its own.
  for (const Case& c : cases)
    EXPECT_EQ(HasTrait(c.identity, c.trait), c.has)
        << c.identity.term << " / " << c.identity.version << " / " << c.identity.secondary << ": trait "
        << static_cast<int>(c.trait);
}

}  // namespace
}  // namespace zt
