# Helpers for end-to-end tests: a program run in a pane of its own tmux
# server, driven by key names and read back from the pane. Source it from a
# test script run by bash; ctest sets ZT_BUILD (the build folder) and
# ZT_SOURCE (the source folder).
#
#   source "$(dirname "$0")/lib.sh"
#   zt_start xterm-256color "$ZT_BUILD/ztsetup"   # in a fresh temporary folder
#   zt_wait_for "F10 = Exit Program"
#   zt_keys F10
#   zt_wait_exit                                  # prints the exit status
#   zt_check_handed_back
#
# Every wait polls with a bounded timeout (ZT_E2E_TIMEOUT seconds, 10 by
# default) and fails the test with the pane's contents when it runs out.
# The server and the folder go away when the script exits.

set -u

: "${ZT_BUILD:?ZT_BUILD must name the build folder}"
ZT_E2E_TIMEOUT=${ZT_E2E_TIMEOUT:-10}
ZT_SOCKET="zt-e2e-$$-$RANDOM"
ZT_DIR=$(mktemp -d "${TMPDIR:-/tmp}/zt-e2e.XXXXXX")
ZT_FAILURES=0

# The pane shows and sends UTF-8, whatever the machine's default locale.
export LC_ALL=C.UTF-8

# A sanitizer build's leak check at exit stops the program's threads under
# ptrace; with the terminal killed under it, its tracer was seen spinning
# for over 10 s on a two-core machine. Tests that kill the terminal and
# wait for the program's end run it with this assignment (for env or
# export), so that they time the program and not the leak check.
ZT_NO_EXIT_LEAK_CHECK="ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

zt_tmux() { tmux -L "$ZT_SOCKET" -f /dev/null "$@"; }

zt_cleanup() {
  zt_tmux kill-server 2>/dev/null
  rm -rf "$ZT_DIR"
}
trap zt_cleanup EXIT

zt_fail() {
  echo "FAIL: $*" >&2
  ZT_FAILURES=$((ZT_FAILURES + 1))
}

# Ends the script: status 0 when no check failed.
zt_finish() {
  if [ "$ZT_FAILURES" -ne 0 ]; then
    echo "$ZT_FAILURES check(s) failed" >&2
    exit 1
  fi
  echo "all checks passed"
  exit 0
}

# Stops the test at once, showing the pane.
zt_abort() {
  echo "ABORT: $*" >&2
  echo "--- pane ---" >&2
  zt_capture >&2 || true
  exit 1
}

# zt_start TERM COMMAND [ARG...]: runs the command in a new 80x25 pane with
# TERM set, in a fresh empty folder, $ZT_DIR/run. Around it the pane records, in
# $ZT_DIR: stty.before and stty.after (stty -g), pid (the command's process
# id) and status (its exit status). The pane then stays open for the checks.
zt_start() {
  local term=$1
  shift
  rm -rf "$ZT_DIR/run"
  mkdir "$ZT_DIR/run"
  rm -f "$ZT_DIR/stty.before" "$ZT_DIR/stty.after" "$ZT_DIR/pid" "$ZT_DIR/status"
  {
    echo '#!/bin/sh'
    echo "export TERM='$term'"
    echo "cd '$ZT_DIR/run' || exit 1"
    echo "stty -g > '$ZT_DIR/stty.before'"
    # A child shell records its own process id, then becomes the command.
    printf "sh -c 'echo \$\$ > \"%s/pid\"; exec \"\$@\"' sh" "$ZT_DIR"
    printf " '%s'" "$@"
    echo
    echo "echo \$? > '$ZT_DIR/status.new'"
    echo "stty -g > '$ZT_DIR/stty.after'"
    echo "mv '$ZT_DIR/status.new' '$ZT_DIR/status'"
    echo "exec sleep 3600"
  } > "$ZT_DIR/pane.sh"
  chmod +x "$ZT_DIR/pane.sh"
  zt_tmux new-session -d -x 80 -y 25 "$ZT_DIR/pane.sh" || zt_abort "tmux would not start"
  zt_wait_file pid
}

# zt_wait_until WHY COMMAND [ARG...]: runs the command every 50 ms until it
# succeeds; when ZT_E2E_TIMEOUT seconds have gone by first, the test stops
# with WHY.
zt_wait_until() {
  local why=$1 deadline=$((SECONDS + ZT_E2E_TIMEOUT))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || zt_abort "$why"
    sleep 0.05
  done
}

# zt_wait_file NAME: waits until $ZT_DIR/NAME exists.
zt_wait_file() { zt_wait_until "no $1 after ${ZT_E2E_TIMEOUT}s" test -s "$ZT_DIR/$1"; }

zt_pid() { cat "$ZT_DIR/pid"; }

# zt_keys KEY...: sends keys by tmux's names (F1, Up, C-c, Escape, Enter, BTab ...).
zt_keys() { zt_tmux send-keys "$@"; }

# zt_type TEXT: types the text as it is.
zt_type() { zt_tmux send-keys -l "$1"; }

# The pane as text.
zt_capture() { zt_tmux capture-pane -p; }

# zt_wait_for TEXT: waits until the pane shows the text somewhere.
zt_wait_for() { zt_wait_until "the pane never showed: $1" zt_shows "$1"; }
zt_shows() { zt_capture | grep -qF -- "$1"; }

# zt_wait_for_line ROW TEXT: waits until pane row ROW (1-25) is exactly TEXT,
# trailing blanks aside.
zt_wait_for_line() { zt_wait_until "row $1 never became: $2" zt_row_is "$1" "$2"; }
zt_row_is() { [ "$(zt_row "$1" | sed 's/ *$//')" = "$2" ]; }

# zt_row ROW: one row of the pane as text.
zt_row() { zt_capture | sed -n "${1}p"; }

# zt_row_at ROW COLUMN LENGTH: part of a pane row, counted in characters
# (the pane's UTF-8 glyphs are one each).
zt_row_at() {
  local row
  row=$(zt_row "$1")
  printf '%s' "${row:$(($2 - 1)):$3}"
}

# zt_shows_at ROW COLUMN TEXT: whether the pane shows the text from that
# column of the row on.
zt_shows_at() { [ "$(zt_row_at "$1" "$2" "${#3}")" = "$3" ]; }

# zt_wait_exit: waits until the command has ended and prints its exit status.
zt_wait_exit() {
  zt_wait_file status
  cat "$ZT_DIR/status"
}

# zt_pane FORMAT: a tmux format of the pane, such as #{cursor_flag}.
zt_pane() { zt_tmux display-message -p "$1"; }

# zt_wait_pane FORMAT VALUE: waits until the tmux format gives the value.
zt_wait_pane() { zt_wait_until "$1 never became $2" zt_pane_is "$1" "$2"; }
zt_pane_is() { [ "$(zt_pane "$1")" = "$2" ]; }

# The line settings of the pane's terminal now, as stty -g prints them.
zt_pane_stty() { stty -g < "$(zt_pane '#{pane_tty}')"; }

# zt_check_handed_back [WHEN]: after the command has ended, the terminal is
# as it was: the same line settings, the normal screen, the cursor shown,
# the cursor and keypad keys in their normal mode.
zt_check_handed_back() {
  local when=${1:-after the program}
  [ "$(cat "$ZT_DIR/stty.after")" = "$(cat "$ZT_DIR/stty.before")" ] ||
    zt_fail "$when: stty -g differs: $(cat "$ZT_DIR/stty.before") then $(cat "$ZT_DIR/stty.after")"
  zt_check_normal_modes "$when"
}

# zt_check_normal_modes WHEN: the pane is out of the alternate screen, shows
# its cursor, and its keypad and cursor keys are back in normal mode.
zt_check_normal_modes() {
  [ "$(zt_pane '#{alternate_on}')" = 0 ] || zt_fail "$1: still on the alternate screen"
  [ "$(zt_pane '#{cursor_flag}')" = 1 ] || zt_fail "$1: the cursor is hidden"
  [ "$(zt_pane '#{keypad_flag}#{keypad_cursor_flag}')" = 00 ] || zt_fail "$1: the keypad is still in application mode"
}

# zt_expect_eq WHAT EXPECTED ACTUAL
zt_expect_eq() {
  [ "$2" = "$3" ] || zt_fail "$1: expected '$2', got '$3'"
}
