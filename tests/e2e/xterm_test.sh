#!/bin/bash
# One session in a real xterm under Xvfb, driven by real key presses: the R
# screen's first name replaced, with the insert mode switched on in the
# field, then F10. ZT.CNF holds the new name, and the recorded output shows
# the cursor shapes asked of xterm: steady (an underline to overtype, a
# block to insert, never a blinking one, though xterm's cnorm may turn
# blinking on), and at the end the user's own cursor as xterm reported it,
# here a steady bar that the shell set before, never DECSCUSR 0. The user's
# cursor colour, navy (xterm -cr), would not show on the black fields: it is
# light grey while the program runs (xterm's background is white, and a
# white cursor would be drawn reversed), and navy again at the end.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_x11.sh"

zx_need xterm
zx_start_display
ZX_BEFORE='\033[6 q'  # the user's cursor: a steady bar
ZX_TERMINAL_OPTIONS=(-cr navy)
zx_run_in xterm "$ZT_BUILD/ztsetup"
zx_wait_output "Selection:"

zx_type r
zx_wait_output "RENAME ALL SALES CATEGORIES"
for ((k = 0; k < 11; k++)); do zx_keys BackSpace; done
zx_type Xterm
zx_keys Insert Home
zx_type A
for ((k = 0; k < 11; k++)); do zx_keys Return; done
zt_wait_until "the R screen never saved ZT.CNF" test -s "$ZT_DIR/run/ZT.CNF"
zx_keys F10
zt_expect_eq "exit status after F10" 0 "$(zx_wait_exit)"
zt_expect_eq "slot 1" "AXterm     " "$(sed -n '1s/\r$//p' "$ZT_DIR/run/ZT.CNF")"
zt_expect_eq "slot 2" "Sale Cat #2" "$(sed -n '2s/\r$//p' "$ZT_DIR/run/ZT.CNF")"

# Every cursor style asked for, in order.
styles=$(grep -ao $'\e\\[[0-9]* q' "$ZX_LOG" | tr -dc '0-9\n' | tr '\n' ' ')
zt_expect_eq "the cursor styles asked for" "4 2 6 " "$(echo "$styles" | tr -s ' ' | sed 's/\([0-9]\) \(\1 \)*/\1 /g')"
[ "$(zx_output_count $'\e[0 q')" = 0 ] || zt_fail "DECSCUSR 0 was sent: xterm takes it for a blinking block"
last=$(grep -ao $'\e\\[[0-9]* q' "$ZX_LOG" | tail -n 1)
zt_expect_eq "the last cursor style" $'\e[6 q' "$last"

colours=$(grep -ao $'\e\\]12;[^\a]*\a' "$ZX_LOG" | tr -d '\033\a' | tr '\n' ' ')
zt_expect_eq "the cursor colours" "]12;? ]12;rgb:aaaa/aaaa/aaaa ]12;rgb:0000/0000/8080 " "$colours"
zt_finish
