# Helpers of the fault tests: a ZT.CNF to start from, a start that waits
# until the test has laid out the folder, and what a process has cost.
# Source it after lib.sh.

ZF_ZTSETUP="$ZT_BUILD/ztsetup"

# The 30 values of the fixture that the fault tests start from: short values,
# so that typed characters fit into the fields.
ZF_VALUES=(
  "Parts" "Tyres" "Oil" "Filters" "Belts" "Lamps" "Wipers" "Hoses" "Paint" "Misc" "Labour"
  7 500 TRUE FALSE "-" "|" "|" 2
  "PAID - CASH" "PAID - CHECK" "CARD" "PREPAID" "COD" "NET 10" "NET 15" "NET 30" "ON RECEIPT" "SPECIAL"
  .07
)

# zf_write_config FILE [VALUE...]: a settings file as the program writes
# one, each value followed by CR LF; the fixture's values by default.
zf_write_config() {
  local file=$1
  shift
  [ "$#" -gt 0 ] || set -- "${ZF_VALUES[@]}"
  printf '%s\r\n' "$@" > "$file"
}

# zf_start_gated TERM COMMAND [ARG...]: as zt_start, but the command waits
# until zf_open_gate, so that the test can first put files into
# $ZT_DIR/run (which zt_start makes afresh) or start recording the pane.
zf_start_gated() {
  local term=$1
  shift
  rm -f "$ZT_DIR/gate"
  zt_start "$term" sh -c 'while [ ! -e "$0" ]; do sleep 0.02; done; exec "$@"' "$ZT_DIR/gate" "$@"
}
zf_open_gate() { : > "$ZT_DIR/gate"; }

# zf_start_on_fixture TERM [COMMAND...]: ztsetup (or the command) in a fresh
# folder that holds the fixture as ZT.CNF; a copy stays in
# $ZT_DIR/ZT.CNF.before.
zf_start_on_fixture() {
  local term=$1
  shift
  [ "$#" -gt 0 ] || set -- "$ZF_ZTSETUP"
  zf_start_gated "$term" "$@"
  zf_write_config "$ZT_DIR/ZT.CNF.before"
  cp "$ZT_DIR/ZT.CNF.before" "$ZT_DIR/run/ZT.CNF"
  zf_open_gate
}

# zf_check_untouched WHEN: ZT.CNF holds the bytes it started with and
# nothing else is in the folder (no temporary file left behind).
zf_check_untouched() {
  cmp -s "$ZT_DIR/ZT.CNF.before" "$ZT_DIR/run/ZT.CNF" ||
    zt_fail "$1: ZT.CNF changed: $(od -c "$ZT_DIR/run/ZT.CNF" 2>&1 | head -5)"
  zt_expect_eq "$1: files in the folder" "ZT.CNF" "$(ls -A "$ZT_DIR/run" | xargs)"
}

# zf_stat_fields PID: the fields of /proc/PID/stat from the third (the
# state) on, after the command name in brackets, which may hold blanks.
zf_stat_fields() {
  local stat
  stat=$(cat "/proc/$1/stat" 2> /dev/null) || return 1
  echo "${stat##*) }"
}

# zf_cpu_ticks PID: the processor time the process has used so far, user
# and system, in clock ticks (fields 14 and 15).
zf_cpu_ticks() {
  local -a fields
  read -r -a fields <<< "$(zf_stat_fields "$1")" || return 1
  [ "${#fields[@]}" -gt 12 ] || return 1
  echo $((fields[11] + fields[12]))
}

# zf_child_of PID NAME: the process id of PID's child of that command name,
# read from /proc (a minimal system has no pgrep).
zf_child_of() {
  local entry child
  local -a fields
  for entry in /proc/[0-9]*; do
    child=${entry#/proc/}
    [ "$(cat "$entry/comm" 2> /dev/null)" = "$2" ] || continue
    read -r -a fields <<< "$(zf_stat_fields "$child")"
    [ "${fields[1]:-}" = "$1" ] && { echo "$child"; return 0; }
  done
  return 1
}

# zf_ms_of_ticks TICKS
zf_ms_of_ticks() { echo $(($1 * 1000 / $(getconf CLK_TCK))); }

# zf_wait_for_field ROW COLUMN TEXT: waits until the pane shows the text
# at that place.
zf_wait_for_field() { zt_wait_until "row $1, column $2 never showed: $3" zt_shows_at "$1" "$2" "$3"; }

# zf_screen_cells: the pane cell by cell, one row a line, each cell as its
# glyph and the colours it shows, "glyph fg/bg", with the pen read from the
# SGR sequences of capture-pane -e, which tmux writes only where the pen
# changes, across line ends too. A blank shows no foreground, so its own
# is left out. Blanks at the end of a row are left out too: tmux's capture
# drops the cells that an erase to the end of the line cleared, whatever
# their colour, and keeps the blanks written there. So two captures that
# look the same give the same cells.
zf_screen_cells() {
  local fg=39 bg=49 line part text i code cells
  local -a parts codes
  while IFS= read -r line; do
    cells=
    IFS=$'\e' read -r -d '' -a parts < <(printf '%s\e' "$line")
    for part in "${parts[@]}"; do
      text=$part
      if [[ $part =~ ^\[([0-9\;]*)m(.*)$ ]]; then
        IFS=';' read -r -a codes <<< "${BASH_REMATCH[1]:-0}"
        for code in "${codes[@]:-0}"; do
          case ${code:-0} in
            0) fg=39 bg=49 ;;
            3[0-9] | 9[0-7]) fg=$code ;;
            4[0-9] | 10[0-7]) bg=$code ;;
            *) fg="$fg+$code" ;;
          esac
        done
        text=${BASH_REMATCH[2]}
      fi
      for ((i = 0; i < ${#text}; i++)); do
        if [ "${text:i:1}" = " " ]; then cells+=" _/$bg"; else cells+=" ${text:i:1}$fg/$bg"; fi
      done
    done
    while [[ $cells =~ ^(.*)\ _/[0-9]+$ ]]; do cells=${BASH_REMATCH[1]}; done
    echo "$cells"
  done < <(zt_tmux capture-pane -p -e -N)
}
