#!/usr/bin/env bash
# A ZT.CNF that stops the program at its load stops it with the main menu
# on the screen: every byte the program sends its terminal is recorded
# (util-linux script), and the menu's title and prompt line come before the
# message, which names ZT.CNF and the reason. No key is sent: the stop
# comes before the program reads one.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_faults.sh"

command -v script > /dev/null || { echo "SKIPPED: util-linux script is needed to record the output"; exit 77; }

LOG="$ZT_DIR/typescript"

# offset TEXT: the byte offset of TEXT's first appearance in the record.
offset() { grep -boaF -- "$1" "$LOG" | head -n 1 | cut -d: -f1; }

# Each case: how ZT.CNF is made, and the reason the message gives.
CASES=(
  "mkdir ZT.CNF|Is a directory"
  "mkfifo ZT.CNF|it is a FIFO, not a regular file"
  "printf 'only line\r\n' > ZT.CNF|it ends after 1 of its 30 lines"
)

for entry in "${CASES[@]}"; do
  make=${entry%%|*} reason=${entry#*|}
  rm -f "$LOG"
  zf_start_gated xterm-256color script -q -e -f -c "$ZF_ZTSETUP" "$LOG"
  (cd "$ZT_DIR/run" && eval "$make") || zt_abort "$make failed"
  zf_open_gate
  zt_expect_eq "$make: exit status" 1 "$(zt_wait_exit)"
  zt_check_handed_back "$make"
  title=$(offset "C O N F I G U R E   Z E T A   T I L L")
  menu=$(offset "PRINTING ----- Print Forms Using GRAPHIC Or TEXT Characters")
  message=$(offset "ztsetup: ZT.CNF could not be read: $reason")
  if [ -z "$message" ]; then
    zt_fail "$make: no message in the record"
  elif [ -z "$title" ] || [ -z "$menu" ]; then
    zt_fail "$make: the main menu never reached the terminal before the stop"
  else
    [ "$title" -lt "$message" ] && [ "$menu" -lt "$message" ] || zt_fail "$make: the menu came after the message"
  fi
done

zt_finish
