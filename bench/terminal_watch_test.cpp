/*
 * Runs a table of terminal output through TerminalWatch and checks what it answers and what state
 * it ends in. A row picks the reply mode and the chunks to feed; one loop feeds them in order,
 * joins the replies and compares them and the three getters with the row.
 */
#include "terminal_watch.h"

#include <gtest/gtest.h>

#include <vector>

namespace zt::bench {
namespace {

// Rows fill these fields by position, so a field added or moved here means changing the rows too.
struct Case {
  const char* what;
  ReplyMode mode;
  // Split points matter: "ab\x1b", "[?", "1h" sets the mode only if the parser keeps its state
  // between Feed calls.
  std::vector<std::string> feeds;  // fed one after another
  std::string replies;             // all replies, in order
  bool applicationCursor;
  // The top of the flag stack, not a sum: pushing 1 and 3, then popping once, leaves 1.
  int kittyFlags;
  // True in legacy mode as well, where the query is noted but gets no reply.
  bool kittyQueried;
};

constexpr ReplyMode kLegacy = ReplyMode::kLegacy;
constexpr ReplyMode kKitty = ReplyMode::kKitty;
constexpr ReplyMode kXterm = ReplyMode::kXterm;
// Repeats a constant private to terminal_watch.cpp, so the two must change together.
const std::string kDa = "\x1b[?62;22c";
const std::string kXtermDa = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";
// ztsetup's questions, as it sends them.
const std::string kQuestions = "\x1b[?u\x1b[>0q\x1bP$q q\x1b\\\x1b]12;?\x07\x1b[c";

TEST(TerminalWatchTest, FollowsModesAndAnswersQueries) {
  // In "set, add and remove", 1 is set, adding 6 gives 7, and removing 2 leaves 5.
  const std::vector<Case> cases{
      {"smkx sets DECCKM", kLegacy, {"\x1b[?1h\x1b="}, "", true, 0, false},
      {"rmkx resets it", kLegacy, {"\x1b[?1h", "\x1b[?1l"}, "", false, 0, false},
      {"mode 1 among others", kLegacy, {"\x1b[?1049;1h"}, "", true, 0, false},
      {"other modes leave it", kLegacy, {"\x1b[?1049h\x1b[?12h"}, "", false, 0, false},
      {"a sequence split between reads", kLegacy, {"ab\x1b", "[?", "1h"}, "", true, 0, false},
      {"ESC c resets the terminal", kLegacy, {"\x1b[?1h\x1b" "c"}, "", false, 0, false},
      {"the mode inside an OSC string is no mode", kLegacy, {"\x1b]0;\x1b[?1h\x07"}, "", false, 0, false},
      {"after OSC ended by ST", kLegacy, {"\x1b]0;t\x1b\\\x1b[c"}, kDa, false, 0, false},
      {"primary device attributes", kLegacy, {"\x1b[c", "\x1b[0c"}, kDa + kDa, false, 0, false},
      {"secondary ones are not answered", kLegacy, {"\x1b[>c"}, "", false, 0, false},
      {"a UTF-8 byte 0x9b is no CSI", kLegacy, {"\xe2\x95\x9b" "c"}, "", false, 0, false},
      {"legacy ignores the kitty query", kLegacy, {"\x1b[?u\x1b[c"}, kDa, false, 0, true},
      {"legacy keeps no kitty flags", kLegacy, {"\x1b[>1u"}, "", false, 0, false},
      {"kitty answers its query", kKitty, {"\x1b[?u\x1b[c"}, "\x1b[?0u" + kDa, false, 0, true},
      {"push, then query", kKitty, {"\x1b[>1u\x1b[?u"}, "\x1b[?1u", false, 1, true},
      {"push twice, pop once", kKitty, {"\x1b[>1u\x1b[>3u\x1b[<u"}, "", false, 1, false},
      {"pop more than pushed", kKitty, {"\x1b[>1u\x1b[<5u"}, "", false, 0, false},
      {"set, add and remove", kKitty, {"\x1b[=1u\x1b[=6;2u\x1b[=2;3u"}, "", false, 5, false},
      {"ESC c drops the flags", kKitty, {"\x1b[>1u\x1b" "c"}, "", false, 0, false},
      {"legacy answers only DA1", kLegacy, {kQuestions}, kDa, false, 0, true},
      {"xterm answers all but the kitty query", kXterm, {kQuestions},
       "\x1bP>|XTerm(379)\x1b\\\x1bP1$r2 q\x1b\\\x1b]12;rgb:0000/0000/0000\x07" + kXtermDa, false, 0, true},
      {"xterm: a colour asked with ST, split", kXterm, {"\x1b]11", ";?\x1b", "\\"},
       "\x1b]11;rgb:ffff/ffff/ffff\x1b\\", false, 0, false},
      {"xterm: a title is no question", kXterm, {"\x1b]2;12;?\x07"}, "", false, 0, false},
  };
  for (const Case& c : cases) {
    // A new watch for each row, so modes and flags cannot leak into the next.
    TerminalWatch watch(c.mode);
    std::string replies;
    for (const std::string& feed : c.feeds) replies += watch.Feed(feed);
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch.
    EXPECT_EQ(replies, c.replies) << c.what;
    EXPECT_EQ(watch.ApplicationCursorKeys(), c.applicationCursor) << c.what;
    EXPECT_EQ(watch.KittyFlags(), c.kittyFlags) << c.what;
    EXPECT_EQ(watch.KittyQueried(), c.kittyQueried) << c.what;
  }
}

}  // namespace
}  // namespace zt::bench
