#!/usr/bin/env bash
# Every code page 437 glyph and every colour pair reaches a real terminal as
# mapped. The glyph demo paints them through the terminal console; tmux's
# copy of the screen (capture-pane -e) is read back cell by cell and checked
# against what each cell must show, computed here from the demo's layout,
# iconv's code page 437 and the PC's colour numbers. Then a resize while the
# demo waits for a key: the screen is drawn again, centred, and the wait
# goes on.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_pens.sh"

# The glyph of each byte: the PC's graphic forms of 0x00-0x1F and 0x7F,
# ASCII, and iconv's code page 437 for 0x80-0xFF.
LOW=(" " ☺ ☻ ♥ ♦ ♣ ♠ • ◘ ○ ◙ ♂ ♀ ♪ ♫ ☼ ► ◄ ↕ ‼ ¶ § ▬ ↨ ↑ ↓ → ← ∟ ↔ ▲ ▼)
GLYPH=()
for ((b = 0; b < 32; b++)); do GLYPH[b]=${LOW[b]}; done
for ((b = 32; b < 127; b++)); do GLYPH[b]=$(printf "\\x$(printf %x $b)"); done
GLYPH[127]=⌂
high=$(for ((b = 128; b < 256; b++)); do printf "\\x$(printf %x $b)"; done | iconv -f CP437 -t UTF-8) ||
  zt_abort "iconv has no code page 437"
for ((b = 128; b < 256; b++)); do GLYPH[b]=${high:b-128:1}; done

# PC colour numbers to the terminal's: red and blue, brown and cyan swap.
ansi() { echo $(( ($1 & 8) | (($1 & 1) << 2) | ($1 & 2) | (($1 & 4) >> 2) )); }

# parse_screen: splits the pane, as capture-pane -e gives it, into cells:
# CELL_GLYPH, CELL_FG and CELL_BG, indexed by row * 100 + column (both from
# 1), colours as terminal colour numbers (bright foregrounds 8-15, bold
# counting as bright) or "default".
parse_screen() {
  CELL_GLYPH=() CELL_FG=() CELL_BG=()
  zt_each_pane_cell keep_cell
}
keep_cell() {
  local shown=$fg at=$(($1 * 100 + $2))
  [[ $bold = 1 && $fg != default && $fg -lt 8 ]] && shown=$((fg + 8))
  CELL_GLYPH[at]=$3 CELL_FG[at]=$shown CELL_BG[at]=$bg
}

# check_row PANE_ROW MODEL_ROW LEFT: the model row's 80 cells of the demo
# stand in the pane's row from column LEFT + 1 on (after parse_screen). The
# foreground of a blank cell cannot be seen, so it is not checked there.
check_row() {
  local pane_row=$1 row=$2 left=$3 column byte glyph fg bg at
  for ((column = 1; column <= 80; column++)); do
    byte=$(( ((row - 1) * 80 + column - 1) % 256 ))
    glyph=${GLYPH[byte]}
    fg=$(ansi $(( (column - 1) % 16 )))
    bg=$(ansi $(( (row - 1) % 8 )))
    at=$((pane_row * 100 + left + column))
    [ "${CELL_GLYPH[at]:-}" = "$glyph" ] ||
      zt_fail "row $row column $column: glyph '${CELL_GLYPH[at]:-}', expected '$glyph' (byte $byte)"
    [ "${CELL_BG[at]:-}" = "$bg" ] ||
      zt_fail "row $row column $column: background ${CELL_BG[at]:-}, expected $bg"
    case $byte in 0 | 32 | 255) continue ;; esac
    [ "${CELL_FG[at]:-}" = "$fg" ] ||
      zt_fail "row $row column $column: foreground ${CELL_FG[at]:-}, expected $fg"
  done
}

# The text of a model row of glyphs, as the pane shows it.
row_text() {
  local row=$1 column text=""
  for ((column = 1; column <= 80; column++)); do text+=${GLYPH[((row - 1) * 80 + column - 1) % 256]}; done
  printf '%s' "$text"
}

zt_start tmux-256color "$ZT_BUILD/glyph_demo"
zt_wait_for "last key: none"

# Rows 1-8 hold every glyph (rows 1-4 alone do) on every background, in
# every foreground; row 24 is the last row of glyphs.
parse_screen
for row in 1 2 3 4 5 6 7 8 24; do check_row "$row" "$row" 0; done
zt_expect_eq "row 25" "last key: none" "$(zt_row 25 | sed 's/ *$//')"

# A larger terminal shows the screen centred: 90x27 leaves 5 columns left
# and one row above.
zt_tmux resize-window -x 90 -y 27
zt_wait_for_line 2 "     $(row_text 1)"
zt_wait_for_line 26 "     last key: none"
parse_screen
check_row 2 1 5
check_row 9 8 5
zt_keys F1
zt_wait_for_line 26 "     last key: 0 59"

zt_keys Enter
zt_expect_eq "exit status" 0 "$(zt_wait_exit)"
zt_finish
