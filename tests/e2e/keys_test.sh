#!/usr/bin/env bash
# Keys typed on a real terminal reach the program as PC keys: tmux sends
# each key as a terminal does, through the line discipline in raw mode, and
# the glyph demo shows the pair it read. Ctrl-C, Ctrl-S, Ctrl-Q, Ctrl-Z and
# the rest arrive as keys, not as signals or flow control; Esc alone
# arrives after its short delay. The terminal types differ in the modes
# they set (keypad mode or not), so tmux sends some keys in other forms.
source "$(dirname "$0")/lib.sh"

# tmux's key name, and the code and scan code the PC gives for it.
KEYS=(
  "F1 0 59" "F2 0 60" "F3 0 61" "F4 0 62" "F5 0 63" "F6 0 64" "F7 0 65" "F8 0 66"
  "F9 0 67" "F10 0 68" "F11 0 133" "F12 0 134"
  "Up 0 72" "Down 0 80" "Left 0 75" "Right 0 77" "Home 0 71" "End 0 79"
  "PPage 0 73" "NPage 0 81" "IC 0 82" "DC 0 83" "BTab 0 15"
  "C-Left 0 115" "C-Right 0 116" "C-End 0 117" "C-Home 0 119"
  "S-F1 0 84" "C-F1 0 94" "M-F1 0 104" "S-F10 0 93" "C-F10 0 103" "M-F10 0 113"
  "M-a 0 30" "M-z 0 44"
  "C-c 3 0" "C-q 17 0" "C-s 19 0" "C-v 22 0" "C-y 25 0" "C-z 26 0" "C-a 1 0"
  "BSpace 127 0" "Tab 9 0" "Escape 27 0" "x 120 0"
)

for term in tmux-256color xterm-256color linux vt220; do
  zt_start "$term" "$ZT_BUILD/glyph_demo"
  zt_wait_for "last key: none"
  for entry in "${KEYS[@]}"; do
    read -r name code scan <<< "$entry"
    zt_keys "$name"
    zt_wait_for_line 25 "last key: $code $scan"
  done
  zt_type "é"
  zt_wait_for_line 25 "last key: 130 0"
  zt_keys Enter
  zt_expect_eq "$term: exit status" 0 "$(zt_wait_exit)"
done
zt_finish
