#!/usr/bin/env bash
# A file-size limit and bare terminal entries, met as a user meets them. Under a
# file-size limit (ulimit -f 0) a save is an ordinary failed save: its
# message, ZT.CNF as it was, nothing left beside it, the terminal back.
# An entry without cnorm or sgr0
# (compiled by tic into a scratch TERMINFO) still gets the cursor shown and
# the colours reset at the end.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lib_faults.sh"

# The pane after the program has ended, where its message stands, with
# the lines that the pane's width wrapped joined again.
after_exit() { zt_tmux capture-pane -p -J; }
shows_after_exit() { after_exit | grep -qF -- "$1"; }

zf_start_on_fixture xterm-256color sh -c 'ulimit -f 0; exec "$0"' "$ZF_ZTSETUP"
zt_wait_for "Enter '1st LETTER' Of Your Selection:"
zt_keys Escape
zt_expect_eq "ulimit -f 0: exit status" 1 "$(zt_wait_exit)"
zt_check_handed_back "ulimit -f 0"
zf_check_untouched "ulimit -f 0"
shows_after_exit "ZT.CNF was not saved" || zt_fail "ulimit -f 0: no message that ZT.CNF was not saved"
shows_after_exit "File too large" || zt_fail "ulimit -f 0: the message does not name the limit"

# Entries without cnorm and sgr0, with and without an alternate screen.
TERMINFO_DIR="$ZT_DIR/terminfo"
mkdir -p "$TERMINFO_DIR"
cat > "$TERMINFO_DIR/entries.src" <<'ENTRIES'
zt-bare|xterm without cnorm and sgr0,
	cnorm@, sgr0@, use=xterm-256color,
zt-bare-main|xterm without cnorm, sgr0 and the alternate screen,
	cnorm@, sgr0@, smcup@, rmcup@, use=xterm-256color,
ENTRIES
tic -o "$TERMINFO_DIR" "$TERMINFO_DIR/entries.src" 2> "$ZT_DIR/tic.log" ||
  { echo "SKIP: tic cannot compile the test entries: $(cat "$ZT_DIR/tic.log")"; exit 77; }

for term in zt-bare zt-bare-main; do
  # The line the shell prints after the program shows the pen left behind.
  zt_start "$term" env TERMINFO="$TERMINFO_DIR" sh -c '"$0"; status=$?; echo "after the program"; exit $status' \
    "$ZF_ZTSETUP"
  zt_wait_for "Enter '1st LETTER' Of Your Selection:"
  zt_keys F10
  zt_expect_eq "$term: exit status" 0 "$(zt_wait_exit)"
  zt_check_handed_back "$term"
  line=$(zt_tmux capture-pane -p -e | grep -F "after the program")
  zt_expect_eq "$term: the line after the program, with its colours" "after the program" "$line"
done

zt_finish
