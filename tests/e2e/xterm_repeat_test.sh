#!/bin/bash
# rep after a glyph of several bytes exactly where it comes out right. A
# real xterm names itself when asked (XTVERSION) and repeats any glyph, so
# there the double-line box edges go out as one glyph and a rep, and the
# main menu, painted from its first pen reset up to the wait for the first
# key, takes at most 1,000 bytes (the modes and questions sent at start are
# counted apart).
# tmux answers that question with its own name and repeats nothing after
# such a glyph: in tmux inside the same xterm, with TERM=xterm-256color
# whose entry has rep, the program never sends one after a multi-byte
# glyph. Both times xterm itself must show the whole menu, box edges and
# all, and the same text: what it prints of its screen is compared with
# the main menu's cells and between the two runs.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_x11.sh"

ZX_EXPECTED="$(dirname "$0")/expected"
inner="$ZT_DIR/inner"  # what the program writes in tmux
MAX_FIRST_PAGE=1000

# What of expected/menu.cells the screen on standard input does not show
# (its text only: xterm prints no colours).
menu_differs() {
  local -a rows
  local line pattern='^([0-9]+)[[:space:]]+([0-9]+)[[:space:]]+[0-9/]+[[:space:]]+"([^"]*)"'
  mapfile -t rows
  [ "${#rows[@]}" = 25 ] || { echo "${#rows[@]} rows printed"; return; }
  while IFS= read -r line; do
    [[ $line =~ $pattern ]] || continue
    local row=${BASH_REMATCH[1]} column=${BASH_REMATCH[2]} text=${BASH_REMATCH[3]}
    local shown=${rows[row - 1]:column - 1:${#text}}
    [ "$shown" = "$text" ] || echo "row $row column $column: '$shown' where '$text' belongs;"
  done < "$ZX_EXPECTED/menu.cells"
}

# reps_after_multibyte LOG: how many reps follow a byte of a UTF-8 glyph.
reps_after_multibyte() { LC_ALL=C grep -a -o -P '[\x80-\xff]\e\[[0-9]+b' "$1" | wc -l; }

# inner_has TEXT: whether the program in tmux has written the text.
inner_has() { [ -f "$inner" ] && grep -aqF -- "$1" "$inner"; }

zx_need xterm tmux
zx_start_display

# xterm itself.
zx_run_in xterm "$ZT_BUILD/ztsetup"
zx_wait_output "F10 = Exit Program"
zx_wait_screen "xterm never showed the main menu" menu_differs
zx_wait_quiet
written=$(zx_log_size)
header=$(zx_log_header)
painted_at=$(LC_ALL=C grep -abo $'\e(B\e\\[m' "$ZX_LOG" | head -n 1 | cut -d: -f1)
[ -n "$painted_at" ] || zt_abort "no pen reset in the recorded output"
first_page=$((written - (painted_at - header)))
cp "$ZT_DIR/screen" "$ZT_DIR/screen.xterm"
zx_keys F10
zt_expect_eq "xterm: exit status after F10" 0 "$(zx_wait_exit)"
echo "xterm-256color in xterm up to the first key: $written bytes, the main menu's paint $first_page of them"
[ "$first_page" -le "$MAX_FIRST_PAGE" ] || zt_fail "the first page took $first_page bytes, over $MAX_FIRST_PAGE"
# Were the page not whole when measured, the rest of it would come later.
rest=$(tail -c +$((header + written + 1)) "$ZX_LOG")
case $rest in *Selection:* | *═*) zt_fail "the main menu went on after $written bytes: $(printf '%s' "$rest" | cat -v)" ;; esac
repeats=$(reps_after_multibyte "$ZX_LOG")
[ "$repeats" -gt 0 ] || zt_fail "xterm: no rep after a multi-byte glyph"
echo "reps after a multi-byte glyph in xterm: $repeats"
zt_wait_until "the first xterm never closed" zx_window_gone

# tmux inside xterm, its status line off so that the pane is 80x25.
echo 'set -g status off' > "$ZT_DIR/tmux.conf"
zx_run_in xterm tmux -L "$ZT_SOCKET" -f "$ZT_DIR/tmux.conf" new-session \
  env TERM=xterm-256color script -q -e -f -c "$ZT_BUILD/ztsetup" "$inner"
zt_wait_until "the program in tmux never wrote the main menu" inner_has "F10 = Exit Program"
zx_wait_screen "xterm never showed the main menu from tmux" menu_differs
zx_keys F10
zt_wait_until "the program in tmux never ended with status 0" inner_has 'COMMAND_EXIT_CODE="0"'
zt_expect_eq "tmux: reps after a multi-byte glyph" 0 "$(reps_after_multibyte "$inner")"
LC_ALL=C grep -aq -P '[ -~]\e\[[0-9]+b' "$inner" || zt_fail "tmux: no rep at all; the search would find none either"
cmp -s "$ZT_DIR/screen.xterm" "$ZT_DIR/screen" ||
  zt_fail "xterm shows the menu differently with rep: $(diff "$ZT_DIR/screen.xterm" "$ZT_DIR/screen")"
zt_finish
