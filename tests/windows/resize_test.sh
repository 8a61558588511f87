#!/usr/bin/env bash
# A resize of the console window, beside the Linux program's terminal in the
# same steps: on the payment-terms screen with a field edited, a window of
# 70x20 shows the too-small notice, keys behind it reach nothing, and 80x25
# shows the page as it was; both then save and end with status 0, with the
# same ZT.CNF. At every step the two show the same text.
#
# Wine's console keeps the size it started with whatever its terminal does,
# so the Windows window is resized from inside, as a user's drag of its edge
# resizes it on Windows: tools/resize_console.cpp, started beside the
# program by cmd.exe's `start /b`, sets the size of the console's active
# screen buffer (the program's own), which is a WINDOW_BUFFER_SIZE_EVENT to
# the program. The pane stays 80x25, so at 70x20 only that corner counts.
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/../e2e/lib_terminals.sh"
source "$(dirname "$0")/lib_wine.sh"
ZT_E2E_TIMEOUT=${ZT_E2E_TIMEOUT:-30}

RESIZER="$ZT_WIN_BUILD/resize_console.exe"
[ -x "$RESIZER" ] || { echo "FAIL: no $RESIZER: make test builds it (cmake --build $ZT_WIN_BUILD --target resize_console)" >&2; exit 1; }
NOTICE="ztsetup needs a terminal of 80x24; this one is 70x20"
SIZE_FILE="$ZT_DIR/size"

resize() {
  if [ "$side" = linux ]; then
    zt_tmux set-option -w window-size manual
    zt_tmux resize-window -x "$1" -y "$2"
  else
    echo "$1x$2" > "$SIZE_FILE"
  fi
}
# keep STEP ROWS COLUMNS: that corner of the pane's text now, after the
# screen has had a moment to settle, under the side's name.
keep() {
  sleep 0.5
  zt_capture | head -n "$2" | cut -c "1-$3" > "$ZT_DIR/$side.$1"
}

for side in linux windows; do
  if [ "$side" = linux ]; then
    zt_start xterm-256color "$ZT_BUILD/ztsetup"
  else
    rm -f "$SIZE_FILE"
    zt_start xterm-256color wine cmd /c \
      "start /b $(zw_winpath "$RESIZER") $(zw_winpath "$SIZE_FILE") & $(zw_winpath "$ZT_WIN_EXE")"
  fi
  zt_wait_for "Enter '1st LETTER'"
  zt_send_line '"t"'
  zt_wait_for "CUSTOMIZE TERMS & CONDITIONS"
  zt_send_line '" ONLY"'
  zt_wait_for "PAID - CASH ONLY"
  keep 1-edited 25 80
  resize 70 20
  zt_wait_for "$NOTICE"
  zt_send_line '"XYZ" Enter Enter Enter'
  keep 2-notice 20 70
  resize 80 25
  zt_wait_for "CUSTOMIZE TERMS & CONDITIONS"
  keep 3-back 25 80
  # Through the other nine fields, a key at a time (a burst would read as
  # a paste): leaving the last saves.
  for field in 1 2 3 4 5 6 7 8 9 10; do
    zt_keys Enter
    sleep 0.1
  done
  zt_wait_for "Enter '1st LETTER'"
  # The resizer ends first, so that ztsetup.exe is the console's last
  # program, which gives the terminal back.
  if [ "$side" = windows ]; then
    echo end > "$SIZE_FILE"
    sleep 0.5
  fi
  zt_keys F10
  zt_expect_eq "$side: exit status" 0 "$(zt_wait_exit)"
  zt_check_handed_back "$side"
  cp "$ZT_DIR/run/ZT.CNF" "$ZT_DIR/$side.cnf" 2> /dev/null || zt_fail "$side: no ZT.CNF"
  zt_tmux kill-server 2> /dev/null
done

for step in 1-edited 2-notice 3-back; do
  cmp -s "$ZT_DIR/linux.$step" "$ZT_DIR/windows.$step" ||
    zt_fail "step $step: the screens differ (Linux <, Windows >): $(diff "$ZT_DIR/linux.$step" "$ZT_DIR/windows.$step" | grep '^[<>]' | head -n 4 | tr '\n' ';')"
done
for side in linux windows; do
  cmp -s "$ZT_DIR/$side.3-back" "$ZT_DIR/$side.1-edited" || zt_fail "$side: the page changed behind the notice"
done
cmp -s "$ZT_DIR/linux.cnf" "$ZT_DIR/windows.cnf" || zt_fail "ZT.CNF differs: $(cmp "$ZT_DIR/linux.cnf" "$ZT_DIR/windows.cnf" 2>&1)"
LC_ALL=C grep -q $'^PAID - CASH ONLY *\r$' "$ZT_DIR/windows.cnf" || zt_fail "the Windows ZT.CNF lacks the edited term"
zt_finish
