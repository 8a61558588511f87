// The questions the program asks the terminal once at start-up, and what it
// makes of the answers (TerminalReplies) together with the terminal's entry.
#pragma once

#include <string>

#include "platform/caps/terminal_caps.h"
#include "platform/caps/terminal_traits.h"
#include "platform/keys/terminal_replies.h"

namespace zt {

// How long the first paint waits for the answer to Primary Device
// Attributes, which comes after all the others; the wait ends as soon as it
// is there. A terminal on the same machine or the same network answers
// within a few milliseconds, and at 9600 baud the questions, sent first,
// are through in 30. What the answers save (the box edges repeated, some
// 600 bytes) is worth more than 50 ms of line time only below about 120
// kbaud; on a link with a long round trip the page goes out without them
// and what they say applies from the next paint on. A terminal that answers
// nothing costs the wait once. Answers that come later are still told by
// their form and never taken for keys.
inline constexpr int kReplyWaitMs = 50;

// The wait on a line that its settings give as 19200 baud or slower (a
// serial line, a modem, or a terminal on one at the far end of SSH): there
// the answers save more than a long wait costs (the 600 bytes take 0.3 s at
// 19200 baud, 0.6 s at 9600), while a round trip may take a few hundred
// milliseconds.
inline constexpr int kSlowLineReplyWaitMs = 500;

// The questions, in this order: the kitty keyboard flags, the terminal's
// name and version (XTVERSION), its cursor style (DECRQSS for DECSCUSR),
// its cursor colour (OSC 12), for mlterm its default foreground (OSC 10),
// its default background (OSC 11), Secondary Device Attributes (the one
// answer by which PuTTY is known), then Primary Device Attributes, whose
// answer comes after all the others. The Linux console is asked only the
// last: it knows none of the others, and takes ESC ] and ESC P for its
// palette.
std::string HandshakeQueries(const TermCaps& caps);

// The terminal as its TERM and its answers so far make it known, for its
// traits (see terminal_traits.h).
TerminalIdentity IdentityOf(const TermCaps& caps, const TerminalReplies& replies);

// Whether the terminal takes cursor styles (DECSCUSR): its entry says so
// (Ss), it reported its style, or it is one known to take them though its
// entry does not say (urxvt, mlterm, kitty).
bool TakesCursorStyles(const TermCaps& caps, const TerminalReplies& replies);

// The entry with what the answers add: DECSCUSR as Ss where the terminal
// takes cursor styles and the entry lacks the capability.
TermCaps WithReplies(TermCaps caps, const TerminalReplies& replies);

// The cursor colour the fields need and how to give the user's back. The
// fields are yellow on black, where a cursor in the default foreground of a
// terminal with a light background (black in xterm, urxvt and mlterm) cannot
// be seen. The colour is set where the entry says the terminal takes it
// (Cs), where it reported its colour, and in the terminals known to take it
// without saying (urxvt, tmux under another TERM); mlterm's cursor is its
// default foreground, so there that is set. Given back as reported, else by
// the terminal's reset. Empty (nothing to change) where none of that holds,
// and where the user's colour shows on the fields already.
struct CursorColour {
  std::string set;
  std::string restore;
};
CursorColour CursorColourFor(const TermCaps& caps, const TerminalReplies& replies);

}  // namespace zt
