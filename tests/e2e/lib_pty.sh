# Helpers for end-to-end tests that play a remote user's terminal byte by
# byte with pty_session, where tmux would join the pieces again. Source it
# after lib.sh:
#
#   source "$(dirname "$0")/lib.sh"
#   source "$(dirname "$0")/lib_pty.sh"
#   zt_play NAME 'wait=Selection:' 'send=\e[21~'
#   zt_expect_eq "how it ended" "exit 0" "$(zt_report NAME status)"

# zt_play NAME STEP...: runs ztsetup (TERM=xterm-256color) under pty_session
# in a fresh folder, $ZT_DIR/NAME, with the steps (and pty_session's
# options among them); every byte it wrote goes to $ZT_DIR/NAME.out and
# pty_session's report to $ZT_DIR/NAME.report.
zt_play() {
  local name=$1
  shift
  rm -rf "${ZT_DIR:?}/$name" && mkdir "$ZT_DIR/$name"
  (cd "$ZT_DIR/$name" && TERM=xterm-256color "$ZT_BUILD/pty_session" --record "$ZT_DIR/$name.out" --limit-ms 5000 \
      "$@" -- "$ZT_BUILD/ztsetup") > "$ZT_DIR/$name.report" 2> "$ZT_DIR/$name.err" ||
    zt_fail "$name: $(cat "$ZT_DIR/$name.report" "$ZT_DIR/$name.err")"
  echo "$name: $(xargs < "$ZT_DIR/$name.report")"
}

# zt_report NAME WHAT: one line of the report (status, settings, unread, cpu-ms, ms-to-end).
zt_report() { sed -n "s/^$2 //p" "$ZT_DIR/$1.report"; }
