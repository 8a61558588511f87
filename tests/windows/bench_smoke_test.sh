#!/usr/bin/env bash
# A short run of the Windows figures of `make bench` (ztbench --windows), so
# that they keep working: one run each of the Linux program, ztsetup.exe
# and the empty console program under Wine, in a prefix of the test's own
# scratch folder; every figure of the three comes out as a number, none of
# them "n/a", and no run leaves a note. No thresholds: the figures belong to
# `make bench`.
source "$(dirname "$0")/lib_wine.sh"

empty="$ZT_WIN_BUILD/empty_console.exe"
[ -x "$empty" ] || { echo "FAIL: no $empty: make test builds it (cmake --build $ZT_WIN_BUILD --target empty_console)" >&2; exit 1; }
# A build of the harness of its own: e2e/bench_smoke_test.sh may be building
# $ZT_BUILD/bench at the same time.
bench="$ZT_WINE_SCRATCH/bench"
cmake -S "$ZT_SOURCE/bench" -B "$bench" > /dev/null && cmake --build "$bench" -j "$(nproc)" > /dev/null ||
  { echo "FAIL: the harness does not build" >&2; exit 1; }

report="$ZT_WINE_SCRATCH/bench-report"
timeout 240 "$bench/ztbench" --program "$ZT_BUILD/ztsetup" --windows "$ZT_WIN_EXE" --empty "$empty" \
  --wine-prefix "$WINEPREFIX" --runs 1 > "$report" 2> /dev/null
status=$?
fail() {
  echo "FAIL: $1" >&2
  cat "$report" >&2
  exit 1
}
[ "$status" -eq 0 ] || fail "ztbench --windows ended with status $status"
grep -qE '^figure +ztsetup \(Linux\) +ztsetup\.exe \(Wine\) +empty program \(Wine\)$' "$report" || fail "no table of the three"
# A median, and the range after it when the values differ.
figure='[0-9.]+( \[[0-9.]+-[0-9.]+\])?'
for row in "start to first whole page, ms" "bytes of the first page" "typed character to its echo, ms"; do
  grep -qE "^$row +$figure +$figure +$figure$" "$report" || fail "the row \"$row\" lacks a figure"
done
grep -q "^Wine's own start-up (the empty program's) is [0-9.]* ms of ztsetup.exe's [0-9.]* ms" "$report" ||
  fail "no line of Wine's own share"
grep -qE '\): ' "$report" && fail "a run left a note"
echo "all checks passed"
