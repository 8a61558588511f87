#!/usr/bin/env bash
# Signals that end ztsetup, wherever it waits for a key: at the main menu,
# at a one-key prompt (the L screen) and inside a text field with
# characters typed but not yet saved (the N screen). Each ends the program
# by that signal with the terminal as it was (the same stty -g, the cursor
# shown, the normal screen) and ZT.CNF byte for byte as it was, with
# nothing left beside it. A stop hands the terminal back; continuing takes
# it again with the whole screen drawn again, and the edit goes on into
# the saved file; a signal that comes while stopped ends it once continued.
# Every other signal that ends a process by default, and every fault, ends
# ztsetup the same way; one that was ignored at start stays ignored.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_faults.sh"

# The customer number field of the N screen: row 8, from column 60.
FIELD_ROW=8
FIELD_COLUMN=60

# go_to PLACE: from the main menu to where the signal is sent.
go_to() {
  zt_wait_for "Enter '1st LETTER' Of Your Selection:"
  case $1 in
    menu) ;;
    L)
      zt_type L
      zt_wait_for "ENTER YOUR SELECTION (A/B):"
      ;;
    N)
      zt_type N
      zt_wait_for "SET STARTING NUMBERS & COPIES"
      zt_type 12
      zf_wait_for_field "$FIELD_ROW" "$FIELD_COLUMN" "712---"
      ;;
  esac
}

# One terminal type per place, so that terminals which leave their modes
# in different ways all meet every signal.
declare -A TERM_AT=([menu]=xterm-256color [L]=tmux-256color [N]=screen-256color)

for place in menu L N; do
  for signal in TERM HUP INT QUIT; do
    when="SIG$signal at $place"
    zf_start_on_fixture "${TERM_AT[$place]}"
    go_to "$place"
    kill -s "$signal" "$(zt_pid)"
    zt_expect_eq "$when: exit status" $((128 + $(kill -l "$signal"))) "$(zt_wait_exit)"
    zt_check_handed_back "$when"
    zf_check_untouched "$when"
  done
done

# Every other signal whose default ends the process, and the faults of
# the program itself, at the main menu: the same hand-back, and the exit
# status 128 + the signal's number. A fault dies of itself, so its core is
# kept out of the folder.
for signal in USR1 USR2 ALRM PIPE XCPU VTALRM PROF IO STKFLT PWR RTMIN RTMIN+5 RTMAX \
  SEGV BUS FPE ILL ABRT SYS TRAP; do
  when="SIG$signal at the menu"
  zf_start_on_fixture xterm-256color sh -c 'ulimit -c 0; exec "$0"' "$ZF_ZTSETUP"
  go_to menu
  kill -s "$signal" "$(zt_pid)"
  zt_expect_eq "$when: exit status" $((128 + $(kill -l "$signal"))) "$(zt_wait_exit)"
  zt_check_handed_back "$when"
  zf_check_untouched "$when"
done

# A signal ignored when the program starts (as under nohup) stays ignored:
# the program goes on to the L screen and ends by F10 as ever.
zf_start_on_fixture tmux-256color sh -c 'trap "" HUP USR1 RTMIN+2 PIPE; exec "$0"' "$ZF_ZTSETUP"
go_to menu
for signal in HUP USR1 RTMIN+2 PIPE; do kill -s "$signal" "$(zt_pid)"; done
go_to L
zt_keys F10
zt_expect_eq "signals ignored at start: exit status" 0 "$(zt_wait_exit)"
zt_check_handed_back "signals ignored at start"
zf_check_untouched "signals ignored at start"

# SIGTERM while stopped waits for the continue, then ends the program as
# ever.
zf_start_on_fixture tmux-256color
go_to N
kill -s TSTP "$(zt_pid)"
zt_wait_pane '#{alternate_on}' 0
kill -s TERM "$(zt_pid)"
kill -s CONT "$(zt_pid)"
zt_expect_eq "SIGTERM while stopped: exit status" 143 "$(zt_wait_exit)"
zt_check_handed_back "SIGTERM while stopped"
zf_check_untouched "SIGTERM while stopped"

# A stop inside the field, with "12" typed after the 7 it held: the
# terminal is the user's while stopped; on continuing every cell and colour
# is back as it was, and typing goes on in the same field.
zf_start_on_fixture xterm-256color
go_to N
screen_before=$(zf_screen_cells)
kill -s TSTP "$(zt_pid)"
zt_wait_pane '#{alternate_on}' 0
zt_expect_eq "line settings while stopped" "$(cat "$ZT_DIR/stty.before")" "$(zt_pane_stty)"
zt_check_normal_modes "while stopped"
kill -s CONT "$(zt_pid)"
zt_wait_pane '#{alternate_on}' 1
deadline=$((SECONDS + ZT_E2E_TIMEOUT))
until [ "$(zf_screen_cells)" = "$screen_before" ]; do
  [ "$SECONDS" -lt "$deadline" ] || {
    zt_fail "after SIGCONT the screen is not as before the stop"
    diff <(echo "$screen_before") <(zf_screen_cells) >&2
    break
  }
  sleep 0.05
done
[ "$(zt_pane '#{cursor_flag}')" = 1 ] || zt_fail "after SIGCONT the field's cursor is hidden"
zt_type 34
zf_wait_for_field "$FIELD_ROW" "$FIELD_COLUMN" "71234-"
# Through the other three fields: the screen ends and the main menu saves.
zt_keys Enter Enter Enter Enter
zt_wait_for "Enter '1st LETTER' Of Your Selection:"
zt_keys F10
zt_expect_eq "exit status after a stop in the field" 0 "$(zt_wait_exit)"
zt_check_handed_back "after a stop and continue in the field"
# Line 12 holds the number as typed, padded to its six places; the lines
# the N screen does not edit are as they were.
expected=("${ZF_VALUES[@]}")
expected[11]="71234 "
expected[12]="500   "
zf_write_config "$ZT_DIR/ZT.CNF.expected" "${expected[@]}"
cmp -s "$ZT_DIR/ZT.CNF.expected" "$ZT_DIR/run/ZT.CNF" ||
  zt_fail "ZT.CNF after the edit across a stop: $(od -c "$ZT_DIR/run/ZT.CNF" | head -20)"
zt_expect_eq "files after the save" "ZT.CNF" "$(ls -A "$ZT_DIR/run" | xargs)"

zt_finish
