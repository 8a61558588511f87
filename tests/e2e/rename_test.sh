#!/bin/bash
# Renames a sales category and a payment term from a real terminal, with an
# é typed as UTF-8, and reads the bytes back from ZT.CNF: the é must arrive
# as its code page 437 byte 0x82, the name padded to 11 bytes, the term
# upper-cased and padded to 25.
source "$(dirname "$0")/lib.sh"

MENU_PROMPT="Enter '1st LETTER' Of Your Selection:"

# The bytes ZT.CNF must hold after each save: the defaults with "Café" for
# the first name and "PAID - CASH now é" for the first term. A save pads
# the slots of its own screen; every load trims the blanks again, so the
# T screen's save writes the names at their own lengths.
names() {  # WIDTH: 11 to pad, 0 not to
  local width=$1 name
  for name in $'Caf\x82' 'Sale Cat #2' 'Sale Cat #3' 'Sale Cat #4' 'Sale Cat #5' 'Sale Cat #6' \
              'Sale Cat #7' 'Sale Cat #8' 'Sale Cat #9' 'Sale Cat 10' 'LABOR CHRGS'; do
    printf "%-${width}s\r\n" "$name"
  done
}
terms() {  # WIDTH FIRST-TERM: WIDTH 25 to pad, 0 not to
  local width=$1 term
  for term in "$2" 'PAID - CHECK' 'PAID - CREDIT CARD' 'PREPAID ORDER' 'COLLECT ON DELIVERY' \
              'NET CASH - 10 DAYS' 'NET CASH - 15 DAYS' 'NET CASH - 30 DAYS' 'DUE ON RECEIPT' \
              'SPECIAL PRE-ARRANGEMENT'; do
    printf "%-${width}s\r\n" "$term"
  done
}
middle() { printf '%s\r\n' 0 9999 TRUE FALSE - '|' '|' 1; }
after_r() { names 11; middle; terms 0 'PAID - CASH'; printf '.05\r\n'; }
after_t() { names 0; middle; terms 25 $'PAID - CASH NOW \x82'; printf '.05\r\n'; }

# zt_expect_file WHEN EXPECTED-FUNCTION: ZT.CNF holds exactly those bytes.
zt_expect_file() {
  if ! cmp -s <("$2") "$ZT_DIR/run/ZT.CNF"; then
    zt_fail "$1: ZT.CNF differs from the expected bytes"
    diff <("$2" | od -c) <(od -c "$ZT_DIR/run/ZT.CNF") >&2
  fi
}

# zt_enters COUNT: presses Enter COUNT times.
zt_enters() {
  local k
  for ((k = 0; k < $1; k++)); do zt_keys Enter; done
}

zt_start xterm-256color "$ZT_BUILD/ztsetup"
zt_wait_for "$MENU_PROMPT"

# R: replace the first name, "Sale Cat #1", by "Café", then leave every field.
zt_type r
zt_wait_for " RENAME ALL SALES CATEGORIES "
for ((k = 0; k < 11; k++)); do zt_keys BSpace; done
zt_type 'Café'
zt_wait_for "Sales Category #1: Café-------"
zt_enters 11
zt_wait_for "$MENU_PROMPT"
zt_expect_file "after the R screen" after_r

# T: add " now é" to the first term in lower case; the screen shows it as typed.
zt_type t
zt_wait_for " CUSTOMIZE TERMS & CONDITIONS "
zt_type ' now é'
zt_wait_for "Selection #1: PAID - CASH now é--------"
zt_enters 10
zt_wait_for "$MENU_PROMPT"

# The saved name comes back on the R screen from the file.
zt_type r
zt_wait_for "Sales Category #1: Café-------"
zt_keys F10
zt_expect_eq "exit status after F10" 0 "$(zt_wait_exit)"
zt_expect_file "after the T screen" after_t
zt_finish
