#!/usr/bin/env bash
# The main menu on a real terminal, from an empty folder: Esc writes ZT.CNF
# from the table just loaded (the defaults, each line ended by CR LF), a
# refused key writes nothing and the menu keeps waiting, F1 back from a
# page writes nothing, F10 ends with status 0 and gives the terminal back.
source "$(dirname "$0")/lib.sh"

MENU="Enter '1st LETTER' Of Your Selection:"

defaults() {
  local line
  for line in "Sale Cat #1" "Sale Cat #2" "Sale Cat #3" "Sale Cat #4" "Sale Cat #5" \
      "Sale Cat #6" "Sale Cat #7" "Sale Cat #8" "Sale Cat #9" "Sale Cat 10" "LABOR CHRGS" \
      0 9999 TRUE FALSE - '|' '|' 1 "PAID - CASH" "PAID - CHECK" \
      "PAID - CREDIT CARD" "PREPAID ORDER" "COLLECT ON DELIVERY" "NET CASH - 10 DAYS" \
      "NET CASH - 15 DAYS" "NET CASH - 30 DAYS" "DUE ON RECEIPT" "SPECIAL PRE-ARRANGEMENT" .05; do
    printf '%s\r\n' "$line"
  done
}

zt_start xterm-256color "$ZT_BUILD/ztsetup"
zt_wait_for "$MENU"

# x and Enter are refused: no file yet, and the menu is still there. The
# menu showed before them, so R follows: once its page is up, both have
# been read. F1 leaves that page for the menu without a save.
zt_type x
zt_keys Enter
zt_type R
zt_wait_for "RENAME ALL SALES CATEGORIES"
[ -e "$ZT_DIR/run/ZT.CNF" ] && zt_fail "a refused key wrote ZT.CNF"
zt_keys F1
zt_wait_for "$MENU"
[ -e "$ZT_DIR/run/ZT.CNF" ] && zt_fail "F1 from the R page wrote ZT.CNF"

zt_keys Escape
deadline=$((SECONDS + ZT_E2E_TIMEOUT))
until [ -s "$ZT_DIR/run/ZT.CNF" ] || [ "$SECONDS" -ge "$deadline" ]; do sleep 0.05; done
cmp -s <(defaults) "$ZT_DIR/run/ZT.CNF" || zt_fail "ZT.CNF after Esc: $(od -c "$ZT_DIR/run/ZT.CNF" | head -20)"
zt_wait_for "$MENU"

zt_keys F10
zt_expect_eq "exit status after F10" 0 "$(zt_wait_exit)"
zt_check_handed_back "after F10"
[ "$(ls "$ZT_DIR/run")" = "ZT.CNF" ] || zt_fail "the folder holds more than ZT.CNF: $(ls -a "$ZT_DIR/run")"
zt_finish
