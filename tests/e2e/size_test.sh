#!/usr/bin/env bash
# Terminals of other sizes than 80x25. A larger one shows the PC screen
# centred, (100 - 80) / 2 = 10 columns in and (30 - 25) / 2 = 2 rows down
# at 100x30, with the border colour all round it; a smaller one shows a
# short notice instead. Resized in the middle of an edit and back to 80x25,
# the page is drawn again whole and the edit goes on: its text, its cursor
# and its insert mode as they were.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_terminals.sh"

# resize COLUMNS ROWS: the pane's terminal takes that size.
resize() {
  zt_tmux set-option -w window-size manual
  zt_tmux resize-window -x "$1" -y "$2"
}

# border_rows SETTING ROW...: whole rows of the pane in the border colour.
border_rows() {
  local setting=$1 row pen
  pen=$(zt_expected_pen border/9 "$(zt_setting_colour "$setting")")
  shift
  for row in "$@"; do zt_expect_cells "$setting: border" "$row" 1 "$pen" "$(printf '%100s' '')"; done
}

# border_sides SETTING ROW...: the ten columns left and right of the screen.
border_sides() {
  local setting=$1 row pen
  pen=$(zt_expected_pen border/9 "$(zt_setting_colour "$setting")")
  shift
  for row in "$@"; do
    zt_expect_cells "$setting: border, left" "$row" 1 "$pen" "$(printf '%10s' '')"
    zt_expect_cells "$setting: border, right" "$row" 91 "$pen" "$(printf '%10s' '')"
  done
}

# The main menu at 100x30. tmux-256color writes every cell (no bce), so
# every border cell is seen; xterm with eight colours erases to the ends of
# rows, which tmux does not report in colour, so there only the columns
# before the screen are.
for setting in tmux-256color xterm/8; do
  zt_start_setting "$setting" "$ZT_BUILD/ztsetup"
  zt_wait_for "Enter '1st LETTER'"
  resize 100 30
  ZT_TOP=2 ZT_LEFT=10
  zt_wait_at 3 18 "║   C O N F I G U R E"
  zt_check_cells menu "$setting"
  border_rows "$setting" 1 2 28 29 30
  border_sides "$setting" 3 15 27
  ZT_TOP=0 ZT_LEFT=0
  zt_keys F10
  zt_expect_eq "$setting: exit status" 0 "$(zt_wait_exit)"
done

# Smaller, then back in the middle of an edit.
zt_start_setting tmux-256color "$ZT_BUILD/ztsetup"
zt_wait_for "Enter '1st LETTER'"
resize 70 20
zt_wait_for_line 1 "ztsetup needs a terminal of 80x24; this one is 70x20"
zt_expect_eq "the notice alone" "" "$(zt_capture | sed 1d | tr -d ' \n')"
resize 80 25
zt_wait_at 3 18 "║   C O N F I G U R E"

# The customer number: "0", then "12", insert mode, the cursor back on the 2.
zt_send_line '"n"'
zt_wait_cursor 8 61
zt_send_line '"12" Ins Left'
zt_wait_cursor 8 62
resize 70 20
zt_wait_for_line 1 "ztsetup needs a terminal of 80x24; this one is 70x20"
resize 80 25
zt_wait_at 3 26 "SET STARTING NUMBERS & COPIES"
zt_check_cells numbers_mid_edit tmux-256color
zt_wait_cursor 8 62
# Still inserting: the 9 goes in before the 2.
zt_send_line '"9"'
zt_wait_at 8 60 "0192--"
zt_wait_cursor 8 63
zt_send_line 'Enter Enter Enter Enter'
zt_wait_for "Enter '1st LETTER'"
zt_keys F10
zt_expect_eq "exit status after the resizes" 0 "$(zt_wait_exit)"
zt_check_handed_back "after the resizes"
zt_expect_eq "the customer number in ZT.CNF" "0192  ^M" "$(sed -n 12p "$ZT_DIR/run/ZT.CNF" | cat -v)"

zt_finish
