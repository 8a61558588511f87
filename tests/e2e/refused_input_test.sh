#!/usr/bin/env bash
# Input that the PC keyboard could not have typed, from a real terminal. A
# typed character that code page 437 lacks (the euro sign, an emoji, a CJK
# character) rings the bell like any refused key and leaves the field as
# it was. A control sequence longer than any key is swallowed up to its
# final byte, never typed into the field as text. ZT.CNF then holds only
# what was typed.
source "$(dirname "$0")/lib.sh"

# Every bell the pane rings adds a line to this file. tmux folds bells that
# come before it has handled the last one, so each refused key waits for its
# own line before the next key goes.
BELLS="$ZT_DIR/bells"
: > "$BELLS"
bells() { wc -l < "$BELLS" | tr -d ' '; }
wait_for_bells() { zt_wait_until "only $(bells) bell(s), expected $1" test "$(bells)" -ge "$1"; }

FIELD="Sales Category #1: "

zt_start xterm-256color "$ZT_BUILD/ztsetup"
zt_tmux set-hook -g alert-bell "run-shell 'echo bell >> $BELLS'"
zt_wait_for "Enter '1st LETTER' Of Your Selection:"
zt_type r
zt_wait_for " RENAME ALL SALES CATEGORIES "
for ((k = 0; k < 11; k++)); do zt_keys BSpace; done
zt_type A
zt_wait_for "${FIELD}A----------"

count=0
for character in "€" "😀" "中"; do
  zt_type "$character"
  count=$((count + 1))
  wait_for_bells "$count"
  zt_shows "${FIELD}A----------" || zt_fail "$character changed the field: $(zt_capture | grep -F "$FIELD")"
done

# An over-long sequence (203 bytes), then a key typed after it.
sequence=$'\e['
for ((k = 0; k < 100; k++)); do sequence+="1;"; done
zt_type "$sequence~"
zt_type x
zt_wait_for "${FIELD}Ax---------"
zt_expect_eq "bells after the over-long sequence" "$count" "$(bells)"

for ((k = 0; k < 11; k++)); do zt_keys Enter; done
zt_wait_for "Enter '1st LETTER' Of Your Selection:"
zt_expect_eq "ZT.CNF line 1" 'Ax         \r' "$(sed -n 1p "$ZT_DIR/run/ZT.CNF" | sed 's/\r$/\\r/')"
zt_keys F10
zt_expect_eq "exit status" 0 "$(zt_wait_exit)"
zt_check_handed_back

zt_finish
