#!/usr/bin/env bash
# The sizes users' terminals have besides 80x25. On 80x24 (xterm's and
# most desktop terminals' default, tmux with its status line) the page's
# rows 2 to 25 are shown, and a whole session there writes the same ZT.CNF
# as at 80x25. While the too-small notice is shown, keys never reach the
# page: text and ten Enters behind it leave the payment-terms screen as it
# was, and no ZT.CNF is written. Sizes as absurd as the kernel takes
# (65535x65535) neither abort the program nor lose an edit, and the memory
# it needs does not follow the window's area.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_terminals.sh"

resize() {
  zt_tmux set-option -w window-size manual
  zt_tmux resize-window -x "$1" -y "$2"
}
# tty_size ROWS COLUMNS: the pane's terminal is told another size by the
# kernel alone (tmux keeps drawing 80x25), as `stty rows R cols C` does.
tty_size() { stty -F "$(zt_pane '#{pane_tty}')" rows "$1" cols "$2"; }
hwm_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$(zt_pid)/status"; }
written_bytes() { awk '/^wchar:/ { print $2 }' "/proc/$(zt_pid)/io"; }
wrote_at_least() { [ "$(written_bytes)" -ge "$1" ]; }

check_page() { zt_check_cells "$1" "$setting"; }

# --- 80x24: rows 2 to 25 of every page, the same file ----------------------
for setting in tmux-256color xterm-256color; do
  zt_start_setting "$setting" "$ZT_BUILD/ztsetup"
  resize 80 24
  ZT_TOP=-1
  zt_run_keys "$ZT_EXPECTED/full_session.keys" check_page
  ZT_TOP=0
  zt_expect_eq "$setting at 80x24: exit status" 0 "$(zt_wait_exit)"
  zt_check_handed_back "$setting at 80x24"
  zt_expect_file "$setting at 80x24: ZT.CNF" "$ZT_EXPECTED/full_session.cnf" "$ZT_DIR/run/ZT.CNF"
done

# --- Keys behind the notice -------------------------------------------------
zt_start_setting tmux-256color "$ZT_BUILD/ztsetup"
zt_wait_for "Enter '1st LETTER'"
zt_send_line '"t"'
zt_wait_for "CUSTOMIZE TERMS & CONDITIONS"
before=$(zt_capture)
resize 70 20
zt_wait_for "ztsetup needs a terminal of 80x24; this one is 70x20"
zt_send_line '"XYZ" Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter'
sleep 0.5
resize 80 25
zt_wait_for "CUSTOMIZE TERMS & CONDITIONS"
zt_until_shown eval '[ "$(zt_capture)" = "$before" ] || echo "the page changed behind the notice"'
[ -e "$ZT_DIR/run/ZT.CNF" ] && zt_fail "keys behind the notice wrote ZT.CNF"
zt_keys F10
zt_expect_eq "after the notice: exit status" 0 "$(zt_wait_exit)"

# --- Absurd sizes -------------------------------------------------------------
# Already 65535x65535 at the start (bce: the border is one clear), then the
# real size, an edit, the absurd size again in the middle of it, and back.
zt_start_setting xterm-256color sh -c 'stty rows 65535 cols 65535 && exec "$0"' "$ZT_BUILD/ztsetup"
sleep 1
kill -0 "$(zt_pid)" 2> /dev/null || zt_abort "the program ended at 65535x65535 (status $(cat "$ZT_DIR/status"))"
tty_size 25 80
zt_wait_for "Enter '1st LETTER'"
zt_send_line '"n"'
zt_wait_cursor 8 61
zt_send_line '"12"'
zt_wait_at 8 60 "012---"
tty_size 65535 65535
sleep 0.5
zt_send_line '"3"'
sleep 0.5
tty_size 25 80
zt_wait_at 8 60 "0123--"
zt_send_line 'Enter Enter Enter Enter'
zt_wait_for "Enter '1st LETTER'"
zt_keys F10
zt_expect_eq "after 65535x65535: exit status" 0 "$(zt_wait_exit)"
zt_check_handed_back "after 65535x65535"
zt_expect_eq "the customer number in ZT.CNF" "0123  ^M" "$(sed -n 12p "$ZT_DIR/run/ZT.CNF" | cat -v)"

# The peak memory at 3000x3000 on a terminal without bce, where every
# border cell is written (9 million of them), against 80x25.
zt_start_setting tmux-256color "$ZT_BUILD/ztsetup"
zt_wait_for "Enter '1st LETTER'"
small=$(hwm_kb)
written=$(written_bytes)
tty_size 3000 3000
zt_wait_until "the border was never written whole at 3000x3000" wrote_at_least $((written + 3000 * 3000 - 2000))
large=$(hwm_kb)
tty_size 25 80
zt_wait_for "Enter '1st LETTER'"
echo "VmHWM: ${small} kB at 80x25, ${large} kB at 3000x3000"
[ $((large - small)) -lt 2048 ] ||
  zt_fail "the peak memory grew with the window: ${small} kB at 80x25, ${large} kB at 3000x3000"
zt_keys F10
zt_expect_eq "after 3000x3000: exit status" 0 "$(zt_wait_exit)"

zt_finish
