#!/bin/bash
# The user's cursor style before ztsetup and after it, in real terminals,
# read off screenshots of the shell's cursor (the top left cell, where the
# terminal's alternate screen puts it back): each of several screenshots
# over two seconds, so that a blinking cursor shows as one that is
# sometimes gone. xterm reports its style: a steady bar that the shell set
# comes back as it was. urxvt does not: its own default, a steady block,
# comes back steady (DECSCUSR 0 would make it blink).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_x11.sh"

zx_need xterm urxvt xwd
zx_start_display
ZX_HOLD=1

# zx_cursor_over_time FILE-STEM: the shapes of the cursor in the top left
# cell in eight screenshots a quarter of a second apart, taken now and read
# once the grid is known; zx_shapes FILE-STEM reads them.
zx_cursor_over_time() {
  local shot
  for shot in 1 2 3 4 5 6 7 8; do
    zx_shot "$1.$shot.xwd"
    sleep 0.25
  done
}
zx_shapes() {
  local shot
  for shot in 1 2 3 4 5 6 7 8; do zx_cursor_shape "$1.$shot.xwd" 0 0; done | sort | uniq -c | awk '{print $2 "x" $1}' | xargs
}

for case in "xterm bar" "urxvt block"; do
  read -r terminal shape <<< "$case"
  ZX_BEFORE=""
  [ "$terminal" = xterm ] && ZX_BEFORE='\033[6 q'  # the user's cursor: a steady bar
  zx_run_in "$terminal" "$ZT_BUILD/ztsetup"
  sleep 0.5  # the terminal draws the shell's cursor
  zx_cursor_over_time "$ZT_DIR/before"
  zx_go
  zx_wait_output "Selection:"
  zx_wait_quiet
  zx_find_grid
  zx_keys F10
  zt_expect_eq "$terminal: exit status after F10" 0 "$(zx_wait_exit)"
  sleep 0.5
  zx_cursor_over_time "$ZT_DIR/after"
  zx_release
  zt_expect_eq "$terminal: the cursor before" "${shape}x8" "$(zx_shapes "$ZT_DIR/before")"
  zt_expect_eq "$terminal: the cursor after" "${shape}x8" "$(zx_shapes "$ZT_DIR/after")"
  zt_wait_until "the $terminal window never closed" zx_window_gone
done
zt_finish
