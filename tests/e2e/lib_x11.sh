# Helpers for end-to-end tests in a real terminal emulator under X: a
# private Xvfb display, a terminal window on it running a command, real key
# presses through the XTEST extension (xdotool), and every byte the command
# writes recorded (util-linux script). Source it after lib.sh:
#
#   source "$(dirname "$0")/lib.sh"
#   source "$(dirname "$0")/lib_x11.sh"
#   zx_need xterm                        # exit 77 with a message when missing
#   zx_start_display
#   zx_run_in xterm "$ZT_BUILD/ztsetup"  # in $ZT_DIR/run, output in $ZX_LOG
#   zx_wait_output "Selection:"
#   zx_keys F10
#   zx_wait_exit                         # prints the exit status
#
# The display, the terminal and what they started go away when the script
# exits; nothing here touches another X server.

ZX_LOG="$ZT_DIR/output"
ZX_PIDS=()

# There is no tmux pane to show when a wait fails: the end of the recorded
# output stands in for it.
zt_capture() { [ -f "$ZX_LOG" ] && tail -c 1500 "$ZX_LOG" | cat -v; }
ZX_TERMINAL_OPTIONS=()

# The command's own process group first: script outlives the terminal that
# dies around it, and keeps the program's pseudo-terminal open.
zx_cleanup() {
  local pid
  [ -s "$ZT_DIR/command.pid" ] && kill -TERM -- "-$(cat "$ZT_DIR/command.pid")" 2> /dev/null
  for pid in "${ZX_PIDS[@]}"; do kill "$pid" 2> /dev/null; done
  zt_cleanup
}
trap zx_cleanup EXIT

# zx_skip WHY: the test cannot run here; says why and ends it as skipped.
zx_skip() {
  echo "SKIP: $*"
  exit 77
}

# zx_need PROGRAM...: skips the test unless Xvfb, xdotool, script and the
# programs are installed.
zx_need() {
  local program
  for program in Xvfb xdotool script "$@"; do
    command -v "$program" > /dev/null || zx_skip "$program is not installed (Debian: xvfb xdotool xterm lxterminal dbus-x11)"
  done
}

# zx_start_display: a display of its own; Xvfb picks a free number and says
# which (-displayfd), so that tests running side by side never share one.
zx_start_display() {
  local file="$ZT_DIR/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$file" > "$ZT_DIR/xvfb.log" 2>&1 &
  ZX_PIDS+=($!)
  zt_wait_until "Xvfb never said its display: $(cat "$ZT_DIR/xvfb.log")" grep -q '[0-9]' "$file"
  export DISPLAY=":$(tr -dc '0-9' < "$file")"
}

# zx_command_script COMMAND [ARG...]: a script that runs the command in
# $ZT_DIR/run with its output recorded in $ZX_LOG, and keeps its exit status
# in $ZT_DIR/status. ZX_BEFORE, when set, is written to the terminal first,
# unrecorded, as a user's shell set-up would (printf's escapes).
zx_command_script() {
  local quoted="" arg
  for arg in "$@"; do quoted+=" $(printf '%q' "$arg")"; done
  rm -rf "$ZT_DIR/run" "$ZT_DIR/status" "$ZT_DIR/command.pid" "$ZX_LOG"
  mkdir "$ZT_DIR/run"
  {
    echo '#!/bin/sh'
    echo "echo \$\$ > '$ZT_DIR/command.pid'"  # the terminal made it a process group leader
    echo "cd '$ZT_DIR/run' || exit 1"
    [ -z "${ZX_BEFORE:-}" ] || echo "printf '$ZX_BEFORE'"
    echo "script -q -e -f -c $(printf '%q' "${quoted# }") '$ZX_LOG'"
    echo "echo \$? > '$ZT_DIR/status.new'"
    echo "mv '$ZT_DIR/status.new' '$ZT_DIR/status'"
  } > "$ZT_DIR/command.sh"
  chmod +x "$ZT_DIR/command.sh"
}

# zx_run_in TERMINAL COMMAND [ARG...]: opens an 80x25 window of the terminal
# (xterm or lxterminal, with its default settings: a fresh HOME) running
# the command, and gives it the keyboard focus. ZX_TERMINAL_OPTIONS adds
# options of the terminal's own (an array).
zx_run_in() {
  local terminal=$1
  shift
  zx_command_script "$@"
  mkdir -p "$ZT_DIR/home"
  case $terminal in
    xterm)
      HOME="$ZT_DIR/home" LC_ALL=C.UTF-8 xterm -u8 -fa 'DejaVu Sans Mono' -fs 12 -geometry 80x25 \
        -tn xterm-256color -title zt-x11 "${ZX_TERMINAL_OPTIONS[@]}" -e "$ZT_DIR/command.sh" > "$ZT_DIR/terminal.log" 2>&1 &
      ;;
    lxterminal)
      HOME="$ZT_DIR/home" XDG_CONFIG_HOME="$ZT_DIR/home/.config" XDG_RUNTIME_DIR="$ZT_DIR/home" \
        LC_ALL=C.UTF-8 dbus-launch --exit-with-session lxterminal --no-remote --geometry=80x25 \
        -t zt-x11 "${ZX_TERMINAL_OPTIONS[@]}" -e "$ZT_DIR/command.sh" > "$ZT_DIR/terminal.log" 2>&1 &
      ;;
    *) zt_abort "no terminal named $terminal" ;;
  esac
  ZX_PIDS+=($!)
  zt_wait_until "the $terminal window never showed with the focus: $(cat "$ZT_DIR/terminal.log")" zx_focus_window
}

# Without a window manager nothing gives a new window the focus.
zx_focus_window() {
  ZX_WINDOW=$(xdotool search --onlyvisible --name '^zt-x11' 2> /dev/null | head -n 1)
  [ -n "$ZX_WINDOW" ] && xdotool windowfocus --sync "$ZX_WINDOW" 2> /dev/null
}

# zx_keys KEY...: presses the keys (X key names: F1, Insert, BackSpace,
# Return, alt+1 ...) one after another, as a user would.
zx_keys() {
  local key
  for key in "$@"; do
    xdotool key --clearmodifiers "$key" || zt_abort "xdotool could not press $key"
    sleep 0.05
  done
}

# zx_type TEXT: types the text.
zx_type() { xdotool type --clearmodifiers --delay 30 -- "$1" || zt_abort "xdotool could not type $1"; }

# zx_output_has TEXT: whether the command has written the text.
zx_output_has() { [ -f "$ZX_LOG" ] && grep -aqF -- "$1" "$ZX_LOG"; }
zx_wait_output() { zt_wait_until "the command never wrote: $1" zx_output_has "$1"; }

# zx_output_count TEXT: how often the command has written the text.
zx_output_count() { grep -aoF -- "$1" "$ZX_LOG" 2> /dev/null | wc -l; }

# zx_wait_exit: waits until the command has ended and prints its exit status.
zx_wait_exit() {
  zt_wait_file status
  cat "$ZT_DIR/status"
}

# zx_running: whether the command is still running.
zx_running() { [ ! -e "$ZT_DIR/status" ]; }
