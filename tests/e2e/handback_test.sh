#!/usr/bin/env bash
# The terminal comes back as the user had it on every way out of the
# terminal console: a normal end, a signal while it waits for a key, a stop
# and continue, and a terminal that goes away under it. "Back" means the
# same line settings (stty -g), the normal screen, the cursor shown and the
# keypad in normal mode.
source "$(dirname "$0")/lib.sh"

demo="$ZT_BUILD/glyph_demo"

start_demo() {
  zt_start "$1" "$demo"
  zt_wait_for "last key: none"
  [ "$(zt_pane '#{alternate_on}')" = 1 ] || zt_fail "$1: the demo runs outside the alternate screen"
  [ "$(zt_pane_stty)" != "$(cat "$ZT_DIR/stty.before")" ] || zt_fail "$1: the terminal is not in raw mode"
}

# A normal end, on terminals that leave their modes in different ways.
for term in tmux-256color xterm-256color screen-256color; do
  start_demo "$term"
  zt_keys Enter
  zt_expect_eq "$term: exit status after Enter" 0 "$(zt_wait_exit)"
  zt_check_handed_back "$term: after Enter"
done

# Signals that end the program, sent while it waits for a key.
for signal in TERM HUP INT QUIT; do
  start_demo tmux-256color
  kill -s "$signal" "$(zt_pid)"
  zt_expect_eq "exit status after SIG$signal" $((128 + $(kill -l "$signal"))) "$(zt_wait_exit)"
  zt_check_handed_back "after SIG$signal"
done

# The program itself: F10 at the main menu, and a signal while it waits
# there. Neither writes ZT.CNF.
zt_start tmux-256color "$ZT_BUILD/ztsetup"
zt_wait_for "F10 = Exit Program"
zt_keys F10
zt_expect_eq "ztsetup: exit status after F10" 0 "$(zt_wait_exit)"
zt_check_handed_back "ztsetup: after F10"
[ ! -e "$ZT_DIR/run/ZT.CNF" ] || zt_fail "ztsetup: F10 wrote ZT.CNF"
for signal in TERM HUP; do
  zt_start xterm-256color "$ZT_BUILD/ztsetup"
  zt_wait_for "F10 = Exit Program"
  kill -s "$signal" "$(zt_pid)"
  zt_expect_eq "ztsetup: exit status after SIG$signal" $((128 + $(kill -l "$signal"))) "$(zt_wait_exit)"
  zt_check_handed_back "ztsetup: after SIG$signal"
  [ ! -e "$ZT_DIR/run/ZT.CNF" ] || zt_fail "ztsetup: SIG$signal wrote ZT.CNF"
done

# A stop hands the terminal back; continuing takes it again, draws
# everything again and goes on waiting where it was.
start_demo tmux-256color
zt_keys F1
zt_wait_for "last key: 0 59"
kill -s TSTP "$(zt_pid)"
zt_wait_pane '#{alternate_on}' 0
deadline=$((SECONDS + ZT_E2E_TIMEOUT))
until [ "$(zt_pane_stty)" = "$(cat "$ZT_DIR/stty.before")" ]; do
  [ "$SECONDS" -lt "$deadline" ] || { zt_fail "line settings while stopped: $(zt_pane_stty)"; break; }
  sleep 0.05
done
zt_check_normal_modes "while stopped"
kill -s CONT "$(zt_pid)"
zt_wait_pane '#{alternate_on}' 1
zt_wait_for "last key: 0 59"
zt_keys Up
zt_wait_for "last key: 0 72"
zt_keys Enter
zt_expect_eq "exit status after a stop" 0 "$(zt_wait_exit)"
zt_check_handed_back "after a stop and continue"

# A terminal that goes away: with SIGHUP ignored (as under nohup) only the
# failing read tells, and the program must end rather than spin. A shell
# that ignores SIGHUP as well outlives the pane to record the status.
zt_start tmux-256color env "$ZT_NO_EXIT_LEAK_CHECK" sh -c 'trap "" HUP; "$0"; echo $? > "$1"' "$demo" "$ZT_DIR/gone.status"
zt_wait_for "last key: none"
zt_tmux kill-server
deadline=$((SECONDS + ZT_E2E_TIMEOUT))
until [ -s "$ZT_DIR/gone.status" ]; do
  [ "$SECONDS" -lt "$deadline" ] || { zt_fail "the program did not end when its terminal went away"; break; }
  sleep 0.05
done
zt_expect_eq "exit status when the terminal went away" 129 "$(cat "$ZT_DIR/gone.status" 2>/dev/null)"

zt_finish
