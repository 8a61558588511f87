#!/usr/bin/env bash
# ztsetup.exe under Wine in tmux, beside the Linux program: one session
# through all six screens (expected/full_session.keys, the keys the Linux
# tests type) arrives as the console's key events, F1, F10, Alt and
# Ctrl-End among them. At each mark both panes show the same text in the
# same colours (the Linux program's pages being the cells its tests
# expect); both
# end with status 0 and write the same ZT.CNF, byte for byte, the one the
# unit test expects; the pane's line settings and modes come back.
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/../e2e/lib_terminals.sh"
source "$(dirname "$0")/lib_wine.sh"
ZT_E2E_TIMEOUT=${ZT_E2E_TIMEOUT:-30}

marks="$ZT_DIR/marks"
mkdir -p "$marks"

# Wine's console knows the xterm forms of Home and End (ESC [ H, ESC [ F),
# not the ESC [ 1 ~ and ESC [ 4 ~ that tmux sends for them: for the Windows
# program they are typed as xterm sends them. And Wine leaves the terminal's
# interrupt character on, so a typed Ctrl-C is always a Ctrl-C event there,
# never a key (ctrl_c_test.sh): the script's one Ctrl-C, which leaves a
# field as PgDn does, is PgDn for it. Every other key goes as it is.
zt_keys() {
  local key
  for key in "$@"; do
    case $side:$key in
      windows:Home) zt_tmux send-keys -H 1b 5b 48 ;;
      windows:End) zt_tmux send-keys -H 1b 5b 46 ;;
      windows:c-c) zt_tmux send-keys NPage ;;
      *) zt_tmux send-keys "$key" ;;
    esac
  done
}

# page_cells: the pane, one cell a line (row, column, glyph, pen), a blank
# by its background alone, or as "erased" when tmux cannot tell its colour
# (erased to the end of its row). Wine's console writes grey on black, the
# PC's plain pen, as the terminal's default pen, so the two are one here.
page_cells() {
  local row column glyph pen
  zt_read_pane
  for ((row = 1; row <= 25; row++)); do
    for ((column = 1; column <= 80; column++)); do
      glyph=${PANE_GLYPH[row * 1000 + column]:- } pen=${PANE_PEN[row * 1000 + column]:-erased}
      pen=",$pen," pen=${pen//,fg=7,/,} pen=${pen//,bg=0,/,} pen=${pen#,} pen=${pen%,}
      [ "$glyph" != " " ] || [ "$pen" = erased ] || { zt_blank_pen "${pen:-normal}"; pen=$BLANK_PEN; }
      printf '%d\t%d\t%s\t%s\n' "$row" "$column" "$glyph" "${pen:-normal}"
    done
  done
}

# At "= NAME": the page as the Linux tests expect it (the Linux program's),
# then kept cell by cell under the side's name.
side=linux
keep_page() {
  [ "$side" = windows ] || zt_check_cells "$1" xterm-256color
  sleep 0.3
  page_cells > "$marks/$side.$1"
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
# The cells of two pages that differ; an erased blank matches any blank.
page_differences() {
  paste "$1" "$2" | awk -F '\t' '$3 != $7 || ($4 != $8 && $4 != "erased" && $8 != "erased") {
    print "row " $1 " column " $2 ": Linux \"" $3 "\" " $4 ", Windows \"" $7 "\" " $8 }' | head -n 4 | tr '\n' ';'
}
for page in "$marks"/linux.*; do
  name=${page##*/linux.}
  differences=$(page_differences "$page" "$marks/windows.$name")
  [ -z "$differences" ] || zt_fail "the $name page differs: $differences"
done
zt_finish
