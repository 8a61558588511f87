#!/usr/bin/env bash
# The command line's output to the console itself, not to a pipe or a file:
# --show (the last 25 rows of it), --get and a refusal's message beyond
# ASCII (é, Ö, ü, €) read in the window as the Linux program's read in its
# terminal, whatever code page the console has, and each ends with the same
# status.
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/../e2e/lib_faults.sh"
source "$(dirname "$0")/lib_wine.sh"
ZT_E2E_TIMEOUT=${ZT_E2E_TIMEOUT:-30}

STEPS=(
  "--show"
  "--get|SalesCategoryName2"
  "--set|SalesCategoryName3=€uro"
)
# Code page 437: é, Ö, ü.
zf_write_config "$ZT_DIR/ZT.CNF.before" $'Caf\x82' $'\x99lfilter' $'S\x81d' "${ZF_VALUES[@]:3}"

for side in linux windows; do
  for index in "${!STEPS[@]}"; do
    IFS='|' read -r -a args <<< "${STEPS[index]}"
    if [ "$side" = linux ]; then
      zf_start_gated xterm-256color "$ZT_BUILD/ztsetup" "${args[@]}"
    else
      zf_start_gated xterm-256color wine "$ZT_WIN_EXE" "${args[@]}"
    fi
    cp "$ZT_DIR/ZT.CNF.before" "$ZT_DIR/run/ZT.CNF"
    zf_open_gate
    zt_wait_exit > "$ZT_DIR/$side.$index.status"
    # The pane's text, its empty rows at the end left out.
    zt_tmux capture-pane -p -J | sed 's/ *$//' | awk 'NF { while (blank--) print ""; print; blank = 0; next } { blank++ }' \
      > "$ZT_DIR/$side.$index.text"
    zt_tmux kill-server 2> /dev/null
  done
done

for index in "${!STEPS[@]}"; do
  step=${STEPS[index]}
  cmp -s "$ZT_DIR/linux.$index.status" "$ZT_DIR/windows.$index.status" ||
    zt_fail "$step: exit status $(cat "$ZT_DIR/linux.$index.status") on Linux, $(cat "$ZT_DIR/windows.$index.status") on Windows"
  # Wine's console ends a row of its own where a line reaches the edge, so
  # the texts are compared as one, without their line ends.
  [ "$(tr -d '\n' < "$ZT_DIR/linux.$index.text")" = "$(tr -d '\n' < "$ZT_DIR/windows.$index.text")" ] ||
    zt_fail "$step: the window differs (Linux <, Windows >): $(diff "$ZT_DIR/linux.$index.text" "$ZT_DIR/windows.$index.text" | grep '^[<>]' | head -n 4 | tr '\n' ';')"
done
grep -qx 'Ölfilter' "$ZT_DIR/windows.1.text" || zt_fail "--get on the console: $(cat "$ZT_DIR/windows.1.text")"
zt_finish
