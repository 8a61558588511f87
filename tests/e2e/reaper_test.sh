#!/usr/bin/env bash
# tests/tools/reaper, which every script test runs under: whatever a test
# left running is ended when it ends, detached servers and the children of
# a killed parent included, and the test's own exit status comes through.
source "$(dirname "$0")/lib.sh"

reaper=$ZT_BUILD/reaper
socket=zt-e2e-reaper-$$

# A test that leaves a detached tmux server (with a process in its pane), a
# process in a session of its own, and the child of a parent it killed.
cat > "$ZT_DIR/leaky.sh" << EOF_LEAKY
#!/bin/sh
tmux -L '$socket' -f /dev/null new-session -d 'echo \$\$ > "$ZT_DIR/pane.pid"; exec sleep 600'
setsid sh -c 'echo \$\$ > "$ZT_DIR/setsid.pid"; exec sleep 600' &
sh -c 'sleep 600 & echo \$! > "$ZT_DIR/orphan.pid"; wait' &
parent=\$!
while [ ! -s "$ZT_DIR/pane.pid" ] || [ ! -s "$ZT_DIR/setsid.pid" ] || [ ! -s "$ZT_DIR/orphan.pid" ]; do sleep 0.05; done
kill \$parent
exit \${1:-3}
EOF_LEAKY
chmod +x "$ZT_DIR/leaky.sh"

alive() { kill -0 "$(cat "$ZT_DIR/$1.pid")" 2>/dev/null; }

"$reaper" "$ZT_DIR/leaky.sh" 2> "$ZT_DIR/reaper.err"
zt_expect_eq "the test's exit status through the reaper" 3 "$?"
for name in pane setsid orphan; do
  alive "$name" && zt_fail "the $name process outlived the test: $(ps -o pid=,args= -p "$(cat "$ZT_DIR/$name.pid")")"
done
tmux -L "$socket" has-session 2>/dev/null && zt_fail "the detached tmux server outlived the test"
grep -q "left behind by the test: tmux" "$ZT_DIR/reaper.err" ||
  zt_fail "the reaper did not name the tmux server it ended: $(cat "$ZT_DIR/reaper.err")"

# SIGTERM to the reaper, as a user's kill or ctest's end of a run: the test
# gets it, ends by it, and the sweep still follows.
rm -f "$ZT_DIR"/*.pid
cat > "$ZT_DIR/waits.sh" << EOF_WAITS
#!/bin/sh
setsid sh -c 'echo \$\$ > "$ZT_DIR/setsid.pid"; exec sleep 600' &
exec sleep 600
EOF_WAITS
chmod +x "$ZT_DIR/waits.sh"
"$reaper" "$ZT_DIR/waits.sh" 2> /dev/null &
held=$!
zt_wait_file setsid.pid
kill -TERM "$held"
wait "$held"
zt_expect_eq "the status of a test ended by SIGTERM" 143 "$?"
alive setsid && zt_fail "the detached process outlived a reaper that was sent SIGTERM"

"$reaper" /nonexistent/test 2> "$ZT_DIR/missing.err"
zt_expect_eq "the status when the test cannot be run" 127 "$?"
grep -q "cannot run /nonexistent/test" "$ZT_DIR/missing.err" || zt_fail "no message for a test that cannot be run: $(cat "$ZT_DIR/missing.err")"
zt_finish
