#!/usr/bin/env bash
# What ztsetup does before it takes the terminal: --help and --version
# answer on standard output and touch nothing; a bad argument gets the usage
# line; without a terminal, or with a TERM the terminal database does not
# know, it says plainly what is wrong and leaves the terminal as it was.
source "$(dirname "$0")/lib.sh"

ztsetup="$ZT_BUILD/ztsetup"
work="$ZT_DIR/work"
mkdir -p "$work"

# run ARG...: runs ztsetup in the empty folder, standard input from nowhere;
# sets OUT, ERR and STATUS.
run() {
  (cd "$work" && "$ztsetup" "$@" < /dev/null > "$ZT_DIR/out" 2> "$ZT_DIR/err")
  STATUS=$? OUT=$(cat "$ZT_DIR/out") ERR=$(cat "$ZT_DIR/err")
}

run --help
zt_expect_eq "--help status" 0 "$STATUS"
grep -q "usage\|--version" <<< "$OUT" || zt_fail "--help says nothing of its arguments: $OUT"
zt_expect_eq "--help on standard error" "" "$ERR"

run --version
zt_expect_eq "--version status" 0 "$STATUS"
[[ $OUT =~ ^ztsetup\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || zt_fail "--version printed: $OUT"

for bad in -x --helpme "a b" "--help --version"; do
  # shellcheck disable=SC2086  # the last one is two arguments
  run $bad
  zt_expect_eq "status for '$bad'" 2 "$STATUS"
  zt_expect_eq "usage for '$bad'" "usage: ztsetup [--help | --version]" "$ERR"
  zt_expect_eq "standard output for '$bad'" "" "$OUT"
done

run
zt_expect_eq "status without a terminal" 1 "$STATUS"
grep -q "standard input is not a terminal" <<< "$ERR" || zt_fail "without a terminal it said: $ERR"
zt_expect_eq "files made" "" "$(ls -A "$work")"

# On a terminal, but with TERM missing or unknown: the message, and the
# terminal untouched.
for term in "" no-such-terminal-xyz dumb; do
  zt_start tmux-256color sh -c 'TERM="$0"; [ -n "$TERM" ] || unset TERM; exec "$1"' "$term" "$ztsetup"
  zt_expect_eq "status for TERM='$term'" 1 "$(zt_wait_exit)"
  if [ -z "$term" ]; then zt_wait_for "TERM is not set"; else zt_wait_for "TERM=$term"; fi
  zt_check_handed_back "TERM='$term'"
done

zt_finish
