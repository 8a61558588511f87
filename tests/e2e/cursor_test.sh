#!/usr/bin/env bash
# The cursor the terminal is asked for: hidden on the pages, shown in a text
# field in the shape of the mode (insert a steady block, overtype a steady
# underline, by DECSCUSR where terminfo has it; the Linux console's own
# lower half and underline), following Ins and Ctrl-V at once, and put back
# to the terminal's own shape at the end. tmux cannot show the shape, so
# the program's output is recorded on its way to the pane and its cursor
# requests are read back in order. A terminal that has no shapes is asked
# for none, only to hide and show the cursor.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_terminals.sh"

# Visibility (?25), DECSCUSR (n SP q) and the Linux console's cursor (?n c).
CURSOR='\?25[hl]|[0-9]+ q|\?[0-9]+c'

# settle LOG KEY: sends the key and waits for its answer in the recorded
# output; keys typed ahead are painted only once they are all handled, so
# each shape is asked for only if its key comes alone. A terminal without
# shapes has nothing to answer to Ins and Ctrl-V: its keys go together.
settle() {
  local before
  before=$(stat -c %s "$1")
  zt_send_line "$2"
  zt_wait_until "no answer to $2" grown "$1" "$before"
}
grown() { [ "$(stat -c %s "$1")" -gt "$2" ]; }

# One run for each: the main menu; N and its customer-number field, which
# starts in overtype (the PC keyboard's mode at start); Ins, Ctrl-V, Ins;
# Enter to the invoice-number field, which keeps the mode and the shape, so
# nothing is sent; F1 back to the main menu; F10.
session() {
  local log="$ZT_DIR/output.$1" shapes=$2 key
  zt_start_recorded "$1" "$log" "$ZT_BUILD/ztsetup"
  zt_wait_for "Enter '1st LETTER'"
  zt_send_line '"n"'
  zt_wait_cursor 8 61
  if [ "$shapes" = shapes ]; then
    for key in Ins Ctrl-V Ins Enter; do settle "$log" "$key"; done
  else
    zt_send_line 'Ins Ctrl-V Ins Enter'
  fi
  zt_wait_cursor 10 64
  zt_send_line F1
  zt_wait_for "Enter '1st LETTER'"
  zt_send_line F10
  zt_expect_eq "$1: exit status" 0 "$(zt_wait_exit)"
  zt_check_handed_back "$1"
}

for setting in xterm-256color tmux-256color; do
  session "$setting" shapes
  zt_expect_requests "$setting" "$ZT_DIR/output.$setting" "$CURSOR" \
    "CSI ? 25 l" \
    "CSI ? 25 h" "CSI 4 SP q" \
    "CSI 2 SP q" \
    "CSI 4 SP q" \
    "CSI 2 SP q" \
    "CSI ? 25 l" \
    "CSI ? 25 h" "CSI 2 SP q"
  # main menu: hidden / the field: shown, overtype / Ins: insert / Ctrl-V:
  # overtype / Ins: insert / main menu: hidden / the hand-back: shown, as
  # a steady block, since tmux reports no style (DECSCUSR 0 would make the
  # default steady block of urxvt and qterminal blink)
done

# The Linux console: its civis and cnorm carry a cursor size (CSI ? 1 c,
# CSI ? 0 c), so the shape is asked for again after every change of
# visibility.
session linux shapes
zt_expect_requests linux "$ZT_DIR/output.linux" "$CURSOR" \
  "CSI ? 25 l" "CSI ? 1 c" \
  "CSI ? 25 h" "CSI ? 0 c" "CSI ? 2 c" \
  "CSI ? 4 c" \
  "CSI ? 2 c" \
  "CSI ? 4 c" \
  "CSI ? 25 l" "CSI ? 1 c" \
  "CSI ? 25 h" "CSI ? 0 c" "CSI ? 0 c"
# main menu / the field: shown, underline / Ins: lower half / Ctrl-V:
# underline / Ins: lower half / main menu / the hand-back: cnorm, then the
# console's normal cursor

# No shapes to ask for: only hidden and shown.
for setting in screen-256color vt220; do
  session "$setting" none
  zt_expect_requests "$setting" "$ZT_DIR/output.$setting" "$CURSOR" \
    "CSI ? 25 l" "CSI ? 25 h" "CSI ? 25 l" "CSI ? 25 h"
done

zt_finish
