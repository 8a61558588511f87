#!/bin/bash
# Pastes from a terminal with bracketed paste (tmux's paste-buffer -p, which
# marks a paste only for a program that switched the mode on). At the main
# menu a paste of menu letters opens no screen; in a field a paste of two
# lines types its first line into that field only, and the next field keeps
# its value. The mode is switched on at start and off again at the end.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_terminals.sh"

MENU_PROMPT="Enter '1st LETTER' Of Your Selection:"
LOG="$ZT_DIR/output"

# zt_paste TEXT: pastes the text into the pane as a user's paste would come.
zt_paste() {
  zt_tmux set-buffer -b zt-paste -- "$1"
  zt_tmux paste-buffer -p -d -b zt-paste
}

zt_start_recorded xterm-256color "$LOG" "$ZT_BUILD/ztsetup"
zt_wait_for "$MENU_PROMPT"

# Were the letters typed, T would open its screen and the r after the paste
# would land in its first field instead of opening the R screen.
zt_paste $'trn\r'
zt_type r
zt_wait_for " RENAME ALL SALES CATEGORIES "
zt_shows " CUSTOMIZE TERMS & CONDITIONS " && zt_fail "the paste at the main menu opened the T screen"

for ((k = 0; k < 11; k++)); do zt_keys BSpace; done
zt_paste $'Widgets\nGadgets'
zt_wait_for "Sales Category #1: Widgets----"
zt_shows "Sales Category #2: Sale Cat #2" || zt_fail "the paste reached the second field"
for ((k = 0; k < 11; k++)); do zt_keys Enter; done
zt_wait_for "$MENU_PROMPT"
zt_expect_eq "slot 1 after the save" "Widgets    " "$(sed -n '1s/\r$//p' "$ZT_DIR/run/ZT.CNF")"
zt_expect_eq "slot 2 after the save" "Sale Cat #2" "$(sed -n '2s/\r$//p' "$ZT_DIR/run/ZT.CNF")"

zt_keys F10
zt_expect_eq "exit status after F10" 0 "$(zt_wait_exit)"
zt_check_handed_back
# The last word on the mode is off.
on=$(grep -c $'\e\\[?2004h' "$LOG")
last=$(grep -ao $'\e\\[?2004[hl]' "$LOG" | tail -n 1)
[ "$on" -ge 1 ] || zt_fail "bracketed paste was never switched on"
zt_expect_eq "bracketed paste at the end" $'\e[?2004l' "$last"
zt_finish
