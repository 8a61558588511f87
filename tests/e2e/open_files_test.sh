#!/usr/bin/env bash
# Under a limit on open files that leaves none beyond standard input,
# output and error (ulimit -n 3), ztsetup cannot read the terminal
# database: its message names that limit, not a missing entry for TERM, and
# the terminal is left as it was. A program linked dynamically cannot even
# load its libraries there, so only the statically linked one is tried.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_faults.sh"

if ldd "$ZF_ZTSETUP" > /dev/null 2>&1; then
  echo "SKIP: $ZF_ZTSETUP is linked dynamically, and could not load its libraries under ulimit -n 3"
  exit 77
fi

# The pane after the program has ended, with the lines that the pane's
# width wrapped joined again.
after_exit() { zt_tmux capture-pane -p -J; }

zt_start xterm-256color sh -c 'ulimit -n 3; exec "$0"' "$ZF_ZTSETUP"
zt_expect_eq "exit status" 1 "$(zt_wait_exit)"
zt_check_handed_back "ulimit -n 3"
after_exit | grep -qF "cannot read the terminal database for TERM=xterm-256color: Too many open files" ||
  zt_fail "the message does not name the limit: $(after_exit | xargs)"
! after_exit | grep -qF "no entry" || zt_fail "the message blames the terminal database's entries"

zt_finish
