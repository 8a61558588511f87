#!/usr/bin/env bash
# The print-characters screen on a real terminal: P, C and A show the
# samples of the six sets as their glyphs and store set A as the single
# code page 437 bytes 0xC4, 0xB1, 0xB1 on lines 16 to 18 of ZT.CNF; P and Q
# end the whole program without writing the file.
source "$(dirname "$0")/lib.sh"

repeat() { local i; for ((i = 0; i < $2; i++)); do printf '%s' "$1"; done; }

# The box's left edge and margin, a graphic half, the gap and the text
# set's label, a text half, and the box's right edge before column 80.
sample_row() { printf '║  %s%s          %s%s ║' "$1" "$2" "$3" "$4"; }

start_at_menu() {
  rm -f "$ZT_DIR/run/ZT.CNF"
  zt_start tmux-256color "$ZT_BUILD/ztsetup"
  zt_wait_for "C O N F I G U R E   Z E T A   T I L L"
}

# P, C: the choice page with every set drawn in its own glyphs.
start_at_menu
zt_type P
zt_wait_for "CONTINUE OR QUIT (C/Q):"
zt_type C
zt_wait_for "MAKE YOUR SELECTION (A/B/C/D/E/F):"
zt_wait_for_line 12 "$(sample_row "    " "$(repeat ─ 28)" "    " "$(repeat = 28)")"
zt_wait_for_line 13 "$(sample_row "A - " "$(repeat ▒ 28)" "D - " "$(repeat '\' 14)$(repeat / 14)")"
zt_wait_for_line 17 "$(sample_row "B - " "$(repeat █ 28)" "E - " "$(repeat '<' 14)$(repeat '>' 14)")"
zt_wait_for_line 21 "$(sample_row "C - " "$(repeat ≡ 28)" "F - " "$(repeat '|' 28)")"

# A: saved, back at the main menu; F10 ends the program.
zt_type A
zt_wait_for "Enter '1st LETTER' Of Your Selection:"
zt_keys F10
zt_expect_eq "exit status after F10" 0 "$(zt_wait_exit)"
zt_check_handed_back "after P, C, A and F10"

# Without a ZT.CNF to start from, the file holds the defaults but for the
# three print characters, each line ending in CR LF.
expected_file() {
  local line
  for line in "Sale Cat #1" "Sale Cat #2" "Sale Cat #3" "Sale Cat #4" "Sale Cat #5" \
      "Sale Cat #6" "Sale Cat #7" "Sale Cat #8" "Sale Cat #9" "Sale Cat 10" "LABOR CHRGS" \
      0 9999 TRUE FALSE $'\xC4' $'\xB1' $'\xB1' 1 "PAID - CASH" "PAID - CHECK" \
      "PAID - CREDIT CARD" "PREPAID ORDER" "COLLECT ON DELIVERY" "NET CASH - 10 DAYS" \
      "NET CASH - 15 DAYS" "NET CASH - 30 DAYS" "DUE ON RECEIPT" "SPECIAL PRE-ARRANGEMENT" .05; do
    printf '%s\r\n' "$line"
  done
}
if [ -f "$ZT_DIR/run/ZT.CNF" ]; then
  zt_expect_eq "lines 16 to 18 of ZT.CNF" "c4 0d 0a b1 0d 0a b1 0d 0a" \
    "$(sed -n '16,18p' "$ZT_DIR/run/ZT.CNF" | od -An -tx1 | xargs)"
  cmp -s <(expected_file) "$ZT_DIR/run/ZT.CNF" ||
    zt_fail "ZT.CNF after P, C, A: $(od -c "$ZT_DIR/run/ZT.CNF")"
else
  zt_fail "P, C, A wrote no ZT.CNF"
fi

# P, Q: the program ends at once and writes nothing.
start_at_menu
zt_type P
zt_wait_for "CONTINUE OR QUIT (C/Q):"
zt_type Q
zt_expect_eq "exit status after P, Q" 0 "$(zt_wait_exit)"
zt_check_handed_back "after P, Q"
[ ! -e "$ZT_DIR/run/ZT.CNF" ] || zt_fail "P, Q wrote ZT.CNF"

zt_finish
