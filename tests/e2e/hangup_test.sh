#!/usr/bin/env bash
# A terminal that goes away under ztsetup: the window closed (the master
# side of its pseudo-terminal closed, or the tmux pane killed), with the
# terminal as the program's controlling one (SIGHUP comes too), with SIGHUP
# ignored as under nohup (only the failing read tells), and with no
# controlling terminal at all (the read meets end of input and no signal
# comes). Each time the program ends within a second of it, by SIGHUP or
# with status 129, having used next to no processor time since (no busy
# loop), and ZT.CNF is as it was with nothing beside it, though characters
# had been typed into a field. And a terminal that stops reading while the
# program draws: a hang-up or a signal that ends the program still ends it
# at once, where its write waits.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_faults.sh"

session="$ZT_BUILD/pty_session"
LIMIT_MS=1000
# Processor time allowed after the hang-up: the exit itself, and the clock
# tick by which /proc counts.
CPU_LIMIT_MS=100

MENU="Enter '1st LETTER' Of Your Selection:"

# steps_to PLACE: the steps of pty_session up to where the terminal goes
# away, one a line. "stalled": the terminal stops reading, and the program
# goes on drawing into it (a repaint for every resize) until the terminal
# can take no more and the program's write waits.
steps_to() {
  echo "wait=$MENU"
  case $1 in
    menu) ;;
    N) printf '%s\n' send=N wait=NUMBERS send=12 wait=12 ;;
    stopped) printf '%s\n' send=N wait=NUMBERS send=12 wait=12 signal=TSTP stopped ;;
    stalled)
      echo stall
      for ((i = 0; i < 100; i++)); do printf '%s\n' resize=30x100 pause=3 resize=25x80 pause=3; done
      ;;
  esac
}

# hang_up PLACE MODE...: runs ztsetup under pty_session in a fresh folder
# holding the fixture, up to PLACE, then closes the terminal (or sends the
# signal of a mode signal=NAME); checks how it ended.
hang_up() {
  local place=$1
  shift
  local ending=hangup
  if [[ ${1:-} = signal=* ]]; then
    ending=$1
    shift
  fi
  local when="$ending at $place ${*:-with a controlling terminal}"
  local work="$ZT_DIR/run"
  rm -rf "$work" && mkdir "$work"
  zf_write_config "$ZT_DIR/ZT.CNF.before"
  cp "$ZT_DIR/ZT.CNF.before" "$work/ZT.CNF"
  local -a steps
  mapfile -t steps < <(steps_to "$place")
  (cd "$work" && TERM=xterm-256color "$session" "$@" --stderr "$ZT_DIR/stderr" --limit-ms "$LIMIT_MS" \
      "${steps[@]}" "$ending" -- "$ZF_ZTSETUP") > "$ZT_DIR/report" 2> "$ZT_DIR/session.err" ||
    zt_fail "$when: $(cat "$ZT_DIR/report" "$ZT_DIR/session.err")"
  local status cpu
  status=$(sed -n 's/^status //p' "$ZT_DIR/report")
  cpu=$(sed -n 's/^cpu-ms //p' "$ZT_DIR/report")
  case "$ending $* " in
    signal=*)
      local expected="signal $(kill -l "${ending#signal=}")"
      [ "$ending" != signal=QUIT ] || expected="exit 131"
      zt_expect_eq "$when: how it ended" "$expected" "$status"
      zt_expect_eq "$when: line settings" "settings restored" "$(grep '^settings ' "$ZT_DIR/report")"
      ;;
    *" --ignore-hup "* | *" --no-ctty "*)
      zt_expect_eq "$when: how it ended" "exit 129" "$status"
      zt_expect_eq "$when: message" "ztsetup: the terminal has gone away" "$(cat "$ZT_DIR/stderr")"
      ;;
    *)
      # The read may see the hang-up before the kernel sends SIGHUP, or not.
      [[ $status = "exit 129" || $status = "signal 1" ]] || zt_fail "$when: ended with $status"
      ;;
  esac
  [ "${cpu:-9999}" -le "$CPU_LIMIT_MS" ] || zt_fail "$when: used ${cpu}ms of processor time after the hang-up"
  zf_check_untouched "$when"
  echo "$when: $(xargs < "$ZT_DIR/report")"
}

for place in menu N; do
  hang_up "$place"
  hang_up "$place" --ignore-hup
  hang_up "$place" --no-ctty
done
# Stopped when the window closes: the kernel continues the program with
# its SIGHUP, and it ends rather than taking the terminal back.
hang_up stopped
# A terminal that has stopped reading (a frozen window, a stalled
# connection) holds the program in a write: a hang-up ends that write, and
# a signal that ends the program ends it there too, with the line settings
# given back though the terminal takes none of the hand-back's bytes.
hang_up stalled
for signal in TERM INT QUIT; do hang_up stalled signal=$signal; done

# The tmux pane killed while the program waits in the field. A bash that
# ignores SIGHUP outlives the pane to record the status; the program
# itself starts with SIGHUP ignored or in its default state.
for hup in ignored default; do
  when="pane killed, SIGHUP $hup"
  cat > "$ZT_DIR/outlive.sh" << EOF
#!/bin/bash
trap '' HUP
export '$ZT_NO_EXIT_LEAK_CHECK'
( [ $hup = default ] && trap - HUP; exec "\$1" )
echo \$? > "$ZT_DIR/gone.status"
EOF
  chmod +x "$ZT_DIR/outlive.sh"
  rm -f "$ZT_DIR/gone.status"
  zf_start_on_fixture xterm-256color "$ZT_DIR/outlive.sh" "$ZF_ZTSETUP"
  zt_wait_for "$MENU"
  zt_type N
  zt_wait_for "SET STARTING NUMBERS & COPIES"
  zt_type 12
  zf_wait_for_field 8 60 "712---"
  program=$(zf_child_of "$(zt_pid)" ztsetup)
  [ -n "$program" ] || zt_abort "$when: no ztsetup process"
  cpu_before=$(zf_cpu_ticks "$program") || zt_abort "$when: no processor time for process $program"
  cpu_last=$cpu_before
  zt_tmux kill-server
  # Ended within a second; its last /proc entry bounds the time it used.
  for ((tries = 0; tries < 100; tries++)); do
    ticks=$(zf_cpu_ticks "$program") || break
    cpu_last=$ticks
    sleep 0.01
  done
  [ ! -e "/proc/$program" ] || zt_fail "$when: still running a second after the hang-up"
  cpu_ms=$(zf_ms_of_ticks $((cpu_last - cpu_before)))
  [ "$cpu_ms" -le "$CPU_LIMIT_MS" ] || zt_fail "$when: used ${cpu_ms}ms of processor time after the hang-up"
  zt_wait_file gone.status
  zt_expect_eq "$when: exit status" 129 "$(cat "$ZT_DIR/gone.status")"
  zf_check_untouched "$when"
  echo "$when: status $(cat "$ZT_DIR/gone.status") cpu-ms $cpu_ms"
done

zt_finish
