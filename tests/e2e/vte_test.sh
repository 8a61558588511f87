#!/bin/bash
# A session in lxterminal, a terminal built on VTE, with its default
# settings, driven by real key presses under Xvfb. Its F10 opens its own
# menu and never reaches ztsetup; Alt-1 and Alt-0 stand in for F1 and F10
# and do: Alt-1 leaves the R screen without saving, Alt-0 ends the program
# from the main menu with status 0, and ZT.CNF is never written.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_x11.sh"

zx_need lxterminal dbus-launch
zx_start_display
zx_run_in lxterminal "$ZT_BUILD/ztsetup"
zx_wait_output "Selection:"

# The premise: F10 stays in the terminal, whose menu then shows and takes
# the next key (Esc closes it; were it ztsetup's, Esc would save ZT.CNF).
menu_shown() { [ -n "$(xdotool search --onlyvisible --name '^lxterminal$' 2> /dev/null)" ]; }
menu_gone() { ! menu_shown; }
zx_keys F10
zt_wait_until "F10 never opened lxterminal's menu" menu_shown
zx_running || zt_abort "F10 reached ztsetup: this lxterminal does not keep it"
zx_keys Escape
zt_wait_until "Esc never closed lxterminal's menu" menu_gone

zx_alt1_leaves_the_r_screen
zx_running || zt_fail "Alt-1 ended the program"

zx_keys alt+0
zt_expect_eq "exit status after Alt-0" 0 "$(zx_wait_exit)"
[ ! -e "$ZT_DIR/run/ZT.CNF" ] || zt_fail "ZT.CNF was written: $(od -c "$ZT_DIR/run/ZT.CNF" | head -n 3)"
zt_finish
