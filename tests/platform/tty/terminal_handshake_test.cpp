/*
 * Pins what a terminal is asked and what is made of its answers. The terminfo entry picks the
 * questions; the replies then go with that entry into the choice of cursor styles, into an amended
 * entry, and into the cursor colour to set and later restore. The tests fill in the replies by
 * hand and compare whole escape sequences, so no real terminal takes part.
 */
#include "platform/tty/terminal_handshake.h"
#include "support/terminal_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace zt {
namespace {

TermCaps Caps(const char* term) { return test::TerminalEntry(term); }

// A terminal's name and entry as far as cursor styles go.
TermCaps Named(const char* name, bool hasSs) {
  // The entry is vt220's whatever name is given, so a row without Ss can pass only through its
  // name or its answers.
  TermCaps caps = Caps("vt220");
  caps.name = name;
  if (hasSs) caps.Ss = "\x1b[%p1%d q";
  return caps;
}

TEST(TerminalHandshake, QuestionsEndWithPrimaryDeviceAttributes) {
  // Terminals answer in the order asked, and nearly all answer the last question, so its reply
  // tells that an earlier one still open will get none. Order therefore counts here as much as
  // content.
  EXPECT_EQ(HandshakeQueries(Caps("xterm-256color")),
            "\x1b[?u"           // kitty keyboard flags
            "\x1b[>0q"          // XTVERSION
            "\x1bP$q q\x1b\\"   // DECRQSS: the cursor style
            "\x1b]12;?\x07"     // the cursor colour
            "\x1b]11;?\x07"     // the default background
            "\x1b[>c"          // Secondary Device Attributes, before the primary ones
            "\x1b[c");          // Primary Device Attributes
  // mlterm's cursor is its default foreground, asked for too.
  EXPECT_EQ(HandshakeQueries(Caps("mlterm")),
            "\x1b[?u\x1b[>0q\x1bP$q q\x1b\\\x1b]12;?\x07\x1b]10;?\x07\x1b]11;?\x07\x1b[>c\x1b[c");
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
  // A known name, a reported style or a known version is enough without Ss. An unknown version
  // adds nothing, and for linux even a reported style does not count.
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
    // The amended entry must agree with the decision: vt220 with kitty's version must come out
    // able to format style 2, while a refused terminal must still format to nothing.
    TermCaps learnt = WithReplies(c.caps, c.replies);
    EXPECT_EQ(FormatCap(learnt.Ss, 2), c.styles ? "\x1b[2 q" : "") << c.caps.name;
  }
}

// What a terminal says of its colours, as the answers bring them.
struct Colours {
  // A row may stop after any field; the defaults keep the rest from being null pointers when they
  // are copied into the replies.
  const char* cursor = "";
  const char* foreground = "";
  const char* background = "";
  const char* version = "";
};

TEST(TerminalHandshake, CursorColourWhereItCanBeSetAndDoesNotShow) {
  TermCaps withCs = Caps("vt220");
  // %p1%s takes the colour as text, so a reported colour can go back through Cs as it stands. Cr
  // takes no parameter and serves when none was reported.
  withCs.Cs = "\x1b]12;%p1%s\x07";
  withCs.Cr = "\x1b]112\x07";
  struct Case {
    const char* why;
    TermCaps caps;
    Colours colours;
    const char* set;
    const char* restore;
  };
  constexpr const char* kBlack = "rgb:0000/0000/0000";
  constexpr const char* kWhite = "rgb:ffff/ffff/ffff";
  constexpr const char* kSetWhite = "\x1b]12;rgb:ffff/ffff/ffff\x07";
  constexpr const char* kSetGrey = "\x1b]12;rgb:aaaa/aaaa/aaaa\x07";
  const TermCaps plain = Caps("vt220");
  // White is expected on a dark or middling background, grey on a light or unknown one: a0a0 lies
  // so near the grey aaaa that ffff is wanted there. A reported colour returns in its own
  // spelling, so rgb:00/00/80 is not widened to four digits.
  const Case cases[] = {
      // xterm's defaults: black on white, and a cursor of the background's colour would be reversed.
      {"xterm", Caps("xterm-256color"), {kBlack, "", kWhite, "XTerm(379)"}, kSetGrey,
       "\x1b]12;rgb:0000/0000/0000\x07"},
      {"xterm -cr white", Caps("xterm-256color"), {kWhite, "", kWhite}, kSetGrey, "\x1b]12;rgb:ffff/ffff/ffff\x07"},
      {"xterm -rv", Caps("xterm-256color"), {kWhite, "", kBlack}, "", ""},
      {"a dark background", withCs, {"rgb:00/00/80", "", "rgb:1e1e/1e1e/1e1e"}, kSetWhite,
       "\x1b]12;rgb:00/00/80\x07"},
      {"a grey background", withCs, {kBlack, "", "rgb:a0a0/a0a0/a0a0"}, kSetWhite, "\x1b]12;rgb:0000/0000/0000\x07"},
      {"no background told", withCs, {kBlack}, kSetGrey, "\x1b]12;rgb:0000/0000/0000\x07"},
      {"urxvt, which answers neither", Caps("rxvt-unicode-256color"), {}, kSetGrey,
       "\x1b]12;rgb:0000/0000/0000\x07"},  // its default, the foreground: it has no reset
      {"tmux, which answers neither", Caps("tmux-256color"), {"", "", "", "tmux 3.3a"}, kSetGrey, "\x1b]112\x07"},
      {"tmux under TERM=screen", Caps("screen"), {"", "", "", "tmux 3.3a"}, kSetGrey, "\x1b]112\x07"},
      {"screen itself", Caps("screen"), {}, "", ""},
      {"mlterm", Caps("mlterm"), {"", kBlack, kWhite}, "\x1b]10;rgb:aaaa/aaaa/aaaa\x07",
       "\x1b]10;rgb:0000/0000/0000\x07"},
      {"mlterm without answers", Caps("mlterm"), {}, "\x1b]10;rgb:aaaa/aaaa/aaaa\x07", "\x1b]110\x07"},
      {"mlterm, light on dark", Caps("mlterm"), {"", "rgb:e0e0/e0e0/e0e0", kBlack}, "", ""},
      {"no answer: reset by Cr", withCs, {}, kSetGrey, "\x1b]112\x07"},
      {"shows on black already", withCs, {kWhite}, "", ""},
      {"short digits", withCs, {"rgb:c/c/c"}, "", ""},
      {"yellow, in capitals", withCs, {"rgb:FFFF/FFFF/0000"}, "", ""},
      {"orange", withCs, {"rgb:ff/a0/00", "", kBlack}, "", ""},
      {"a form not read", withCs, {"#ffffff"}, kSetGrey, "\x1b]12;#ffffff\x07"},
      {"urxvt's black answered", plain, {kBlack}, kSetGrey, "\x1b]12;rgb:0000/0000/0000\x07"},
      {"can neither set it nor tell it", plain, {}, "", ""},
      {"the Linux console", Caps("linux"), {kBlack}, "", ""},
  };
  for (const Case& c : cases) {
    TerminalReplies replies;
    replies.cursorColour = c.colours.cursor;
    replies.foreground = c.colours.foreground;
    replies.background = c.colours.background;
    replies.version = c.colours.version;
    // In each row an empty set goes with an empty restore, so a cursor colour left alone is not
    // reset either.
    CursorColour colour = CursorColourFor(c.caps, replies);
    EXPECT_EQ(colour.set, c.set) << c.why;
    EXPECT_EQ(colour.restore, c.restore) << c.why;
  }
}

}  // namespace
}  // namespace zt
