#!/usr/bin/env bash
# The numbers screen from a real terminal: fields typed into through tmux,
# refused characters answered with the bell, Enter through all four fields,
# and the four slots read back from ZT.CNF after the main loop has saved.
source "$(dirname "$0")/lib.sh"

# Every bell the pane rings adds a line to this file. tmux folds bells that
# come before it has handled the last one, so each refused key waits for its
# own line before the next key goes.
BELLS="$ZT_DIR/bells"
: > "$BELLS"
bells() { wc -l < "$BELLS" | tr -d ' '; }

wait_for_bells() {
  local deadline=$((SECONDS + ZT_E2E_TIMEOUT))
  until [ "$(bells)" -ge "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] || zt_abort "only $(bells) bell(s), expected $1"
    sleep 0.05
  done
}

# field ROW LAST: pane row ROW from column 60 to column LAST. Counted in
# characters (bash in the UTF-8 locale), as the box glyphs take several bytes.
field() {
  local line
  line=$(zt_row "$1")
  echo "${line:59:$(($2 - 59))}"
}
# wait_for_field ROW LAST TEXT: until those cells show TEXT.
wait_for_field() {
  local deadline=$((SECONDS + ZT_E2E_TIMEOUT))
  until [ "$(field "$1" "$2")" = "$3" ]; do
    [ "$SECONDS" -lt "$deadline" ] || zt_abort "row $1 from column 60 never showed: $3"
    sleep 0.05
  done
}

# Line k of ZT.CNF, with its carriage return shown as \r.
cnf_line() { sed -n "${1}p" "$ZT_DIR/run/ZT.CNF" | sed 's/\r$/\\r/'; }

zt_start xterm-256color "$ZT_BUILD/ztsetup"
zt_tmux set-hook -g alert-bell "run-shell 'echo bell >> $BELLS'"
zt_wait_for "Enter '1st LETTER' Of Your Selection:"
zt_type n
zt_wait_for "SET STARTING NUMBERS & COPIES"

# Without ZT.CNF the fields open with the defaults.
wait_for_field 8 65 "0-----"
zt_keys BSpace
zt_type 1000
wait_for_field 8 65 "1000--"
zt_keys Enter

# Digits go in; a letter and "." are refused in a number field.
wait_for_field 10 65 "9999--"
zt_keys BSpace BSpace BSpace BSpace
zt_type 12
wait_for_field 10 65 "12----"
zt_type x
wait_for_bells 1
zt_type .
wait_for_bells 2
zt_type 3
wait_for_field 10 65 "123---"
zt_keys Enter

wait_for_field 12 60 "1"
zt_keys BSpace
zt_type 3
wait_for_field 12 60 "3"
zt_keys Enter

# "." is a symbol, accepted in the tax-rate field.
wait_for_field 14 64 ".05--"
zt_keys BSpace BSpace BSpace
zt_type .065
wait_for_field 14 64 ".065-"
zt_keys Enter

# The main loop saves and shows the main menu again.
zt_wait_for "C O N F I G U R E   Z E T A   T I L L"
zt_wait_for "Enter '1st LETTER' Of Your Selection:"
zt_expect_eq "bells" 2 "$(bells)"
zt_expect_eq "ZT.CNF line 12" '1000  \r' "$(cnf_line 12)"
zt_expect_eq "ZT.CNF line 13" '123   \r' "$(cnf_line 13)"
zt_expect_eq "ZT.CNF line 19" '3\r' "$(cnf_line 19)"
zt_expect_eq "ZT.CNF line 30" '.065\r' "$(cnf_line 30)"
zt_expect_eq "ZT.CNF lines" 30 "$(wc -l < "$ZT_DIR/run/ZT.CNF" | tr -d ' ')"

zt_keys F10
zt_expect_eq "exit status" 0 "$(zt_wait_exit)"
zt_finish
