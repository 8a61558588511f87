#!/bin/bash
# The lines above the prompt after ztsetup, in real terminals with their
# own defaults: st, xterm, urxvt, mlterm, PuTTY's pterm, and tmux in xterm.
# The shell has written three lines and waits below them; after ztsetup
# the window looks exactly as it did before, pixel for pixel: the lines
# intact and the cursor, where the shell's next output goes, just below
# them. A question the terminal took another way before the alternate
# screen (st restores its cursor for the keyboard one) would have moved
# the cursor to the top, where the shell writes over the user's lines.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_x11.sh"

zx_need xterm urxvt mlterm stterm pterm tmux xwd
zx_start_display
ZX_HOLD=1
LINES_ABOVE='first line above\nsecond line above\nthird line above\n'

# zx_steady_shot FILE: a screenshot once two in a row agree, the terminal
# having drawn what it was sent.
zx_steady_shot() {
  ZX_SHOT_FILE=$1
  zt_wait_until "the window never kept still for $1" zx_shots_agree
}
zx_shots_agree() {
  zx_shot "$ZX_SHOT_FILE.a" && sleep 0.3 && zx_shot "$ZX_SHOT_FILE" &&
    "$ZT_BUILD/cell_shot" same "$ZX_SHOT_FILE.a" "$ZX_SHOT_FILE" > /dev/null
}

# In tmux the shell's part runs in the pane: the lines, a hold until the
# test has its screenshot, ztsetup, and a hold until the test has the next.
tmux_inner() {
  {
    echo '#!/bin/sh'
    echo "printf '$LINES_ABOVE'"
    echo "until [ -e '$ZT_DIR/inner.go' ]; do sleep 0.05; done"
    echo "$(printf %q "$ZT_BUILD/ztsetup"); echo \$? > '$ZT_DIR/inner.status'"
    echo "until [ -e '$ZT_DIR/inner.release' ]; do sleep 0.05; done"
  } > "$ZT_DIR/inner.sh"
  chmod +x "$ZT_DIR/inner.sh"
}

for case in st xterm urxvt mlterm pterm tmux; do
  rm -f "$ZT_DIR/inner."*
  if [ "$case" = tmux ]; then
    tmux_inner
    ZX_BEFORE=""
    zx_run_in xterm tmux -L "zt-lines-$$" -f /dev/null new-session "$ZT_DIR/inner.sh" \; set-option status off
    zx_go
  else
    ZX_BEFORE=$LINES_ABOVE
    zx_run_in "$case" "$ZT_BUILD/ztsetup"
  fi
  zx_steady_shot "$ZT_DIR/$case.before.xwd"
  if [ "$case" = tmux ]; then touch "$ZT_DIR/inner.go"; else zx_go; fi
  zx_wait_output "Selection:"
  zx_wait_quiet
  zx_keys F10
  if [ "$case" = tmux ]; then
    zt_wait_file inner.status
    zt_expect_eq "$case: exit status after F10" 0 "$(cat "$ZT_DIR/inner.status")"
  else
    zt_expect_eq "$case: exit status after F10" 0 "$(zx_wait_exit)"
  fi
  zx_steady_shot "$ZT_DIR/$case.after.xwd"
  same=$("$ZT_BUILD/cell_shot" same "$ZT_DIR/$case.before.xwd" "$ZT_DIR/$case.after.xwd") ||
    zt_fail "$case: the window after ztsetup is not as it was before (the lines above the prompt, or the cursor below them): $same"
  touch "$ZT_DIR/inner.release"
  zx_release
  zt_wait_until "the $case window never closed" zx_window_gone
done
zt_finish
