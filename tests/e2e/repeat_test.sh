#!/usr/bin/env bash
# Inside tmux no glyph of several bytes is ever repeated with rep: tmux
# repeats nothing after one, so the box edges would be left blank. The
# program's output is recorded on its way to the pane and searched for a rep
# (CSI n b) that follows a UTF-8 byte; the main menu and the numbers page,
# both boxed in double lines, must show whole.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_terminals.sh"

# TERM as users set it in tmux, both entries with rep.
for setting in xterm-256color xterm/8; do
  log="$ZT_DIR/output.${setting//\//_}"
  zt_start_recorded "$setting" "$log" "$ZT_BUILD/ztsetup"
  zt_wait_for "Enter '1st LETTER'"
  zt_check_cells menu "$setting"
  zt_send_line '"n"'
  zt_wait_for "SET STARTING NUMBERS"
  zt_send_line F1
  zt_wait_for "Enter '1st LETTER'"
  zt_check_cells menu "$setting"
  zt_send_line F10
  zt_expect_eq "$setting: exit status" 0 "$(zt_wait_exit)"
  repeats=$(LC_ALL=C grep -a -c -P '[\x80-\xff]\e\[[0-9]+b' "$log")
  zt_expect_eq "$setting: reps after a multi-byte glyph" 0 "$repeats"
  ascii=$(LC_ALL=C grep -a -c -P '[ -~]\e\[[0-9]+b' "$log")
  [ "$ascii" -gt 0 ] || zt_fail "$setting: no rep at all; the search would find none either"
done

zt_finish
