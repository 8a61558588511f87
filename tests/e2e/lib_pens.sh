# The pen of each cell of tmux's copy of the pane (capture-pane -e). tmux
# writes only the changes of the pen, also across line ends, so the pen
# carries from one line to the next. Source it after lib.sh.

# The VT100 line-drawing characters tmux keeps as they came (capture-pane
# marks them with SO and SI), as the glyphs they draw.
declare -A ZT_LINE_GLYPH=(
  [j]=┘ [k]=┐ [l]=┌ [m]=└ [n]=┼ [q]=─ [t]=├ [u]=┤ [v]=┴ [w]=┬ [x]=│ [a]=▒ [0]=█ ['`']=◆ [~]=·
)

# zt_each_pane_cell CELL [OPTION...]: reads the pane (capture-pane -p -e and
# the options) and calls CELL ROW COLUMN GLYPH for every cell (both from 1),
# with the pen in fg, bg, bold, reverse, other and pen as zt_apply_sgr sets
# them. Line-drawing characters come as the glyphs they draw.
zt_each_pane_cell() {
  local cell=$1 line part text row=0 column i ch charset=0
  local fg=default bg=default bold=0 reverse=0 other="" pen=normal
  local -a parts
  shift
  while IFS= read -r line; do
    row=$((row + 1)) column=0
    IFS=$'\e' read -r -d '' -a parts < <(printf '%s\e' "$line")
    for part in "${parts[@]}"; do
      if [[ $part =~ ^\[([0-9\;]*)m(.*)$ ]]; then
        zt_apply_sgr "${BASH_REMATCH[1]}"
        text=${BASH_REMATCH[2]}
      else
        text=$part
      fi
      for ((i = 0; i < ${#text}; i++)); do
        ch=${text:i:1}
        case $ch in
          $'\x0e') charset=1; continue ;;
          $'\x0f') charset=0; continue ;;
        esac
        [ "$charset" = 1 ] && ch=${ZT_LINE_GLYPH[$ch]:-$ch}
        column=$((column + 1))
        "$cell" "$row" "$column" "$ch"
      done
    done
  done < <(zt_tmux capture-pane -p -e "$@")
}

# zt_apply_sgr PARAMETERS: the pen (fg, bg, bold, reverse, other, and pen,
# their name in the form of pens.txt) after an SGR sequence. Attributes the
# program never asks for are kept by number, so that they show in a failure.
zt_apply_sgr() {
  local -a p
  IFS=';' read -r -a p <<< "${1:-0}"
  [ ${#p[@]} -eq 0 ] && p=(0)
  local k=0 v
  while [ $k -lt ${#p[@]} ]; do
    v=$((10#${p[k]:-0}))
    case $v in
      0) fg=default bg=default bold=0 reverse=0 other="" ;;
      1) bold=1 ;;
      22) bold=0 ;;
      7) reverse=1 ;;
      27) reverse=0 ;;
      3[0-7]) fg=$((v - 30)) ;;
      9[0-7]) fg=$((v - 90 + 8)) ;;
      39) fg=default ;;
      4[0-7]) bg=$((v - 40)) ;;
      10[0-7]) bg=$((v - 100 + 8)) ;;
      49) bg=default ;;
      38 | 48)
        if [ "${p[k + 1]:-}" = 5 ]; then
          if [ "$v" = 38 ]; then fg=${p[k + 2]}; else bg=${p[k + 2]}; fi
          k=$((k + 2))
        fi
        ;;
      *) other+=",sgr$v" ;;
    esac
    k=$((k + 1))
  done
  pen=${other#,}
  [ "$bold" = 1 ] && pen+=",bold"
  [ "$reverse" = 1 ] && pen+=",reverse"
  [ "$fg" = default ] || pen+=",fg=$fg"
  [ "$bg" = default ] || pen+=",bg=$bg"
  pen=${pen#,}
  pen=${pen:-normal}
}
