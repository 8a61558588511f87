# Helpers for the tests that run ztsetup on many kinds of terminal: the
# settings a user may have, the shared key script, the screen read back cell
# by cell and compared with small expected files, and the program's own
# output recorded byte for byte. Source it after lib.sh:
#
#   source "$(dirname "$0")/lib.sh"
#   source "$(dirname "$0")/lib_terminals.sh"
#   zt_start_setting "xterm/8" "$ZT_BUILD/ztsetup"
#   zt_run_keys "$ZT_EXPECTED/full_session.keys" check_page
#   zt_check_cells menu "xterm/8"          # waits a moment for the whole frame

ZT_EXPECTED="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/expected"
source "$(dirname "${BASH_SOURCE[0]}")/lib_pens.sh"

# The settings, by name: TERM, the locale's encoding (utf8, or ascii for
# LANG=C), and the kind of colour (full: 16 or more, eight, mono: none).
declare -A ZT_SETTING=(
  [xterm-256color]="xterm-256color utf8 full"
  [tmux-256color]="tmux-256color utf8 full"
  [screen-256color]="screen-256color utf8 full"
  [xterm/8]="xterm utf8 eight"
  [xterm-16color]="xterm-16color utf8 full"
  [linux]="linux utf8 eight"
  [vt220]="vt220 utf8 mono"
  [xterm-256color/LANG=C]="xterm-256color ascii full"
)
ZT_SETTINGS=(xterm-256color tmux-256color screen-256color xterm/8 xterm-16color linux vt220
  xterm-256color/LANG=C)

zt_setting_term() { local s; read -r s _ _ <<< "${ZT_SETTING[$1]}"; echo "$s"; }
zt_setting_text() { local s; read -r _ s _ <<< "${ZT_SETTING[$1]}"; echo "$s"; }
zt_setting_colour() { local s; read -r _ _ s <<< "${ZT_SETTING[$1]}"; echo "$s"; }

# zt_start_setting SETTING COMMAND [ARG...]: zt_start with the setting's TERM
# and locale; without UTF-8 no locale variable but LANG=C is left.
zt_start_setting() {
  local setting=$1
  shift
  [ -n "${ZT_SETTING[$setting]:-}" ] || zt_abort "no setting named $setting"
  if [ "$(zt_setting_text "$setting")" = ascii ]; then
    zt_start "$(zt_setting_term "$setting")" env -u LC_ALL -u LC_CTYPE -u LANGUAGE LANG=C "$@"
  else
    zt_start "$(zt_setting_term "$setting")" "$@"
  fi
}

# zt_start_recorded SETTING LOG COMMAND [ARG...]: as zt_start_setting, with
# every byte the command writes to its terminal kept in LOG as well (util-linux
# script, between the pane and the command; it passes the exit status on).
zt_start_recorded() {
  local setting=$1 log=$2 quoted="" arg
  shift 2
  command -v script > /dev/null || zt_abort "util-linux script is needed to record the output"
  for arg in "$@"; do quoted+=" $(printf '%q' "$arg")"; done
  zt_start_setting "$setting" script -q -e -f -c "${quoted# }" "$log"
}

# --- Keys ------------------------------------------------------------------

# zt_tmux_key NAME: tmux's name for a key named as the unit tests name it.
zt_tmux_key() {
  case $1 in
    Enter | Tab | Space | Up | Down | Left | Right | Home | End | F[1-9] | F1[0-2]) echo "$1" ;;
    Esc) echo Escape ;;
    Ins) echo IC ;;
    Del) echo DC ;;
    DEL) echo BSpace ;;         # tmux sends 127 for its Backspace key
    Backspace) echo C-h ;;      # and 8 for C-h
    PgUp) echo PPage ;;
    PgDn) echo NPage ;;
    Shift-Tab) echo BTab ;;
    Ctrl-Left | Ctrl-Right | Ctrl-End | Ctrl-Home) echo "C-${1#Ctrl-}" ;;
    Shift-F[1-9] | Shift-F10) echo "S-${1#Shift-}" ;;
    Ctrl-F[1-9] | Ctrl-F10) echo "C-${1#Ctrl-}" ;;
    Alt-F[1-9] | Alt-F10) echo "M-${1#Alt-}" ;;
    Ctrl-[A-Z]) echo "C-${1#Ctrl-}" | tr 'A-Z' 'a-z' ;;
    Alt-[A-Z]) echo "M-${1#Alt-}" | tr 'A-Z' 'a-z' ;;
    *) return 1 ;;
  esac
}

# zt_send_line LINE: sends one line of keys (names and "quoted text").
zt_send_line() {
  local line=$1 word key
  local -a keys=()
  while :; do
    line=${line#"${line%%[! ]*}"}
    [ -n "$line" ] || break
    if [ "${line:0:1}" = '"' ]; then
      line=${line:1}
      [[ $line == *\"* ]] || zt_abort "unclosed quote in: $1"
      [ ${#keys[@]} -eq 0 ] || zt_keys "${keys[@]}"
      keys=()
      zt_type "${line%%\"*}"
      line=${line#*\"}
    else
      word=${line%% *}
      line=${line:${#word}}
      key=$(zt_tmux_key "$word") || zt_abort "no tmux name for the key $word"
      keys+=("$key")
    fi
  done
  [ ${#keys[@]} -eq 0 ] || zt_keys "${keys[@]}"
}

# zt_wait_cursor ROW COLUMN: waits until the pane's cursor stands on that
# cell of the PC screen (offset by ZT_TOP rows and ZT_LEFT columns).
zt_wait_cursor() {
  local want="$(($1 - 1 + ${ZT_TOP:-0})),$(($2 - 1 + ${ZT_LEFT:-0}))"
  local deadline=$((SECONDS + ZT_E2E_TIMEOUT))
  until [ "$(zt_pane '#{cursor_y},#{cursor_x}')" = "$want" ]; do
    [ "$SECONDS" -lt "$deadline" ] ||
      zt_abort "the cursor never reached row $1 column $2 (pane row,column from 0: $want; it is at $(zt_pane '#{cursor_y},#{cursor_x}'))"
    sleep 0.05
  done
}

# zt_wait_at ROW COLUMN TEXT: waits until the pane shows the text from that
# cell of the PC screen on (offset by ZT_TOP rows and ZT_LEFT columns), as
# capture-pane -p gives it: line-drawing characters as their letters.
zt_wait_at() {
  zt_wait_until "row $1 never showed from column $2: $3" \
    zt_shows_at $(($1 + ${ZT_TOP:-0})) $(($2 + ${ZT_LEFT:-0})) "$3"
}

# zt_run_keys FILE [CHECKPOINT]: runs a key script (see
# expected/full_session.keys for its form). At "= NAME" it calls
# CHECKPOINT NAME, when given.
zt_run_keys() {
  local file=$1 checkpoint=${2:-} line
  while IFS= read -r line || [ -n "$line" ]; do
    case $line in
      '' | '#'*) ;;
      '? '*) zt_wait_for "${line#? }" ;;
      '@ '*) zt_wait_cursor ${line#@ } ;;
      '= '*) [ -z "$checkpoint" ] || "$checkpoint" "${line#= }" ;;
      *) zt_send_line "$line" ;;
    esac
  done < "$file"
}

# --- The screen, cell by cell ----------------------------------------------

# zt_read_pane: reads the pane (capture-pane -p -e -N) into PANE_GLYPH and
# PANE_PEN, indexed by row * 1000 + column (both from 1). The pen is written
# as in expected/pens.txt. Cells that were erased up to the end of their row
# (el, or clear, on a terminal with bce) tmux leaves out: they read as blanks
# in the pen "erased", whose colour tmux does not tell.
zt_read_pane() {
  PANE_GLYPH=() PANE_PEN=()
  zt_each_pane_cell zt_keep_pane_cell -N
}
zt_keep_pane_cell() { PANE_GLYPH[$1 * 1000 + $2]=$3 PANE_PEN[$1 * 1000 + $2]=$pen; }

# zt_blank_pen PEN: sets BLANK_PEN to what of the pen a blank cell shows.
zt_blank_pen() {
  case ,$1, in
    *,reverse,*) BLANK_PEN=$1 ;;
    *,bg=*) BLANK_PEN=${1##*bg=} BLANK_PEN="bg=${BLANK_PEN%%,*}" ;;
    *) BLANK_PEN=normal ;;
  esac
}

# zt_expected_pen COLOURS COLOUR_KIND: the pen of pens.txt.
zt_expected_pen() {
  local colours full eight mono
  while read -r colours full eight mono; do
    [ "$colours" = "$1" ] || continue
    case $2 in full) echo "$full" ;; eight) echo "$eight" ;; mono) echo "$mono" ;; esac
    return
  done < <(grep -v '^#' "$ZT_EXPECTED/pens.txt")
  echo "pens.txt has no line for $1" >&2
  exit 1
}

# zt_pane_text ROW COLUMN COUNT: the glyphs of the pane's cells there.
zt_pane_text() {
  local i text=""
  for ((i = 0; i < $3; i++)); do text+=${PANE_GLYPH[$1 * 1000 + $2 + i]:- }; done
  printf '%s' "$text"
}

# zt_pane_runs ROW COLUMN COUNT: the pens of the pane's cells there, as runs
# of cells that look alike: PEN "TEXT"  PEN "TEXT" ... A blank joins the run
# around it when it shows the same background.
zt_pane_runs() {
  local at out="" pen shown run="" last="" i
  for ((i = 0; i < $3; i++)); do
    at=$(($1 * 1000 + $2 + i))
    pen=${PANE_PEN[at]:-erased}
    if [ "${PANE_GLYPH[at]:- }" = " " ]; then
      zt_blank_pen "$pen"
      shown=$BLANK_PEN
      zt_blank_pen "$last"
      [ -n "$last" ] && [ "$BLANK_PEN" = "$shown" ] && pen=$last
    elif [ -n "$last" ] && [ -z "${run// /}" ]; then
      # A run of blanks so far takes the pen of the glyph that follows.
      zt_blank_pen "$last"
      shown=$BLANK_PEN
      zt_blank_pen "$pen"
      [ "$BLANK_PEN" = "$shown" ] && last=$pen
    fi
    if [ -n "$last" ] && [ "$pen" != "$last" ]; then
      out+="$last \"$run\"  "
      run=""
    fi
    last=$pen run+=${PANE_GLYPH[at]:- }
  done
  echo "$out$last \"$run\""
}

# zt_cells_differ WHAT ROW COLUMN PEN TEXT: nothing when the pane (after
# zt_read_pane) shows the text from that cell on in that pen (a blank only
# its background); else prints the difference: the expected and the
# captured cells one above the other, their pens, and the whole row.
zt_cells_differ() {
  local what=$1 row=$2 column=$3 pen=$4 text=$5 i at want got
  for ((i = 0; i < ${#text}; i++)); do
    at=$((row * 1000 + column + i))
    want=$pen got=${PANE_PEN[at]:-erased}
    [ "$got" = erased ] && [ "${text:i:1}" = " " ] && continue
    if [ "${text:i:1}" = " " ]; then
      zt_blank_pen "$want"; want=$BLANK_PEN
      zt_blank_pen "$got"; got=$BLANK_PEN
    fi
    [ "${PANE_GLYPH[at]:- }" = "${text:i:1}" ] && [ "$got" = "$want" ] && continue
    echo "$what: row $row, column $column: cell $((column + i)) differs
    expected |$text|  $pen
    captured |$(zt_pane_text "$row" "$column" "${#text}")|  $(zt_pane_runs "$row" "$column" "${#text}")
    the row  |$(zt_pane_text "$row" 1 "$(zt_pane '#{pane_width}')")|"
    return
  done
}

# zt_until_shown CHECK [ARG...]: reads the pane and runs the check, which
# prints what differs, until it prints nothing: a frame may reach tmux in
# pieces. After ZT_E2E_SETTLE seconds (3 by default) the last differences
# fail the test.
zt_until_shown() {
  local deadline=$((SECONDS + ${ZT_E2E_SETTLE:-3})) differences
  while :; do
    zt_read_pane
    differences=$("$@")
    [ -z "$differences" ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.1
  done
  # One failure for each difference: its first line is not indented.
  local line message=""
  while IFS= read -r line; do
    if [ -n "$message" ] && [ "${line:0:1}" != " " ]; then
      zt_fail "$message"
      message=""
    fi
    message+=${message:+$'\n'}$line
  done <<< "$differences"
  zt_fail "$message"
}

# zt_expect_cells WHAT ROW COLUMN PEN TEXT: the pane shows the text from
# that cell on in that pen (see zt_cells_differ).
zt_expect_cells() { zt_until_shown zt_cells_differ "$@"; }

# zt_check_cells NAME SETTING: the pane shows expected/NAME.cells as that
# setting is to show it, the PC screen at ZT_TOP rows and ZT_LEFT columns
# from the pane's corner.
zt_check_cells() { zt_until_shown zt_page_differs "$@"; }

# zt_page_differs NAME SETTING: what of expected/NAME.cells the pane (after
# zt_read_pane) does not show.
zt_page_differs() {
  local name=$1 setting=$2 line row column colours text pen
  local kind=$(zt_setting_colour "$setting") encoding=$(zt_setting_text "$setting")
  local pattern='^([0-9]+)[[:space:]]+([0-9]+)[[:space:]]+([0-9]+/[0-9]+)[[:space:]]+"([^"]*)"([[:space:]]+"([^"]*)")?[[:space:]]*$'
  while IFS= read -r line; do
    case $line in '' | '#'*) continue ;; esac
    [[ $line =~ $pattern ]] || { echo "$name.cells: cannot read: $line"; return; }
    row=${BASH_REMATCH[1]} column=${BASH_REMATCH[2]} colours=${BASH_REMATCH[3]} text=${BASH_REMATCH[4]}
    [ "$encoding" = ascii ] && [ -n "${BASH_REMATCH[5]}" ] && text=${BASH_REMATCH[6]}
    pen=$(zt_expected_pen "$colours" "$kind")
    zt_cells_differ "$setting: $name ($colours)" $((row + ${ZT_TOP:-0})) $((column + ${ZT_LEFT:-0})) "$pen" "$text"
  done < "$ZT_EXPECTED/$name.cells"
}

# --- Files and recorded bytes ----------------------------------------------

# zt_expect_file WHAT EXPECTED ACTUAL: the two files hold the same bytes; a
# failure shows them side by side, line by line, control and high bytes
# made visible (^M for the carriage return, M-D for 0xC4 ...).
zt_expect_file() {
  if [ ! -f "$3" ]; then
    zt_fail "$1: no file $3"
  elif ! cmp -s "$2" "$3"; then
    zt_fail "$1: the bytes differ (expected | written)
$(diff -y -W 100 <(cat -v "$2") <(cat -v "$3"))"
  fi
}

# zt_requests LOG PATTERN: the control sequences of the recorded output that
# match the extended regular expression (what follows CSI), in the order
# sent, written out as "CSI ? 25 l" or "CSI 2 SP q".
zt_requests() {
  local sequence out token
  LC_ALL=C grep -a -o -E $'\e\\['"($2)" "$1" | while IFS= read -r sequence; do
    sequence=${sequence:2} out=CSI
    while [ -n "$sequence" ]; do
      if [[ $sequence =~ ^([0-9]+)(.*)$ ]]; then
        token=${BASH_REMATCH[1]} sequence=${BASH_REMATCH[2]}
      else
        token=${sequence:0:1} sequence=${sequence:1}
        [ "$token" = " " ] && token=SP
      fi
      out+=" $token"
    done
    echo "$out"
  done
}

# zt_expect_requests WHAT LOG PATTERN EXPECTED...: the sequences that match
# are exactly the expected ones, in order; a failure shows both lists side
# by side.
zt_expect_requests() {
  local what=$1 log=$2 pattern=$3
  shift 3
  local got
  got=$(zt_requests "$log" "$pattern")
  [ "$got" = "$(printf '%s\n' "$@")" ] && return 0
  zt_fail "$what: the requests differ (expected | sent)
$(diff -y -W 80 <(printf '%s\n' "$@") <(printf '%s\n' "$got"))"
}
