#include "platform/tty/terminal_handshake.h"
#include "support/terminal_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace zt {
namespace {

TermCaps Caps(const char* term) { return test::TerminalEntry(term); }

// A terminal's name and entry as far as cursor styles go.
TermCaps Named(const char* name, bool hasSs) {
  TermCaps caps = Caps("vt220");
  caps.name = name;
  if (hasSs) caps.Ss = "\x1b[%p1%d q";
  return caps;
}

TEST(TerminalHandshake, QuestionsEndWithPrimaryDeviceAttributes) {
  EXPECT_EQ(HandshakeQueries(Caps("xterm-256color")),
            "\x1b[?u"           // kitty keyboard flags
            "\x1b[>0q"          // XTVERSION
            "\x1bP$q q\x1b\\"   // DECRQSS: the cursor style
            "\x1b]12;?\x07"     // the cursor colour
            "\x1b[c");          // Primary Device Attributes
  EXPECT_EQ(HandshakeQueries(Caps("linux")), "\x1b[c");
}

TEST(TerminalHandshake, CursorStylesFromTheEntryTheNameOrTheAnswers) {
  struct Case {
    TermCaps caps;
    TerminalReplies replies;
    bool styles;
  };
  TerminalReplies reported;
  reported.cursorStyle = 1;
  TerminalReplies kitty;
  kitty.version = "kitty(0.26.5)";
  TerminalReplies other;
  other.version = "SomeTerm 1.0";
  const Case cases[] = {
      {Named("xterm-256color", true), {}, true},
      {Named("rxvt-unicode-256color", false), {}, true},
      {Named("mlterm", false), {}, true},
      {Named("xterm-kitty", false), {}, true},
      {Named("vt220", false), {}, false},
      {Named("vt220", false), reported, true},
      {Named("vt220", false), kitty, true},
      {Named("vt220", false), other, false},
      {Caps("linux"), reported, false},  // its cursor shapes have sequences of their own
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TakesCursorStyles(c.caps, c.replies), c.styles) << c.caps.name << " " << c.replies.version;
    TermCaps learnt = WithReplies(c.caps, c.replies);
    EXPECT_EQ(FormatCap(learnt.Ss, 2), c.styles ? "\x1b[2 q" : "") << c.caps.name;
  }
}

TEST(TerminalHandshake, CursorColourWhereItCanBeSetAndDoesNotShow) {
  TermCaps withCs = Caps("vt220");
  withCs.Cs = "\x1b]12;%p1%s\x07";
  withCs.Cr = "\x1b]112\x07";
  struct Case {
    const TermCaps& caps;
    const char* reported;
    const char* set;
    const char* restore;
  };
  const TermCaps plain = Caps("vt220");
  const Case cases[] = {
      // urxvt's default: black, on black fields.
      {plain, "rgb:0000/0000/0000", "\x1b]12;rgb:ffff/ffff/ffff\x07", "\x1b]12;rgb:0000/0000/0000\x07"},
      {withCs, "rgb:00/00/80", "\x1b]12;rgb:ffff/ffff/ffff\x07", "\x1b]12;rgb:00/00/80\x07"},
      {withCs, "", "\x1b]12;rgb:ffff/ffff/ffff\x07", "\x1b]112\x07"},  // no answer: reset by Cr
      {withCs, "rgb:ffff/ffff/ffff", "", ""},                              // shows on black already
      {withCs, "rgb:c/c/c", "", ""},
      {withCs, "rgb:FFFF/FFFF/0000", "", ""},  // yellow, in capitals
      {withCs, "rgb:ff/a0/00", "", ""},  // orange
      {withCs, "#ffffff", "\x1b]12;rgb:ffff/ffff/ffff\x07", "\x1b]12;#ffffff\x07"},  // a form not read
      {plain, "", "", ""},  // can neither set it nor tell it
  };
  for (const Case& c : cases) {
    TerminalReplies replies;
    replies.cursorColour = c.reported;
    CursorColour colour = CursorColourFor(c.caps, replies);
    EXPECT_EQ(colour.set, c.set) << c.reported;
    EXPECT_EQ(colour.restore, c.restore) << c.reported;
  }
}

}  // namespace
}  // namespace zt
