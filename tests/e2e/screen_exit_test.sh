#!/bin/bash
# GNU screen has its alternate screen off by default: leaving it (rmcup,
# CSI ? 1049 l) puts the cursor back where it was at the start, on the page
# the program has just cleared, and there the shell's prompt must begin at
# the left of a line, whole, on the cleared screen. The pane runs screen,
# and in it ztsetup, then a stand-in for the shell's prompt.
source "$(dirname "$0")/lib.sh"

command -v screen > /dev/null || { echo "SKIP: GNU screen is not installed (Debian: screen)"; exit 77; }

cat > "$ZT_DIR/inner.sh" << EOF_INNER
#!/bin/sh
printf 'the line before\n'
'$ZT_BUILD/ztsetup'
printf 'PROMPT>'
exec sleep 3600
EOF_INNER
chmod +x "$ZT_DIR/inner.sh"

# screen's server outlives the pane (it detaches when its client is hung
# up), so it gets a session name and sockets of the test's own, and is told
# to quit before the folder goes.
export SCREENDIR=$ZT_DIR/screens
mkdir -m 700 "$SCREENDIR"
session=zt-e2e-$$
trap 'screen -S "$session" -X quit > /dev/null 2>&1; zt_cleanup' EXIT
zt_start xterm-256color screen -c /dev/null -S "$session" "$ZT_DIR/inner.sh"
zt_wait_for "Selection:"
zt_keys F10
zt_wait_for "MPT>"  # whole or cut by the line's end
zt_capture > "$ZT_DIR/pane"
grep -q '^PROMPT>' "$ZT_DIR/pane" || zt_fail "the prompt does not start a line: $(cat -A "$ZT_DIR/pane" | grep -v '^\$$')"
others=$(grep -v '^PROMPT> *$' "$ZT_DIR/pane" | grep -c '[^ ]')
zt_expect_eq "lines on the cleared screen besides the prompt" 0 "$others"
zt_finish
