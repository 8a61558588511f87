#!/bin/bash
# PuTTY's terminal on Linux (pterm, with its defaults: TERM=xterm) and
# xterm under Xvfb, the same session by real key presses: the R screen's
# first name emptied and typed, two words back with Ctrl-Left, one forward
# with Ctrl-Right, and deleted to the end. pterm sends Ctrl-Left and
# Ctrl-Right as the other cursor mode's arrows, and nothing for Ctrl-End,
# where Ctrl-Q Ctrl-Y does the same; the two ZT.CNF files are the same, and
# the word moves went by words.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_x11.sh"

zx_need xterm pterm
zx_start_display

# session TERMINAL DELETE-TO-END...: the session in the terminal; its
# ZT.CNF is left in $ZT_DIR/TERMINAL.CNF.
session() {
  local terminal=$1 k
  shift
  zx_run_in "$terminal" "$ZT_BUILD/ztsetup"
  zx_wait_output "Selection:"
  zx_wait_quiet
  zx_type r
  zx_wait_output "RENAME ALL SALES CATEGORIES"
  for ((k = 0; k < 11; k++)); do zx_keys BackSpace; done
  zx_type "ab cd ef"
  zx_keys ctrl+Left ctrl+Left
  zx_type X
  zx_keys ctrl+Right
  zx_type Y
  zx_keys Home ctrl+Right ctrl+Right "$@"
  for ((k = 0; k < 11; k++)); do zx_keys Return; done
  zt_wait_until "$terminal: the R screen never saved ZT.CNF" test -s "$ZT_DIR/run/ZT.CNF"
  zx_keys F10
  zt_expect_eq "$terminal: exit status after F10" 0 "$(zx_wait_exit)"
  cp "$ZT_DIR/run/ZT.CNF" "$ZT_DIR/$terminal.CNF"
  zt_wait_until "the $terminal window never closed" zx_window_gone
}

session xterm ctrl+End
session pterm ctrl+q ctrl+y
# X over the c two words back, Y over the e one word on, then everything
# from the Y on deleted.
zt_expect_eq "xterm: slot 1" "ab Xd      " "$(sed -n '1s/\r$//p' "$ZT_DIR/xterm.CNF")"
zt_expect_eq "pterm: slot 1" "ab Xd      " "$(sed -n '1s/\r$//p' "$ZT_DIR/pterm.CNF")"
cmp -s "$ZT_DIR/xterm.CNF" "$ZT_DIR/pterm.CNF" ||
  zt_fail "pterm saved another ZT.CNF than xterm: $(diff "$ZT_DIR/xterm.CNF" "$ZT_DIR/pterm.CNF" | cat -v)"
zt_finish
