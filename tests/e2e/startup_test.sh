#!/usr/bin/env bash
# What ztsetup does before it takes the terminal: --help and --version
# answer on standard output and touch nothing; a bad argument is named,
# with a pointer to --help; without a terminal, or with a TERM the terminal database does not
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
for option in -C --show --get --set --set-from --unset --as-typed --dry-run --check --json --defaults --force -h \
  --version; do
  grep -qE -- "[ [|]$option" <<< "$OUT" || zt_fail "--help says nothing of $option: $OUT"
done
zt_expect_eq "--help on standard error" "" "$ERR"
run -h
zt_expect_eq "-h status" 0 "$STATUS"
zt_expect_eq "-h is --help" "$(cd "$work" && "$ztsetup" --help)" "$OUT"

run --version
zt_expect_eq "--version status" 0 "$STATUS"
[[ $OUT =~ ^ztsetup\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || zt_fail "--version printed: $OUT"

# ARGUMENTS|MESSAGE, the arguments split at blanks but for the quoted one.
BAD=(
  "-x|ztsetup: unknown option \"-x\"; see 'ztsetup --help'"
  "--helpme|ztsetup: unknown option \"--helpme\"; see 'ztsetup --help'"
  "a b|ztsetup: unexpected argument \"a b\"; see 'ztsetup --help'"
  "--help --version|ztsetup: --help and --version cannot go together; see 'ztsetup --help'"
  "--show --check|ztsetup: --show and --check cannot go together; see 'ztsetup --help'"
  "-C|ztsetup: -C needs a directory; see 'ztsetup --help'"
  "--set SalesTaxRate|ztsetup: --set takes NAME=VALUE, not \"SalesTaxRate\"; see 'ztsetup --help'"
  "--force|ztsetup: --force goes only with --defaults; see 'ztsetup --help'"
)
for entry in "${BAD[@]}"; do
  bad=${entry%%|*}
  if [ "$bad" = "a b" ]; then run "$bad"; else
    # shellcheck disable=SC2086  # the others are split at blanks
    run $bad
  fi
  zt_expect_eq "status for '$bad'" 2 "$STATUS"
  zt_expect_eq "message for '$bad'" "${entry#*|}" "$ERR"
  zt_expect_eq "standard output for '$bad'" "" "$OUT"
done
zt_expect_eq "files made by bad arguments" "" "$(ls -A "$work")"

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
