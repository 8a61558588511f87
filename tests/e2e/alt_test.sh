#!/usr/bin/env bash
# Alt with a letter reaches the program as the PC's Alt key: in a text
# field it is an extended key that is no editing key, so it ends the field
# as Enter or Down would, and the category-names screen goes on to the next
# field (or, on the last, ends and saves). Nothing of it is typed. tmux
# sends Alt as ESC and the letter; xterm by default sends an 8-bit
# character instead, so on terminals of its name the program asks for the
# ESC prefix (CSI ? 1036 h), saving the setting first (CSI ? 1036 s), and
# puts it back at the end (CSI ? 1036 l, CSI ? 1036 r for a terminal
# without XTSAVE).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_terminals.sh"

# The category names after the keys below: field 1 retyped as "ab", the
# rest as they were, each padded to 11 by the screen's end.
expected_names() {
  printf '%-11s\r\n' ab "Sale Cat #2" "Sale Cat #3" "Sale Cat #4" "Sale Cat #5" "Sale Cat #6" \
    "Sale Cat #7" "Sale Cat #8" "Sale Cat #9" "Sale Cat 10" "LABOR CHRGS"
}
expected_names > "$ZT_DIR/names.expected"

for setting in xterm-256color xterm/8 xterm-16color tmux-256color linux; do
  log="$ZT_DIR/output"
  zt_start_recorded "$setting" "$log" "$ZT_BUILD/ztsetup"
  zt_wait_for "Enter '1st LETTER'"
  zt_send_line '"r"'
  zt_wait_for "RENAME ALL SALES CATEGORIES"
  # Field 1 emptied and "ab" typed; Alt-X opens field 2 (its full name
  # puts the cursor just past it), Alt-Q field 3, Up goes back to field 2.
  zt_send_line 'Home Ctrl-Q Ctrl-Y "ab" Alt-X'
  zt_wait_cursor 9 65
  zt_send_line 'Alt-Q'
  zt_wait_cursor 10 65
  zt_send_line 'Up'
  zt_wait_cursor 9 65
  # Down to the last field; Alt-M ends it, and with it the screen.
  zt_send_line 'Down Enter Enter Enter Enter Enter Enter Enter Enter'
  zt_wait_cursor 18 65
  zt_send_line 'Alt-M'
  zt_wait_for "Enter '1st LETTER'"
  zt_send_line F10
  zt_expect_eq "$setting: exit status" 0 "$(zt_wait_exit)"
  head -n 11 "$ZT_DIR/run/ZT.CNF" > "$ZT_DIR/names" 2>/dev/null
  zt_expect_file "$setting: the category names in ZT.CNF" "$ZT_DIR/names.expected" "$ZT_DIR/names"

  case $(zt_setting_term "$setting") in
    xterm*)
      zt_expect_requests "$setting: Alt as ESC" "$log" '\?1036[hlsr]' \
        "CSI ? 1036 s" "CSI ? 1036 h" "CSI ? 1036 l" "CSI ? 1036 r"
      ;;
    *)
      # tmux and the Linux console always send ESC for Alt; nothing to ask.
      zt_expect_requests "$setting: Alt as ESC" "$log" '\?1036[hlsr]'
      ;;
  esac
done
zt_finish
