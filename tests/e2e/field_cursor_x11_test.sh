#!/bin/bash
# The field cursor in real terminals with their default settings, read off
# screenshots cell by cell: on the R screen's first field (black), the
# overtype cursor is an underline and the insert cursor a block, each
# plainly there, in xterm (black on white: a cursor of its background's
# colour would be drawn reversed, black on the black field), urxvt and
# mlterm (which answer no question about the cursor colour, and whose
# cursor is otherwise their black foreground), and tmux in xterm, which
# answers no colour question either. At the end the cursor colour
# the program changed is given back: as xterm reported it, urxvt's black
# (it has no reset), mlterm's foreground as it reported it, xterm's own
# under tmux by OSC 112.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_x11.sh"

zx_need xterm urxvt mlterm tmux xwd
zx_start_display

# The first field's cursor, just past its full name (0-based).
ROW=7
COLUMN=64

# tmux in xterm: tmux hands the colour on to xterm. Its status line off,
# so that the page has all 25 rows of the window.
echo "set -g status off" > "$ZT_DIR/tmux.conf"

for terminal in xterm urxvt mlterm tmux; do
  case $terminal in
    tmux) zx_run_in xterm tmux -L "$ZT_SOCKET" -f "$ZT_DIR/tmux.conf" new-session "$ZT_BUILD/ztsetup" ;;
    *) zx_run_in "$terminal" "$ZT_BUILD/ztsetup" ;;
  esac
  zx_wait_output "Selection:"
  zx_wait_quiet
  zx_find_grid
  zx_type r
  zx_wait_output "RENAME ALL SALES CATEGORIES"
  zx_wait_cursor_shape "$terminal, overtype" underline "$ROW" "$COLUMN"
  zx_keys Insert
  zx_wait_cursor_shape "$terminal, insert" block "$ROW" "$COLUMN"
  zx_keys Insert
  zx_wait_cursor_shape "$terminal, overtype again" underline "$ROW" "$COLUMN"
  zx_keys F10
  zt_expect_eq "$terminal: exit status after F10" 0 "$(zx_wait_exit)"
  colours=$(grep -aoE $'\e\\](1[02];[^\a]*|11[02])\a' "$ZX_LOG" | tr -d '\033\a' | tr '\n' ' ')
  case $terminal in
    tmux) expected="]12;rgb:aa/aa/aa ]112 " ;;  # what tmux sent on to xterm
    xterm) expected="]12;? ]12;rgb:aaaa/aaaa/aaaa ]12;rgb:0000/0000/0000 " ;;
    urxvt) expected="]12;? ]12;rgb:aaaa/aaaa/aaaa ]12;rgb:0000/0000/0000 " ;;
    mlterm) expected="]12;? ]10;? ]10;rgb:aaaa/aaaa/aaaa ]10;rgb:0000/0000/0000 " ;;
  esac
  zt_expect_eq "$terminal: the colours set and given back" "$expected" "$colours"
  zt_wait_until "the $terminal window never closed" zx_window_gone
done
zt_finish
