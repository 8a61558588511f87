#!/usr/bin/env bash
# ztsetup.exe under Wine in tmux, beside the Linux program: one session
# through all six screens (expected/full_session.keys, the keys the Linux
# tests type) arrives as the console's key events, F1, F10, Alt and
# Ctrl-End among them. At each mark both panes show the same text in the
# same colours, and the pages match the cells the Linux tests expect; both
# end with status 0 and write the same ZT.CNF, byte for byte, the one the
# unit test expects; the pane's line settings and modes come back.
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/../e2e/lib_terminals.sh"
source "$(dirname "$0")/lib_wine.sh"
ZT_E2E_TIMEOUT=${ZT_E2E_TIMEOUT:-30}

marks="$ZT_DIR/marks"
mkdir -p "$marks"

# At "= NAME": the page, as text and with its pens, kept under the side's
# name, and checked against the expected cells.
side=linux
keep_page() {
  zt_check_cells "$1" xterm-256color
  zt_tmux capture-pane -p -e > "$marks/$side.$1"
}

for side in linux windows; do
  if [ "$side" = linux ]; then
    zt_start xterm-256color "$ZT_BUILD/ztsetup"
  else
    zt_start xterm-256color wine "$ZT_WIN_EXE"
  fi
  zt_run_keys "$ZT_EXPECTED/full_session.keys" keep_page
  zt_expect_eq "$side: exit status" 0 "$(zt_wait_exit)"
  zt_check_handed_back "$side"
  cp "$ZT_DIR/run/ZT.CNF" "$ZT_DIR/$side.cnf" 2> /dev/null || zt_fail "$side: no ZT.CNF"
  zt_expect_file "$side: ZT.CNF" "$ZT_EXPECTED/full_session.cnf" "$ZT_DIR/run/ZT.CNF"
  zt_tmux kill-server 2> /dev/null
done

cmp -s "$ZT_DIR/linux.cnf" "$ZT_DIR/windows.cnf" || zt_fail "ZT.CNF differs between the two: $(cmp "$ZT_DIR/linux.cnf" "$ZT_DIR/windows.cnf")"
for page in "$marks"/linux.*; do
  name=${page##*/linux.}
  cmp -s "$page" "$marks/windows.$name" ||
    zt_fail "the $name page differs: $(diff <(sed 's/\x1b/ESC/g' "$page") <(sed 's/\x1b/ESC/g' "$marks/windows.$name") | head -n 6)"
done
zt_finish
