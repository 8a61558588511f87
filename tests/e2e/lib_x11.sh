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
#
# Every wait is on a condition, never on a fixed time, so that a loaded
# machine only makes a test slower: the command starts only once its window
# is up with the focus (a terminal that is still starting may answer the
# program's start-up questions after the program has stopped waiting), and
# the bound is longer than in tmux, for an X server and a terminal start
# many times slower than a tmux pane when the machine is busy.

ZX_LOG="$ZT_DIR/output"
ZX_PIDS=()
[ "$ZT_E2E_TIMEOUT" -ge 30 ] || ZT_E2E_TIMEOUT=30

# There is no tmux pane to show when a wait fails: what the terminal said
# and the end of the recorded output stand in for it.
zt_capture() {
  echo "display ${DISPLAY:-none}, Xvfb $(kill -0 "${ZX_PIDS[0]:-0}" 2> /dev/null && echo running || echo gone)"
  [ -s "$ZT_DIR/xvfb.log" ] && tail -n 5 "$ZT_DIR/xvfb.log"
  [ -s "$ZT_DIR/terminal.log" ] && cat "$ZT_DIR/terminal.log"
  [ -f "$ZX_LOG" ] && tail -c 1500 "$ZX_LOG" | cat -v
}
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
    command -v "$program" > /dev/null || zx_skip "$program is not installed (Debian: xvfb xdotool xterm lxterminal dbus-x11 stterm pterm)"
  done
}

# zx_start_display: a display of its own; Xvfb picks a free number and says
# which (-displayfd), so that tests running side by side never share one.
# Without -noreset the server starts afresh each time its last client goes:
# an xdotool that looks for the window before a slow terminal has connected
# would make the terminal's connection fail ("Can't open display").
zx_start_display() {
  local file="$ZT_DIR/display"
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3> "$file" > "$ZT_DIR/xvfb.log" 2>&1 &
  ZX_PIDS+=($!)
  zt_wait_until "Xvfb never said its display: $(cat "$ZT_DIR/xvfb.log")" grep -q '[0-9]' "$file"
  export DISPLAY=":$(tr -dc '0-9' < "$file")"
}

# zx_command_script COMMAND [ARG...]: a script that runs the command in
# $ZT_DIR/run with its output recorded in $ZX_LOG, and keeps its exit status
# in $ZT_DIR/status. It waits for $ZT_DIR/go (zx_run_in makes it) before it
# starts anything. ZX_BEFORE, when set, is written to the terminal first,
# unrecorded, as a user's shell set-up would (printf's escapes). With
# ZX_HOLD set the terminal is held, as a shell would hold it, before the
# command (until zx_go) and after it (until zx_release).
zx_command_script() {
  local quoted="" arg
  for arg in "$@"; do quoted+=" $(printf '%q' "$arg")"; done
  rm -rf "$ZT_DIR/run" "$ZT_DIR/status" "$ZT_DIR/command.pid" "$ZX_LOG" "$ZT_DIR/go" "$ZT_DIR/held."*
  mkdir "$ZT_DIR/run"
  {
    echo '#!/bin/sh'
    echo "echo \$\$ > '$ZT_DIR/command.pid'"  # the terminal made it a process group leader
    echo "waited=0"
    echo "until [ -e '$ZT_DIR/go' ]; do"
    echo "  [ \$waited -lt $((ZT_E2E_TIMEOUT * 20)) ] || exit 1"
    echo "  sleep 0.05; waited=\$((waited + 1))"
    echo "done"
    echo "cd '$ZT_DIR/run' || exit 1"
    [ -z "${ZX_BEFORE:-}" ] || echo "printf '$ZX_BEFORE'"
    [ -z "${ZX_HOLD:-}" ] || echo "until [ -e '$ZT_DIR/held.go' ]; do sleep 0.05; done"
    echo "script -q -e -f -c $(printf '%q' "${quoted# }") '$ZX_LOG'"
    echo "echo \$? > '$ZT_DIR/status.new'"
    echo "mv '$ZT_DIR/status.new' '$ZT_DIR/status'"
    [ -z "${ZX_HOLD:-}" ] || echo "until [ -e '$ZT_DIR/held.release' ]; do sleep 0.05; done"
  } > "$ZT_DIR/command.sh"
  chmod +x "$ZT_DIR/command.sh"
}

# zx_run_in TERMINAL COMMAND [ARG...]: opens an 80x25 window of the terminal
# (xterm, lxterminal, urxvt, mlterm, st or pterm, with its default
# settings: a fresh HOME), gives it
# the keyboard focus, then lets the command run in it. ZX_TERMINAL_OPTIONS
# adds options of the terminal's own (an array). xterm's Print key prints
# its screen as text for zx_screen_text and never reaches the command.
zx_run_in() {
  local terminal=$1
  shift
  zx_command_script "$@"
  mkdir -p "$ZT_DIR/home"
  case $terminal in
    xterm)
      HOME="$ZT_DIR/home" LC_ALL=C.UTF-8 xterm -u8 -fa 'DejaVu Sans Mono' -fs 12 -geometry 80x25 \
        -tn xterm-256color -title zt-x11 -xrm 'XTerm*printAttributes: 0' \
        -xrm "XTerm*printerCommand: cat > '$ZT_DIR/print.new' && mv '$ZT_DIR/print.new' '$ZT_DIR/print'" \
        -xrm 'XTerm*VT100.translations: #override <Key>Print: print()' \
        "${ZX_TERMINAL_OPTIONS[@]}" -e "$ZT_DIR/command.sh" > "$ZT_DIR/terminal.log" 2>&1 &
      ;;
    lxterminal)
      HOME="$ZT_DIR/home" XDG_CONFIG_HOME="$ZT_DIR/home/.config" XDG_RUNTIME_DIR="$ZT_DIR/home" \
        LC_ALL=C.UTF-8 dbus-launch --exit-with-session lxterminal --no-remote --geometry=80x25 \
        -t zt-x11 "${ZX_TERMINAL_OPTIONS[@]}" -e "$ZT_DIR/command.sh" > "$ZT_DIR/terminal.log" 2>&1 &
      ;;
    urxvt)
      HOME="$ZT_DIR/home" LC_ALL=C.UTF-8 urxvt -geometry 80x25 -title zt-x11 \
        "${ZX_TERMINAL_OPTIONS[@]}" -e "$ZT_DIR/command.sh" > "$ZT_DIR/terminal.log" 2>&1 &
      ;;
    mlterm)
      HOME="$ZT_DIR/home" LC_ALL=C.UTF-8 mlterm --geometry=80x25 --title=zt-x11 \
        "${ZX_TERMINAL_OPTIONS[@]}" -e "$ZT_DIR/command.sh" > "$ZT_DIR/terminal.log" 2>&1 &
      ;;
    st)
      HOME="$ZT_DIR/home" LC_ALL=C.UTF-8 stterm -g 80x25 -t zt-x11 \
        "${ZX_TERMINAL_OPTIONS[@]}" -e "$ZT_DIR/command.sh" > "$ZT_DIR/terminal.log" 2>&1 &
      ;;
    pterm)
      HOME="$ZT_DIR/home" LC_ALL=C.UTF-8 pterm -geometry 80x25 -title zt-x11 \
        "${ZX_TERMINAL_OPTIONS[@]}" -e "$ZT_DIR/command.sh" > "$ZT_DIR/terminal.log" 2>&1 &
      ;;
    *) zt_abort "no terminal named $terminal" ;;
  esac
  ZX_PIDS+=($!)
  zt_wait_until "the $terminal window never showed with the focus" zx_focus_window
  touch "$ZT_DIR/go"
  zt_wait_until "the command never started in $terminal" test -s "$ZT_DIR/command.pid"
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

# zx_screen_text: what xterm shows now, a line of text for each row, as
# xterm itself prints it (its print action, on the Print key).
zx_screen_text() {
  rm -f "$ZT_DIR/print"
  xdotool key Print || zt_abort "xdotool could not press Print"
  zt_wait_file print
  cat "$ZT_DIR/print"
}

# zx_wait_screen WHY CHECK [ARG...]: prints xterm's screen to
# $ZT_DIR/screen until the check (a command that reads that file and says
# what is wrong, or nothing) finds it right. A print can come before xterm
# has shown what the command wrote, so one wrong print proves nothing yet.
zx_wait_screen() {
  local why=$1 deadline=$((SECONDS + ZT_E2E_TIMEOUT))
  shift
  until zx_screen_right "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || zt_abort "$why: $(zx_screen_wrong "$@")"
    sleep 0.05
  done
}
zx_screen_wrong() { "$@" < "$ZT_DIR/screen"; }
zx_screen_right() {
  zx_screen_text > "$ZT_DIR/screen"
  [ -z "$(zx_screen_wrong "$@")" ]
}

# zx_log_size: how many bytes the command has written so far; zx_log_header:
# how many bytes of the log come before, in script's own first line.
zx_log_size() { echo $(($(wc -c < "$ZX_LOG") - $(zx_log_header))); }
zx_log_header() {
  if head -n 1 "$ZX_LOG" | grep -aq '^Script started'; then head -n 1 "$ZX_LOG" | wc -c; else echo 0; fi
}

# zx_wait_quiet: waits until the command has written nothing for 0.3 s.
zx_wait_quiet() {
  ZX_LAST_SIZE="" ZX_SAME=0
  zt_wait_until "the command never stopped writing" zx_quiet_for 6
}
zx_quiet_for() {
  local size
  size=$(wc -c < "$ZX_LOG")
  if [ "$size" = "${ZX_LAST_SIZE:-}" ]; then ZX_SAME=$((ZX_SAME + 1)); else ZX_SAME=0; fi
  ZX_LAST_SIZE=$size
  [ "$ZX_SAME" -ge "$1" ]
}

# zx_wait_exit: waits until the command has ended and prints its exit status.
zx_wait_exit() {
  zt_wait_file status
  cat "$ZT_DIR/status"
}

# zx_go, zx_release: let a command held by ZX_HOLD start, and its terminal end.
zx_go() { touch "$ZT_DIR/held.go"; }
zx_release() { touch "$ZT_DIR/held.release"; }

# zx_running: whether the command is still running.
zx_running() { [ ! -e "$ZT_DIR/status" ]; }

# zx_window_gone: whether no terminal window of ours is shown any more.
zx_window_gone() { [ -z "$(xdotool search --onlyvisible --name '^zt-x11' 2> /dev/null)" ]; }

# zx_shot FILE: a screenshot of the terminal window, as xwd writes it.
zx_shot() { xwd -id "$ZX_WINDOW" -silent > "$1" 2> /dev/null; }

# zx_find_grid: finds the page's cells in a screenshot, in ZX_GRID (left,
# top, cell width and height; see tests/tools/cell_shot.cpp). The page
# must be on show: its blue fills 80 columns and 24 rows. The terminal may
# still be drawing it, so the grid counts once two screenshots agree.
zx_find_grid() {
  ZX_GRID=""
  zt_wait_until "no steady cell grid in the screenshots (last: ${ZX_GRID:-none})" zx_grid_steady
}
zx_grid_steady() {
  local last=$ZX_GRID
  zx_shot "$ZT_DIR/grid.xwd" || return 1
  ZX_GRID=$("$ZT_BUILD/cell_shot" grid "$ZT_DIR/grid.xwd" 80 24) || return 1
  [ "$ZX_GRID" = "$last" ] || { sleep 0.2; return 1; }
}

# zx_cursor_shape [FILE] ROW COLUMN: what the cursor looks like in that
# blank cell (0-based) of a new screenshot, or of FILE: block, underline,
# bar, none or other.
zx_cursor_shape() {
  local file=$ZT_DIR/shot.xwd
  if [ $# -eq 3 ]; then file=$1; shift; else zx_shot "$file" || return 1; fi
  # shellcheck disable=SC2086  # ZX_GRID is four numbers
  "$ZT_BUILD/cell_shot" shape "$file" $ZX_GRID "$1" "$2"
}

# zx_wait_cursor_shape WHY SHAPE ROW COLUMN: until the cell shows the cursor
# in that shape; a screenshot may come before the terminal has drawn it. A
# terminal draws its cursor within moments of the keys that the test has
# seen answered, so the bound is shorter than the others.
zx_wait_cursor_shape() {
  local why=$1 shape=$2 deadline=$((SECONDS + 10))
  shift 2
  until [ "$(zx_cursor_shape "$@")" = "$shape" ]; do
    [ "$SECONDS" -lt "$deadline" ] || { zt_fail "$why: the cursor is $(zx_cursor_shape "$@"), not $shape"; return 1; }
    sleep 0.1
  done
}

# zx_alt1_leaves_the_r_screen [LABEL]: from the main menu, R opens the
# rename screen, a typed x changes its first field, and Alt-1 brings the
# main menu back (whether the change was saved is the caller's to check).
zx_alt1_leaves_the_r_screen() {
  local label=${1:+$1: } menus
  menus=$(zx_output_count "Selection:")
  zx_type r
  zx_wait_output "RENAME ALL SALES CATEGORIES"
  zx_type x
  zx_keys alt+1
  zt_wait_until "${label}Alt-1 never brought the main menu back" test "$(zx_output_count "Selection:")" -gt "$menus"
}
