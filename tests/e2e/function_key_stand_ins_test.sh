#!/bin/bash
# Alt-1 and Alt-0 stand in for F1 and F10 (for the terminals that keep
# those keys) on a screen's field and at the main menu alike: Alt-1 leaves
# the R screen without saving what was typed, Alt-0 at the main menu ends
# the program with status 0, and ZT.CNF is never written.
source "$(dirname "$0")/lib.sh"

MENU_PROMPT="Enter '1st LETTER' Of Your Selection:"

zt_start xterm-256color "$ZT_BUILD/ztsetup"
zt_wait_for "$MENU_PROMPT"
zt_type r
zt_wait_for " RENAME ALL SALES CATEGORIES "
zt_keys BSpace
zt_type x
zt_wait_for "Sales Category #1: Sale Cat #x"
zt_keys M-1
zt_wait_for "$MENU_PROMPT"
zt_shows " RENAME ALL SALES CATEGORIES " && zt_fail "Alt-1 left the R screen on show"
zt_keys M-0
zt_expect_eq "exit status after Alt-0" 0 "$(zt_wait_exit)"
zt_check_handed_back
[ ! -e "$ZT_DIR/run/ZT.CNF" ] || zt_fail "ZT.CNF was written"
zt_finish
